#include "combat/ShootArea.h"

#include "platform/ComponentTypes.h"

namespace Tarnbolt {

ENGINE_COMPONENT(ShootArea);

}  // namespace Tarnbolt
