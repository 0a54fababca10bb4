#include "platform/Camera.h"

#include "engine/core/Scene.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

ENGINE_COMPONENT(Camera);

namespace {

/// Shown cameras in the order they were shown. Refs, because tearing a scene down runs no OnDisable.
std::vector<Ref<Camera>>& ShownCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

struct Basis {
    Vector3 position, right, up, forward;
};

/// Counts cameras shown and hidden, so that a view kept for a frame is not taken for another
/// scene's frame of the same number.
long& ShownCamerasChanges() {
    static long changes = 0;
    return changes;
}

Basis BasisOf(const Camera& camera) {
    const GameObject& object = camera.Owner();
    Quaternion rotation = object.Rotation();
    return {object.Position(), rotation * Vector3{1, 0, 0}, rotation * Vector3{0, 1, 0}, rotation * Vector3{0, 0, 1}};
}

float ScreenWidth() { return static_cast<float>(Screen::Width()); }
float ScreenHeight() { return static_cast<float>(Screen::Height()); }

/// Half the view's height in world units at a depth in front of the camera.
float HalfHeightAt(const Camera& camera, float depth) {
    if (camera.Orthographic) return camera.OrthographicSize;
    // FieldOfView is the full vertical angle, hence the half: 60 degrees at depth 10 gives 10 *
    // tan(30 degrees), about 5.77 units.
    return depth * std::tan(camera.FieldOfView * Mathf::Deg2Rad * 0.5f);
}

}  // namespace

Camera* Camera::Main() {
    auto& cameras = ShownCameras();
    // Empty refs must go first, as the loop below dereferences each camera without a check.
    std::erase_if(cameras, [](const Ref<Camera>& c) { return !c; });
    Scene* running = Scene::Current();
    for (auto& ref : cameras) {
        Camera* camera = ref.Get();
        // The camera shown earliest wins; those of other scenes or on inactive objects are passed
        // over but stay listed.
        if (&camera->Owner().OwnerScene() == running && camera->Owner().ActiveInHierarchy()) return camera;
    }
    return nullptr;
}

bool Camera::NearMainView(Vector3 worldPoint) {
    const Camera* camera = Main();
    if (!camera) return true;
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    const float width = ScreenWidth(), height = ScreenHeight();
    return screen.z > 0 && screen.x > -0.5f * width && screen.x < 1.5f * width && screen.y > -0.5f * height &&
           screen.y < 1.5f * height;
}

bool Camera::NearMainViewOfFrame(Vector3 worldPoint) {
    struct FrameView {
        const Scene* scene = nullptr;
        long frame = -1;
        long camerasChanges = -1;
        bool hasCamera = false;
        Basis basis;
        bool unturned = false;  // the camera's axes are the world's
        bool orthographic = false;
        float halfHeight = 0;  // orthographic: in world units; perspective: per unit of depth
        float fieldOfView = std::nanf("");  // the perspective view's that halfHeight was taken for
        float aspect = 1;
    };
    static FrameView view;
    const Scene* running = Scene::Current();
    const long frame = running ? running->FrameCount() : 0;
    if (view.scene != running || view.frame != frame || view.camerasChanges != ShownCamerasChanges()) {
        view.scene = running;
        view.frame = frame;
        view.camerasChanges = ShownCamerasChanges();
        const Camera* camera = Main();
        view.hasCamera = camera != nullptr;
        if (camera) {
            view.basis = BasisOf(*camera);
            view.unturned = view.basis.right == Vector3{1, 0, 0} && view.basis.up == Vector3{0, 1, 0} &&
                            view.basis.forward == Vector3{0, 0, 1};
            view.orthographic = camera->Orthographic;
            // The tangent of a perspective view is taken again only when its field of view changes.
            if (camera->Orthographic || camera->FieldOfView != view.fieldOfView) {
                view.halfHeight = HalfHeightAt(*camera, 1);
                view.fieldOfView = camera->Orthographic ? std::nanf("") : camera->FieldOfView;
            }
            view.aspect = camera->Aspect();
        }
    }
    if (!view.hasCamera) return true;
    // Within half a screen of the view: within twice the view's half sizes of its middle.
    const Vector3 d = worldPoint - view.basis.position;
    // Against an unturned camera's axes each product is one coordinate of d, to the bit (the other
    // terms are zeros), so the answer is the same without the multiplications.
    const float depth = view.unturned ? d.z : Vector3::Dot(d, view.basis.forward);
    if (depth <= 0) return false;
    const float halfHeight = view.orthographic ? view.halfHeight : view.halfHeight * depth;
    const float halfWidth = halfHeight * view.aspect;
    const float across = view.unturned ? d.x : Vector3::Dot(d, view.basis.right);
    const float along = view.unturned ? d.y : Vector3::Dot(d, view.basis.up);
    return std::abs(across) < 2 * halfWidth && std::abs(along) < 2 * halfHeight;
}

// A scene torn down runs no OnDisable: the view kept for a frame must not outlive its camera.
Camera::~Camera() { ++ShownCamerasChanges(); }

void Camera::OnEnable() {
    ShownCameras().emplace_back(this);
    ++ShownCamerasChanges();
}

void Camera::OnDisable() {
    ++ShownCamerasChanges();
    std::erase_if(ShownCameras(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

float Camera::Aspect() const { return aspect_ ? *aspect_ : ScreenWidth() / ScreenHeight(); }

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    Basis b = BasisOf(*this);
    Vector3 d = worldPoint - b.position;
    float x = Vector3::Dot(d, b.right), y = Vector3::Dot(d, b.up), depth = Vector3::Dot(d, b.forward);
    float halfHeight = HalfHeightAt(*this, depth);
    float halfWidth = halfHeight * Aspect();
    float ndcX = x / halfWidth, ndcY = y / halfHeight;
    // Screen y grows downward, hence 1 - ndcY: on an 800 x 600 screen ndc (0, 1), the top centre,
    // becomes (400, 0). The third value is the depth in world units, which ScreenToWorldPoint
    // needs to undo the projection.
    return {(ndcX + 1) * 0.5f * ScreenWidth(), (1 - ndcY) * 0.5f * ScreenHeight(), depth};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    Basis b = BasisOf(*this);
    float ndcX = 2 * screenPoint.x / ScreenWidth() - 1;
    float ndcY = 1 - 2 * screenPoint.y / ScreenHeight();
    float halfHeight = HalfHeightAt(*this, screenPoint.z);
    float halfWidth = halfHeight * Aspect();
    return b.position + b.right * (ndcX * halfWidth) + b.up * (ndcY * halfHeight) + b.forward * screenPoint.z;
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    Vector3 origin = ScreenToWorldPoint({screenPoint.x, screenPoint.y, NearClipPlane});
    if (Orthographic) return {origin, BasisOf(*this).forward};
    // Perspective rays fan out from the camera's position through the near plane, where they
    // start; orthographic rays all run along forward. A NearClipPlane above 0 keeps the difference
    // from having zero length.
    return {origin, (origin - Owner().Position()).Normalized()};
}

std::optional<Vector3> Camera::ScreenToWorldPointOnPlane(Vector2 screenPoint, float planeZ) const {
    Ray ray = ScreenPointToRay(screenPoint);
    float enter = 0;
    if (!Plane({0, 0, 1}, {0, 0, planeZ}).Raycast(ray, enter)) return std::nullopt;
    return ray.GetPoint(enter);
}

// Orthographic size 5 on a 600 pixel high screen gives 600 / 10 = 60 pixels per unit at every
// depth.
float Camera::PixelsPerUnitAt(float depth) const { return ScreenHeight() / (2 * HalfHeightAt(*this, depth)); }

void Camera::DeclareFields(FieldVisitor& f) {
    f.Field("Orthographic", Orthographic);
    f.Field("OrthographicSize", OrthographicSize);
    if (OrthographicSize <= 0) f.Refuse("OrthographicSize", "must be above 0");
    f.Field("FieldOfView", FieldOfView);
    if (FieldOfView <= 0 || FieldOfView >= 180) f.Refuse("FieldOfView", "must lie between 0 and 180 degrees");
    f.Field("NearClipPlane", NearClipPlane);
    f.Field("FarClipPlane", FarClipPlane);
    if (NearClipPlane <= 0) f.Refuse("NearClipPlane", "must be above 0");
    // Compares two fields, so it comes after both have been visited.
    if (FarClipPlane <= NearClipPlane) f.Refuse("FarClipPlane", "must be beyond NearClipPlane");
}

}  // namespace Engine
