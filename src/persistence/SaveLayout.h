/*
 * Binds stream names to C++ fields at compile time, with one RecordLayout specialisation per
 * record class. Visit hands the visitor a reference to the field itself, so the same list can
 * describe a class from a sample, as MakeLayout does, or fill a record, as BindRecord does. The
 * order of the calls is part of the format: BindRecord ignores the names and gives the nth stored
 * value to the nth visited field. The two traits below let such a visitor pick its branch by field
 * type and recover the record class behind a pointer or a list.
 */
#pragma once
// How each save record appears in the file: its class name and its members, by name, in
// declaration order. The writer and the reader both walk these lists, so they cannot disagree.
//
// RecordLayout<R>::Visit(record, visitor) calls visitor(name, member) for every member in order;
// the member's C++ type says how it is stored:
//   bool -> Boolean, float -> Single, std::int32_t -> Int32, std::optional<std::string> -> string,
//   std::shared_ptr<R> -> a record of class R, std::vector<std::shared_ptr<R>> -> a list of R.

#include "persistence/Data.h"
#include "persistence/HangarData.h"
#include "persistence/TankData.h"
#include "persistence/TargetData.h"
#include "persistence/TargetDriverData.h"
#include "persistence/UpgrateTankData.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Tarnbolt {

// Left undefined, so a class without a specialisation fails to compile instead of being read with
// no members.
template <class Record>
struct RecordLayout;

/// Tells a member that holds a record (std::shared_ptr<R>) from the others; Record is R.
template <class T>
struct IsSharedRecord : std::false_type {};
// The Record alias exists only in this specialisation, so code must test value in an if constexpr
// before naming it.
template <class R>
struct IsSharedRecord<std::shared_ptr<R>> : std::true_type {
    using Record = R;
};

/// Tells a member that holds a list (std::vector<std::shared_ptr<R>>) from the others; Record is R.
template <class T>
struct IsRecordList : std::false_type {};
// BindRecord names this alias in its last branch without a test, so a field of an unsupported type
// stops the build there.
template <class R>
struct IsRecordList<std::vector<std::shared_ptr<R>>> : std::true_type {
    using Record = R;
};

template <>
struct RecordLayout<Data> {
    // Compared byte for byte with the name in the stream, and reused as the element name in list
    // and array class names.
    static constexpr std::string_view ClassName = "Tarnbolt.Data";
    // Self is deduced with its constness: a const sample yields const fields to inspect, a mutable
    // record yields fields to assign.
    template <class Self, class Visitor>
    static void Visit(Self& r, Visitor&& visit) {
        // Order decides the pairing here: the first stored value goes to isFirstStartComplete and
        // the fifth to MaxMoneyTier. Swapping two lines whose fields have the same type would
        // still compile.
        visit("isFirstStartComplete", r.isFirstStartComplete);
        visit("Money", r.Money);
        visit("MoneyTier", r.MoneyTier);
        visit("MaxMoney", r.MaxMoney);
        visit("MaxMoneyTier", r.MaxMoneyTier);
        visit("Date", r.Date);
        visit("isMuteAudio", r.isMuteAudio);
    }
};

template <>
struct RecordLayout<TankData> {
    static constexpr std::string_view ClassName = "Tarnbolt.TankData";
    template <class Self, class Visitor>
    static void Visit(Self& r, Visitor&& visit) {
        visit("TankItemName", r.TankItemName);
        visit("Id", r.Id);
        visit("TankName", r.TankName);
        visit("ForceShooting", r.ForceShooting);
        visit("IsAutoShoot", r.IsAutoShoot);
        visit("IsBought", r.IsBought);
        visit("LevelOpen", r.LevelOpen);
        visit("UpgrateData", r.UpgrateData);
        visit("Price", r.Price);
        visit("PriceTier", r.PriceTier);
    }
};

template <>
struct RecordLayout<UpgrateTankData> {
    static constexpr std::string_view ClassName = "Tarnbolt.UpgrateTankData";
    template <class Self, class Visitor>
    static void Visit(Self& r, Visitor&& visit) {
        // The groups are not parallel: MaxValueReloadGun has no counterpart in the other two, so
        // ReloadGunPrice is the ninth member. Spellings and order must stay as they are for stored
        // class records to match.
        visit("MoneyAddLevel", r.MoneyAddLevel);
        visit("MoneyAdd", r.MoneyAdd);
        visit("MoneyAddTier", r.MoneyAddTier);
        visit("MoneyAddPrice", r.MoneyAddPrice);
        visit("MoneyAddTierPrice", r.MoneyAddTierPrice);
        visit("ReloadGunLevel", r.ReloadGunLevel);
        visit("ReloadGun", r.ReloadGun);
        visit("MaxValueReloadGun", r.MaxValueReloadGun);
        visit("ReloadGunPrice", r.ReloadGunPrice);
        visit("ReloadGunTierPrice", r.ReloadGunTierPrice);
        visit("GunSpreadLevel", r.GunSpreadLevel);
        visit("GunSpread", r.GunSpread);
        visit("GunSpreadPrice", r.GunSpreadPrice);
        visit("GunSpreadTierPrice", r.GunSpreadTierPrice);
    }
};

template <>
struct RecordLayout<HangarData> {
    static constexpr std::string_view ClassName = "Tarnbolt.HangarData";
    template <class Self, class Visitor>
    static void Visit(Self& r, Visitor&& visit) {
        visit("TankId", r.TankId);
        visit("Level", r.Level);
        visit("XpLevel", r.XpLevel);
        visit("IsBought", r.IsBought);
        visit("IsBuilt", r.IsBuilt);
        visit("Price", r.Price);
        visit("PriceTier", r.PriceTier);
        visit("TankPriceConst", r.TankPriceConst);
        // This may name the same stream object as an entry of the tank list; BindRecord then hands
        // out the one record already built.
        visit("TankData", r.TankData);
        visit("BuildTime", r.BuildTime);
        visit("RemainingBuildTime", r.RemainingBuildTime);
        visit("AmountSpaceTargets", r.AmountSpaceTargets);
        visit("AmountTargets", r.AmountTargets);
        visit("AmountDestroyedTargets", r.AmountDestroyedTargets);
        visit("targetsData", r.targetsData);
    }
};

template <>
struct RecordLayout<TargetData> {
    static constexpr std::string_view ClassName = "Tarnbolt.TargetData";
    template <class Self, class Visitor>
    static void Visit(Self& r, Visitor&& visit) {
        // Member names need to be unique only within their class; IsBought also occurs in TankData
        // and HangarData.
        visit("NameTarget", r.NameTarget);
        visit("Health", r.Health);
        visit("IsBought", r.IsBought);
        visit("AmountDestroyedTargets", r.AmountDestroyedTargets);
    }
};

template <>
struct RecordLayout<TargetDriverData> {
    static constexpr std::string_view ClassName = "Tarnbolt.TargetDriverData";
    template <class Self, class Visitor>
    static void Visit(Self& r, Visitor&& visit) {
        // DealySpawn comes first but its two prices come last, as the eleventh and twelfth
        // members, so the price order does not follow the value order.
        visit("DealySpawn", r.DealySpawn);
        visit("Speed", r.Speed);
        visit("AmountTargets", r.AmountTargets);
        visit("UnloadTimeTargets", r.UnloadTimeTargets);
        visit("SpeedPrice", r.SpeedPrice);
        visit("SpeedPriceTier", r.SpeedPriceTier);
        visit("AmountTargetsPrice", r.AmountTargetsPrice);
        visit("AmountTargetsPriceTier", r.AmountTargetsPriceTier);
        visit("UnloadTimeTargetsPrice", r.UnloadTimeTargetsPrice);
        visit("UnloadTimeTargetsPriceTier", r.UnloadTimeTargetsPriceTier);
        visit("DealySpawnPrice", r.DealySpawnPrice);
        visit("DealySpawnPriceTier", r.DealySpawnPriceTier);
    }
};

}  // namespace Tarnbolt
