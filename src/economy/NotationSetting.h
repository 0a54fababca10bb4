#pragma once
// The settings panel's row for the money notation (MoneyNotation.h): a button that names the notation
// in use and steps to the next one, and beside it a button that opens the key of the letter suffixes
// (NotationKey), there only while amounts are shown with letters.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"

namespace Tarnbolt {

class NotationSetting : public Engine::Component {
public:
    /// Carries a ButtonText whose caption names the notation ("Letters").
    Engine::Ref<Engine::Button> NotationButton;
    /// Opens KeyPanel; shown only with letters.
    Engine::Ref<Engine::Button> KeyButton;
    Engine::Ref<Engine::GameObject> KeyPanel;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Start() override;
    /// The row shows the notation in use each time the panel opens.
    void OnEnable() override;

    /// Plays "UpClick" and makes the money manager write amounts in the next notation.
    void NextNotation();
    /// Plays "Click" and shows the key.
    void OpenKey();
    /// The caption and the key button as the notation in use asks.
    void Show();
};

}  // namespace Tarnbolt
