#pragma once
// A short celebration for each milestone of a hangar: built, a tank bought, a new target type owned,
// a new hangar level. At the hangar a burst of particles flies, a floating text names the milestone
// ("Hangar 2 built!", "New tank!", "New target: Bullseye", "Hangar level 3!") and a sound of the
// sound table plays. Nothing of it takes taps or waits for the player; the rules are never touched.
//
// The records are looked at once the game is loaded and then in the frame after each change of a
// hangar's progress (HangarProgress::Changed) or of the row's length, so a celebration comes in the
// frame after its milestone; what they hold at the first look (the save's progress) is not
// celebrated. While the offline panel is open they are not looked at, so a milestone reached
// meanwhile is celebrated once it closes instead of under it.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Template.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Tarnbolt {

class Milestones : public Engine::Component {
public:
    /// The row: every child carries a HangarContainer.
    Engine::Ref<Engine::GameObject> HangarSpawnPoint;
    /// Copied at the hangar for each celebration: particle systems that remove themselves.
    Engine::TemplateRef burstTemplate;
    /// Copied at the hangar for each celebration: a FloatingText on its root.
    Engine::TemplateRef textTemplate;
    /// From the hangar's position to where the text starts, in world units.
    Engine::Vector3 Offset{};
    /// From there to where the burst starts.
    Engine::Vector3 BurstOffset{};
    /// Lifetime of the text, in seconds.
    float DestroyTime = 2.5f;
    /// A name of the sound table.
    std::string Sound = "MoneyReward";

    /// World units between the texts of milestones that come together at one hangar.
    float StackStep = 1;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// What a hangar's record held at the last look.
    struct Seen {
        bool built = false;
        bool tank = false;
        std::size_t types = 0;
        int level = 0;
    };

    void ProgressChanged();
    Engine::Routine Watch();
    void Look(bool celebrate);
    /// The `stacked`-th celebration of this look at the hangar.
    void Celebrate(const Engine::GameObject& hangar, const std::string& text, int stacked);

    std::vector<Seen> seen_;
    /// A hangar's progress changed since the last look.
    bool progressChanged_ = false;
};

}  // namespace Tarnbolt
