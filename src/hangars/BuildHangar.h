#pragma once
// The construction view of one hangar: shown while its hangar is bought and not built. It counts
// the record's remaining build time down once a second, deducts the time the player was away when
// a saved construction resumes, and lets the player cut the remaining time by watching a rewarded
// advertisement. When the time runs out the hangar is built and shows its buttons.
//
// The countdown itself lives in the hangar record (RemainingBuildTime, IsBuilt), so a save keeps it.
// The countdown is a routine of this view: hiding the view ends it.

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace Tarnbolt {

class ButtonText;
class HangarContainer;

class BuildHangar : public Engine::Component {
public:
    Engine::Ref<Engine::Label> BuildTimerText;
    Engine::Ref<Engine::Button> SkipBulidingTimeButton;
    Engine::Ref<Tarnbolt::HangarContainer> hangarContainer;
    /// The remaining time a skip would leave, in seconds; not saved.
    float SkipRemainingBuildTime = 0;
    /// The skip button's caption; looked up on every activation.
    Engine::Ref<Tarnbolt::ButtonText> SkipTimeButtonText;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Adds the skip handler to the skip button (once more on every activation: the template keeps
    /// the view hidden until its hangar is bought, so one construction adds it once) and looks up
    /// the button's caption.
    void OnEnable() override;

    /// Deducts the whole seconds since the last save from the remaining time. A clock set back
    /// (negative seconds) deducts nothing: the construction never gains time.
    void SubRemainTime();
    /// Starts the countdown afresh; at most one runs.
    void StartBuildTimer();
    /// The reward of a finished advertisement: the remaining time becomes what the skip offered.
    void SkipBuildTime();
    /// The skip button: asks for a rewarded advertisement, if one is ready.
    void SkipBuldTime();
    /// Shows the remaining time and what a skip would leave.
    void UpdateUI();

    /// Share of the remaining time that a skip leaves.
    static constexpr float SkipShare = 0.5f;

private:
    Engine::Routine BuildTimer();
};

}  // namespace Tarnbolt
