#pragma once
// One entry of the target catalogue: an editor-made data object (not a scene object) naming a target
// type. Its record's NameTarget is the key by which a hangar's owned types find it, Health what
// every new target of the type gets, and AmountDestroyedTargets the number of destroyed targets a
// hangar needs before it may acquire the type. Play never changes an entry.

#include "persistence/TargetData.h"
#include "platform/Fields.h"
#include "platform/Template.h"
#include "platform/ui/Image.h"

#include <memory>

namespace Tarnbolt {

class TargetItem {
public:
    void DeclareFields(Engine::FieldVisitor& f);

    /// Shown in the target shop's slot.
    Engine::Picture IconItem;
    /// The target's scene object; its copies carry a Target.
    Engine::TemplateRef Template;
    std::shared_ptr<TargetData> targetData = std::make_shared<TargetData>();
};

}  // namespace Tarnbolt
