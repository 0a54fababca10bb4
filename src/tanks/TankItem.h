#pragma once
// One entry of the tank catalogue: an editor-made data object (not a scene object) naming a tank
// type, with the template values of its record and the template of its scene object.

#include "persistence/TankData.h"
#include "platform/Fields.h"
#include "platform/Template.h"

#include <memory>
#include <optional>
#include <string>

namespace Tarnbolt {

class TankItem {
public:
    void DeclareFields(Engine::FieldVisitor& f);

    /// Gives the entry's own template record a fresh Id and marks it bought.
    void BuyTank();

    /// Name of the tank type: saved tank records find their entry by it, and it is the tank's shown name.
    std::optional<std::string> TankItemName;
    /// Template values copied into every record made from this entry (TankData::SetTankData).
    std::shared_ptr<Tarnbolt::TankData> TankData = std::make_shared<Tarnbolt::TankData>();
    /// The tank's scene object.
    Engine::TemplateRef TankTemplate;
};

}  // namespace Tarnbolt
