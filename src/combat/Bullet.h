#pragma once
// A bullet fired by a tank: a short-lived dynamic body (the template carries the Rigidbody2D and a
// collider) that flies straight at `force` units per second. It lives until DestroyTime has passed,
// it touches any body, or it enters any trigger, whichever comes first.
//
// A bullet strikes at most once: every contact after the first (a bounce in a second physics step
// of the same frame, a second collider touched) finds it on its way out and does nothing. Only a
// bullet of a bought tank pays and does damage.

#include "persistence/TankData.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

#include <memory>

namespace Tarnbolt {

class Target;

class Bullet : public Engine::Component {
public:
    /// Seconds from the bullet's first frame to its removal when it hits nothing.
    float DestroyTime = 2.0f;
    /// The firing tank's record, shared with the tank; set by the gun when it fires.
    std::shared_ptr<Tarnbolt::TankData> tankData;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Schedules the removal after DestroyTime.
    void Start() override;
    /// Launches the bullet: its world rotation becomes `scatter` degrees about the axis out of the
    /// screen (the fire point's own rotation plays no part) and its velocity `force` units per
    /// second along its rotated right axis.
    void Go(float force, float scatter);
    /// Removes the bullet's object (at the end of the frame).
    void DestroyBullet();

    /// A contact with a body: a Target there is hit; the bullet goes in any case.
    void OnCollisionEnter2D(Engine::GameObject& other) override;
    /// Any trigger zone removes the bullet, silently.
    void OnTriggerEnter2D(Engine::GameObject& other) override;

private:
    /// Pays the tank's money per hit (twice while double money runs, at the same tier), shows it
    /// rising from the bullet and takes 1 off the target's health. A target already on its way out
    /// (killed earlier in this frame) is not hit again.
    void HitTarget(Target& target);
};

}  // namespace Tarnbolt
