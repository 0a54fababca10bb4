/*
 * Applies the ENGINE_COMPONENT macro to BackButton and defines nothing else.
 */
#include "platform/ui/BackButton.h"

#include "platform/ComponentTypes.h"

namespace Engine {

ENGINE_COMPONENT(BackButton);

}  // namespace Engine
