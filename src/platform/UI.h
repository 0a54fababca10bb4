#pragma once
// The user-interface toolkit: canvases, element rectangles, images, labels, sliders and buttons,
// layout groups and scroll areas.
// Screen areas that receive pointer-down and pointer-up are elements with a graphic that catches taps
// (a transparent image will do): the components of the element's object get OnPointerDown and
// OnPointerUp.

#include "platform/ui/BackButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickActions.h"
#include "platform/ui/ClickEvent.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/MinimumScreenSize.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PanelTransition.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Slider.h"
