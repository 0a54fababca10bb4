#pragma once
// Animation controllers: an Animator plays named states, each a few keyframed changes of its
// object's position, rotation, scale or colour, defined in content.
//
// Keys are interpolated linearly; before the first key the first value holds, after the last key
// the last value. Changes are relative so that an animated object can still be moved by the game:
//   position  an offset added to the object's position (the anchored position of a user-interface
//             element, in canvas units with y down; the local position of any other object)
//   rotation  an angle in degrees added to the object's local rotation about its z axis (the axis
//             out of the screen; positive turns x towards y), for turrets, wheels and recoils;
//             angles beyond 360 turn further, so a looping 0 to -360 spins a wheel
//   scale     a factor on the object's local scale
//   colour    the colour itself, given to every Colored component of the object (images, labels,
//             sliders; platform/Colored.h)
// Playing a state on a layer first takes back the offset and factor of the state playing there, so
// an interrupted state leaves nothing behind. A finished state keeps its last values.
// An animator can lead others (a truck its wheels, a tank its barrel): playing a state plays the
// state of the same name and layer on each follower as well.
// A scene object far from the main view (Camera::NearMainViewOfFrame) is not moved frame by frame by a
// state that ends: the animator keeps the times of the frames it left out and puts them on the
// object one after the other, as those frames would have, once the object is near the view again,
// the state ends or is played again, or PoseNow is called. The object so ends up in the very pose,
// to the bit, that playing in view gives it. Looping states and user-interface elements play in
// every frame.

#include "platform/Component.h"
#include "platform/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct VectorKey {
    float Time = 0;  // seconds from the start of the state
    Vector3 Value;
    void DeclareFields(FieldVisitor& f);
};

struct AngleKey {
    float Time = 0;
    float Value = 0;  // degrees
    void DeclareFields(FieldVisitor& f);
};

struct ColorKey {
    float Time = 0;
    Color Value;
    void DeclareFields(FieldVisitor& f);
};

struct AnimationState {
    std::string Name;
    int Layer = 0;
    /// Repeats after its length; otherwise it ends and holds its last values.
    bool Loop = false;
    /// Seconds from the start where a loop begins again: the keys before it play once, as a lead-in
    /// (a lurch before a steady bob). At most the state's length.
    float LoopFrom = 0;
    std::vector<VectorKey> PositionKeys;
    std::vector<AngleKey> RotationKeys;
    std::vector<VectorKey> ScaleKeys;
    std::vector<ColorKey> ColorKeys;

    /// The time of its last key.
    float Length() const;
    void DeclareFields(FieldVisitor& f);
};

class Animator final : public Component {
public:
    std::vector<AnimationState> States;
    /// Played before the first frame when set.
    std::string DefaultState;
    /// Animators (on other objects, usually children) that play what this one is told to play. Only
    /// this animator's calls reach them: a follower's own followers are not played from here.
    std::vector<Ref<Animator>> Followers;

    /// Plays the state of this name on `layer` from its start (also when it is playing already). The
    /// start is applied at once; the state advances from the next frame.
    /// A name the layer has no state for does nothing: whatever plays there goes on. Each follower
    /// is asked to play it too, whether this animator has the state or not.
    void Play(std::string_view state, int layer = 0);
    /// The state playing (or finished and holding) on `layer`; empty when none has been played.
    std::string CurrentState(int layer = 0) const;
    /// True while a state runs on `layer`: until its length for a state that does not loop.
    bool IsPlaying(int layer = 0) const;
    /// Seconds the state on `layer` has advanced since it started.
    float StateTime(int layer = 0) const;
    /// Puts the frames left out far from the view on this animator's object and its followers':
    /// for code that reads the pose (a shot leaving the barrel).
    void PoseNow();

    void DeclareFields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

private:
    struct LayerPlay {
        int layer = 0;
        int state = -1;  // index into States
        float length = 0;  // the state's Length() and Loop, as it was played
        bool loops = false;
        float time = 0;
        long startFrame = 0;
        bool holding = false;       // a state that does not loop has run its length: it holds its end
        Vector3 appliedOffset;      // what this play added to the position
        float appliedAngle = 0;     // what it turned the object by, degrees about z
        Vector3 appliedScaleDelta;  // what it added to the scale
        std::vector<float> unposedTimes;  // the play's time of each frame not yet put on the object
    };
    /// Play without the followers.
    void PlayOwn(std::string_view state, int layer);
    /// PoseNow without the followers.
    void PoseOwnNow();
    LayerPlay& PlayOn(int layer);
    const LayerPlay* FindPlay(int layer) const;
    /// Shows the play's state at its time now: at once near the main view, else later (above).
    /// `length` is the Length() of the play's state.
    void Apply(LayerPlay& play, float length);
    /// Puts the frames left out on the object, in their order.
    void PoseUnposed(LayerPlay& play, float length);
    bool NearView();
    void TakeBack(LayerPlay& play);
    const AnimationState& StateOf(const LayerPlay& play) const { return States[static_cast<std::size_t>(play.state)]; }
    /// Position keys move the object's RectTransform when it has one, else its local position.
    Component* Rect();
    Vector3 AnimatedPosition();
    void SetAnimatedPosition(Vector3 position);

    std::vector<LayerPlay> plays_;
    // The owner's RectTransform as last looked up, and its component count then: the look-up, a cast
    // of every component, is made again only when components were added or removed.
    Ref<Component> rect_;
    int componentsSeen_ = -1;
};

}  // namespace Engine
