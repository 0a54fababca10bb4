/*
 * While enabled, the component listens for save results, and ShowResult reads saveProblem, where
 * an empty text means success, to set the panel and start or cancel its countdown.
 */
#include "presentation/SaveNotice.h"

#include "persistence/DataManager.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"

namespace Tarnbolt {

void SaveNotice::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("Panel", Panel);
    f.Field("Reason", Reason);
    f.Field("ShowTime", ShowTime);
}

void SaveNotice::OnEnable() { DataManager::SaveResult.Subscribe(this, &SaveNotice::ShowResult); }

void SaveNotice::OnDisable() { DataManager::SaveResult.Unsubscribe(this, &SaveNotice::ShowResult); }

void SaveNotice::ShowResult() {
    // Without this an earlier countdown would cut a newer notice short: with failures at 0 and 4
    // seconds and ShowTime 6, the panel would go at 6 instead of 10.
    StopCoroutine(hiding_);
    const bool failed = !DataManager::saveProblem.empty();
    if (failed && Reason) Reason->SetText(DataManager::saveProblem);
    if (Panel) Panel->SetActive(failed);
    if (failed) hiding_ = StartCoroutine(HideLater());
}

Engine::Routine SaveNotice::HideLater() {
    co_await Engine::WaitSeconds(ShowTime);
    if (Panel) Panel->SetActive(false);
}

ENGINE_COMPONENT(SaveNotice);

}  // namespace Tarnbolt
