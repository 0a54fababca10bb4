// Feeds arbitrary bytes to loading as the game does it: the reader, the repairs, the salvage of a
// root without all its entries. Whatever comes out must be records the game can use without
// checking: no null list element, no record listed twice in a list, every tank with its upgrade
// record, money mantissas finite and at least 0; no more list elements than the file has bytes
// for (each takes at least a five-byte reference); and it must save and load again unchanged.

#include "persistence/SaveReader.h"
#include "persistence/SaveSalvage.h"
#include "persistence/SaveWriter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_set>

namespace {

using namespace Tarnbolt;

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

bool Amount(float mantissa) { return std::isfinite(mantissa) && mantissa >= 0; }

template <class Record>
std::size_t CheckList(const std::vector<std::shared_ptr<Record>>& list) {
    std::unordered_set<const Record*> seen;
    for (const auto& element : list) {
        Require(element != nullptr);
        Require(seen.insert(element.get()).second);
    }
    return list.size();
}

void CheckTank(const TankData& tank) {
    Require(tank.UpgrateData != nullptr);
    Require(Amount(tank.Price));
    const UpgrateTankData& u = *tank.UpgrateData;
    for (float amount : {u.MoneyAdd, u.MoneyAddPrice, u.ReloadGunPrice, u.GunSpreadPrice}) Require(Amount(amount));
}

void CheckUsable(const SavePayload& save, std::size_t size) {
    Require(save.data && save.targetDriver);
    Require(Amount(save.data->Money) && Amount(save.data->MaxMoney));
    std::size_t elements = CheckList(save.tankData) + CheckList(save.hangarData);
    for (const auto& tank : save.tankData) CheckTank(*tank);
    for (const auto& hangar : save.hangarData) {
        elements += CheckList(hangar->targetsData);
        Require(Amount(hangar->Price));
        if (hangar->TankData) CheckTank(*hangar->TankData);
    }
    Require(elements * 5 <= size);
    // What loading hands over saves and loads back as the same records.
    const std::vector<std::uint8_t> once = WriteSave(save);
    const GameSave again = ReadGameSave(once);
    Require(again.payload.has_value() && again.repairs.empty());
    Require(WriteSave(*again.payload) == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GameSave save = ReadGameSave({data, size});
    if (save.payload) CheckUsable(*save.payload, size);
    if (save.salvage) CheckUsable(*save.salvage, size);
    return 0;
}
