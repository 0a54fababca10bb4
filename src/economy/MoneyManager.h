#pragma once
// The rules of tiered money and the player's wallet.
//
// An amount is a pair (mantissa, tier) worth mantissa × 1000^tier; tier t is shown with Suffixes[t],
// and the number of suffixes N bounds every tier to 0 … N − 1. The wallet is (Money, MoneyTier) of
// the Data record and the highest money (MaxMoney, MaxMoneyTier) of the same record; only this
// class writes them. Every change of the wallet ends with UpdateUI.
//
// Amounts beyond the last suffix's tier are held at tier N − 1 with their true mantissa, which may
// then be 1000 or more (up to the largest float). No operation stores NaN or infinity: an amount
// that is not a finite number is refused, and an amount so many tiers above the wallet that the
// wallet cannot be brought to its tier replaces the wallet (the wallet is negligible beside it).

#include "economy/MoneyNotation.h"
#include "economy/TieredMoney.h"
#include "persistence/Data.h"
#include "platform/Component.h"
#include "platform/Notification.h"
#include "platform/Object.h"
#include "platform/PerGame.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tarnbolt {

class MoneyManager : public Engine::Component {
public:
    MoneyManager();

    /// The single instance, set at creation.
    static Engine::PerGame<Engine::Ref<MoneyManager>> instance;
    /// The button whose caption (its ButtonText) shows the wallet. Editor-set; may be absent.
    Engine::Ref<Engine::Button> AddMoney;
    /// Entry t is shown after an amount of tier t. Editor-set; the built-in table is used until
    /// content sets one, and content may not set an empty one.
    std::vector<std::string> Suffixes;
    /// The record holding the wallet; set by Init. No money operation may run before.
    static Engine::PerGame<std::shared_ptr<Data>> data;
    /// The amount that Click adds: a at tier b. Editor-set.
    float a = 0;
    std::int32_t b = 0;
    /// Raised after every change of the wallet, once by Init, and after a change of the notation (every
    /// subscriber shows money).
    static Engine::PerGame<Engine::Notification> UpdateUI;
    /// Raised after a change of the notation, after UpdateUI: for the money texts that refresh on a
    /// clock of their own (the income per second, the next goal's line, the offline panel).
    static Engine::PerGame<Engine::Notification> NotationChanged;
    /// How ParseMoney writes amounts. Init takes it from the side file's "notation" (letters when it is
    /// missing or names none); SetNotation changes it.
    MoneyNotation Notation = MoneyNotation::Letters;
    /// Seconds the double-money boost lasts. Editor-set.
    float X2MoneyTime = 0;
    /// True while the double-money boost runs; not saved.
    bool isX2Money = false;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Awake() override;

    /// Binds the wallet to the save store's Data record, takes the notation from the side file,
    /// subscribes the wallet display and shows it once.
    void Init();
    /// Writes every amount from now on in `notation`: keeps it in the side file's fields (written
    /// with the next save), then raises UpdateUI and NotationChanged so that what is shown follows.
    void SetNotation(MoneyNotation notation);

    /// Adds the amount to the wallet, keeps the highest money, normalises, raises UpdateUI. A finite
    /// positive amount counts as money earned in the statistics (DataManager::statistics).
    void Add(float money, std::int32_t tier);
    /// Takes the amount from the wallet if CheckMoney covers it (then normalises and raises
    /// UpdateUI, and makes a purchase save due, Purchases::Made); otherwise changes
    /// nothing and raises nothing. The wallet never goes below 0.
    void Sub(float money, std::int32_t tier);
    /// Whether the wallet covers the amount. Compares tiers first, so it presumes a normalised price.
    /// Amounts within a few float steps of each other count as equal, so a price whose text equals the
    /// wallet's is covered (999.99994 covers 1 K).
    static bool CheckMoney(float money, std::int32_t tier);

    /// The pair normalised: raised while the mantissa is 1000 or more (up to tier N − 1), tier held
    /// inside 0 … N − 1. A mantissa below 1 stays as it is. Touches nothing.
    TieredMoney TierIncrementaion(float money, std::int32_t tier) const;
    /// Normalises the wallet in place. Unlike a pair, a wallet below 1 comes down one tier (once).
    void TierIncrementaion();

    /// Shows the wallet on AddMoney's caption; without the button or its caption nothing is shown.
    void UpdateUIComponent();

    /// The amount normalised, as text without currency sign, in the Notation: with letters "1.10 K",
    /// "150 M", "2 " at tier 0; a number that rounds to 1000 is shown at the next tier ("1.00 K", not
    /// "1000.00 "). With a power of ten "1.10e3", "150e6" (MoneyNotation.h). Every money text of the
    /// game is made here.
    std::string ParseMoney(float money, std::int32_t tier) const;
    /// ParseMoney with a leading "$".
    std::string ParseWithMoney(float money, std::int32_t tier) const;
    /// The mantissa with two decimals and the suffix of the tier as given, not normalised.
    std::string ParseUIc(float money, std::int32_t tier) const;
    /// Adds money1's amount into money2's mantissa at money2's tier; nothing is normalised and the
    /// last two arguments are not used.
    void AddOperation(const TieredMoney& money1, TieredMoney& money2, float money, std::int32_t tier) const;

    /// Add(a, b).
    void Click();
    void X2Money(bool state);

private:
    static Data& Wallet();
    /// The side file's notation; letters, with a warning for a value that names none.
    static MoneyNotation StoredNotation();
    std::int32_t LastTier() const;
    const std::string& SuffixOf(std::int32_t tier) const;
    /// Moves a pair whose tier lies past the last suffix down to the last tier, keeping its value.
    TieredMoney HoldInsideTiers(float money, std::int64_t tier) const;
};

}  // namespace Tarnbolt
