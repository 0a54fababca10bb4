#pragma once
// A short notice over the game when the player's progress could not be saved: the panel says so
// and its label why ("No space left on device"), for ShowTime seconds; a save that succeeds takes
// it away at once. It follows the save store's SaveResult.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ui/Label.h"

namespace Tarnbolt {

class SaveNotice : public Engine::Component {
public:
    /// Hidden until a save fails.
    Engine::Ref<Engine::GameObject> Panel;
    /// Shows why the save failed.
    Engine::Ref<Engine::Label> Reason;
    /// Seconds of game time the notice stays up.
    float ShowTime = 6;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowResult();
    Engine::Routine HideLater();

    Engine::RoutineHandle hiding_;
};

}  // namespace Tarnbolt
