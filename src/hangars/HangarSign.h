#pragma once
// The sign over a hangar's door: its place in the row, counted from 1 in the order the hangars were
// placed ("HANGAR 1", "HANGAR 2", ...). The row places every hangar as the last child of its spawn
// point and never removes one, so the place is the hangar's index among those children. Nothing of
// it is saved: each start numbers the row afresh.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

#include <string>

namespace Tarnbolt {

class HangarSign : public Engine::Component {
public:
    /// The label that shows the number.
    Engine::Ref<Engine::Label> SignText;
    /// The root of the hangar, a child of the row's spawn point.
    Engine::Ref<Engine::GameObject> hangar;
    /// The text before the number.
    std::string Caption = "HANGAR ";

    void DeclareFields(Engine::FieldVisitor& f) override;
    /// Writes the number once the copy stands in the row (copies wake under their parent).
    void Awake() override;

    /// The hangar's place in the row, from 1; 0 for a hangar outside any row.
    int Number() const;
};

}  // namespace Tarnbolt
