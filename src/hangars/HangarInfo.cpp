/*
 * Shows one hangar's progress and spends its destroyed targets on experience or target space.
 * OpenHangarInfoPanel chooses the hangar and its record, the two upgrade methods edit that record
 * in place, and UpdateUI redraws from it. Both upgrades take their figures from Threshold,
 * directly or through SpaceCost, so the highest level is recognised in one place. Start must have
 * found the hangar manager before anything is shown or spent.
 */
#include "hangars/HangarInfo.h"

#include "economy/MoneyManager.h"
#include "economy/Purchases.h"
#include "economy/RunningManagers.h"
#include "hangars/HangarContainer.h"
#include "hangars/HangarManager.h"
#include "persistence/HangarProgress.h"
#include "platform/ComponentTypes.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonFeedback.h"
#include "presentation/ButtonText.h"
#include "presentation/MoveCamera.h"

#include <string>
#include <utility>

namespace Tarnbolt {

namespace {

void SetLabel(const Engine::Ref<Engine::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void HangarInfo::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("HangarInfoPanel", HangarInfoPanel);
    f.Field("ClosePanelButton", ClosePanelButton);
    f.Field("AmountDestroyTargetsText", AmountDestroyTargetsText);
    f.Field("LevelText", LevelText);
    f.Field("XpLevelText", XpLevelText);
    f.Field("XPlevelSlider", XPlevelSlider);
    f.Field("UpgrateXpLevelButton", UpgrateXpLevelButton);
    f.Field("AmountSpaceTargetsText", AmountSpaceTargetsText);
    f.Field("UpgrateAmountSpaceTargetsButton", UpgrateAmountSpaceTargetsButton);
}

void HangarInfo::Start() {
    // Taken before the panel is hidden: OnEnable subscribes only once this reference is set, so an
    // activation before Start follows nothing.
    if (RunningGameManager()) HangarManager = RunningHangarManager();
    if (HangarInfoPanel) HangarInfoPanel->SetActive(false);
    if (ClosePanelButton)
        ClosePanelButton->OnClick().AddListener(*this, [this] { OpenHangarInfoPanel(false, nullptr); });
    if (UpgrateAmountSpaceTargetsButton)
        UpgrateAmountSpaceTargetsButton->OnClick().AddListener(this, &HangarInfo::UpgrateAmountSpaceTargets);
    if (UpgrateXpLevelButton) UpgrateXpLevelButton->OnClick().AddListener(this, &HangarInfo::UpgrateXPlevel);
}

void HangarInfo::OnEnable() {
    if (!HangarManager) return;
    Tarnbolt::MoneyManager::UpdateUI.Subscribe(this, &HangarInfo::UpdateUI);
    if (XPlevelSlider) XPlevelSlider->SetMinValue(0);
}

void HangarInfo::OnDisable() { Tarnbolt::MoneyManager::UpdateUI.Unsubscribe(this, &HangarInfo::UpdateUI); }

void HangarInfo::OpenHangarInfoPanel(bool state, HangarContainer* hc) {
    AudioManager::Instance->Play("Click");
    MoveCamera::SetActiveCamera(!state);
    // Closing empties this reference, which is what makes UpdateUI return early. The record of the
    // last hangar stays in InstanceHangarData until another one is opened.
    hangarContainer = hc;
    if (HangarInfoPanel) HangarInfoPanel->SetActive(state);
    if (!hc) return;
    InstanceHangarData = hc->HangarData;
    if (InstanceHangarData) UpdateUI();
}

void HangarInfo::Setup(std::shared_ptr<Tarnbolt::HangarData> hd) { InstanceHangarData = std::move(hd); }

std::optional<std::int32_t> HangarInfo::Threshold() const {
    const auto& table = HangarManager->XpLevelHangar;
    const std::int32_t level = InstanceHangarData->Level;
    // With thresholds 10 and 20, level 1 gives 20 and level 2 gives nothing, which callers take as
    // the highest level. The negative test comes first because the cast would turn such a level
    // into a huge index.
    if (level < 0 || static_cast<std::size_t>(level) >= table.size()) return std::nullopt;
    return table[static_cast<std::size_t>(level)];
}

std::optional<std::int32_t> HangarInfo::SpaceCost() const {
    const auto& table = HangarManager->XpLevelHangar;
    // Whole-number division, so a threshold of 25 costs 12.
    if (const auto threshold = Threshold()) return *threshold / 2;
    if (table.empty()) return std::nullopt;
    return table.back() / 2;
}

void HangarInfo::UpdateUI() {
    if (!hangarContainer || !InstanceHangarData || !HangarManager) return;
    // Refreshes the label over the hangar as well, since both show the same count.
    hangarContainer->SetTextDestroydTargets();
    const auto& record = *InstanceHangarData;
    const std::optional<std::int32_t> threshold = Threshold();
    SetLabel(AmountDestroyTargetsText, std::to_string(record.AmountDestroyedTargets));
    SetLabel(LevelText, "Hangar level " + std::to_string(record.Level) + (threshold ? "" : HighestLevelNote));
    SetLabel(XpLevelText, threshold ? std::to_string(record.XpLevel) + " / " + std::to_string(*threshold)
                                    : std::string(HighestLevelXp));
    if (XPlevelSlider) {
        // At the highest level the bar stands full.
        XPlevelSlider->SetMaxValue(threshold ? static_cast<float>(*threshold) : 1.0f);
        XPlevelSlider->SetValue(threshold ? static_cast<float>(record.XpLevel) : 1.0f);
    }
    const std::optional<std::int32_t> cost = SpaceCost();
    ButtonText::SetCaption(UpgrateAmountSpaceTargetsButton, cost ? std::to_string(*cost) : "");
    // With no thresholds at all there is no cost: the caption is empty and the button shows as not
    // affordable.
    ButtonFeedback::ShowAffordable(UpgrateAmountSpaceTargetsButton, cost && record.AmountDestroyedTargets >= *cost);
    SetLabel(AmountSpaceTargetsText, "Number of targets packages " + std::to_string(record.AmountTargets) + " / " +
                                         std::to_string(record.AmountSpaceTargets));
}

void HangarInfo::UpgrateXPlevel() {
    if (!InstanceHangarData || !HangarManager) return;
    auto& record = *InstanceHangarData;
    // Tested before anything is converted, so that at the highest level the destroyed targets are
    // kept for target space.
    if (!Threshold()) {
        AudioManager::Instance->Play("ClickFail");
        ButtonFeedback::Refused(UpgrateXpLevelButton);
        return;
    }
    AudioManager::Instance->Play("UpClick");
    ButtonFeedback::Done(UpgrateXpLevelButton);
    record.XpLevel += record.AmountDestroyedTargets;
    record.AmountDestroyedTargets = 0;
    // The threshold is read again after each rise. With thresholds 10 and 20, level 0, 4 points
    // and 30 destroyed targets, the 34 points become 24 at level 1 and 4 at level 2, where no
    // threshold is left. Each pass raises the level, so the loop ends with the table at the
    // latest.
    for (auto threshold = Threshold(); threshold && record.XpLevel >= *threshold; threshold = Threshold()) {
        record.XpLevel -= *threshold;
        ++record.Level;
        if (!hangarContainer) continue;
        const auto& decorations = hangarContainer->Decorations;
        // The level has already risen, so reaching level 1 shows entry 0, in line with what
        // HangarContainer::Start shows for a saved level.
        const auto index = static_cast<std::size_t>(record.Level - 1);
        if (index < decorations.size() && decorations[index]) decorations[index]->SetActive(true);
    }
    HangarProgress::Changed.Raise();
    UpdateUI();
    Purchases::Made();
}

void HangarInfo::UpgrateAmountSpaceTargets() {
    if (!InstanceHangarData || !HangarManager) return;
    auto& record = *InstanceHangarData;
    const std::optional<std::int32_t> cost = SpaceCost();
    // An exact match is enough: a threshold of 20 costs 10, and 10 destroyed targets leave 0. The
    // count therefore never goes below zero here.
    if (!cost || record.AmountDestroyedTargets < *cost) {
        AudioManager::Instance->Play("ClickFail");
        ButtonFeedback::Refused(UpgrateAmountSpaceTargetsButton);
        return;
    }
    AudioManager::Instance->Play("UpClick");
    ButtonFeedback::Done(UpgrateAmountSpaceTargetsButton);
    ++record.AmountSpaceTargets;
    record.AmountDestroyedTargets -= *cost;
    UpdateUI();
    Purchases::Made();
}

ENGINE_COMPONENT(HangarInfo);

}  // namespace Tarnbolt
