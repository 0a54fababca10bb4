/*
 * Declares the size as a field and refuses a negative width or height; zero is accepted.
 */
#include "platform/ui/MinimumScreenSize.h"

#include "platform/ComponentTypes.h"
#include "platform/Fields.h"

namespace Engine {

void MinimumScreenSize::DeclareFields(FieldVisitor& f) {
    f.Field("Size", Size);
    if (Size.x < 0 || Size.y < 0) f.Refuse("Size", "must not be negative");
}

ENGINE_COMPONENT(MinimumScreenSize);

}  // namespace Engine
