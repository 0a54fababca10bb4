#pragma once
// The one coordinator of the game: holds the managers and publishes itself in Instance, through
// which the folders below the wiring reach them (economy/RunningManagers.h). It owns no game rules: it
// brings the managers up in a fixed order behind the loading panel (LoadingTimer) and saves
// whenever the application is paused, and after purchases (SaveAfterPurchase).
//
// Loading steps (each of the first four followed by DelayLoading seconds of frames):
//   0  the advertising adapter starts; the save store reads the save file (or sets up a first
//      start); the wallet is bound and shown; the offline counter checks the time away
//   1  the managers take the stored lists and the stored truck record
//   2  the hangar row is built; the truck's spawn cycle starts; the settings panel is wired and the stored sound switch
//   applied 3  clouds start drifting and the tree spawner is set up 4  camera control is switched on and the loading
//   panel is hidden
// Managers that are not in the scene are skipped at their step. A call that fails is logged and
// loading goes on with what it left (the save store falls back to a first start by itself); only
// a save store left without records, a save of more than MaxHangars hangars, or running out of
// memory anywhere while loading (steps and the frames between them, see LoadingMemoryGuard), ends
// the program, with a message and exit status 1 and the save file untouched.

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/PerGame.h"
#include "platform/Routine.h"

#include <cstddef>
#include <optional>

namespace Decoration::Tarnbolt {
class CloudSpawner;
class TreeSpawner;
}  // namespace Decoration::Tarnbolt

namespace Tarnbolt {

class TankManager;
class HangarManager;
class DataManager;
class MoneyManager;
class OfflineCounter;
class ADManager;
class SettingManager;
class TargetManager;

class GameManager : public Engine::Component {
public:
    /// The single instance, set at creation; empty before that and after its removal.
    static Engine::PerGame<Engine::Ref<GameManager>> Instance;

    Engine::Ref<Tarnbolt::TankManager> TankManager;
    Engine::Ref<Tarnbolt::HangarManager> HangarManager;
    Engine::Ref<Tarnbolt::TargetManager> TargetManager;
    Engine::Ref<Tarnbolt::DataManager> DataManager;
    Engine::Ref<Tarnbolt::MoneyManager> MoneyManager;
    Engine::Ref<Tarnbolt::OfflineCounter> OfflineCounter;
    Engine::Ref<Tarnbolt::ADManager> ADManager;
    Engine::Ref<Tarnbolt::SettingManager> SettingManager;
    Engine::Ref<Decoration::Tarnbolt::CloudSpawner> CloudSpawner;
    Engine::Ref<Decoration::Tarnbolt::TreeSpawner> TreeSpawner;
    /// Full-screen panel shown while loading.
    Engine::Ref<Engine::GameObject> LoadingPanel;
    /// The loading panel's animation; it plays by itself, nothing here drives it.
    Engine::Ref<Engine::Animator> LoadingAnim;
    /// Seconds of frames after each of the first four loading steps.
    float DelayLoading = 0.5f;
    /// The most hangars a save may hold: a built hangar takes about 60 KB resident, so the largest
    /// row the game plays takes some 1.2 GB. A save of more is refused when its records have been read,
    /// before anything is built: the program ends with a message naming the file, its count and
    /// this limit, exit status 1, and the file as it was.
    std::size_t MaxHangars = 20'000;

    /// Steps of the loading sequence, 0 to 4.
    static constexpr int LoadingSteps = 5;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Sets Instance, SaveAfterPurchase as what every purchase ends with (Purchases::Made), and the
    /// target frame rate of 60.
    void Awake() override;
    /// Shows the loading panel and starts LoadingTimer, whose step 0 runs at once.
    void Start() override;
    /// Paused: Save(), once the managers hold the stored lists (loading step 1 has run); before
    /// that a save would write their empty lists over the stored ones, so nothing is written.
    /// Resumed: the offline check, once the save records exist (loading step 0 has run); before
    /// that there is no save date to count from, and nothing happens.
    void OnApplicationPause(bool paused) override;

    Engine::Routine LoadingTimer();
    /// Stamps the date into Data, hands the managers' lists to the save store and writes the save
    /// file. A save that fails is not passed on: DataManager::SaveData tells the player and the
    /// program.
    void Save();

    /// Game seconds that must pass after a save before a purchase saves again.
    static constexpr double SecondsBetweenPurchaseSaves = 30;
    /// A purchase (a hangar, a tank, an upgrade, a target type) changed the progress: the game is
    /// saved at the next frame, or, when the last save is less than SecondsBetweenPurchaseSaves of
    /// game time old, at the first frame after that. A crash or a killed process then loses at most
    /// that much of the player's purchases. Does nothing while there is no game manager.
    static void SaveAfterPurchase();
    /// Writes a save that a purchase made due, once loading has set up the stored records.
    void Update() override;

    /// How many loading steps have run, 0 to LoadingSteps.
    int LoadingStepsDone() const { return stepsDone_; }
    /// Step 4 has run: the loading panel is hidden and camera control is on.
    bool IsLoaded() const { return stepsDone_ == LoadingSteps; }

private:
    int stepsDone_ = 0;
    bool purchaseSaveDue_ = false;
    /// Game time of the last save of this run; none before the first.
    std::optional<double> lastSaveTime_;
};

}  // namespace Tarnbolt
