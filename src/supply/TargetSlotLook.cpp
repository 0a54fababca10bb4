/*
 * Repaints a shop slot each frame from the hangar's ownership record and destroyed count. Update
 * asks Current for the state once and derives colour, lock, check mark and caption from it, so
 * they agree within a frame. An acquisition therefore shows without anyone notifying this
 * component.
 */
#include "supply/TargetSlotLook.h"

#include "platform/ComponentTypes.h"
#include "supply/TargetItemSlot.h"

namespace Tarnbolt {

void TargetSlotLook::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("slot", slot);
    f.Field("Background", Background);
    f.Field("LockIcon", LockIcon);
    f.Field("OwnedMark", OwnedMark);
    f.Field("RemainingText", RemainingText);
    f.Field("LockedColor", LockedColor);
    f.Field("ReadyColor", ReadyColor);
    f.Field("OwnedColor", OwnedColor);
}

TargetSlotLook::State TargetSlotLook::Current() const {
    // Ownership comes first, so an owned type stays Owned whatever the destroyed count says.
    if (slot && slot->targetData && slot->targetData->IsBought) return State::Owned;
    if (!slot || !slot->hangarData || !slot->targetItem || !slot->targetItem->targetData) return State::Locked;
    // Reaching the number is enough: with a threshold of 20, a count of 19 is Locked and 20 is
    // Ready.
    return slot->hangarData->AmountDestroyedTargets >= slot->targetItem->targetData->AmountDestroyedTargets
               ? State::Ready
               : State::Locked;
}

void TargetSlotLook::Update() {
    const State state = Current();
    if (Background) {
        Engine::Picture picture = Background->GetPicture();
        picture.Color = state == State::Owned ? OwnedColor : state == State::Ready ? ReadyColor : LockedColor;
        Background->SetPicture(picture);
    }
    if (LockIcon) LockIcon->SetActive(state == State::Locked);
    if (OwnedMark) OwnedMark->SetActive(state == State::Owned);
    if (RemainingText) {
        RemainingText->Owner().SetActive(state == State::Locked);
        // Locked also covers missing records, hence the second test before the subtraction. A
        // threshold of 20 with 8 destroyed gives "12 more".
        if (state == State::Locked && slot && slot->hangarData && slot->targetItem && slot->targetItem->targetData)
            RemainingText->SetText(RemainingCaption(slot->targetItem->targetData->AmountDestroyedTargets -
                                                    slot->hangarData->AmountDestroyedTargets));
    }
}

ENGINE_COMPONENT(TargetSlotLook);

}  // namespace Tarnbolt
