/*
 * Makes floating texts on request and limits how many one frame may add. A request passes
 * WouldShowFloatingText, is counted, becomes a copy of the template and is handed to the spread.
 * The coroutine started on enabling then runs the spread's KeepApart once a frame for as long as
 * it lives.
 */
#include "presentation/UIManager.h"

#include "platform/Camera.h"
#include "platform/ComponentTypes.h"
#include "platform/PerGame.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "presentation/FloatingText.h"

namespace Tarnbolt {

Engine::PerGame<Engine::Ref<UIManager>> UIManager::instance;

void UIManager::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("DestroyTime", DestroyTime);
    f.Field("floatingTextTemplate", floatingTextTemplate);
}

void UIManager::Awake() { instance = this; }

void UIManager::OnEnable() { StartCoroutine(SpreadTexts()); }

Engine::Routine UIManager::SpreadTexts() {
    while (true) {
        co_await Engine::NextFrame{};
        spread_.KeepApart();
    }
}

bool UIManager::WouldShowFloatingText(const Engine::GameObject& t) const {
    // The count is valid only for textsFrame_: with 8 texts made in frame 100, a ninth is refused
    // there but may pass in frame 101, before the count is reset.
    const bool frameFull = Engine::Time::FrameCount() == textsFrame_ && textsThisFrame_ >= MaxTextsPerFrame;
    return floatingTextTemplate && !frameFull && Engine::Camera::NearMainView(t.Position());
}

void UIManager::SpawnFloatingText(const Engine::GameObject& t, std::string text) {
    if (!WouldShowFloatingText(t)) return;
    if (Engine::Time::FrameCount() != textsFrame_) {
        textsFrame_ = Engine::Time::FrameCount();
        textsThisFrame_ = 0;
    }
    // Counted before the copy is examined, so a template without a FloatingText uses up the
    // frame's share too.
    ++textsThisFrame_;
    const Engine::Vector3 position = t.Position();
    Engine::GameObject& copy = Engine::Instantiate(floatingTextTemplate, position);
    FloatingText* floating = copy.GetComponent<FloatingText>();
    if (!floating) {
        // A template without its FloatingText still goes after the lifetime.
        Engine::Destroy(copy, DestroyTime);
        return;
    }
    floating->DestroyTime = DestroyTime;
    floating->SetupText(std::move(text));
    spread_.Add(copy);
}

ENGINE_COMPONENT(UIManager);

}  // namespace Tarnbolt
