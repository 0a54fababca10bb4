// Target supply in the running game: the truck's spawn cycle, its stops and unloading, its removal
// past the hangar for sale, upgrades and boosts against a truck on the road, the target shop, and
// the truck record across a restart. Everything runs on the game's own loop; the shop is used
// through its buttons.
#include "scenarios/GameRun.h"

#include "combat/Target.h"
#include "economy/MoneyManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "persistence/Data.h"
#include "persistence/DataManager.h"
#include "engine/ui/UILayout.h"
#include "engine/visuals/ShapeGeometry.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Visuals.h"
#include "platform/ui/Label.h"
#include "presentation/FloatingText.h"
#include "presentation/UIManager.h"
#include "supply/TargetDriver.h"
#include "supply/TargetItemSlot.h"
#include "supply/TargetItemsPanel.h"
#include "supply/TargetManager.h"
#include "supply/TargetSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Tarnbolt::HangarContainer;
using Tarnbolt::TargetDriver;

constexpr const char* kStrawDummy = "Straw Dummy";  // the catalogue's first type, unlocked at 0

// The manager is looked up through the singleton on each call, so after a restart inside one test
// the same helper reaches the new run's manager. A reference taken from it belongs to the run it
// was taken in.
Tarnbolt::TargetManager& Supply() { return *Tarnbolt::GameManager::Instance->TargetManager; }
// The index counts the children of the spawn point, 0 being the first hangar of the row. The
// component is dereferenced unchecked, so k must name an existing hangar.
HangarContainer& Hangar(GameRun& game, int k) {
    return *game.Object("HangarSpawnPoint").Child(k).GetComponent<HangarContainer>();
}
/// The truck on the road, or nullptr.
TargetDriver* Truck() {
    // The removal of the truck empties instanceTargetDriver, so tests ask again after each frame
    // instead of trusting a pointer kept from an earlier one.
    return Supply().instanceTargetDriver ? Supply().instanceTargetDriver->GetComponent<TargetDriver>() : nullptr;
}
// Needs a truck on the road: unlike Truck(), it dereferences the instance without a test.
float TruckX() { return Supply().instanceTargetDriver->Position().x; }
float SpawnerX(HangarContainer& hangar) { return hangar.targetSpawner->Owner().Position().x; }
/// The hangar owns this catalogue type, as after an acquisition in the shop.
void Own(HangarContainer& hangar, const std::string& name) {
    // Only the name and the bought flag are filled in; the name is what ties the entry to a
    // catalogue type. The list is changed behind the shop's back, so FindItem has to follow for
    // the spawner to look up its types again.
    auto owned = std::make_shared<Tarnbolt::TargetData>();
    owned->NameTarget = name;
    owned->IsBought = true;
    hangar.HangarData->targetsData.push_back(owned);
    hangar.targetSpawner->FindItem();
}
void Loaded(GameRun& game) {
    // A failed ASSERT in a helper leaves only the helper, not the test that called it; the test is
    // marked as failed but goes on with its next line.
    ASSERT_TRUE(game.RunUntil([] { return Tarnbolt::GameManager::Instance->IsLoaded(); }));
}
void Built(GameRun& game, int k) {
    // RunUntil's limit is a point in game time, not a duration, so the present time is added. A
    // bare 60, as some tests pass, means the 60th second of the run.
    ASSERT_TRUE(game.RunUntil([&] { return Hangar(game, k).HangarData->IsBuilt; }, game.scene.Time() + 60));
}
/// A player's tap on the element at `path`, and the frames until it has been handled.
void Tap(GameRun& game, const std::string& path) {
    char line[200];
    // The tap is scheduled slightly ahead because a script line carries an absolute game time. At
    // 9.000 s the line reads "9.050 tap ...", and the 0.25 s run below ends at 9.25 s, well after
    // it. Time and path together must fit the 200-character buffer, or snprintf cuts the path
    // short.
    std::snprintf(line, sizeof line, "%.3f tap %s\n", game.scene.Time() + 0.05, path.c_str());
    game.Play(line);
    game.RunFor(0.25);
}
Tarnbolt::TargetItemsPanel& Shop() { return *Supply().targetItemsPanel; }
// Slots exist only once the shop has been opened, and another opening replaces them, so a
// reference must not be kept across openings. An index outside the list throws through at().
Tarnbolt::TargetItemSlot& Slot(int i) {
    return *Shop().TargetItemObjects.at(static_cast<std::size_t>(i))->GetComponent<Tarnbolt::TargetItemSlot>();
}
// Counts only the children that carry a Target component, so anything else placed under the target
// point is left out.
int Standing(HangarContainer& hangar) {
    int count = 0;
    for (int i = 0; i < hangar.TargetPoint->ChildCount(); ++i)
        count += hangar.TargetPoint->Child(i).GetComponent<Tarnbolt::Target>() != nullptr;
    return count;
}

/// What one truck did, seen frame by frame from its creation to its removal.
struct Trip {
    std::vector<double> deliveries;   // game times at which the watched hangar's stock rose
    std::vector<std::string> states;  // the animator's states, each change once
    int framesStanding = 0;           // frames that ended with the truck standing
    // Position and load are read before each frame, so these two hold the values the truck had
    // going into the frame that removed it.
    float lastX = 0;
    int loadLeft = 0;
    // Also set when the time limit ends the watch with the truck still on the road.
    double removedAt = 0;
};

// Runs the game until the truck is gone or the limit, counted from now, has passed. It samples the
// truck before each frame, because it may no longer exist afterwards, and compares the hangar's
// stock after the frame. With no truck on the road at the call, it returns an empty trip at once.
Trip Follow(GameRun& game, HangarContainer& watched, double limit = 60) {
    Trip trip;
    int stock = watched.HangarData->AmountTargets;
    const double until = game.scene.Time() + limit;
    while (Truck() && game.scene.Time() < until) {
        trip.lastX = TruckX();
        trip.loadLeft = Truck()->AmountTargets;
        const std::string state = Truck()->animation->CurrentState();
        // An empty state name is skipped, and a repeated one is not added again: frames showing
        // Go, Go, Stop, Stop, Go leave Go, Stop, Go.
        if (!state.empty() && (trip.states.empty() || trip.states.back() != state)) trip.states.push_back(state);
        game.RunFrame();
        // A rise is measured against the previous frame, since stock is refreshed below whether it
        // rose or fell. A frame adds one time even if the stock rose by more than one.
        if (watched.HangarData->AmountTargets > stock) trip.deliveries.push_back(game.scene.Time());
        stock = watched.HangarData->AmountTargets;
        // The truck may have been removed in the frame just run, so it is looked up again before
        // its flag is read.
        if (Truck() && Truck()->isWaiting) ++trip.framesStanding;
    }
    trip.removedAt = game.scene.Time();
    return trip;
}

int TruckWarnings(const EngineTest::WarningCapture& capture) {
    int count = 0;
    for (const std::string& line : capture.warnings) count += line.find("truck record") != std::string::npos;
    return count;
}

class SupplyScenario : public ::testing::Test {
protected:
    // The silent output is put in place while the fixture is constructed, before a test body
    // creates its GameRun, and the reference lets a test read which clips were played.
    SupplyScenario() : sounds(Engine::AudioSystem::UseSilentOutput()) {}

    // Runs created one after the other under the same Device find what the earlier one saved,
    // which the restart tests rely on. Tests that loop over cases create their own Device for each
    // case instead.
    Device device;
    Engine::SilentAudioOutput& sounds;
};

/// A fresh game whose first hangar has been bought and built; its first truck is on the way.
void FirstHangarBuilt(GameRun& game) {
    // The hangar owns no target type after this, so the truck drives past it unless the test calls
    // Own before the truck arrives.
    Loaded(game);
    Hangar(game, 0).BuyHangarButton->Click();
    Built(game, 0);
}

/// The truck's drawn shapes on the screen: the box around every point of their outlines.
Engine::Rect TruckOnScreen(const Engine::GameObject& truck) {
    const Engine::Camera& camera = *Engine::Camera::Main();
    // The box starts inside out, so that the first point sets all four sides. lowest() is needed
    // for the right and bottom because min() of a float is the smallest positive value. Without a
    // single shape the size would come out negative.
    float left = std::numeric_limits<float>::max(), top = left;
    float right = std::numeric_limits<float>::lowest(), bottom = right;
    for (const Engine::Shape* shape : truck.GetComponentsInChildren<Engine::Shape>()) {
        for (Engine::Vector2 point : Engine::MeshOf(*shape, 4).points) {
            // Each outline point goes from the shape's own space to the world and then to the
            // screen, so the rocking of the body and the turning of the wheels are part of the
            // box. Screen y grows downwards, which is why the smallest y is the top.
            const Engine::Vector3 screen = camera.WorldToScreenPoint(shape->Owner().TransformPoint({point.x, point.y, 0}));
            left = std::min(left, screen.x);
            right = std::max(right, screen.x);
            top = std::min(top, screen.y);
            bottom = std::max(bottom, screen.y);
        }
    }
    return {left, top, right - left, bottom - top};
}

TEST_F(SupplyScenario, TheTruckNeverCoversAHangarsButtonsAsItDrivesPastAndStopsAtTheHangar) {
    GameRun game;
    FirstHangarBuilt(game);
    HangarContainer& hangar = Hangar(game, 0);
    Own(hangar, kStrawDummy);
    // Watching goes on until the truck is 12 units beyond the hangar's spawner, so approach, stop
    // and departure are all covered.
    const float past = SpawnerX(hangar) + 12;
    int looked = 0;
    bool stopped = false;
    while (Truck() && TruckX() < past) {
        // Bounds the loop in game time, so a truck that gets stuck fails the test instead of
        // hanging it.
        ASSERT_LT(game.scene.Time(), 120) << "the truck never passed the first hangar";
        game.RunFrame();
        // The layout is worked out for one frame in three to keep the test quick to run. The truck
        // is checked first because the frame may have removed it.
        if (!Truck() || game.scene.FrameCount() % 3 != 0) continue;
        stopped = stopped || Truck()->isWaiting || Truck()->isUnloading;
        const Engine::Rect truck = TruckOnScreen(Truck()->Owner());
        // The layout is taken after the same frame as the truck's box, so both describe one
        // picture.
        const std::vector<Engine::UIPlacement> layout = Engine::LayOutUI(game.scene, Engine::Camera::Main());
        for (const auto* button : {&hangar.PreviewTankButton, &hangar.ShowTargetsButton, &hangar.HangarInfoButton}) {
            // Buttons that are absent, hidden or not placed cannot be covered and are passed over,
            // so they do not raise looked.
            if (!*button || !(*button)->Owner().ActiveInHierarchy()) continue;
            const Engine::UIPlacement* placed = Engine::FindPlacement(layout, (*button)->Owner());
            if (!placed) continue;
            const Engine::Rect& rect = placed->screenRect;
            // The strict comparisons let edges touch: a truck spanning 100 to 150 and a button
            // starting at 150 do not overlap, as 150 < 150 is false.
            const bool overlap = truck.X < rect.X + rect.Width && rect.X < truck.X + truck.Width &&
                                 truck.Y < rect.Y + rect.Height && rect.Y < truck.Y + truck.Height;
            EXPECT_FALSE(overlap) << (*button)->Owner().Name() << " under the truck at " << game.scene.Time()
                                  << " s: truck " << truck.X << "," << truck.Y << " " << truck.Width << "x"
                                  << truck.Height << ", button " << rect.X << "," << rect.Y << " " << rect.Width
                                  << "x" << rect.Height;
            ++looked;
        }
    }
    EXPECT_TRUE(stopped) << "the truck stopped at the hangar";
    // Without this count the test would also pass if no button had ever been compared with the
    // truck.
    EXPECT_GT(looked, 100) << "the buttons were on the screen while the truck passed";
}

TEST_F(SupplyScenario, TheFirstTruckComesAsSoonAsTheFirstHangarIsBuiltAndNoneBefore) {
    GameRun game;
    Loaded(game);
    game.RunFor(5);
    EXPECT_EQ(Truck(), nullptr) << "a hangar for sale gets no truck";
    Hangar(game, 0).BuyHangarButton->Click();
    while (!Hangar(game, 0).HangarData->IsBuilt) {
        // Checked before each frame, so the loop ends right after the frame that finished the
        // building. No frame runs between that and the check for the truck below.
        ASSERT_EQ(Truck(), nullptr) << "under construction, at " << game.scene.Time();
        ASSERT_LT(game.scene.Time(), 60);
        game.RunFrame();
    }
    ASSERT_NE(Truck(), nullptr) << "created in the frame the construction ends";
    // The truck has not moved yet in the frame that created it, so it still stands exactly on the
    // spawn point.
    EXPECT_FLOAT_EQ(TruckX(), game.Object("TruckSpawnPoint").Position().x);
    EXPECT_EQ(Supply().instanceTargetDriver->Parent(), nullptr) << "detached from the spawn point";
    const Tarnbolt::TargetDriverData& record = *Supply().targetDriverData;
    EXPECT_EQ(Truck()->Speed, record.Speed);
    EXPECT_EQ(Truck()->AmountTargets, record.AmountTargets);
    EXPECT_EQ(Truck()->UnloadTimeTargets, record.UnloadTimeTargets);
}

TEST_F(SupplyScenario, AHangarReceivesTheSmallerOfItsFreeRoomAndTheLoadAtOneUnloadTimeEach) {
    struct Case {
        int capacity, stock, load;
        // The smaller of capacity less stock and load: for capacity 3, stock 1 and load 5 there is
        // room for 2, so 2 are received and 3 stay on the truck.
        int received;
    };
    const std::vector<Case> cases = {
        {1, 0, 3, 1},  // a new hangar's room
        {3, 1, 5, 2},  // the truck keeps 3 for the hangars after
        {6, 0, 4, 4},  // the truck runs empty first
        {2, 2, 3, 0},  // full: the stop ends at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("capacity " + std::to_string(c.capacity) + ", stock " + std::to_string(c.stock) + ", load " +
                     std::to_string(c.load));
        // Gives the case its own device, so nothing saved by the case before it is loaded here.
        Device fresh;
        GameRun run;
        Loaded(run);
        HangarContainer& hangar = Hangar(run, 0);
        Own(hangar, kStrawDummy);
        hangar.HangarData->AmountSpaceTargets = c.capacity;
        hangar.HangarData->AmountTargets = c.stock;
        // The truck takes its load from the record when it is created, which happens as the
        // construction ends, so the record has to be set before the purchase.
        Supply().targetDriverData->AmountTargets = c.load;
        hangar.BuyHangarButton->Click();
        Built(run, 0);
        run.RunFrame();
        ASSERT_NE(Truck(), nullptr);
        // Read now because Follow returns only once the truck is gone, or its time is up.
        const float unload = Truck()->UnloadTimeTargets;
        const Trip trip = Follow(run, hangar);
        EXPECT_EQ(hangar.HangarData->AmountTargets, c.stock + c.received);
        EXPECT_EQ(trip.loadLeft, c.load - c.received);
        ASSERT_EQ(static_cast<int>(trip.deliveries.size()), c.received);
        // Starts at the second delivery, since an interval needs one before it. With one delivery
        // or none there is nothing to compare.
        for (std::size_t i = 1; i < trip.deliveries.size(); ++i)
            EXPECT_NEAR(trip.deliveries[i] - trip.deliveries[i - 1], unload, 1.5 / Scenario::kFramesPerSecond);
        // Standing for the unloading only: a full hangar holds the truck for no frame.
        EXPECT_NEAR(trip.framesStanding, c.received * unload * Scenario::kFramesPerSecond, c.received + 1);
        // A stop that ends in the frame it began shows no "Stop".
        EXPECT_EQ(trip.states,
                  c.received > 0 ? (std::vector<std::string>{"Go", "Stop", "Go"}) : std::vector<std::string>{"Go"});
    }
}

TEST_F(SupplyScenario, AHangarThatOwnsNoTypeOrIsUnderConstructionIsPassedWithoutAStop) {
    // Two hangars before the one for sale: the first owns no type, the second is under construction
    // with a type and room. The truck stops at neither and leaves with its whole load.
    GameRun game;
    FirstHangarBuilt(game);
    Tarnbolt::MoneyManager::instance->Add(5, 1);
    Hangar(game, 0).HangarData->AmountSpaceTargets = 3;
    Hangar(game, 1).BuyHangarButton->Click();
    // The waits below end by 60 s, then 30 s later, then after Follow's 60 s, about 150 s in all,
    // so 600 s of building cannot run out during the test.
    Hangar(game, 1).HangarData->RemainingBuildTime = 600;  // under construction for the whole test
    Own(Hangar(game, 1), kStrawDummy);
    Hangar(game, 1).HangarData->AmountSpaceTargets = 3;
    // The first truck was already under way while the hangars were being set up, so the test lets
    // it go and judges the next one, which meets both from the start of its trip.
    ASSERT_TRUE(game.RunUntil([] { return Truck() == nullptr; }, 60)) << "the first truck leaves";
    ASSERT_TRUE(game.RunUntil([] { return Truck() != nullptr; }, game.scene.Time() + 30));
    const int load = Truck()->AmountTargets;
    const Trip trip = Follow(game, Hangar(game, 0));
    EXPECT_EQ(trip.framesStanding, 0);
    EXPECT_EQ(trip.states, std::vector<std::string>{"Go"});
    // An untouched load covers both hangars at once, although Follow watches the stock of the
    // first one alone.
    EXPECT_EQ(trip.loadLeft, load);
    EXPECT_EQ(Hangar(game, 0).HangarData->AmountTargets, 0);
    EXPECT_EQ(Hangar(game, 1).HangarData->AmountTargets, 0);
    EXPECT_FALSE(Hangar(game, 1).HangarData->IsBuilt);
}

TEST_F(SupplyScenario, TheTruckLeavesPastTheHangarForSaleAndTheNextComesItsDelayLater) {
    GameRun game;
    FirstHangarBuilt(game);
    game.RunFrame();
    // The distance the truck covers in one frame, which is how far past the removal point it can
    // be when last seen.
    const float step = Truck()->Speed / Scenario::kFramesPerSecond;
    const Trip trip = Follow(game, Hangar(game, 0));
    const float lastSpawner = SpawnerX(Hangar(game, 1));
    EXPECT_GE(trip.lastX, lastSpawner + 10) << "removed 10 units past the last spawner";
    // The truck crosses the line in one frame and is removed in a later one, so the last position
    // read lies at most one step beyond it. The 0.01 absorbs float rounding.
    EXPECT_LT(trip.lastX, lastSpawner + 10 + step + 0.01f);
    const float delay = Supply().targetDriverData->DealySpawn;
    ASSERT_TRUE(game.RunUntil([] { return Truck() != nullptr; }, game.scene.Time() + delay + 1));
    // The removal and the next creation are both noticed only at the end of a frame, hence a
    // tolerance of two frames.
    EXPECT_NEAR(game.scene.Time() - trip.removedAt, delay, 2.0 / Scenario::kFramesPerSecond);
}

/// Frames of a slow device or a stalled window: each frame covers a step drawn from
/// [shortest, longest] seconds of game time.
struct FrameSteps {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and must differ between the entries.
    const char* name;
    float shortest;
    float longest;
};

class SupplyLongFrames : public SupplyScenario, public ::testing::WithParamInterface<FrameSteps> {};

// A boosted truck covers tens of units in one of these frames, more than the 40 between the removal
// point and the stop past the hangar for sale: it may land on that stop in one step.
TEST_P(SupplyLongFrames, ABoostedTruckNeverCountsAStopPastTheRowAndEveryTripEndsPastTheHangarForSale) {
    const FrameSteps steps = GetParam();
    // A fixed seed gives the same sequence of steps on each run, so a failure can be repeated.
    // Where shortest and longest are equal, each draw is that one value.
    std::mt19937 random(26);
    std::uniform_real_distribution<float> step(steps.shortest, steps.longest);
    GameRun game;
    Loaded(game);
    Own(Hangar(game, 0), kStrawDummy);
    Hangar(game, 0).BuyHangarButton->Click();
    Built(game, 0);
    // The boost is not switched off again, so it lasts through the long frames that follow.
    Supply().TruckBoost(true);

    // Taken before the long frames, so that the check after the loop can show the row did not grow
    // or shrink.
    const std::size_t stops = Supply().Hangars.size();
    int trips = 0;
    bool onTheRoad = Truck() != nullptr;
    while (game.scene.Time() < 40) {
        game.RunFrameOf(step(random));
        if (Truck()) {
            // The index may equal the number of stops, one past the last element, but may not go
            // beyond it.
            ASSERT_LE(static_cast<std::size_t>(Truck()->NumHangerPoint), stops) << "at " << game.scene.Time();
        }
        // A trip counts when a truck was there after the previous frame and none is there after
        // this one.
        if (onTheRoad && !Truck()) ++trips;
        onTheRoad = Truck() != nullptr;
    }
    EXPECT_EQ(Supply().Hangars.size(), stops);
    EXPECT_GE(trips, 3) << "trucks keep coming, each removed past the hangar for sale";
    EXPECT_GT(Hangar(game, 0).HangarData->AmountTargets, 0) << "the built hangar was supplied";
}

INSTANTIATE_TEST_SUITE_P(Steps, SupplyLongFrames,
                         ::testing::Values(FrameSteps{"At10Fps", 0.1f, 0.1f},
                                           FrameSteps{"At15Fps", 1 / 15.0f, 1 / 15.0f},
                                           FrameSteps{"At60Fps", 1 / 60.0f, 1 / 60.0f},
                                           FrameSteps{"AtTheLongestFrame", 0.25f, 0.25f},
                                           FrameSteps{"RandomLongFrames", 1 / 60.0f, 0.25f}),
                         [](const ::testing::TestParamInfo<FrameSteps>& test) { return std::string(test.param.name); });

TEST_F(SupplyScenario, AnUpgradeBoughtWhileATruckIsOnTheRoadReachesOnlyTheNextTruck) {
    GameRun game;
    FirstHangarBuilt(game);
    game.RunFrame();
    TargetDriver* first = Truck();
    ASSERT_NE(first, nullptr);
    const float speed = first->Speed;
    const int load = first->AmountTargets;
    Tarnbolt::TargetDriverData& record = *Supply().targetDriverData;
    // The record is written directly, without going through the upgrade purchases. The truck on
    // the road must keep its own copies, taken when it was created.
    record.Speed = speed + 2;
    record.AmountTargets = load + 4;
    record.UnloadTimeTargets = 0.5f;
    game.RunFor(1);
    // Shows that the same truck is still on the road, so the values read next are not those of a
    // successor.
    EXPECT_EQ(Truck(), first);
    EXPECT_EQ(first->Speed, speed);
    EXPECT_EQ(first->AmountTargets, load);
    ASSERT_TRUE(game.RunUntil([&] { return Truck() == nullptr; }, 60));
    ASSERT_TRUE(game.RunUntil([] { return Truck() != nullptr; }, game.scene.Time() + 30));
    EXPECT_EQ(Truck()->Speed, speed + 2);
    EXPECT_EQ(Truck()->AmountTargets, load + 4);
    EXPECT_EQ(Truck()->UnloadTimeTargets, 0.5f);
}

TEST_F(SupplyScenario, ABoostRefillsTheTruckOnTheRoadAndItsEndSetsTheRecordsLoad) {
    GameRun game;
    Loaded(game);
    Own(Hangar(game, 0), kStrawDummy);
    Hangar(game, 0).BuyHangarButton->Click();
    Built(game, 0);
    game.RunFrame();
    const float sliderMax = Truck()->UnloadTimeTargetsSlider->MaxValue();
    // The index moves to 1 when the truck is done with the first hangar. Its load then differs
    // from the record's, which makes a refill visible.
    ASSERT_TRUE(game.RunUntil([] { return Truck()->NumHangerPoint == 1; }, game.scene.Time() + 30));
    const Tarnbolt::TargetDriverData& record = *Supply().targetDriverData;
    ASSERT_EQ(Truck()->AmountTargets, record.AmountTargets - 1) << "one target left at the first hangar";

    Supply().TruckBoost(true);
    EXPECT_EQ(Truck()->AmountTargets, Supply().AmountTargetsBoost);
    EXPECT_EQ(Truck()->Speed, Supply().SpeedBoost);
    EXPECT_EQ(Truck()->UnloadTimeTargets, Supply().UnloadTimeTargetsBoost);
    EXPECT_EQ(Truck()->AmountTargetsText->Text(), std::to_string(Supply().AmountTargetsBoost));
    // The boost shortens the unload time but leaves the slider's range as it was.
    EXPECT_EQ(Truck()->UnloadTimeTargetsSlider->MaxValue(), sliderMax);

    Supply().TruckBoost(false);
    // The load returns to the record's full value, not to what the truck carried before the boost:
    // with a record of 100, it had 99 left, and now has 100.
    EXPECT_EQ(Truck()->AmountTargets, record.AmountTargets);
    EXPECT_EQ(Truck()->Speed, record.Speed);
    EXPECT_EQ(Truck()->AmountTargetsText->Text(), std::to_string(record.AmountTargets));
}

TEST_F(SupplyScenario, TheShopAcquiresATypeOnceTheHangarHasDestroyedItsThreshold) {
    GameRun game;
    FirstHangarBuilt(game);
    HangarContainer& hangar = Hangar(game, 0);
    // The same field name has two meanings: in a catalogue entry it is the threshold, in the
    // hangar's data the number destroyed so far. The hangar starts one short, 49 against 50.
    Supply().targetItem.at(2)->targetData->AmountDestroyedTargets = 50;
    hangar.HangarData->AmountDestroyedTargets = 49;
    Tap(game, "HangarSpawnPoint/Hangar/ShowTargetsButton");
    ASSERT_TRUE(Shop().TargetsShopPanel->ActiveSelf());
    ASSERT_EQ(Shop().TargetItemObjects.size(), Supply().targetItem.size());
    for (std::size_t i = 0; i < Supply().targetItem.size(); ++i) {
        const auto& type = *Supply().targetItem[i]->targetData;
        Tarnbolt::TargetItemSlot& slot = Slot(static_cast<int>(i));
        EXPECT_EQ(slot.NameItemText->Text(), type.NameTarget.value());
        EXPECT_EQ(slot.BuyButton->Caption()->Text(), std::to_string(type.AmountDestroyedTargets));
        // The button can be pressed even where the threshold has not been reached; the refusal
        // comes only from the purchase itself.
        EXPECT_TRUE(slot.BuyButton->Interactable());
    }

    // Drops the sounds of opening the shop, so the list compared below holds just those of the
    // refused purchase.
    sounds.Clear();
    Slot(2).BuyTarget();
    EXPECT_EQ(sounds.PlayedClips(), std::vector<std::string>{"Click"});
    EXPECT_TRUE(hangar.HangarData->targetsData.empty());
    EXPECT_TRUE(Slot(2).BuyButton->Interactable());

    // Type 0 is acquired before type 2, so the hangar's list holds them at 0 and 1; the loop below
    // maps its indexes accordingly.
    Slot(0).BuyTarget();  // threshold 0
    hangar.HangarData->AmountDestroyedTargets = 50;
    Slot(2).BuyTarget();
    ASSERT_EQ(hangar.HangarData->targetsData.size(), 2u);
    for (int i : {0, 2}) {
        const auto& owned = *hangar.HangarData->targetsData[i == 0 ? 0 : 1];
        const auto& type = *Supply().targetItem.at(static_cast<std::size_t>(i))->targetData;
        EXPECT_EQ(owned.NameTarget, type.NameTarget);
        EXPECT_EQ(owned.Health, type.Health);
        EXPECT_TRUE(owned.IsBought);
        // The threshold is not carried into the owned entry, whose own count starts from zero.
        EXPECT_EQ(owned.AmountDestroyedTargets, 0);
        EXPECT_FALSE(Slot(i).BuyButton->Interactable());
    }
    EXPECT_EQ(hangar.HangarData->AmountDestroyedTargets, 50) << "the count is not spent";
    // The purchase has to update the spawner too; no call to Own or FindItem helps it here.
    EXPECT_EQ(hangar.targetSpawner->targetsItem.size(), 2u);
    EXPECT_EQ(Supply().targetItem.at(2)->targetData->IsBought, false) << "the catalogue is not changed";

    Tap(game, "ShopCanvas/TargetShop/Panel/Window/CloseButton");
    EXPECT_FALSE(Shop().TargetsShopPanel->ActiveSelf());
    // Closing also lets go of the hangar, so the panel does not keep pointing at the last one
    // served.
    EXPECT_FALSE(Shop().hangarContainer);
}

TEST_F(SupplyScenario, TheShopOpenedForOneHangarThenAnotherShowsWhatTheSecondOwns) {
    GameRun game;
    FirstHangarBuilt(game);
    Tarnbolt::MoneyManager::instance->Add(5, 1);
    Hangar(game, 1).BuyHangarButton->Click();
    Built(game, 1);
    Own(Hangar(game, 0), kStrawDummy);
    Own(Hangar(game, 1), "Bullseye Mk2");  // contains a catalogue name: owns that type
    Shop().OpenTargetsItemsPanel(true, &Hangar(game, 0));
    game.RunFrame();
    EXPECT_FALSE(Slot(0).BuyButton->Interactable());
    EXPECT_TRUE(Slot(1).BuyButton->Interactable());

    Shop().OpenTargetsItemsPanel(true, &Hangar(game, 1));
    game.RunFrame();
    ASSERT_EQ(Shop().TargetItemObjects.size(), Supply().targetItem.size());
    // Counts the children of the list itself, because a slot left over from the first opening
    // would show up there and not in TargetItemObjects.
    EXPECT_EQ(game.Object("ShopCanvas/TargetShop/Panel/Window/List").ChildCount(),
              static_cast<int>(Supply().targetItem.size()))
        << "the first opening's slots are gone";
    EXPECT_EQ(Shop().hangarContainer.Get(), &Hangar(game, 1));
    std::vector<bool> usable;
    for (std::size_t i = 0; i < Supply().targetItem.size(); ++i)
        usable.push_back(Slot(static_cast<int>(i)).BuyButton->Interactable());
    // Only the type at index 1 belongs to the second hangar. The type at index 0 is on offer
    // again, although the first hangar owns it.
    EXPECT_EQ(usable, (std::vector<bool>{true, false, true, true}));
}

TEST_F(SupplyScenario, AHangarsFirstAcquisitionLetsItsWaitingSpawnerPlaceATarget) {
    GameRun game;
    FirstHangarBuilt(game);
    HangarContainer& hangar = Hangar(game, 0);
    // Gives the hangar stock without a delivery, so the missing type is the one thing that keeps
    // the spawner waiting.
    hangar.HangarData->AmountTargets = 1;
    game.RunFor(3);
    EXPECT_EQ(Standing(hangar), 0) << "stock without an owned type places nothing";
    Tap(game, "HangarSpawnPoint/Hangar/ShowTargetsButton");
    Tap(game, "ShopCanvas/TargetShop/Panel/Window/List/TargetItemSlot/BuyButton");
    ASSERT_EQ(hangar.HangarData->targetsData.size(), 1u);
    // Taken after Tap has returned, so the purchase lies a little before this moment; the 0.3 s
    // added to the spawner's delay below is slack for frames.
    const double acquired = game.scene.Time();
    ASSERT_TRUE(game.RunUntil([&] { return Standing(hangar) == 1; }, acquired + 2));
    EXPECT_LE(game.scene.Time() - acquired, hangar.targetSpawner->delaySpawn + 0.3);
    auto* target = hangar.TargetPoint->Child(0).GetComponent<Tarnbolt::Target>();
    EXPECT_EQ(target->Health, Supply().targetItem.at(0)->targetData->Health);
}

TEST_F(SupplyScenario, TheTruckRecordSurvivesARestartAsOneSharedObject) {
    {
        // The block ends the first run before the second is created, since both are reached
        // through the same singletons.
        GameRun first;
        Loaded(first);
        // Both values are exact in binary floating point, so they can be compared for equality
        // after being saved and loaded.
        Supply().targetDriverData->Speed = 7.5f;
        Supply().targetDriverData->DealySpawn = 4.25f;
        Hangar(first, 0).BuyHangarButton->Click();
        Built(first, 0);
        // Pausing the application is what makes the game write its save here; without it the
        // second run would not find these values.
        first.scene.SendApplicationPause(true);
    }
    GameRun second;
    Loaded(second);
    const auto& record = Supply().targetDriverData;
    // Compares the shared pointers, not the contents: two equal copies would fail, since an
    // upgrade written to one would not reach the other.
    EXPECT_EQ(record, Tarnbolt::DataManager::targetDriver) << "the manager's record is the store's";
    EXPECT_EQ(record->Speed, 7.5f);
    EXPECT_EQ(record->DealySpawn, 4.25f);
    second.RunFrame();
    ASSERT_NE(Truck(), nullptr) << "the built hangar gets a truck at once";
    EXPECT_EQ(Truck()->Speed, 7.5f);
    record->AmountTargets = 9;
    second.scene.SendApplicationPause(true);
    // Saving must not swap the store's record for a new object, or later changes through the
    // manager would no longer be saved.
    EXPECT_EQ(Tarnbolt::DataManager::targetDriver, record);
}

// Saves hold an all-zero truck record when they were written before the game had a truck manager;
// an edited or damaged save can hold anything. A stored record is kept only when its values lie
// within what the truck upgrades reach from the starting record (speed 10 + 0.5 per purchase, load
// 100 + 1, delay 1 down to 0 in steps of 0.5, unload 1 down to 0.1 in steps of 0.1; the number of
// purchases bounded by prices that grow by 1.6 per purchase, 3.2 for the load), with a margin of a
// factor of 10; any other is replaced by the starting one, with one warning.
TEST_F(SupplyScenario, AStoredTruckRecordOutsideWhatTheUpgradesReachIsReplacedByTheStartingOne) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // A finite number close to the largest float, so a test for infinity or NaN alone would let it
    // through. In the same way the 1e-45f below is tiny but above zero, so a test for a positive
    // speed alone would accept it.
    constexpr float kHuge = 3.4e38f;
    struct Case {
        std::string what;
        float speed;
        int load;
        float unload;
        float delay;
        bool replaced;
    };
    // The margin can be followed in the delay and the load. The longest reachable delay is 1,
    // times 10 gives 10, so 9.5 is kept and 10.5 is replaced. The smallest reachable load is 100,
    // divided by 10 gives 10, which the last case holds exactly.
    const std::vector<Case> cases = {
        {"all zero", 0, 0, 0, 0, true},
        {"no speed", 0, 3, 1, 0, true},
        {"negative load", 5, -1, 1, 0, true},
        {"negative unload time", 5, 3, -1, 0, true},
        {"speed not a number", kNan, 3, 1, 0, true},
        {"endless unload time", 5, 3, kInf, 0, true},
        {"a speed that never arrives", 1e-45f, 100, 1, 1, true},
        {"a speed past every stop", kHuge, 100, 1, 1, true},
        {"a delay that never ends", 10, 100, 1, kHuge, true},
        {"an unload time that never ends", 10, 100, kHuge, 1, true},
        {"a delay past every upgrade and margin", 10, 100, 1, 10.5f, true},
        {"a load past every upgrade and margin", 10, 100'000, 1, 1, true},
        {"the starting record", 10, 100, 1, 1, false},
        {"fully upgraded: delay and unload at their limits", 510, 400, 0.1f, 0, false},
        {"slow, small and slow to unload, within the margin", 1.5f, 10, 9.5f, 9.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Device fresh;
        // Declared outside the block below because it is compared after the first run has ended.
        Tarnbolt::TargetDriverData starting;
        {
            GameRun first;
            Loaded(first);
            // Copied by value before the fields are overwritten; the reference on the next line is
            // to the live record, which the save will contain.
            starting = *Supply().targetDriverData;
            Tarnbolt::TargetDriverData& stored = *Supply().targetDriverData;
            stored.Speed = c.speed;
            stored.AmountTargets = c.load;
            stored.UnloadTimeTargets = c.unload;
            stored.DealySpawn = c.delay;
            // Marks a field outside the four being varied. It shows whether the record is kept or
            // replaced as a whole, not value by value.
            stored.SpeedPrice = 123;
            first.scene.SendApplicationPause(true);
        }
        // Created after the first run and before the second, so the warnings counted are those of
        // loading the altered save.
        EngineTest::WarningCapture warnings;
        GameRun second;
        Loaded(second);
        const Tarnbolt::TargetDriverData& inUse = *Supply().targetDriverData;
        EXPECT_EQ(Supply().targetDriverData, Tarnbolt::DataManager::targetDriver);
        if (c.replaced) {
            // Also settles the NaN case: NaN is unequal to everything, so the comparison would
            // fail if it had been kept.
            EXPECT_EQ(inUse.Speed, starting.Speed);
            EXPECT_EQ(inUse.AmountTargets, starting.AmountTargets);
            EXPECT_EQ(inUse.UnloadTimeTargets, starting.UnloadTimeTargets);
            EXPECT_EQ(inUse.DealySpawn, starting.DealySpawn);
            EXPECT_EQ(inUse.SpeedPrice, starting.SpeedPrice);
            EXPECT_EQ(TruckWarnings(warnings), 1);
        } else {
            EXPECT_EQ(inUse.Speed, c.speed);
            EXPECT_EQ(inUse.AmountTargets, c.load);
            EXPECT_EQ(inUse.UnloadTimeTargets, c.unload);
            EXPECT_EQ(inUse.DealySpawn, c.delay);
            EXPECT_EQ(inUse.SpeedPrice, 123);
            EXPECT_EQ(TruckWarnings(warnings), 0);
        }
    }
}

}  // namespace

namespace {

// A newcomer's first minutes, played as taps: buy the first hangar, acquire the free target type in
// the shop, buy a tank, then keep pressing the shoot area (a new tank fires only on presses until
// its first reload upgrade). Trucks bring targets, the tank shoots them, and every minute ends with
// more money than the one before.
TEST_F(SupplyScenario, AScriptedNewcomerEarnsMoneyFromHitsWithinAFewMinutes) {
    GameRun game;
    std::string script = R"(
        3.0  tap HangarSpawnPoint/Hangar/BuyHangarButton
        9.0  tap HangarSpawnPoint/Hangar/ShowTargetsButton
        9.5  tap ShopCanvas/TargetShop/Panel/Window/List/TargetItemSlot/BuyButton
        10.0 tap ShopCanvas/TargetShop/Panel/Window/CloseButton
        10.5 tap HangarSpawnPoint/Hangar/PreviewTankButton
        11.0 tap HangarSpawnPoint/Hangar/Preview/Panel/BuyTankButton
    )";
    // The presses come every half second from 12 s, the last at 12 + 399 * 0.5 = 211.5 s. The test
    // ends at 11.5 + 180 = 191.5 s, so the tank is kept firing up to the end.
    for (int press = 0; press < 400; ++press)
        script += std::to_string(12 + press * 0.5) + " tap HangarSpawnPoint/Hangar/ShootArea\n";
    game.Play(script);
    // Stops after the last purchase at 11.0 s and before the first press at 12 s, so the wallet
    // checked below has been changed by the purchases alone.
    game.RunFor(11.5);
    HangarContainer& hangar = Hangar(game, 0);
    ASSERT_TRUE(hangar.HangarData->IsBuilt);
    ASSERT_EQ(hangar.HangarData->targetsData.size(), 1u);
    ASSERT_TRUE(hangar.TankControl);
    // In units, so that minutes compare across tiers.
    const auto wallet = [] {
        // Money is held as an amount and a power of 1000. An amount of 1.2 in tier 1 is 1200, more
        // than 900 in tier 0, though the bare amounts would suggest a loss.
        return static_cast<double>(Tarnbolt::MoneyManager::data->Money) *
               std::pow(1000.0, Tarnbolt::MoneyManager::data->MoneyTier);
    };
    ASSERT_FLOAT_EQ(wallet(), 600) << "1 K less the hangar (100) and the tank (300)";
    std::vector<double> minutes{wallet()};
    for (int minute = 1; minute <= 3; ++minute) {
        game.RunFor(60);
        minutes.push_back(wallet());
    }
    for (std::size_t i = 1; i < minutes.size(); ++i) EXPECT_GT(minutes[i], minutes[i - 1]) << "minute " << i;
    EXPECT_GE(hangar.HangarData->AmountDestroyedTargets, 3) << "targets from several trucks";
}

}  // namespace

namespace {

// The angle about z in (-180, 180].
float TurnOf(const Engine::GameObject& object) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction at most is
    // needed: 350 becomes -10, -190 becomes 170, and -180 becomes 180.
    float z = std::fmod(object.LocalEulerAngles().z, 360.0f);
    if (z > 180) z -= 360;
    if (z <= -180) z += 360;
    return z;
}

TEST_F(SupplyScenario, TheTruckLurchesAsItPullsAwayTurnsItsWheelsWhileDrivingAndKeepsThemStillWhileUnloading) {
    GameRun game;
    Loaded(game);
    Own(Hangar(game, 0), kStrawDummy);
    Hangar(game, 0).BuyHangarButton->Click();
    Built(game, 0);
    ASSERT_NE(Truck(), nullptr);
    Engine::GameObject& body = Truck()->Owner();
    // Both references point into the truck and are valid only while it exists, which is why the
    // loop leaves before reading an angle once the truck is gone.
    Engine::GameObject& wheel = *body.Find("WheelFront");
    float mostLurch = 0;
    int drivingFrames = 0, drivingTurns = 0, standingFrames = 0, standingTurns = 0;
    bool stopped = false;
    game.RunFrame();  // the truck's first frame starts "Go", which advances from the next
    float lastWheel = TurnOf(wheel);
    while (Truck() && game.scene.Time() < 60) {
        // Read before the frame as well as after it, so that a frame in which the truck stops or
        // pulls away counts neither as driving nor as standing.
        const bool waitingBefore = Truck()->isWaiting;
        game.RunFrame();
        if (!Truck()) break;
        const float turn = TurnOf(wheel);
        // Any difference above a thousandth of a degree counts, whichever way the wheel turns. The
        // jump from 180 to -180 also counts as a turn, as it should.
        const bool turned = std::fabs(turn - lastWheel) > 1e-3f;
        lastWheel = turn;
        // Measured up to the first stop, so the dip of later braking and the departure from the
        // hangar do not enter the figure.
        if (!stopped) mostLurch = std::max(mostLurch, std::fabs(TurnOf(body)));
        if (Truck()->isWaiting) stopped = true;
        if (waitingBefore && Truck()->isWaiting && Truck()->animation->StateTime() > 0.5f) {
            ++standingFrames;  // past the brake's dip
            standingTurns += turned;
        } else if (!waitingBefore && !Truck()->isWaiting) {
            ++drivingFrames;
            drivingTurns += turned;
        }
    }
    ASSERT_TRUE(stopped) << "the truck stopped at the built hangar";
    EXPECT_GT(mostLurch, 1) << "degrees the body rocked as it pulled away";
    ASSERT_GT(drivingFrames, 10);
    // Comparing the two counts demands a turn in each driving frame, where a check for some
    // turning would miss a wheel that sticks now and then.
    EXPECT_EQ(drivingTurns, drivingFrames) << "the wheels turn in every frame of driving";
    ASSERT_GT(standingFrames, 10);
    EXPECT_EQ(standingTurns, 0) << "and stand still while the truck unloads";
}

}  // namespace

namespace {

/// The "+1 package" texts standing in the scene.
std::vector<Engine::GameObject*> PackageTexts(GameRun& game) {
    std::vector<Engine::GameObject*> texts;
    Engine::GameObject& root = game.scene.Root();
    // Looks only at direct children of the scene's root, since the texts are not attached to the
    // truck.
    for (int i = 0; i < root.ChildCount(); ++i) {
        auto* floating = root.Child(i).GetComponent<Tarnbolt::FloatingText>();
        if (floating && floating->Text->Text() == TargetDriver::UnloadedText) texts.push_back(&root.Child(i));
    }
    return texts;
}

TEST_F(SupplyScenario, EachUnloadedPackageFloatsItsTextOverTheTruckInTheFrameTheStockRises) {
    GameRun game;
    Loaded(game);
    HangarContainer& hangar = Hangar(game, 0);
    Own(hangar, kStrawDummy);
    // Room for 2 against a load of 5, so the room decides and exactly two texts are expected.
    hangar.HangarData->AmountSpaceTargets = 2;
    Supply().targetDriverData->AmountTargets = 5;
    hangar.BuyHangarButton->Click();
    Built(game, 0);
    ASSERT_NE(Truck(), nullptr);
    int stock = hangar.HangarData->AmountTargets;
    int floated = 0;
    // A Ref turns false once its object has been destroyed, so it can still be tested after the
    // texts have gone; a plain pointer could not.
    std::vector<Engine::Ref<Engine::GameObject>> seen;
    while (Truck() && game.scene.Time() < 60) {
        const std::size_t before = PackageTexts(game).size();
        game.RunFrame();
        const std::vector<Engine::GameObject*> texts = PackageTexts(game);
        const int rose = hangar.HangarData->AmountTargets - stock;
        stock = hangar.HangarData->AmountTargets;
        // The sizes are unsigned, so a plain subtraction would wrap when a text expires. With 2
        // before and 1 after, this gives 1 - min(1, 2) = 0.
        ASSERT_EQ(static_cast<int>(texts.size() - std::min(texts.size(), before)), rose)
            << "one text for each package, in its frame, at " << game.scene.Time();
        if (rose > 0) {
            // New objects are appended to the root's children, so the last text found is the
            // newest. The assertion above has shown that there is one.
            Engine::GameObject& newest = *texts.back();
            EXPECT_NEAR(newest.Position().x, TruckX(), 1e-3f) << "over the truck";
            EXPECT_EQ(newest.Parent(), nullptr) << "it does not ride along";
            seen.emplace_back(&newest);
            floated += rose;
        }
    }
    EXPECT_EQ(floated, 2) << "the hangar's room";
    // Runs a little longer than a text's lifetime, so that even one created in the last watched
    // frame has expired.
    game.RunFor(Tarnbolt::UIManager::instance->DestroyTime + 0.1);
    for (const auto& text : seen) EXPECT_FALSE(text) << "each goes after its lifetime";
}

}  // namespace
