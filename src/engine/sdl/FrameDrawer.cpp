#include "engine/sdl/FrameDrawer.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneOrder.h"
#include "engine/sdl/SafeAreaBands.h"
#include "engine/ui/UILayout.h"
#include "engine/visuals/CameraProjection.h"
#include "engine/visuals/DrawnObjects.h"
#include "engine/visuals/ShapeGeometry.h"
#include "engine/visuals/ShapeReach.h"
#include "platform/Camera.h"
#include "platform/ComponentCast.h"
#include "platform/Particles.h"
#include "platform/Screen.h"
#include "platform/Visuals.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

// One thing of the scene drawn in depth order.
struct DepthItem {
    // Distance from the camera as the projection gives it; a larger value is farther away and is
    // drawn sooner.
    float depth;
    int order;  // at equal depth, higher over lower
    int sequence;
    // One of these three pointers is set, and the drawing loop in Draw picks the way to draw by
    // it. They point into the scene or into the placement lists, which must outlive the item.
    const Shape* shape = nullptr;
    const ParticleSystem* particles = nullptr;
    const UIPlacement* element = nullptr;
};

// World-space elements draw over shapes at the same depth: a label on a hangar stays readable.
constexpr int kElementOrder = INT_MAX;

/// False when the shape lies wholly outside the view. The ball about its object's origin
/// (engine/visuals/ShapeReach.h) is taken from the position the object keeps, so the test walks no
/// transforms.
bool MayBeSeen(const Shape& shape, const CameraProjection& projection) {
    const GameObject& object = shape.Owner();
    const Vector3 origin = object.Position();
    return !projection.SphereOutsideView(origin, WorldReach(LocalReach(shape), origin, LargestStretch(object)));
}

/// False for a world element far outside the screen: its rectangle grown by its own width and height
/// on every side (what a text may run over its line, a panel's motion may move it) misses the screen.
bool MayBeSeen(const UIPlacement& placement, float width, float height) {
    const Rect& r = placement.screenRect;
    return !(r.X + 2 * r.Width < 0 || r.Y + 2 * r.Height < 0 || r.X - r.Width > width || r.Y - r.Height > height);
}

// Holds references to the projection and the batch, so it must not outlive the Draw call that made
// it.
class WorldPass {
public:
    WorldPass(const CameraProjection& projection, TriangleBatch& batch, float width, float height)
        : projection_(projection), batch_(batch), width_(width), height_(height) {}

    /// `depth`: the depth of the shape's centre (its offset), as the depth order has it.
    bool DrawShape(const Shape& shape, float depth) {
        const GameObject& object = shape.Owner();
        const float pixelsPerUnit = projection_.PixelsPerUnitAt(depth);
        const Vector3 scale = object.LossyScale();
        // Half the longer side after scaling. Fabs keeps mirrored objects right: size 2 × 1 at
        // scale (-3, 1) gives sides 6 and 1, so radius 3, and at 40 pixels per unit
        // SegmentsForRadius is asked for 120 pixels.
        const float radius = 0.5f * std::max(std::fabs(shape.size.x * scale.x), std::fabs(shape.size.y * scale.y));
        ShapeMesh mesh = MeshOf(shape, SegmentsForRadius(radius * pixelsPerUnit));
        if (mesh.triangles.empty()) return false;
        screen_.clear();
        // Starts inside out, so that the first point sets both corners of the bounding box.
        Vector2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
        for (Vector2 p : mesh.points) {
            const Vector3 s = projection_.ToScreen(object.TransformPoint(Vector3{p.x, p.y, 0}));
            // Shapes reaching behind the near plane are left out rather than cut.
            if (s.z < projection_.NearPlane() || s.z > projection_.FarPlane()) return false;
            screen_.push_back({s.x, s.y});
            low = {std::min(low.x, s.x), std::min(low.y, s.y)};
            high = {std::max(high.x, s.x), std::max(high.y, s.y)};
        }
        // Tests the bounding box, not the triangles: a shape whose box overlaps the screen counts
        // as drawn even if no triangle touches it.
        if (high.x < 0 || high.y < 0 || low.x > width_ || low.y > height_) return false;
        batch_.Add(screen_, mesh.triangles, ToSdlColor(shape.color));
        return true;
    }

    int DrawParticles(const ParticleSystem& system) {
        int drawn = 0;
        for (const Particle& particle : system.Particles()) {
            const Vector3 s = projection_.ToScreen(particle.Position);
            // Tested for each particle, since the system is sorted as a whole by its owner's
            // position while its particles may lie at other depths.
            if (s.z < projection_.NearPlane() || s.z > projection_.FarPlane()) continue;
            // Size is a diameter: 0.2 units at 50 pixels per unit gives a radius of 5 pixels.
            // Below a radius of 0.25, half a pixel across, the particle is skipped.
            const float radius = 0.5f * particle.Size * projection_.PixelsPerUnitAt(s.z);
            if (radius < 0.25f || s.x + radius < 0 || s.y + radius < 0 || s.x - radius > width_ ||
                s.y - radius > height_) {
                continue;
            }
            batch_.AddConvex(EllipseOutline({s.x, s.y}, {radius, radius}, SegmentsForRadius(radius)),
                             ToSdlColor(particle.Tint));
            ++drawn;
        }
        return drawn;
    }

private:
    const CameraProjection& projection_;
    TriangleBatch& batch_;
    float width_, height_;
    std::vector<Vector2> screen_;
};

}  // namespace

// The painter is built from batch_ and texts_, so the header must go on declaring both before
// painter_: members are initialised in order of declaration.
FrameDrawer::FrameDrawer(SDL_Renderer* renderer, FontLibrary& fonts, ShapeFill fill)
    : renderer_(renderer), texts_(renderer, fonts), batch_(renderer, fill), painter_(renderer, batch_, texts_, fonts) {}

void FrameDrawer::Draw(Scene& scene) {
    scene.MakeCurrent();
    counts_ = {};
    const long trianglesBefore = batch_.TrianglesDrawn();
    const int labelsBefore = painter_.LabelsDrawn();
    const int canvasParticlesBefore = painter_.ParticlesDrawn();
    const SDL_Color clear = ToSdlColor(background_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    batch_.SetOutputHeight(outputHeight);

    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    const Camera* camera = Camera::Main();
    const std::vector<UIPlacement> placements = LayOutSeenUI(scene, camera);
    // Panels hidden this moment, fading out: world ones among the scene, screen ones over the rest.
    const std::vector<UIPlacement> closing = LayOutClosingUI(scene, camera);

    if (camera) {
        const CameraProjection projection(*camera, width, height);
        // Culled before the sort: only what may be seen is transformed, sorted and meshed, and only
        // the objects the index files near the view are looked at.
        DrawnObjects& drawn = scene.Drawn();
        nearShapes_.clear();
        drawn.CollectShapesNear(projection, nearShapes_);
        seen_.clear();
        for (const Shape* shape : nearShapes_)
            if (MayBeSeen(*shape, projection)) seen_.push_back(shape);
        drawn.CollectLiveParticleSystems(seen_);
        SortInSceneOrder(seen_);
        std::vector<DepthItem> items;
        items.reserve(seen_.size() + placements.size());
        int sequence = 0;
        for (const Component* component : seen_) {
            if (const auto* system = detail::ComponentCast<ParticleSystem>(component)) {
                items.push_back({projection.DepthOf(system->Owner().Position()), system->sortingOrder, sequence++,
                                 nullptr, system, nullptr});
            } else {
                const auto* shape = static_cast<const Shape*>(component);
                const float depth = projection.DepthOf(shape->Owner().TransformPoint(shape->offset));
                items.push_back({depth, shape->sortingOrder, sequence++, shape, nullptr, nullptr});
            }
        }
        for (const auto* list : {&placements, &closing})
            for (const UIPlacement& placement : *list)
                if (placement.worldSpace && MayBeSeen(placement, width, height))
                    items.push_back({placement.depth, kElementOrder, sequence++, nullptr, nullptr, &placement});
        std::sort(items.begin(), items.end(), [](const DepthItem& a, const DepthItem& b) {
            if (a.depth != b.depth) return a.depth > b.depth;
            if (a.order != b.order) return a.order < b.order;
            return a.sequence < b.sequence;
        });
        WorldPass world(projection, batch_, width, height);
        for (const DepthItem& item : items) {
            if (item.shape && world.DrawShape(*item.shape, item.depth)) ++counts_.shapes;
            if (item.particles) counts_.particles += world.DrawParticles(*item.particles);
            if (item.element) painter_.Draw(*item.element);
        }
    }
    for (const auto* list : {&placements, &closing})
        for (const UIPlacement& placement : *list)
            if (!placement.worldSpace) painter_.Draw(placement);
    DrawSafeAreaBands(batch_);
    batch_.Flush();
    texts_.EndFrame();
    counts_.triangles = batch_.TrianglesDrawn() - trianglesBefore;
    counts_.labels = painter_.LabelsDrawn() - labelsBefore;
    counts_.particles += painter_.ParticlesDrawn() - canvasParticlesBefore;
}

}  // namespace Engine
