/*
 * Schedules the removal of its own object once, in Start, with the lifeTime held at that moment.
 */
#include "combat/Explosion.h"

#include "platform/ComponentTypes.h"
#include "platform/Scene.h"

namespace Tarnbolt {

void Explosion::DeclareFields(Engine::FieldVisitor& f) { f.Field("lifeTime", lifeTime); }

void Explosion::Start() { Engine::Destroy(Owner(), lifeTime); }

ENGINE_COMPONENT(Explosion);

}  // namespace Tarnbolt
