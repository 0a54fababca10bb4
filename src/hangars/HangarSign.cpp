/*
 * Finds the hangar among its parent's children by object identity, not by name, and writes that
 * index plus one after the caption.
 */
#include "hangars/HangarSign.h"

#include "platform/ComponentTypes.h"

namespace Tarnbolt {

void HangarSign::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("SignText", SignText);
    f.Field("hangar", hangar);
    f.Field("Caption", Caption);
}

void HangarSign::Awake() {
    const int number = Number();
    // With a number of 0 the label keeps the text it had.
    if (SignText && number > 0) SignText->SetText(Caption + std::to_string(number));
}

int HangarSign::Number() const {
    const Engine::GameObject* row = hangar ? hangar->Parent() : nullptr;
    if (!row) return 0;
    for (int i = 0; i < row->ChildCount(); ++i)
        if (&row->Child(i) == hangar.Get()) return i + 1;
    return 0;
}

ENGINE_COMPONENT(HangarSign);

}  // namespace Tarnbolt
