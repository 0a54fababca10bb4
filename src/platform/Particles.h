#pragma once
// Particle effects as a model the window draws: a ParticleSystem emits simple particles from its
// object's world position and moves them every frame.
//
// Particles fly in the x-y plane (the one facing the camera): each starts along `Direction` turned
// by a random angle within ±`SpreadAngle` degrees. Their colour and size go from the start to the
// end values over their lifetime. The effects draw their random numbers from a generator of their
// own, so they never change the game's random sequence.

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Engine {

struct Particle {
    Vector3 Position;  // world units
    Vector3 Velocity;  // world units per second
    float Age = 0;     // seconds
    float Lifetime = 1;
    Color Tint;
    float Size = 0.1f;  // world units across
};

class ParticleSystem final : public Component {
public:
    // Editor-set values.
    bool PlayOnAwake = false;
    bool Looping = false;
    /// Seconds a cycle emits for; a looping system starts a new cycle after each.
    float Duration = 1;
    /// Particles emitted at the start of each cycle.
    int Burst = 0;
    /// Particles per second during a cycle.
    float EmissionRate = 10;
    /// No more than this many live at once; emission pauses at the cap.
    int MaxParticles = 100;
    float StartLifetime = 1;
    float StartSpeed = 1;
    /// 0 … 1: each particle's speed is StartSpeed less a random share of it up to this fraction, so a
    /// burst fills a ball instead of flying out as one ring. 0: all at StartSpeed.
    float SpeedSpread = 0;
    Vector3 Direction{0, 1, 0};
    float SpreadAngle = 30;
    /// Acceleration of every particle, world units per second squared.
    Vector3 Gravity{};
    float StartSize = 0.1f;
    float EndSize = 0.1f;
    Color StartColor{1, 1, 1, 1};
    Color EndColor{1, 1, 1, 0};
    /// Removes the object once the system has stopped and its last particle has died.
    bool DestroyWhenFinished = false;
    /// Among things at the same depth, higher is drawn over lower, as for shapes (platform/Visuals.h).
    int sortingOrder = 0;

    /// Starts a cycle, if not playing already; with `withChildren`, the same for every particle
    /// system below this object (shown or hidden).
    void Play(bool withChildren = true);
    /// Starts a new cycle now, playing or not (burst included); particles in flight live on. For an
    /// effect fired again before its last cycle is over (a muzzle flash at a fast cadence), where Play
    /// would do nothing.
    void Restart(bool withChildren = true);
    /// Stops emitting; particles in flight live out their lifetime unless `clear` removes them.
    void Stop(bool withChildren = true, bool clear = false);
    /// Playing from Play until Stop; a system that does not loop also stops by itself once its cycle
    /// is over and its particles have died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    void DeclareFields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> WithChildren(bool withChildren);
    void PlaySelf();
    void StopSelf(bool clear);
    void Emit(int count);

    bool playing_ = false;
    bool emitting_ = false;
    bool played_ = false;
    bool removalAsked_ = false;
    float cycleTime_ = 0;
    float pendingEmission_ = 0;
    std::vector<Particle> particles_;
    std::minstd_rand random_{NextSeed()};

    static std::uint32_t NextSeed();
};

}  // namespace Engine
