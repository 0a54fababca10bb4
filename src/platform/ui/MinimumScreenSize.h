#pragma once
// An element in the world shown only while it is large enough to read and press: the layout leaves
// it out, with everything inside it (not drawn, taking no taps, absent from reports), while the
// camera shows it smaller than `Size` in either direction. The element stays active; the game's own
// showing and hiding of it is untouched. It counts on an element outside any canvas and on a world
// canvas, not on the elements inside one.

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {

class MinimumScreenSize final : public Component {
public:
    /// Design-canvas pixels (scaled with the screen canvas on other screens); 0 sets no limit on
    /// that axis.
    Vector2 Size{88, 88};

    void DeclareFields(FieldVisitor& f) override;
};

}  // namespace Engine
