#pragma once
// The gun controller on every tank's scene object. A hangar (or its preview panel) places the tank,
// hands it the tank's record and the hangar's reload bar, and points the hangar's shoot area at it.
//
// The record is shared: it is the very object the hangar record and the tank manager's list hold
// once the tank is bought, so whatever the gun or an upgrade changes is saved.
//
// The gun itself (firing, reloading, automatic fire, the boost) is not built yet: a placed tank
// stands still with a full set of editor-set fields for it.

#include "persistence/TankData.h"
#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Particles.h"
#include "platform/Template.h"

#include <memory>
#include <vector>

namespace Tarnbolt {

class BarReload;

class TankControl : public Engine::Component {
public:
    /// The bullet template.
    Engine::TemplateRef Bullet;
    /// Where bullets appear; each bullet copy is made its child.
    Engine::Ref<Engine::GameObject> FirePoint;
    /// Played on every shot.
    std::vector<Engine::Ref<Engine::ParticleSystem>> Particles;
    /// Looked up on the tank's own object before its first frame.
    Engine::Ref<Engine::Animator> Anim;
    /// A blank record until the hangar or the preview panel gives the tank its own.
    std::shared_ptr<Tarnbolt::TankData> TankData = std::make_shared<Tarnbolt::TankData>();
    /// True from a shot until the reload bar has run out.
    bool IsReload = false;
    /// The hangar's reload bar; not owned.
    Engine::Ref<Tarnbolt::BarReload> barReload;
    bool isShootBoost = false;

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Looks up the animator and tells the reload bar which tank uses it.
    void Start() override;
    /// Ends any reload at once (IsReload cleared, the bar stopped, this tank's routines ended) and
    /// stores the boost flag. Automatic fire restarts here once the gun can fire.
    void ResetAutoShoot(bool shootBoost);
};

}  // namespace Tarnbolt
