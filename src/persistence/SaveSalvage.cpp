#include "persistence/SaveSalvage.h"

#include "persistence/SaveFormatError.h"
#include "persistence/SaveReader.h"

#include <algorithm>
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
            Amount(hangar->Price, "hangar prices");
            if (hangar->TankData) RepairTank(*hangar->TankData);
        }
        if (payload.targetDriver) {
            TargetDriverData& truck = *payload.targetDriver;
            for (float* price : {&truck.SpeedPrice, &truck.AmountTargetsPrice, &truck.UnloadTimeTargetsPrice,
                                 &truck.DealySpawnPrice}) {
                Amount(*price, "truck upgrade prices");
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
        Amount(tank.Price, "tank prices");
        if (!tank.UpgrateData) {
            tank.UpgrateData = std::make_shared<UpgrateTankData>();
            Count("tanks without an upgrade record given a new empty one");
            return;
        }
        UpgrateTankData& upgrade = *tank.UpgrateData;
        for (float* amount : {&upgrade.MoneyAdd, &upgrade.MoneyAddPrice, &upgrade.ReloadGunPrice,
                              &upgrade.GunSpreadPrice}) {
            Amount(*amount, "tank upgrade amounts");
        }
    }

    void RepairWallet(Data& data) {
        Amount(data.Money, "wallet amounts");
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
        Count(what + " that were not a finite number of at least 0 set to 0");
    }

    std::vector<Repair> repairs_;
    std::unordered_set<const TankData*> seenTanks_;
};

// Elements of the tank list, the hangar list and the hangars' target lists, nulls included.
std::size_t ListElements(const SavePayload& payload) {
    std::size_t elements = payload.tankData.size() + payload.hangarData.size();
    for (const auto& hangar : payload.hangarData)
        if (hangar) elements += hangar->targetsData.size();
    return elements;
}

}  // namespace

std::vector<std::string> SalvageRecords(SavePayload& payload) { return Salvage().Run(payload); }

GameSave ReadGameSave(std::span<const std::uint8_t> bytes) {
    GameSave save;
    DecodedSave decoded;
    try {
        decoded = ReadSave(bytes);
    } catch (const SaveFormatError& error) {
        save.problem = error.what();
        return save;
    }
    if (decoded.Complete()) {
        const std::size_t elements = ListElements(decoded.payload);
        save.repairs = SalvageRecords(decoded.payload);
        save.recordsDropped = ListElements(decoded.payload) < elements;
        save.payload = std::move(decoded.payload);
        return save;
    }
    save.problem = "its root holds";
    for (std::size_t i = 0; i < decoded.found.size(); ++i)
        save.problem += (i == 0 ? " " : ", ") + std::to_string(i) + ": " + decoded.found[i];
    const bool anyUsable = std::any_of(decoded.entries.begin(), decoded.entries.end(),
                                       [](EntryState state) { return state == EntryState::Present; });
    if (anyUsable) {
        // An entry of the wrong kind is replaced by a new record or an empty list, never left empty.
        SavePayload salvage = std::move(decoded.payload);
        if (!salvage.data) salvage.data = std::make_shared<Data>();
        if (!salvage.targetDriver) salvage.targetDriver = std::make_shared<TargetDriverData>();
        SalvageRecords(salvage);
        save.salvage = std::move(salvage);
    }
    return save;
}

}  // namespace Tarnbolt
