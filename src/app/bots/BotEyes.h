#pragma once
// What a bot sees of the game: shown objects, captions, whether a button is usable, and whether an
// element is on the screen with nothing over it. It reads the scene as a player's eyes would and
// changes nothing.

#include "engine/ui/UILayout.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Bots {

class BotEyes {
public:
    explicit BotEyes(Engine::Scene& scene) : scene_(scene) {}

    /// Forgets what was seen; call once a frame before looking (the layout follows the camera).
    void Blink() { placements_.reset(); }

    /// The object at the path when it is shown; nullptr when it is missing or hidden.
    Engine::GameObject* Shown(const std::string& path) const;
    bool IsShown(const std::string& path) const { return Shown(path) != nullptr; }
    /// The text of the label at the path, or of its "Caption" child; empty when neither is shown.
    std::string Caption(const std::string& path) const;
    /// A shown button that takes presses.
    bool IsUsable(const std::string& path) const;
    /// The element's middle on the screen, when it is laid out there and is the topmost element under
    /// its middle (no panel or advertisement covers it).
    std::optional<Engine::Vector2> OnScreen(const std::string& path);
    /// Where the element's middle would be on the screen, inside the screen or not.
    std::optional<Engine::Vector2> WhereOnScreen(const std::string& path);
    /// Every shown label's text below the object at the path, one a line: what a panel reads. Labels
    /// below the object at `except` (a full path; none when empty) are left out.
    std::string TextsUnder(const std::string& path, const std::string& except = {}) const;
    /// Shown children of the object at the path (targets standing at a target point).
    int ShownChildren(const std::string& path) const;

private:
    const std::vector<Engine::UIPlacement>& Placements();

    Engine::Scene& scene_;
    std::optional<std::vector<Engine::UIPlacement>> placements_;
};

}  // namespace Bots
