#pragma once
// The hangar information panel, one for all hangars. A hangar's info button opens it for that
// hangar. It spends the hangar's destroyed targets, a second currency beside money, on two upgrades:
// experience (every destroyed target becomes a point; each time the points reach the current
// level's threshold, XpLevelHangar[Level], the hangar rises a level and shows one more decoration)
// and target space (one more package fits, for half the current level's threshold).
//
// At the highest level (Level equal to the number of thresholds) there is no threshold left: the
// panel says so, experience is refused, and target space keeps costing half the last threshold. No
// threshold outside the table is ever read. The record is edited in place; Level and
// AmountSpaceTargets never fall.

#include "persistence/HangarData.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Tarnbolt {

class HangarContainer;
class HangarManager;

class HangarInfo : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> HangarInfoPanel;
    Engine::Ref<Engine::Button> ClosePanelButton;
    Engine::Ref<Engine::Label> AmountDestroyTargetsText;
    Engine::Ref<Engine::Label> LevelText;
    Engine::Ref<Engine::Label> XpLevelText;
    Engine::Ref<Engine::Slider> XPlevelSlider;
    Engine::Ref<Engine::Button> UpgrateXpLevelButton;
    Engine::Ref<Engine::Label> AmountSpaceTargetsText;
    /// Caption: the cost in destroyed targets.
    Engine::Ref<Engine::Button> UpgrateAmountSpaceTargetsButton;
    /// The record shown, shared with the hangar.
    std::shared_ptr<Tarnbolt::HangarData> InstanceHangarData;
    /// The hangar shown; empty while closed.
    Engine::Ref<Tarnbolt::HangarContainer> hangarContainer;
    /// Source of XpLevelHangar; taken before the first frame.
    Engine::Ref<Tarnbolt::HangarManager> HangarManager;

    /// Appended to the level at the highest level, and shown in place of the experience count.
    static constexpr const char* HighestLevelNote = " (highest)";
    static constexpr const char* HighestLevelXp = "Highest level";

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Takes the hangar manager, hides the panel, binds the three buttons.
    void Start() override;
    /// Put the component on the panel object itself: it follows the money notification exactly
    /// while the panel is shown.
    void OnEnable() override;
    void OnDisable() override;

    /// Plays "Click", turns camera control off while open, shows or hides the panel and, given a
    /// hangar, shows its record. Closing passes (false, nullptr).
    void OpenHangarInfoPanel(bool state, HangarContainer* hc);
    void Setup(std::shared_ptr<Tarnbolt::HangarData> hd);
    /// Refreshes the panel and the hangar's destroyed-target label; nothing while closed. The truck
    /// calls it at every step of an unloading.
    void UpdateUI();
    /// Turns every destroyed target into experience; one press may rise several levels.
    void UpgrateXPlevel();
    /// One more target space for half the current threshold in destroyed targets.
    void UpgrateAmountSpaceTargets();

private:
    /// XpLevelHangar[Level]; nothing at the highest level.
    std::optional<std::int32_t> Threshold() const;
    /// Half the current threshold, or of the last one at the highest level; nothing without any.
    std::optional<std::int32_t> SpaceCost() const;
};

}  // namespace Tarnbolt
