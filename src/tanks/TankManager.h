#pragma once
// The tank catalogue, the records of the tanks bought so far, and the constants behind every tank
// price and tank upgrade. Lives on the same scene object as the hangar manager; reached through
// the game manager (RunningTankManager, economy/RunningManagers.h).

#include "persistence/TankData.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "tanks/TankItem.h"

#include <memory>
#include <vector>

namespace Tarnbolt {

class TankControl;
class TankSetting;

class TankManager : public Engine::Component {
public:
    void DeclareFields(Engine::FieldVisitor& f) override;

    /// The first catalogue entry whose TankItemName equals the record's (exact, case-sensitive);
    /// empty when tankData is empty or no entry matches.
    std::shared_ptr<Tarnbolt::TankItem> FindTankItem(const std::shared_ptr<Tarnbolt::TankData>& tankData) const;
    /// Registers a placed tank: its control joins TankControls and its record TankData, unless tc
    /// is empty or its record (the same object) is listed already. Restored tanks are listed by
    /// SetupData before their hangars place them, so only tanks bought in this run join TankControls.
    void Setup(TankControl* tc);
    /// Every registered tank back to normal, unboosted fire (TankControl::ResetAutoShoot(false)).
    void ShootBoostTanks();
    /// Takes the save store's tank list (the same record objects, in order).
    void SetupData();
    /// Gives the save store this manager's tank list (the same record objects, in order).
    void LoadData();

    /// The catalogue, in browsing order. Editor-set.
    std::vector<std::shared_ptr<Tarnbolt::TankItem>> TankItem;
    /// Records of the tanks bought, shared with the hangar records that own them.
    std::vector<std::shared_ptr<Tarnbolt::TankData>> TankData;
    /// The single tank upgrade panel; hangars open it through this reference. Editor-set.
    Engine::Ref<Tarnbolt::TankSetting> tankSetting;

    // Editor-set tuning constants.
    /// Factor applied to a tank's money per hit at each money upgrade.
    float NextMoneyAddValueConst = 0;
    /// Seconds taken off a tank's reload time at each reload upgrade.
    float NextReloadGunValueConst = 0;
    /// Amount taken off a tank's gun spread at each spread upgrade.
    float NextGunSpreadValueConst = 0;
    /// Factor applied to an upgrade's price each time that upgrade is bought.
    float NextUpgratePriceConst = 0;
    /// Tank price = this × the price of the hangar the tank is bought for.
    float SetPriceConst = 0;
    /// Starting price of each upgrade = this × the tank's price.
    float SetUpgratePriceConst = 0;
    /// Starting money per hit = starting upgrade price ÷ this; content may not set it to 0.
    float DivisionMoneAddConst = 0;
    /// Seconds a tank's shoot boost lasts.
    float BoostTime = 0;
    /// Controls registered by Setup, in order.
    std::vector<Engine::Ref<TankControl>> TankControls;
};

}  // namespace Tarnbolt
