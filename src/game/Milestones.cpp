#include "game/Milestones.h"

#include "economy/OfflineCounter.h"
#include "game/GameManager.h"
#include "hangars/HangarContainer.h"
#include "persistence/HangarProgress.h"
#include "platform/ComponentTypes.h"
#include "platform/Scene.h"
#include "presentation/AudioManager.h"
#include "presentation/FloatingText.h"

#include <algorithm>

namespace Tarnbolt {

namespace {

std::size_t OwnedTypes(const HangarData& record) {
    return static_cast<std::size_t>(std::count_if(record.targetsData.begin(), record.targetsData.end(),
                                                  [](const auto& owned) { return owned && owned->IsBought; }));
}

/// The name of the type owned last.
std::string NewestType(const HangarData& record) {
    for (auto it = record.targetsData.rbegin(); it != record.targetsData.rend(); ++it)
        if (*it && (*it)->IsBought) return (*it)->NameTarget.value_or("");
    return "";
}

/// The offline panel greets a return: a celebration under its dimming would pass unseen.
bool OfflinePanelOpen() {
    const GameManager* manager = GameManager::Instance.Get();
    if (!manager || !manager->OfflineCounter) return false;
    const Engine::Ref<Engine::GameObject>& panel = manager->OfflineCounter->OfflinePanel;
    return panel && panel->ActiveInHierarchy();
}

}  // namespace

void Milestones::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("HangarSpawnPoint", HangarSpawnPoint);
    f.Field("burstTemplate", burstTemplate);
    f.Field("textTemplate", textTemplate);
    f.Field("Offset", Offset);
    f.Field("BurstOffset", BurstOffset);
    f.Field("DestroyTime", DestroyTime);
    f.Field("Sound", Sound);
    f.Field("StackStep", StackStep);
}

void Milestones::OnEnable() {
    seen_.clear();
    HangarProgress::Changed.Subscribe(this, &Milestones::ProgressChanged);
    StartCoroutine(Watch());
}

void Milestones::OnDisable() { HangarProgress::Changed.Unsubscribe(this, &Milestones::ProgressChanged); }

void Milestones::ProgressChanged() { progressChanged_ = true; }

Engine::Routine Milestones::Watch() {
    while (!GameManager::Instance || !GameManager::Instance->IsLoaded()) co_await Engine::NextFrame{};
    progressChanged_ = false;
    Look(false);
    while (true) {
        co_await Engine::NextFrame{};
        // A hangar appended to the row is first seen in the frame after, as it was then.
        const bool rowGrew =
            HangarSpawnPoint && static_cast<std::size_t>(HangarSpawnPoint->ChildCount()) != seen_.size();
        if (!progressChanged_ && !rowGrew) continue;
        // What comes while the offline panel is open (a construction finished while away) waits
        // for it to close: the change stays pending, and the records are looked at then.
        if (OfflinePanelOpen()) continue;
        progressChanged_ = false;
        Look(true);
    }
}

void Milestones::Look(bool celebrate) {
    if (!HangarSpawnPoint) return;
    const int count = HangarSpawnPoint->ChildCount();
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& object = HangarSpawnPoint->Child(i);
        auto* hangar = object.GetComponent<HangarContainer>();
        if (!hangar || !hangar->HangarData) continue;
        const HangarData& record = *hangar->HangarData;
        const Seen now{record.IsBuilt, record.TankData && record.TankData->IsBought, OwnedTypes(record), record.Level};
        const auto index = static_cast<std::size_t>(i);
        // A hangar first seen now was appended for sale since the last look: nothing of it to celebrate.
        if (index >= seen_.size()) {
            seen_.resize(index + 1);
            seen_[index] = now;
            continue;
        }
        const Seen before = seen_[index];
        seen_[index] = now;
        if (!celebrate) continue;
        int stacked = 0;
        if (now.built && !before.built) Celebrate(object, "Hangar " + std::to_string(i + 1) + " built!", stacked++);
        if (now.tank && !before.tank) Celebrate(object, "New tank!", stacked++);
        if (now.types > before.types) Celebrate(object, "New target: " + NewestType(record), stacked++);
        if (now.level > before.level) Celebrate(object, "Hangar level " + std::to_string(now.level) + "!", stacked++);
    }
}

void Milestones::Celebrate(const Engine::GameObject& hangar, const std::string& text, int stacked) {
    const Engine::Vector3 at =
        hangar.Position() + Offset + Engine::Vector3{0, StackStep * static_cast<float>(stacked), 0};
    if (burstTemplate) Engine::Instantiate(burstTemplate, at + BurstOffset);
    if (textTemplate) {
        Engine::GameObject& copy = Engine::Instantiate(textTemplate, at);
        if (auto* floating = copy.GetComponent<FloatingText>()) {
            floating->DestroyTime = DestroyTime;
            floating->SetupText(text);
        } else {
            Engine::Destroy(copy, DestroyTime);
        }
    }
    if (AudioManager::Instance) AudioManager::Instance->Play(Sound);
}

ENGINE_COMPONENT(Milestones);

}  // namespace Tarnbolt
