#include "hangars/HangarContainer.h"

#include "economy/MoneyManager.h"
#include "game/GameManager.h"
#include "hangars/BuildHangar.h"
#include "hangars/HangarManager.h"
#include "platform/ComponentTypes.h"
#include "platform/Log.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonText.h"
#include "tanks/TankManager.h"

#include <utility>

namespace Tarnbolt {

void HangarContainer::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("TankPoint", TankPoint);
    f.Field("TargetPoint", TargetPoint);
    f.Field("NameTankText", NameTankText);
    f.Field("AmountDestroyedTargetsText", AmountDestroyedTargetsText);
    f.Field("HangarMeshRenderer", HangarMeshRenderer);
    f.Field("buildHangar", buildHangar);
    f.Field("BuyHangarButton", BuyHangarButton);
    f.Field("PreviewTankButton", PreviewTankButton);
    f.Field("ShowTargetsButton", ShowTargetsButton);
    f.Field("UpgrateTankButton", UpgrateTankButton);
    f.Field("HangarInfoButton", HangarInfoButton);
    f.Field("Decorations", Decorations);
}

void HangarContainer::Awake() {
    gameManager = GameManager::Instance;
    if (!gameManager) return;
    hangarManager = gameManager->HangarManager;
    tankManager = gameManager->TankManager;
}

void HangarContainer::Start() {
    if (BuyHangarButton) BuyHangarButton->OnClick().AddListener(this, &HangarContainer::BuyHangar);
    MoneyManager::UpdateUI.Subscribe(this, &HangarContainer::UpdateUI);
    const int level = HangarData ? HangarData->Level : 0;
    int shown = 0;
    for (auto& decoration : Decorations) {
        if (shown >= level) break;
        if (decoration) decoration->SetActive(true);
        ++shown;
    }
}

void HangarContainer::Setup(std::shared_ptr<Tarnbolt::HangarData> hangarData) {
    HangarData = std::move(hangarData);
    UpdateComponents();
    Engine::Log::Info("Add Hangar " + HangarData->TankId.value_or(""));
    if (HangarData->IsBought && !HangarData->IsBuilt) {
        Engine::Log::Info("Start build time");
        buildHangar->SubRemainTime();
        buildHangar->StartBuildTimer();
    }
    // Once tanks can be placed, the saved tank and the target spawner come back here, before the
    // buttons are settled again.
    UpdateComponents();
    UpdateUI();
}

void HangarContainer::UpdateComponents() {
    const auto& record = *HangarData;
    Show(BuyHangarButton, !record.IsBought);
    Show(PreviewTankButton, record.IsBuilt);
    Show(ShowTargetsButton, record.IsBuilt);
    Show(HangarInfoButton, record.IsBuilt);
    if (buildHangar) buildHangar->Owner().SetActive(record.IsBought && !record.IsBuilt);
    // The rest of the table needs a placed tank; a hangar holds none until tanks can be bought.
}

void HangarContainer::UpdateUI() {
    if (!HangarData || HangarData->IsBought || !BuyHangarButton) return;
    ButtonText::SetCaption(BuyHangarButton,
                           MoneyManager::instance->ParseMoney(HangarData->Price, HangarData->PriceTier));
}

void HangarContainer::SetTextTankName(const std::string& v) {
    if (NameTankText) NameTankText->SetText(v);
}

void HangarContainer::SetTextDestroydTargets() {
    if (AmountDestroyedTargetsText && HangarData)
        AmountDestroyedTargetsText->SetText(std::to_string(HangarData->AmountDestroyedTargets));
}

void HangarContainer::BuyHangar() {
    if (!MoneyManager::CheckMoney(HangarData->Price, HangarData->PriceTier)) {
        AudioManager::Instance->Play("ClickFail");
        return;
    }
    AudioManager::Instance->Play("Click");
    MoneyManager::instance->Sub(HangarData->Price, HangarData->PriceTier);
    HangarData->IsBought = true;
    hangarManager->SpawnHangar();
    UpdateComponents();
    // The countdown runs on the construction view, which UpdateComponents has just shown.
    buildHangar->StartBuildTimer();
}

void HangarContainer::Show(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->Owner().SetActive(shown);
}

ENGINE_COMPONENT(HangarContainer);

}  // namespace Tarnbolt
