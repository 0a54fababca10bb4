#include "tanks/TankItem.h"

#include "persistence/IdGenerator.h"
#include "persistence/SaveLayout.h"
#include "platform/RecordFields.h"

namespace Tarnbolt {

void TankItem::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("TankItemName", TankItemName);
    if (!TankData) TankData = std::make_shared<Tarnbolt::TankData>();
    // The template record's fields are the members the save file describes it with.
    Engine::LayoutFields<Tarnbolt::TankData, RecordLayout> templateRecord{*TankData};
    f.Field("TankData", templateRecord);
    f.Field("TankTemplate", TankTemplate);
}

void TankItem::BuyTank() {
    TankData->Id = IdGenerator::IdCreate();
    TankData->IsBought = true;
}

}  // namespace Tarnbolt
