#include "engine/ui/UILayout.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneOrder.h"
#include "engine/ui/SafeArea.h"
#include "engine/visuals/CameraProjection.h"
#include "engine/visuals/DrawnObjects.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/MinimumScreenSize.h"
#include "platform/ui/PanelTransition.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollArea.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>

namespace Engine {
namespace {

constexpr Vector2 kImplicitCanvasSize{100, 100};
constexpr float kImplicitWorldUnitsPerCanvasUnit = 0.01f;

/// Element-local canvas units to the canvas's own units: p × scale + offset, per axis.
struct Mapping {
    Vector2 scale{1, 1};
    Vector2 offset{};
    Vector2 Map(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
};

/// One canvas being laid out: how its units reach the screen, and what it has placed.
struct CanvasContext {
    bool world = false;
    CanvasScaling screenScaling;  // screen canvases
    const Camera* camera = nullptr;
    Vector3 worldOrigin;  // world canvases: where canvas point (0, 0) stands
    Vector2 worldUnits;   // world units per canvas unit on x and y
    float depth = 0;
    int sortingOrder = 0;  // screen canvases
    float pixelsPerUnit = 1;
    GameObject* root = nullptr;
    std::vector<UIPlacement> placed;

    Vector2 ToScreen(Vector2 canvasPoint) const {
        if (!world) return canvasPoint * screenScaling.Scale + screenScaling.Offset;
        // Canvas y runs downward, world y upward.
        Vector3 w = worldOrigin + Vector3{canvasPoint.x * worldUnits.x, -canvasPoint.y * worldUnits.y, 0};
        return camera->WorldToScreenPoint(w).XY();
    }

    /// Returns the placement's screen rectangle.
    Rect Place(GameObject& object, const Rect& local, const Mapping& mapping, const std::optional<Rect>& clip,
               const PlacementLook& look, bool closing) {
        std::array<Vector2, 4> corners = {local.Min(), Vector2{local.X + local.Width, local.Y}, local.Max(),
                                          Vector2{local.X, local.Y + local.Height}};
        Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (Vector2 corner : corners) {
            Vector2 s = ToScreen(mapping.Map(corner));
            low = {std::min(low.x, s.x), std::min(low.y, s.y)};
            high = {std::max(high.x, s.x), std::max(high.y, s.y)};
        }
        const Rect screen{low.x, low.y, high.x - low.x, high.y - low.y};
        placed.push_back({&object, root, screen, pixelsPerUnit * std::fabs(mapping.scale.y), world, depth,
                          clip.has_value(), clip.value_or(Rect{}), look, closing});
        return screen;
    }
};

/// Where a walk stands with panel transitions: the look of what it places, and the element still to
/// be zoomed by a transition above it.
struct Motion {
    PlacementLook look;
    PlacementLook own;  // of the element itself, which may differ from its contents'
    const GameObject* zoomed = nullptr;
    float zoomScale = 1;
    /// Inside a panel the game has hidden (the closing pass only).
    bool closing = false;
};

class Layout {
public:
    /// `closingPass`: lay out, and keep, only the panels that are closing.
    Layout(const Camera* camera, bool closingPass, bool seenOnly = false)
        : camera_(camera),
          closingPass_(closingPass),
          seenOnly_(seenOnly),
          now_(Time::TimeSinceStart()),
          anyMoving_(PanelTransition::AnyMoving(now_)) {}

    void WalkScene(GameObject& object) {
        for (int i = 0; i < object.ChildCount(); ++i) {
            GameObject& child = object.Child(i);
            const bool closing = !child.ActiveInHierarchy() && ClosingPanel(child);
            if (!child.ActiveInHierarchy() && !closing) continue;
            if (child.GetComponent<Canvas>() || IsElement(child)) {
                LayOutCanvas(child, closing);
            } else {
                WalkScene(child);
            }
        }
    }

    /// Lays out roots found elsewhere (active, with no element above them), in scene order.
    void LayOutRoots(const std::vector<GameObject*>& roots) {
        for (GameObject* root : roots) LayOutCanvas(*root);
    }

    std::vector<UIPlacement> Result() {
        std::stable_sort(worldCanvases_.begin(), worldCanvases_.end(),
                         [](const CanvasContext& a, const CanvasContext& b) { return a.depth > b.depth; });
        std::stable_sort(
            screenCanvases_.begin(), screenCanvases_.end(),
            [](const CanvasContext& a, const CanvasContext& b) { return a.sortingOrder < b.sortingOrder; });
        std::vector<UIPlacement> all;
        for (auto* group : {&worldCanvases_, &screenCanvases_})
            for (auto& canvas : *group)
                for (const UIPlacement& placement : canvas.placed)
                    if (placement.closing == closingPass_) all.push_back(placement);
        return all;
    }

private:
    /// A hidden child drawn on as it closes: only in the closing pass, under a shown parent.
    bool ClosingPanel(const GameObject& child) const {
        if (!closingPass_ || child.ActiveSelf()) return false;
        const auto* transition = child.GetComponent<PanelTransition>();
        return transition && transition->IsClosing(now_);
    }
    /// Shown (or, inside a closing panel, shown apart from the panel being hidden).
    bool Walked(const GameObject& child, bool insideClosing) const {
        return insideClosing ? child.ActiveSelf() : child.ActiveInHierarchy();
    }
    /// The motion for `object`, placed at `screen` under `outer`: `own` for its placement, `look`
    /// for what lies inside it.
    Motion MotionOf(const GameObject& object, const Rect& screen, Motion outer) const {
        bool zoomContents = false;
        if (!anyMoving_) {
            outer.own = outer.look;  // every panel at rest: the looks are plain
            return outer;
        }
        if (const auto* transition = object.GetComponent<PanelTransition>()) {
            const float open = transition->Openness(now_);
            outer.look.opacity *= open;
            outer.zoomScale = transition->StartScale + (1 - transition->StartScale) * open;
            outer.zoomed = transition->Zoomed.Get();
            zoomContents = !outer.zoomed;
        }
        // About the element's centre, before what the panels above it do.
        const Vector2 c = screen.Center();
        const float s = outer.zoomScale;
        const PlacementLook zoom{s, {c.x * (1 - s), c.y * (1 - s)}, 1};
        if (outer.zoomed == &object) {
            outer.look = outer.look.After(zoom);
            outer.zoomed = nullptr;
        }
        outer.own = outer.look;
        if (zoomContents) outer.look = outer.look.After(zoom);
        return outer;
    }

    static bool IsElement(const GameObject& object) {
        return object.GetComponent<RectTransform>() || object.GetComponent<Graphic>() || object.GetComponent<Button>();
    }

    /// `root` carries a Canvas, or is an element outside any canvas (laid out as a world canvas).
    void LayOutCanvas(GameObject& root, bool closing = false) {
        const Canvas* canvas = root.GetComponent<Canvas>();
        CanvasContext context;
        context.root = &root;
        Rect rootRect;
        if (canvas && !canvas->WorldSpace) {
            context.screenScaling = ScreenCanvasScaling();
            context.pixelsPerUnit = context.screenScaling.Scale;
            context.sortingOrder = canvas->SortingOrder;
            rootRect = ScreenCanvasRect();
        } else {
            if (!camera_) return;
            const RectTransform* rect = root.GetComponent<RectTransform>();
            Vector2 size = rect ? rect->Size : kImplicitCanvasSize;
            Vector2 pivot = rect ? rect->Pivot : Vector2{0.5f, 0.5f};
            rootRect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
            float unit = canvas ? canvas->WorldUnitsPerCanvasUnit : kImplicitWorldUnitsPerCanvasUnit;
            Vector3 scale = root.LossyScale();
            context.world = true;
            context.camera = camera_;
            context.worldOrigin = root.Position();
            context.worldUnits = {unit * scale.x, unit * scale.y};
            context.depth = camera_->WorldToScreenPoint(context.worldOrigin).z;
            if (context.depth <= camera_->NearClipPlane) return;
            context.pixelsPerUnit = camera_->PixelsPerUnitAt(context.depth) * std::fabs(context.worldUnits.y);
        }
        // Added before its contents, so a canvas nested inside draws over it.
        auto& canvases = context.world ? worldCanvases_ : screenCanvases_;
        canvases.push_back(std::move(context));
        CanvasContext& placed = canvases.back();
        Mapping identity;
        Motion motion;
        motion.closing = closing;
        const Rect screen = placed.Place(root, rootRect, identity, std::nullopt, {}, closing);
        if ((seenOnly_ && placed.world && FarOffScreen(screen)) || (placed.world && TooSmall(root, screen))) {
            canvases.pop_back();
            return;
        }
        motion = MotionOf(root, screen, motion);
        placed.placed.back().look = motion.own;
        std::optional<Rect> safe;
        if (!placed.world && !GetSafeAreaInsets().Empty()) safe = SafeCanvasRect();
        WalkElements(root, rootRect, screen, identity, placed, std::nullopt, safe, motion);
    }

    static bool FarOffScreen(const Rect& r) {
        const auto width = static_cast<float>(Screen::Width());
        const auto height = static_cast<float>(Screen::Height());
        return r.X + 2 * r.Width < 0 || r.Y + 2 * r.Height < 0 || r.X - r.Width > width || r.Y - r.Height > height;
    }

    /// A world element that asks for a minimum size on the screen and is shown smaller.
    static bool TooSmall(const GameObject& root, const Rect& screen) {
        const MinimumScreenSize* minimum = root.GetComponent<MinimumScreenSize>();
        if (!minimum) return false;
        const float scale = ScreenCanvasScaling().Scale;
        return screen.Width < minimum->Size.x * scale || screen.Height < minimum->Size.y * scale;
    }

    /// Stretched over the whole of its parent: a backdrop, which covers the unsafe bands too.
    static bool FillsParent(const GameObject& object) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        return !rect || (rect->AnchorMin == Vector2{0, 0} && rect->AnchorMax == Vector2{1, 1});
    }

    /// Lays out the children of `parent`, whose rectangle is `parentRect` (canvas units) and
    /// `parentScreen` (pixels); `clip` is the clip of a scroll area that holds them. `safe` (canvas
    /// units) is the screen's safe area while the parent still reaches over the whole screen: the
    /// children are laid out inside its part of the parent, except those that fill the parent.
    void WalkElements(GameObject& parent, const Rect& parentRect, const Rect& parentScreen,
                      const Mapping& parentMapping, CanvasContext& context, std::optional<Rect> clip,
                      std::optional<Rect> safe, const Motion& parentMotion) {
        const Rect safeParent = safe ? Intersection(parentRect, *safe) : parentRect;
        // A child walked while not active in the hierarchy is part of a closing panel.
        std::vector<GameObject*> shown;
        for (int i = 0; i < parent.ChildCount(); ++i) {
            GameObject& child = parent.Child(i);
            if (Walked(child, parentMotion.closing) || ClosingPanel(child)) shown.push_back(&child);
        }

        const LayoutGroup* group = parent.GetComponent<LayoutGroup>();
        LayoutGroup::Arrangement arranged;
        if (group) {
            std::vector<Vector2> ownSizes;
            for (GameObject* child : shown) {
                if (child->GetComponent<Canvas>()) continue;
                const RectTransform* rect = child->GetComponent<RectTransform>();
                ownSizes.push_back(rect ? rect->Size : Vector2{});
            }
            arranged = group->Arrange(safeParent, ownSizes);
        }
        ScrollArea* scroll = parent.GetComponent<ScrollArea>();
        Vector2 scrollOffset{};
        Vector2 contentFar{parentRect.X, parentRect.Y};  // the children's far edges, unscrolled
        if (scroll) {
            scrollOffset = scroll->ScrollOffset();
            clip = clip ? Intersection(*clip, parentScreen) : parentScreen;
        }

        std::size_t cell = 0;
        for (GameObject* childPointer : shown) {
            GameObject& child = *childPointer;
            const bool closing = !child.ActiveInHierarchy();
            if (child.GetComponent<Canvas>()) {
                LayOutCanvas(child, closing);
                continue;
            }
            const RectTransform* rect = child.GetComponent<RectTransform>();
            const bool backdrop = safe && !group && FillsParent(child);
            const Rect within = backdrop ? parentRect : safeParent;
            Rect local = group ? arranged.cells[cell++] : rect ? rect->Layout(within) : within;
            contentFar = {std::max(contentFar.x, local.X + local.Width),
                          std::max(contentFar.y, local.Y + local.Height)};
            local.X -= scrollOffset.x;
            local.Y -= scrollOffset.y;
            Vector2 pivot = rect ? rect->Pivot : Vector2{0.5f, 0.5f};
            Vector2 pivotPoint{local.X + local.Width * pivot.x, local.Y + local.Height * pivot.y};
            // The object's scale acts about its pivot, on it and on everything inside it.
            Vector3 s = child.LocalScale();
            Mapping mapping;
            mapping.scale = {parentMapping.scale.x * s.x, parentMapping.scale.y * s.y};
            mapping.offset = parentMapping.Map({pivotPoint.x * (1 - s.x), pivotPoint.y * (1 - s.y)});
            Motion motion = parentMotion;
            motion.closing = closing;
            const Rect screen = context.Place(child, local, mapping, clip, {}, motion.closing);
            motion = MotionOf(child, screen, motion);
            context.placed.back().look = motion.own;
            WalkElements(child, local, screen, mapping, context, clip, backdrop ? safe : std::nullopt, motion);
        }
        if (scroll && !closingPass_) {
            Vector2 content{contentFar.x - parentRect.X, contentFar.y - parentRect.Y};
            if (group) content = arranged.contentSize;
            const float pixelsPerUnit =
                parentRect.Height > 0 ? parentScreen.Height / parentRect.Height : context.pixelsPerUnit;
            scroll->TakeLayout(parentScreen, {parentRect.Width, parentRect.Height}, content, pixelsPerUnit);
        }
    }

    const Camera* camera_;
    const bool closingPass_;
    const bool seenOnly_;
    const double now_;
    const bool anyMoving_;
    // Deques: a canvas nested in another is added while the outer one is being filled.
    std::deque<CanvasContext> worldCanvases_;
    std::deque<CanvasContext> screenCanvases_;
};

bool CatchesTaps(const GameObject& object) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        auto* graphic = detail::ComponentCast<Graphic>(&object.ComponentAt(i));
        if (graphic && graphic->RaycastTarget()) return true;
    }
    return false;
}

}  // namespace

std::vector<UIPlacement> LayOutUI(Scene& scene, const Camera* camera) {
    Layout layout(camera, false);
    layout.WalkScene(scene.Root());
    return layout.Result();
}

std::vector<UIPlacement> LayOutSeenUI(Scene& scene, const Camera* camera) {
    // The roots the scene keeps, rather than a walk of the scene: those of world canvases only
    // near the view. The layout leaves out the far ones as a walk would.
    DrawnObjects& drawn = scene.Drawn();
    std::vector<GameObject*> roots;
    drawn.CollectScreenRoots(roots);
    if (camera) {
        const CameraProjection projection(*camera, static_cast<float>(Screen::Width()),
                                          static_cast<float>(Screen::Height()));
        if (projection.Unturned())
            drawn.CollectWorldRootsNear(projection, roots);
        else
            drawn.CollectWorldRoots(roots);
    }
    SortInSceneOrder(roots);
    Layout layout(camera, false, true);
    layout.LayOutRoots(roots);
    return layout.Result();
}

std::vector<UIPlacement> LayOutClosingUI(Scene& scene, const Camera* camera) {
    if (!PanelTransition::AnyClosing(Time::TimeSinceStart())) return {};
    Layout layout(camera, true);
    layout.WalkScene(scene.Root());
    return layout.Result();
}

const UIPlacement* FindPlacement(const std::vector<UIPlacement>& placements, const GameObject& object) {
    for (const UIPlacement& placement : placements)
        if (placement.object == &object) return &placement;
    return nullptr;
}

GameObject* HitTest(const std::vector<UIPlacement>& placements, Vector2 screenPoint) {
    for (auto it = placements.rbegin(); it != placements.rend(); ++it) {
        if (!it->screenRect.Contains(screenPoint) || (it->clipped && !it->clip.Contains(screenPoint))) continue;
        if (CatchesTaps(*it->object)) return it->object;
    }
    return nullptr;
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.X, b.X), top = std::max(a.Y, b.Y);
    const float right = std::min(a.X + a.Width, b.X + b.Width), bottom = std::min(a.Y + a.Height, b.Y + b.Height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace Engine
