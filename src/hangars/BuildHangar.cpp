/*
 * Counts a hangar's construction down to the built state and lets an advertisement shorten it. The
 * time left lives in the hangar's record, while SkipRemainingBuildTime holds what would be left
 * after a skip. Both fall by one each second, and the views are redrawn from them. Time away has
 * to be taken off before StartBuildTimer, which derives the skip value from the record.
 */
#include "hangars/BuildHangar.h"

#include "ads/ADManager.h"
#include "ads/RewardedRequest.h"
#include "economy/TimeSub.h"
#include "economy/Timer.h"
#include "hangars/HangarContainer.h"
#include "persistence/HangarProgress.h"
#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonFeedback.h"
#include "presentation/ButtonMark.h"
#include "presentation/ButtonText.h"

#include <algorithm>
#include <string>

namespace Tarnbolt {

void BuildHangar::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("BuildTimerText", BuildTimerText);
    f.Field("SkipBulidingTimeButton", SkipBulidingTimeButton);
    f.Field("hangarContainer", hangarContainer);
}

void BuildHangar::OnEnable() {
    if (!SkipBulidingTimeButton) return;
    SkipBulidingTimeButton->OnClick().AddListener(this, &BuildHangar::SkipBuldTime);
    SkipTimeButtonText = SkipBulidingTimeButton->Owner().GetComponent<ButtonText>();
}

// Takes the absence off the record alone. The result may fall below 0; the timer's next tick then
// finishes the construction and sets it to 0.
void BuildHangar::SubRemainTime() {
    float away = Extensoins::TimeSub::GetRemainTime();
    if (away > 0) hangarContainer->HangarData->RemainingBuildTime -= away;
    Engine::Log::Info(std::to_string(static_cast<long long>(away)) + " Remaining time");
}

void BuildHangar::StartBuildTimer() {
    SkipRemainingBuildTime = hangarContainer->HangarData->RemainingBuildTime * SkipShare;
    // A timer still running would go on beside the new one, and each second would then be
    // subtracted twice.
    StopAllCoroutines();
    StartCoroutine(BuildTimer());
}

Engine::Routine BuildHangar::BuildTimer() {
    for (;;) {
        while (!Owner().ActiveInHierarchy()) co_await Engine::NextFrame();
        UpdateUI();
        co_await Engine::WaitSeconds(1);
        auto& record = *hangarContainer->HangarData;
        record.RemainingBuildTime -= 1;
        // Lowered in step with the record, so the gap between them stays: 600 and 300 become 590
        // and 290 after ten ticks.
        SkipRemainingBuildTime -= 1;
        if (record.RemainingBuildTime <= 0) {
            // A built hangar has no time left; a save holds no remaining time below 0.
            record.RemainingBuildTime = 0;
            record.IsBuilt = true;
            // Raised once the record is complete, so listeners find IsBuilt set and no time left.
            HangarProgress::Changed.Raise();
            // Hides this view, which ends this routine: nothing may follow.
            hangarContainer->UpdateComponents();
            co_return;
        }
    }
}

void BuildHangar::UpdateUI() {
    if (BuildTimerText)
        BuildTimerText->SetText(Extensoins::Timer::TimerText(hangarContainer->HangarData->RemainingBuildTime));
    if (SkipRemainingBuildTime > 0 && SkipTimeButtonText)
        SkipTimeButtonText->SetText("Skip at " + Extensoins::Timer::TimerText(SkipRemainingBuildTime));
    // Beside the skip: what the advertisement makes of the remaining time.
    if (SkipRemainingBuildTime > 0)
        ButtonMark::SetMark(SkipBulidingTimeButton,
                            "to " + Extensoins::Timer::TimerText(SkipRemainingBuildTime) + " left");
}

// Without a ready advertisement the press is refused with sound and button feedback; otherwise the
// time changes only in SkipBuildTime, once the reward is granted.
void BuildHangar::SkipBuldTime() {
    if (!ADManager::isReady()) {
        AudioManager::Instance->Play("ClickFail");
        ButtonFeedback::Refused(SkipBulidingTimeButton);
        return;
    }
    AskForReward(this, &BuildHangar::SkipBuildTime);
}

void BuildHangar::SkipBuildTime() {
    auto& record = *hangarContainer->HangarData;
    // A skip whose time has run out finishes the construction at the next tick, as 0 left does.
    record.RemainingBuildTime = std::max(0.0f, SkipRemainingBuildTime);
    // Worked out from the shortened time, so a further skip shortens what is left now.
    SkipRemainingBuildTime = record.RemainingBuildTime * SkipShare;
}

ENGINE_COMPONENT(BuildHangar);

}  // namespace Tarnbolt
