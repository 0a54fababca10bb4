#include "supply/TargetItem.h"

namespace Tarnbolt {
namespace {

// The save record declares no editor fields of its own; the entry's record is filled from content
// under the record's member names through this view.
struct TargetDataFields {
    TargetData& record;
    void DeclareFields(Engine::FieldVisitor& f) {
        f.Field("NameTarget", record.NameTarget);
        f.Field("Health", record.Health);
        f.Field("IsBought", record.IsBought);
        f.Field("AmountDestroyedTargets", record.AmountDestroyedTargets);
    }
};

}  // namespace

void TargetItem::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("IconItem", IconItem);
    f.Field("Template", Template);
    if (!targetData) targetData = std::make_shared<TargetData>();
    TargetDataFields record{*targetData};
    f.Field("targetData", record);
}

}  // namespace Tarnbolt
