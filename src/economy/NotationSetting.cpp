/*
 * Lets the player step through the notations, with the money manager holding the only copy of the
 * choice. A press advances the manager's notation, and Show then reads it back to set the caption
 * and the key button, as it does on OnEnable.
 */
#include "economy/NotationSetting.h"

#include "economy/MoneyManager.h"
#include "economy/MoneyNotation.h"
#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonText.h"

#include <string>

namespace Tarnbolt {

void NotationSetting::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("NotationButton", NotationButton);
    f.Field("KeyButton", KeyButton);
    f.Field("KeyPanel", KeyPanel);
}

void NotationSetting::Start() {
    if (NotationButton) NotationButton->OnClick().AddListener(this, &NotationSetting::NextNotation);
    if (KeyButton) KeyButton->OnClick().AddListener(this, &NotationSetting::OpenKey);
}

void NotationSetting::OnEnable() { Show(); }

void NotationSetting::NextNotation() {
    // Leaving before the sound means a press that can change nothing is also silent.
    if (!MoneyManager::instance) return;
    if (AudioManager::Instance) AudioManager::Instance->Play("UpClick");
    // The qualified name is needed: inside this class, NextNotation alone finds the member, which
    // takes no argument.
    MoneyManager::instance->SetNotation(Tarnbolt::NextNotation(MoneyManager::instance->Notation));
    Show();
}

void NotationSetting::OpenKey() {
    if (AudioManager::Instance) AudioManager::Instance->Play("Click");
    if (KeyPanel) KeyPanel->SetActive(true);
}

void NotationSetting::Show() {
    if (!MoneyManager::instance) return;
    const MoneyNotation notation = MoneyManager::instance->Notation;
    ButtonText::SetCaption(NotationButton, std::string(NotationCaption(notation)));
    if (KeyButton) KeyButton->Owner().SetActive(notation == MoneyNotation::Letters);
}

ENGINE_COMPONENT(NotationSetting);

}  // namespace Tarnbolt
