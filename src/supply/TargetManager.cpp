#include "supply/TargetManager.h"

#include "platform/ComponentTypes.h"

namespace Tarnbolt {

void TargetManager::DeclareFields(Engine::FieldVisitor& f) { f.Field("targetItem", targetItem); }

ENGINE_COMPONENT(TargetManager);

}  // namespace Tarnbolt
