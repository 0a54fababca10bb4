#include "economy/MoneyManager.h"

#include "economy/MoneySuffixes.h"
#include "economy/Purchases.h"
#include "persistence/DataManager.h"
#include "platform/ComponentTypes.h"
#include "platform/Culture.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/PerGame.h"
#include "platform/SideFile.h"
#include "platform/ui/ClickActions.h"
#include "presentation/ButtonText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace Tarnbolt {

Engine::PerGame<Engine::Ref<MoneyManager>> MoneyManager::instance;
Engine::PerGame<std::shared_ptr<Data>> MoneyManager::data;
Engine::PerGame<Engine::Notification> MoneyManager::UpdateUI;
Engine::PerGame<Engine::Notification> MoneyManager::NotationChanged;

namespace {

constexpr float LargestFloat = std::numeric_limits<float>::max();

/// 1000^exponent as a float power; infinite once it leaves the float range (exponent 13 and up).
float PowerOf1000(std::int64_t exponent) { return std::pow(1000.0f, static_cast<float>(exponent)); }

/// An overflowed value is held at the largest float of its sign; NaN, which has no size, becomes 0.
float HoldFinite(float value) {
    if (std::isnan(value)) return 0;
    if (std::isinf(value)) return std::copysign(LargestFloat, value);
    return value;
}

/// A mantissa `tierGap` tiers above the tier it is wanted at (below it when negative), expressed at
/// that tier: multiplied by 1000^gap when above, divided by 1000^−gap when below. Infinite (or NaN
/// for 0) when it lies too far above to be a float; 0 when too far below.
float AtTierGap(float money, std::int64_t tierGap) {
    if (tierGap > 0) return PowerOf1000(tierGap) * money;
    if (tierGap < 0) return money / PowerOf1000(-tierGap);
    return money;
}

/// Divides the mantissa by 1000 and raises the tier while the mantissa is 1000 or more, up to `lastTier`.
void RaiseTier(float& money, std::int64_t& tier, std::int32_t lastTier) {
    while (money >= 1000 && tier < lastTier) {
        money /= 1000;
        ++tier;
    }
}

/// The side file's field that keeps the notation.
constexpr const char* kNotationField = "notation";

/// How many float steps apart a price and a wallet may be and still count as the same amount: sums and
/// quotients of floats land a step or two either side of the amount a player sees in two texts.
constexpr float kCoveringSteps = 4;

/// Whether `wallet` covers `price` (both at one tier), counting amounts within float rounding as equal.
bool CoversWithinRounding(float price, float wallet) {
    const float scale = std::max(std::fabs(price), std::fabs(wallet));
    return price <= wallet + kCoveringSteps * std::numeric_limits<float>::epsilon() * scale;
}

}  // namespace

MoneyManager::MoneyManager() : Suffixes(DefaultMoneySuffixes()) {}

void MoneyManager::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("AddMoney", AddMoney);
    f.Field("Suffixes", Suffixes);
    if (Suffixes.empty()) f.Refuse("Suffixes", "must hold at least one suffix (the one of tier 0)");
    f.Field("a", a);
    f.Field("b", b);
    f.Field("X2MoneyTime", X2MoneyTime);
}

void MoneyManager::Awake() { instance = this; }

void MoneyManager::Init() {
    data = DataManager::data;
    Notation = StoredNotation();
    UpdateUI.Subscribe(this, &MoneyManager::UpdateUIComponent);
    UpdateUI.Raise();
}

MoneyNotation MoneyManager::StoredNotation() {
    const Engine::SideFile::Fields& fields = DataManager::side.Fields();
    if (!fields.Has(kNotationField)) return MoneyNotation::Letters;
    const std::optional<std::string> name = fields.Text(kNotationField);
    if (name) {
        if (std::optional<MoneyNotation> notation = NotationNamed(*name)) return *notation;
    }
    // Kept in the side file as it is until the player picks a notation: a newer build may know it.
    Engine::Log::Warning("The side file's notation " + (name ? "\"" + *name + "\"" : std::string("(not a text)")) +
                         " is not one this build knows (letters, scientific, engineering); amounts are shown "
                         "with letters.");
    return MoneyNotation::Letters;
}

void MoneyManager::SetNotation(MoneyNotation notation) {
    Notation = notation;
    DataManager::side.Fields().SetText(kNotationField, NotationName(notation));
    UpdateUI.Raise();
    NotationChanged.Raise();
}

Data& MoneyManager::Wallet() {
    if (!data) throw Engine::MissingReference("the money manager was used before Init bound the wallet");
    return *data;
}

std::int32_t MoneyManager::LastTier() const {
    return Suffixes.empty() ? 0 : static_cast<std::int32_t>(Suffixes.size()) - 1;
}

const std::string& MoneyManager::SuffixOf(std::int32_t tier) const {
    static const std::string none;
    if (tier < 0 || static_cast<std::size_t>(tier) >= Suffixes.size()) return none;
    return Suffixes[static_cast<std::size_t>(tier)];
}

TieredMoney MoneyManager::HoldInsideTiers(float money, std::int64_t tier) const {
    const std::int32_t last = LastTier();
    if (tier < 0) return {money, 0};
    if (tier <= last) return {money, static_cast<std::int32_t>(tier)};
    // Past the last suffix the amount keeps its value: the tiers it lies above become mantissa.
    if (money != 0) money = HoldFinite(money * PowerOf1000(tier - last));
    return {money, last};
}

TieredMoney MoneyManager::TierIncrementaion(float money, std::int32_t tier) const {
    money = HoldFinite(money);
    std::int64_t raised = tier;
    RaiseTier(money, raised, LastTier());
    return HoldInsideTiers(money, raised);
}

void MoneyManager::TierIncrementaion() {
    Data& wallet = Wallet();
    float money = HoldFinite(wallet.Money);
    std::int64_t tier = wallet.MoneyTier;
    RaiseTier(money, tier, LastTier());
    if (money < 1 && tier > 0) {
        money = HoldFinite(money * 1000);
        --tier;
    }
    TieredMoney held = HoldInsideTiers(money, tier);
    wallet.Money = held.Money;
    wallet.MoneyTier = held.Tier;
}

void MoneyManager::Add(float money, std::int32_t tier) {
    Data& wallet = Wallet();
    if (!std::isfinite(money)) {
        Engine::Log::Warning("An amount that is not a finite number was not added to the money.");
        return;
    }
    DataManager::statistics.MoneyEarned.Add(money, tier);

    // 1. The amount at the wallet's tier; the tier stays, so Money may reach 1000 or more.
    const float scaled = AtTierGap(money, static_cast<std::int64_t>(tier) - wallet.MoneyTier);
    if (std::isfinite(scaled)) {
        wallet.Money = wallet.Money + scaled;
    } else if (money != 0) {
        // So far above the wallet that it cannot be expressed at the wallet's tier: beside it the
        // wallet is negligible, and the wallet becomes the amount.
        TieredMoney amount = TierIncrementaion(money, tier);
        wallet.Money = amount.Money;
        wallet.MoneyTier = amount.Tier;
    }
    wallet.Money = HoldFinite(wallet.Money);

    // 2. The highest money, against the wallet before normalisation, compared by value: when the
    // wallet's tier is above it, the old mantissa is brought to the wallet's tier first (keeping it
    // at the new tier would make the highest money up to a thousand times more than was ever held).
    if (wallet.MoneyTier > wallet.MaxMoneyTier) {
        const float highestHere =
            AtTierGap(wallet.MaxMoney, static_cast<std::int64_t>(wallet.MaxMoneyTier) - wallet.MoneyTier);
        if (wallet.Money > highestHere) {
            wallet.MaxMoneyTier = wallet.MoneyTier;
            wallet.MaxMoney = wallet.Money;
        }
    } else if (wallet.MoneyTier == wallet.MaxMoneyTier) {
        if (wallet.Money > wallet.MaxMoney) wallet.MaxMoney = wallet.Money;
    }

    TierIncrementaion();
    UpdateUI.Raise();
}

void MoneyManager::Sub(float money, std::int32_t tier) {
    if (!CheckMoney(money, tier)) return;
    Data& wallet = Wallet();
    // A price covered within rounding, or an unnormalised one from a lower tier, may exceed the wallet by
    // a little: the wallet then ends empty, never below 0.
    const float taken = AtTierGap(money, static_cast<std::int64_t>(tier) - wallet.MoneyTier);
    wallet.Money = std::max(0.0f, HoldFinite(wallet.Money - taken));
    TierIncrementaion();
    UpdateUI.Raise();
    // Money is only ever spent on a purchase.
    Purchases::Made();
}

bool MoneyManager::CheckMoney(float money, std::int32_t tier) {
    const Data& wallet = Wallet();
    if (!std::isfinite(money)) return false;
    if (tier < wallet.MoneyTier) return true;
    if (tier == wallet.MoneyTier) return CoversWithinRounding(money, wallet.Money);
    // One tier up, a normalised price (1 or more) equals the wallet only when the wallet is a rounding
    // away from the next tier, as 999.99994 against 1 K. Prices below 1 there and prices further up
    // are judged by their tier.
    if (tier == static_cast<std::int64_t>(wallet.MoneyTier) + 1 && money >= 1)
        return CoversWithinRounding(AtTierGap(money, 1), wallet.Money);
    return false;
}

void MoneyManager::UpdateUIComponent() {
    const Data& wallet = Wallet();
    if (!AddMoney) return;
    ButtonText::SetCaption(AddMoney, ParseMoney(wallet.Money, wallet.MoneyTier));
}

std::string MoneyManager::ParseMoney(float money, std::int32_t tier) const {
    TieredMoney amount = TierIncrementaion(money, tier);
    if (Notation != MoneyNotation::Letters) return PowerOfTenText(amount, Notation);
    // A mantissa just below 1000 that rounds to "1000.00" is shown as the 1.00 of the next tier.
    if (amount.Tier < LastTier() && amount.Money < 1000 &&
        MantissaDigits(amount.Money) == Engine::Culture::PatternText(1000.0f, 2)) {
        amount.Money /= 1000;
        ++amount.Tier;
    }
    return MantissaDigits(amount.Money) + " " + SuffixOf(amount.Tier);
}

std::string MoneyManager::ParseWithMoney(float money, std::int32_t tier) const { return "$" + ParseMoney(money, tier); }

std::string MoneyManager::ParseUIc(float money, std::int32_t tier) const {
    // Not normalised: a tier outside the table has no suffix and is written as a power of ten.
    const std::string suffix =
        tier >= 0 && tier <= LastTier() ? SuffixOf(tier) : "e" + Engine::Culture::IntegerText(3LL * tier);
    return Engine::Culture::PatternText(HoldFinite(money), 2) + " " + suffix;
}

void MoneyManager::AddOperation(const TieredMoney& money1, TieredMoney& money2, float /*money*/,
                                std::int32_t /*tier*/) const {
    if (!std::isfinite(money1.Money)) return;
    const std::int64_t gap = static_cast<std::int64_t>(money1.Tier) - money2.Tier;
    money2.Money = HoldFinite(money2.Money + AtTierGap(money1.Money, gap));
}

void MoneyManager::Click() { Add(a, b); }

void MoneyManager::X2Money(bool state) { isX2Money = state; }

ENGINE_COMPONENT(MoneyManager);
// The wallet button pays a little money per tap: a newcomer earns the first hangars by hand.
ENGINE_CLICK_ACTION(MoneyManager, Click);

}  // namespace Tarnbolt
