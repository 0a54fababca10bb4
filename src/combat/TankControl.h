#pragma once
// The gun controller on every tank's scene object. A hangar (or its preview panel) places the tank,
// hands it the tank's record and the hangar's reload bar, and points the hangar's shoot area at it.
//
// The record is shared: it is the very object the hangar record and the tank manager's list hold
// once the tank is bought, so whatever the gun or an upgrade changes is saved. Every bullet fired
// is handed the same record; it pays for its hit from it.
//
// Gun states: ready (IsReload false, the bar at 0 or below: a press fires), reloading (IsReload
// true: a press takes one second off the bar and clicks), and boosted over both (isShootBoost:
// every reload lasts 0.2 s and the gun fires by itself). At most one AutoShooting and one
// BoostTimer run per tank: ResetAutoShoot stops every routine of the tank before starting them.

#include "ads/RewardedBoost.h"
#include "persistence/TankData.h"
#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Notification.h"
#include "platform/Object.h"
#include "platform/Particles.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "platform/ui/Label.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarnbolt {

class BarReload;

class TankControl : public Engine::Component {
public:
    /// Seconds of every reload while a shoot boost runs.
    static constexpr float BoostReload = 0.2f;
    /// Seconds a press during a reload takes off it.
    static constexpr float PressShortening = 1.0f;

    /// The bullet template.
    Engine::TemplateRef Bullet;
    /// Where bullets appear; each bullet copy is made its child.
    Engine::Ref<Engine::GameObject> FirePoint;
    /// Played on every shot, each whose object is shown.
    std::vector<Engine::Ref<Engine::ParticleSystem>> Particles;
    /// Looked up on the tank's own object before its first frame; plays "fire" on layer 0 per shot.
    Engine::Ref<Engine::Animator> Anim;
    /// A blank record until the hangar or the preview panel gives the tank its own.
    std::shared_ptr<Tarnbolt::TankData> TankData = std::make_shared<Tarnbolt::TankData>();
    /// True from a shot until the reload bar has run out.
    bool IsReload = false;
    /// The hangar's reload bar; not owned.
    Engine::Ref<Tarnbolt::BarReload> barReload;
    bool isShootBoost = false;
    /// The hangar's line that shows the shoot boost's remaining time; handed over with barReload,
    /// shown only while a boost runs.
    Engine::Ref<Engine::Label> BoostTimeText;
    /// Seconds left of the running shoot boost; 0 while none runs.
    float BoostTimeLeft = 0;
    /// Raised on every frame of a shoot boost's countdown and at its end, after BoostTimeLeft has
    /// changed; the upgrade panel that shows this tank follows it.
    Engine::Notification BoostTimeChanged;

    TankControl();

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Looks up the animator, tells the reload bar which tank uses it and begins with a full
    /// reload; automatic fire waits for its end.
    void Start() override;

    /// A press of the shoot area (or automatic fire): during a reload it takes PressShortening off
    /// the bar and plays "ShootClick"; otherwise it fires one bullet and starts a reload.
    void Shoot();
    /// Ends any reload at once (IsReload cleared, the bar stopped, this tank's routines ended),
    /// stores the boost flag and restarts automatic fire, which fires at once when it may.
    void ResetAutoShoot(bool shootBoost);
    /// A shoot boost for TankManager.BoostTime seconds: runs when a rewarded advertisement has
    /// been watched to the end.
    void StartBoostTimer();
    /// Degrees: 5, or 25 the more often the larger the record's GunSpread (always 5 up to 1).
    float GunScatter() const;

    /// Waits for the end of the reload (and, unboosted, for automatic fire to be allowed), fires,
    /// and starts the next round.
    Engine::Routine AutoShooting();
    /// Counts the boost down frame by frame, then back to normal fire.
    Engine::Routine BoostTimer();
    /// The shoot boost as a row of the rewarded boosts: its length, its switch, its countdown.
    const RewardedBoost& ShootBoost() const { return shootBoost_; }

private:
    RewardedBoost shootBoost_;
    /// The remaining time on the hangar's line and, when it shows this tank, the upgrade panel.
    void ShowBoostTime(float left);
    /// What ShowBoostTime last wrote on the line, and the whole seconds it read; none before the first.
    std::string shownBoostText_;
    std::optional<long long> shownBoostSeconds_;
};

/// TankManager.BoostTime, read through the game manager; 0 while there is no tank manager. Defined
/// with the tank manager (tanks/TankManager.cpp), which stands above the gun.
float ShootBoostLength();

}  // namespace Tarnbolt
