#pragma once
// Marks a panel's closing button: the Escape key (on a phone, the back button) clicks the topmost
// shown button so marked, as a tap would. Beneath a shown modal element (platform/ui/Modal.h) only
// the buttons inside it count. With none shown, the key does nothing.

#include "platform/Component.h"

namespace Engine {

class BackButton final : public Component {};

}  // namespace Engine
