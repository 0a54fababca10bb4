/*
 * Plays keyframed states on an object, one at a time per layer, by adding offsets to its position,
 * rotation and scale and by setting colours. Play finds the state and starts it at time 0; Update
 * then advances each layer's time and hands it to Apply. Apply queues the times and PoseUnposed
 * replays them, at once for looping states and objects near the view, later for the rest. Each
 * layer remembers the offsets it has applied, so that it changes the object only by differences
 * and can undo them before the next state starts.
 */
#include "platform/Animation.h"

#include "platform/Camera.h"
#include "platform/Colored.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ENGINE_COMPONENT(Animator);

namespace {

// Needs at least one key and times in order. Times outside the keys hold the first or last value.
// Two keys at the same time make a jump: with keys at 0, 1, 1 and 2, time 1 gives the third key's
// value, and the pair of equal times is never divided by, because any earlier time is caught by
// the segment before it.
template <class Key>
auto Sample(const std::vector<Key>& keys, float t) {
    if (t <= keys.front().Time) return keys.front().Value;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        if (t < b.Time) {
            float u = (t - a.Time) / (b.Time - a.Time);
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(a.Value)>, Color>)
                return Color::Lerp(a.Value, b.Value, u);
            else if constexpr (std::is_same_v<std::remove_cvref_t<decltype(a.Value)>, float>)
                return Mathf::Lerp(a.Value, b.Value, u);
            else
                return Vector3::Lerp(a.Value, b.Value, u);
        }
    }
    return keys.back().Value;
}

/// Frames a play keeps out of view at most before it poses them anyway: frames of no time do not
/// bring a state to its end.
constexpr std::size_t kMaxUnposedFrames = 256;

/// The time within the state that a play's time shows.
float KeyTime(const AnimationState& state, float time, float length) {
    // A loop plays from 0 once and then repeats only the part from LoopFrom on. With LoopFrom 0.5
    // and length 2, time 2.25 shows 0.5 + fmod(1.75, 1.5) = 0.75. When that part has no length the
    // state holds its end instead, which also keeps fmod from dividing by zero.
    const float loopFrom = std::clamp(state.LoopFrom, 0.0f, length);
    if (state.Loop && length > loopFrom && time >= length)
        return loopFrom + std::fmod(time - loopFrom, length - loopFrom);
    return std::min(time, length);
}

// Equal neighbouring times pass, since Sample reads them as a jump. An empty list passes too.
template <class Key>
bool TimesInOrder(const std::vector<Key>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].Time < 0 || (i > 0 && keys[i].Time < keys[i - 1].Time)) return false;
    return true;
}

}  // namespace

void VectorKey::DeclareFields(FieldVisitor& f) {
    f.Field("Time", Time);
    f.Field("Value", Value);
}

void AngleKey::DeclareFields(FieldVisitor& f) {
    f.Field("Time", Time);
    f.Field("Value", Value);
}

void ColorKey::DeclareFields(FieldVisitor& f) {
    f.Field("Time", Time);
    f.Field("Value", Value);
}

// Reads just the last key of each list, which is the latest one because DeclareFields refuses
// times out of order. A state without keys has length 0.
float AnimationState::Length() const {
    float length = 0;
    if (!PositionKeys.empty()) length = std::max(length, PositionKeys.back().Time);
    if (!RotationKeys.empty()) length = std::max(length, RotationKeys.back().Time);
    if (!ScaleKeys.empty()) length = std::max(length, ScaleKeys.back().Time);
    if (!ColorKeys.empty()) length = std::max(length, ColorKeys.back().Time);
    return length;
}

void AnimationState::DeclareFields(FieldVisitor& f) {
    f.Field("Name", Name);
    if (Name.empty()) f.Refuse("Name", "a state needs a name");
    f.Field("Layer", Layer);
    f.Field("Loop", Loop);
    f.Field("LoopFrom", LoopFrom);
    f.Field("PositionKeys", PositionKeys);
    f.Field("RotationKeys", RotationKeys);
    f.Field("ScaleKeys", ScaleKeys);
    f.Field("ColorKeys", ColorKeys);
    const char* order = "key times must start at 0 or later and never decrease";
    if (!TimesInOrder(PositionKeys)) f.Refuse("PositionKeys", order);
    if (!TimesInOrder(RotationKeys)) f.Refuse("RotationKeys", order);
    if (!TimesInOrder(ScaleKeys)) f.Refuse("ScaleKeys", order);
    if (!TimesInOrder(ColorKeys)) f.Refuse("ColorKeys", order);
    // Checked after the key lists have been visited, because Length reads them.
    if (LoopFrom < 0 || LoopFrom > Length()) f.Refuse("LoopFrom", "must lie between 0 and the state's last key");
}

void Animator::DeclareFields(FieldVisitor& f) {
    f.Field("States", States);
    f.Field("DefaultState", DefaultState);
    f.Field("Followers", Followers);
    if (!DefaultState.empty() &&
        std::none_of(States.begin(), States.end(), [this](const AnimationState& s) { return s.Name == DefaultState; }))
        f.Refuse("DefaultState", "names no state of this animator");
}

// May grow plays_, which invalidates references to other layers' plays taken earlier.
Animator::LayerPlay& Animator::PlayOn(int layer) {
    for (LayerPlay& play : plays_)
        if (play.layer == layer) return play;
    plays_.push_back({});
    plays_.back().layer = layer;
    return plays_.back();
}

// A play whose state index does not fit States counts as none, so callers can index States with
// the result unchecked.
const Animator::LayerPlay* Animator::FindPlay(int layer) const {
    for (const LayerPlay& play : plays_)
        if (play.layer == layer && play.state >= 0 && play.state < static_cast<int>(States.size())) return &play;
    return nullptr;
}

// Followers get PlayOwn rather than Play, so their own followers are not reached and animators
// that follow each other cannot recurse.
void Animator::Play(std::string_view state, int layer) {
    PlayOwn(state, layer);
    for (const Ref<Animator>& follower : Followers)
        if (Animator* animator = follower.Get(); animator && animator != this) animator->PlayOwn(state, layer);
}

// Name and layer must both match; otherwise nothing happens and the current state plays on.
void Animator::PlayOwn(std::string_view state, int layer) {
    auto found = std::find_if(States.begin(), States.end(),
                              [&](const AnimationState& s) { return s.Name == state && s.Layer == layer; });
    if (found == States.end()) return;
    LayerPlay& play = PlayOn(layer);
    // The queued times belong to the old state, so they are posed while play.state still names it.
    // Left in the queue, they would be sampled from the new state's keys. Only then does TakeBack
    // have the final offsets to remove.
    if (FindPlay(layer)) PoseUnposed(play, play.length);
    TakeBack(play);
    play.state = static_cast<int>(found - States.begin());
    play.time = 0;
    play.holding = false;
    play.startFrame = Time::FrameCount();
    play.length = found->Length();
    play.loops = found->Loop;
    // Queues time 0, so the new state's first pose is due in this very frame.
    Apply(play, play.length);
}

std::string Animator::CurrentState(int layer) const {
    const LayerPlay* play = FindPlay(layer);
    return play ? States[static_cast<std::size_t>(play->state)].Name : std::string();
}

bool Animator::IsPlaying(int layer) const {
    const LayerPlay* play = FindPlay(layer);
    if (!play) return false;
    const AnimationState& state = States[static_cast<std::size_t>(play->state)];
    // A finished state remains the layer's current one, so CurrentState still names it when this
    // turns false.
    return state.Loop || play->time < state.Length();
}

float Animator::StateTime(int layer) const {
    const LayerPlay* play = FindPlay(layer);
    return play ? play->time : 0.0f;
}

void Animator::PoseNow() {
    PoseOwnNow();
    for (const Ref<Animator>& follower : Followers)
        if (Animator* animator = follower.Get(); animator && animator != this) animator->PoseOwnNow();
}

// Brings a transform left behind out of view up to date without advancing any time.
void Animator::PoseOwnNow() {
    for (LayerPlay& play : plays_)
        if (play.state >= 0 && play.state < static_cast<int>(States.size())) PoseUnposed(play, play.length);
}

void Animator::Start() {
    if (DefaultState.empty()) return;
    for (const AnimationState& state : States) {
        if (state.Name == DefaultState) {
            // The first state with the name wins, on whatever layer it has.
            PlayOwn(state.Name, state.Layer);
            return;
        }
    }
}

void Animator::Update() {
    const float dt = Time::DeltaTime();
    const long frame = Time::FrameCount();
    for (LayerPlay& play : plays_) {
        if (play.state < 0 || play.state >= static_cast<int>(States.size())) continue;
        // A state is shown at its start in the frame it was played in.
        if (play.startFrame == frame) continue;
        if (play.holding) {
            play.time += dt;
            continue;
        }
        const float length = play.length;
        // Tested before the time advances, so the frame that passes the end is still applied. With
        // length 1 and steps of 0.4, time 1.2 is applied and shown as 1; the next update sets
        // holding and poses whatever is still queued. Later frames only count time.
        play.holding = !play.loops && play.time >= length;
        play.time += dt;
        if (play.holding)
            PoseUnposed(play, length);  // a finished state holds its last values
        else
            Apply(play, length);
    }
}

// Objects with a RectTransform always count as in view, as their place is not tested against the
// camera.
bool Animator::NearView() { return Rect() || Camera::NearMainViewOfFrame(Owner().Position()); }

Component* Animator::Rect() {
    GameObject& object = Owner();
    // The lookup is repeated only when the number of components has changed, since this runs for
    // every animated frame.
    if (object.ComponentCount() != componentsSeen_) {
        rect_ = object.GetComponent<RectTransform>();
        componentsSeen_ = object.ComponentCount();
    }
    return rect_.Get();
}

Vector3 Animator::AnimatedPosition() {
    if (Component* rect = Rect()) {
        const Vector2 position = static_cast<RectTransform*>(rect)->Position;
        return {position.x, position.y, 0};
    }
    return Owner().LocalPosition();
}

void Animator::SetAnimatedPosition(Vector3 position) {
    if (Component* rect = Rect())
        static_cast<RectTransform*>(rect)->Position = position.XY();
    else
        Owner().SetLocalPosition(position);
}

void Animator::Apply(LayerPlay& play, float length) {
    if (play.state < 0 || play.state >= static_cast<int>(States.size())) return;
    // The time is queued even when the pose is put off, so the later replay goes through the same
    // steps. Looping states never wait: they have no end that would flush the queue.
    play.unposedTimes.push_back(play.time);
    if (play.loops || play.unposedTimes.size() >= kMaxUnposedFrames || NearView()) PoseUnposed(play, length);
}

// Each value is changed on a copy, frame after frame, with the very operations a frame in view
// makes on the object itself, and the copy is set once.
void Animator::PoseUnposed(LayerPlay& play, float length) {
    if (play.unposedTimes.empty()) return;
    const AnimationState& state = StateOf(play);
    GameObject& object = Owner();
    if (!state.PositionKeys.empty()) {
        Vector3 position = AnimatedPosition();
        for (const float time : play.unposedTimes) {
            const Vector3 offset = Sample(state.PositionKeys, KeyTime(state, time, length));
            // Moves by the change in offset only, so movement made by other code stays. If 2 is
            // applied and the key gives 3, the object moves by 1.
            position = position + (offset - play.appliedOffset);
            play.appliedOffset = offset;
        }
        SetAnimatedPosition(position);
    }
    if (!state.RotationKeys.empty()) {
        Quaternion rotation = object.LocalRotation();
        for (const float time : play.unposedTimes) {
            const float angle = Sample(state.RotationKeys, KeyTime(state, time, length));
            // Turns about the object's own z axis by the change in angle since the last pose.
            rotation = rotation * Quaternion::Euler({0, 0, angle - play.appliedAngle});
            play.appliedAngle = angle;
        }
        object.SetLocalRotation(rotation);
    }
    if (!state.ScaleKeys.empty()) {
        Vector3 scale = object.LocalScale();
        for (const float time : play.unposedTimes) {
            // Keys multiply the scale without this layer's share. With scale 1.2 and 0.2 applied,
            // rest is 1; a key of 1.5 gives delta 0.5, and 1.2 + 0.5 - 0.2 leaves 1.5.
            const Vector3 rest = scale - play.appliedScaleDelta;
            const Vector3 delta = Vector3::Scale(rest, Sample(state.ScaleKeys, KeyTime(state, time, length))) - rest;
            scale = scale + delta - play.appliedScaleDelta;
            play.appliedScaleDelta = delta;
        }
        object.SetLocalScale(scale);
    }
    if (!state.ColorKeys.empty()) {
        // Colours are set outright rather than added, so only the latest queued time matters.
        const Color color = Sample(state.ColorKeys, KeyTime(state, play.unposedTimes.back(), length));
        for (int i = 0; i < object.ComponentCount(); ++i)
            if (auto* colored = dynamic_cast<Colored*>(&object.ComponentAt(i))) colored->SetColor(color);
    }
    play.unposedTimes.clear();
}

// Subtracts what this layer added and keeps what others changed meanwhile. Colour is not restored;
// it stays until something sets it again. The records are zeroed so that the next state's
// differences start from nothing.
void Animator::TakeBack(LayerPlay& play) {
    GameObject& object = Owner();
    if (play.appliedOffset != Vector3{}) SetAnimatedPosition(AnimatedPosition() + -play.appliedOffset);
    if (play.appliedAngle != 0)
        object.SetLocalRotation(object.LocalRotation() * Quaternion::Euler({0, 0, -play.appliedAngle}));
    if (play.appliedScaleDelta != Vector3{}) object.SetLocalScale(object.LocalScale() - play.appliedScaleDelta);
    play.appliedOffset = {};
    play.appliedAngle = 0;
    play.appliedScaleDelta = {};
}

}  // namespace Engine
