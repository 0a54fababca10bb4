#pragma once
// The wallet's answers to the player, on the wallet's button: a tap floats the amount it adds
// ("+25") out of the wallet, quick taps' texts stacked rather than drawn over each other, and money
// going out (a purchase, an upgrade) makes the wallet pop.
// The wallet's caption is left alone: it always reads what the money manager wrote.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "presentation/FloatingTextSpread.h"

#include <cstdint>
#include <string>

namespace Tarnbolt {

class WalletFeedback : public Engine::Component {
public:
    /// A user-interface element with a label, an animator ("Start", "End") and a FloatingText,
    /// copied under the wallet for each tap.
    Engine::TemplateRef floatingTextTemplate;
    /// Lifetime of each copy, in seconds.
    float DestroyTime = 1.5f;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The text a tap floats: the amount the tap adds, with a leading "+".
    static std::string TapText();

private:
    void Tapped();
    void WalletChanged();

    float lastMoney_ = 0;
    std::int32_t lastTier_ = 0;
    bool seen_ = false;
    /// Once a frame, after the updates (so after the texts' animators moved them) and before the
    /// drawing: the spread's KeepApart.
    Engine::Routine SpreadTexts();

    FloatingTextSpread spread_;
};

}  // namespace Tarnbolt
