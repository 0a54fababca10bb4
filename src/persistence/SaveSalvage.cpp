#include "persistence/SaveSalvage.h"

#include <cmath>
#include <cstddef>
#include <unordered_set>

namespace Tarnbolt {
namespace {

class Salvage {
public:
    std::vector<std::string> Run(SavePayload& payload) {
        if (payload.data) RepairWallet(*payload.data);
        CleanList(payload.tankData, "the tank list");
        CleanList(payload.hangarData, "the hangar list");
        for (const auto& tank : payload.tankData) RepairTank(*tank);
        for (const auto& hangar : payload.hangarData) {
            CleanList(hangar->targetsData, "a hangar's target list");
            Amount(hangar->Price, "hangar price");
            if (hangar->TankData) RepairTank(*hangar->TankData);
        }
        if (payload.targetDriver) {
            TargetDriverData& truck = *payload.targetDriver;
            for (float* price : {&truck.SpeedPrice, &truck.AmountTargetsPrice, &truck.UnloadTimeTargetsPrice,
                                 &truck.DealySpawnPrice}) {
                Amount(*price, "truck upgrade price");
            }
        }
        std::vector<std::string> lines;
        for (const Repair& repair : repairs_) lines.push_back(std::to_string(repair.count) + " " + repair.what);
        return lines;
    }

private:
    struct Repair {
        std::string what;
        std::size_t count;
    };

    // Repairs of one kind and place are counted on one line, in the order first met.
    void Count(const std::string& what) {
        for (Repair& repair : repairs_) {
            if (repair.what == what) {
                ++repair.count;
                return;
            }
        }
        repairs_.push_back({what, 1});
    }

    // Drops nulls and later listings of a record already in the list, keeping the order.
    template <class Record>
    void CleanList(std::vector<std::shared_ptr<Record>>& list, const std::string& name) {
        std::unordered_set<const Record*> seen;
        std::erase_if(list, [&](const std::shared_ptr<Record>& element) {
            if (!element) {
                Count("null elements of " + name + " dropped");
                return true;
            }
            if (!seen.insert(element.get()).second) {
                Count("repeated records of " + name + " kept once");
                return true;
            }
            return false;
        });
    }

    void RepairTank(TankData& tank) {
        // A tank is held by the tank list and by its hangar: looked at once.
        if (!seenTanks_.insert(&tank).second) return;
        Amount(tank.Price, "tank price");
        if (!tank.UpgrateData) {
            tank.UpgrateData = std::make_shared<UpgrateTankData>();
            Count("tanks without an upgrade record given a new empty one");
            return;
        }
        UpgrateTankData& upgrade = *tank.UpgrateData;
        for (float* amount : {&upgrade.MoneyAdd, &upgrade.MoneyAddPrice, &upgrade.ReloadGunPrice,
                              &upgrade.GunSpreadPrice}) {
            Amount(*amount, "tank upgrade amount");
        }
    }

    void RepairWallet(Data& data) {
        Amount(data.Money, "wallet");
        if (!Usable(data.MaxMoney)) {
            data.MaxMoney = data.Money;
            data.MaxMoneyTier = data.MoneyTier;
            Count("highest money amounts that were not a finite number of at least 0 set to the wallet");
        }
    }

    static bool Usable(float mantissa) { return std::isfinite(mantissa) && mantissa >= 0; }

    void Amount(float& mantissa, const std::string& what) {
        if (Usable(mantissa)) return;
        mantissa = 0;
        Count(what + " amounts that were not a finite number of at least 0 set to 0");
    }

    std::vector<Repair> repairs_;
    std::unordered_set<const TankData*> seenTanks_;
};

}  // namespace

std::vector<std::string> SalvageRecords(SavePayload& payload) { return Salvage().Run(payload); }

}  // namespace Tarnbolt
