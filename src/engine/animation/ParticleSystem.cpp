/*
 * Emits and moves simple particles: a burst at the start of each cycle and a steady rate during
 * it. Play, Restart and Stop act on this system, or on those found among the children too, through
 * PlaySelf and StopSelf. Update ages the living particles, emits new ones, and then decides
 * whether the effect has ended and its object should go. Emission can end well before playing
 * does, because the last particles live out their time.
 */
#include "platform/Particles.h"

#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/PerGame.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ENGINE_COMPONENT(ParticleSystem);

std::uint32_t ParticleSystem::NextSeed() {
    // Each game numbers its effects from 1, as the program's first does.
    static PerGame<std::uint32_t> next{1};
    return next++;
}

void ParticleSystem::DeclareFields(FieldVisitor& f) {
    f.Field("PlayOnAwake", PlayOnAwake);
    f.Field("Looping", Looping);
    f.Field("Duration", Duration);
    // Update takes the cycle time modulo Duration, so zero cannot be allowed.
    if (Duration <= 0) f.Refuse("Duration", "must be above 0");
    f.Field("Burst", Burst);
    if (Burst < 0) f.Refuse("Burst", "must not be negative");
    f.Field("EmissionRate", EmissionRate);
    if (EmissionRate < 0) f.Refuse("EmissionRate", "must not be negative");
    f.Field("MaxParticles", MaxParticles);
    if (MaxParticles < 0) f.Refuse("MaxParticles", "must not be negative");
    f.Field("StartLifetime", StartLifetime);
    // Age is divided by the lifetime to get the colour and size.
    if (StartLifetime <= 0) f.Refuse("StartLifetime", "must be above 0");
    f.Field("StartSpeed", StartSpeed);
    f.Field("SpeedSpread", SpeedSpread);
    if (SpeedSpread < 0 || SpeedSpread > 1) f.Refuse("SpeedSpread", "must be from 0 to 1");
    f.Field("Direction", Direction);
    f.Field("SpreadAngle", SpreadAngle);
    f.Field("Gravity", Gravity);
    f.Field("StartSize", StartSize);
    f.Field("EndSize", EndSize);
    f.Field("StartColor", StartColor);
    f.Field("EndColor", EndColor);
    f.Field("DestroyWhenFinished", DestroyWhenFinished);
    f.Field("sortingOrder", sortingOrder);
}

void ParticleSystem::Awake() {
    // Starts this system alone; children go by their own PlayOnAwake.
    if (PlayOnAwake) PlaySelf();
}

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) {
    if (!withChildren) return {this};
    return Owner().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : WithChildren(withChildren)) system->PlaySelf();
}

void ParticleSystem::Restart(bool withChildren) {
    for (ParticleSystem* system : WithChildren(withChildren)) {
        // PlaySelf ignores a system that is already playing, so the flag is cleared first. Living
        // particles stay and count towards MaxParticles.
        system->playing_ = false;
        system->PlaySelf();
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* system : WithChildren(withChildren)) system->StopSelf(clear);
}

void ParticleSystem::PlaySelf() {
    if (playing_) return;
    playing_ = true;
    played_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    pendingEmission_ = 0;
    Emit(Burst);
}

// Without clear the living particles finish their course, as Update moves them whether or not the
// system plays.
void ParticleSystem::StopSelf(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = Owner().Position();
    const Vector3 direction = Direction.Normalized();
    std::uniform_real_distribution<float> spread(-SpreadAngle, SpreadAngle);
    std::uniform_real_distribution<float> share(0.0f, 1.0f);
    // Particles beyond MaxParticles are dropped, not kept for a later frame.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < MaxParticles; ++i) {
        float angle = spread(random_) * Mathf::Deg2Rad;
        float c = std::cos(angle), s = std::sin(angle);
        // Turns the direction about the z axis and leaves its z part as it is.
        Vector3 heading{direction.x * c - direction.y * s, direction.x * s + direction.y * c, direction.z};
        Particle particle;
        particle.Position = origin;
        // Drawn only when asked for, so that effects without it keep their sequence of angles.
        const float slower = SpeedSpread > 0 ? SpeedSpread * share(random_) : 0.0f;
        // StartSpeed is the upper bound: with speed 10, SpeedSpread 0.4 and a share of 0.5, the
        // particle starts at 8.
        particle.Velocity = heading * (StartSpeed * (1 - slower));
        particle.Lifetime = StartLifetime;
        particle.Tint = StartColor;
        particle.Size = StartSize;
        particles_.push_back(particle);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    for (Particle& p : particles_) {
        p.Age += dt;
        p.Velocity += Gravity * dt;
        p.Position += p.Velocity * dt;
        // Clamped because the last step may pass the lifetime before the particle is erased below.
        float life = Mathf::Clamp01(p.Age / p.Lifetime);
        p.Tint = Color::Lerp(StartColor, EndColor, life);
        p.Size = StartSize + (EndSize - StartSize) * life;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.Age >= p.Lifetime; });

    if (emitting_) {
        // The part of this frame that lies inside the cycle emits; a looping system then begins the
        // next cycle with its burst.
        float inCycle = std::min(dt, Duration - cycleTime_);
        // The difference turns negative if Duration is lowered in mid-cycle, hence the floor at 0.
        pendingEmission_ += EmissionRate * std::max(inCycle, 0.0f);
        cycleTime_ += dt;
        // The fraction is carried over: at 0.48 particles a frame, the third frame reaches 1.44,
        // emits one and keeps 0.44.
        int whole = static_cast<int>(pendingEmission_);
        pendingEmission_ -= static_cast<float>(whole);
        Emit(whole);
        if (cycleTime_ >= Duration) {
            if (Looping) {
                // The overshoot belongs to the next cycle. With Duration 1, a step of 0.2 from 0.9
                // emits for 0.1 before the end and leaves 0.1 here, whose share goes out with the
                // next update.
                cycleTime_ = std::fmod(cycleTime_, Duration);
                pendingEmission_ += EmissionRate * cycleTime_;
                Emit(Burst);
            } else {
                emitting_ = false;
            }
        }
    }
    // A looping system keeps emitting_ set, so it does not end here until it is stopped.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    // played_ spares a system that has not started yet, and removalAsked_ keeps the request to a
    // single one.
    if (DestroyWhenFinished && played_ && !playing_ && particles_.empty() && !removalAsked_) {
        removalAsked_ = true;
        Destroy(Owner());
    }
}

}  // namespace Engine
