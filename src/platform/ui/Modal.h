#pragma once
// Marks a user-interface element as modal (a panel with its dimming): while it is shown it takes
// every touch. A finger that goes down outside the element's own objects reaches nothing, even an
// element of another canvas drawn above it, and the game's touches (platform/Input.h) stay empty, so
// nothing beneath it pans or zooms. With several modal elements shown, the one drawn last rules.

#include "platform/Component.h"

namespace Engine {

class Modal final : public Component {
public:
    void Awake() override;
};

}  // namespace Engine
