/*
 * Answers a bot's questions about the scene by object path, each starting from Shown, so a
 * missing, hidden or departing object reads as empty text, no, zero or no position. Questions
 * about position also need the UI layout, which is computed once and kept until Blink drops it.
 * OnScreen builds on WhereOnScreen and adds a hit test against that same layout.
 */
#include "app/bots/BotEyes.h"

#include "engine/core/Scene.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace Bots {

Engine::GameObject* BotEyes::Shown(const std::string& path) const {
    Engine::GameObject* object = scene_.Find(path);
    return object && object->ActiveInHierarchy() && !object->IsBeingRemoved() ? object : nullptr;
}

std::string BotEyes::Caption(const std::string& path) const {
    Engine::GameObject* object = Shown(path);
    if (!object) return {};
    if (auto* label = object->GetComponent<Engine::Label>()) return label->Text();
    // Reached only when the object has no label of its own; a label with empty text still wins
    // over the "Caption" child.
    if (Engine::GameObject* caption = Shown(path + "/Caption"))
        if (auto* label = caption->GetComponent<Engine::Label>()) return label->Text();
    return {};
}

bool BotEyes::IsUsable(const std::string& path) const {
    Engine::GameObject* object = Shown(path);
    auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
    return button && button->Interactable();
}

const std::vector<Engine::UIPlacement>& BotEyes::Placements() {
    // Only the first position question after Blink pays for the layout; without Blink, later
    // answers would keep the old camera view.
    if (!placements_) placements_ = Engine::LayOutUI(scene_, Engine::Camera::Main());
    return *placements_;
}

std::optional<Engine::Vector2> BotEyes::WhereOnScreen(const std::string& path) {
    Engine::GameObject* object = Shown(path);
    if (!object) return std::nullopt;
    const Engine::UIPlacement* placement = Engine::FindPlacement(Placements(), *object);
    if (!placement) return std::nullopt;
    return placement->screenRect.Center();
}

std::optional<Engine::Vector2> BotEyes::OnScreen(const std::string& path) {
    auto middle = WhereOnScreen(path);
    if (!middle) return std::nullopt;
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // The far edges are outside: at a width of 1080, x = 1079.5 passes and 1080 does not.
    if (middle->x < 0 || middle->y < 0 || middle->x >= width || middle->y >= height) return std::nullopt;
    // The element or one of its own children (a caption) must be what a tap there would reach.
    Engine::GameObject* hit = Engine::HitTest(Placements(), *middle);
    Engine::GameObject* object = Shown(path);
    // Climbs from what was hit, so a hit on a button's caption counts for the button, while a hit
    // on a covering panel climbs past it to nullopt. No hit skips the loop.
    for (Engine::GameObject* o = hit; o; o = o->Parent())
        if (o == object) return middle;
    return std::nullopt;
}

std::string BotEyes::TextsUnder(const std::string& path, const std::string& except) const {
    Engine::GameObject* object = Shown(path);
    if (!object) return {};
    const Engine::GameObject* left = except.empty() ? nullptr : scene_.Find(except);
    std::string texts;
    for (const Engine::Label* label : object->GetComponentsInChildren<Engine::Label>()) {
        bool below = false;
        // The climb starts at the label's own object, so a label sitting on the excluded object is
        // left out too.
        for (const Engine::GameObject* o = &label->Owner(); o && left && !below; o = o->Parent()) below = o == left;
        if (!below) texts += label->Text() + "\n";
    }
    return texts;
}

int BotEyes::ShownChildren(const std::string& path) const {
    Engine::GameObject* object = Shown(path);
    if (!object) return 0;
    int shown = 0;
    // Direct children only; grandchildren are not counted.
    for (int i = 0; i < object->ChildCount(); ++i) {
        const Engine::GameObject& child = object->Child(i);
        if (child.ActiveInHierarchy() && !child.IsBeingRemoved()) ++shown;
    }
    return shown;
}

}  // namespace Bots
