#pragma once
// The loading panel's progress bar: an image filled by the share of loading steps the game
// manager has run, moving smoothly from one step's share to the next.

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

namespace Tarnbolt {

class LoadingProgress : public Engine::Component {
public:
    Engine::Ref<Engine::Image> bar;
    /// How fast the fill catches up, in bar lengths per second.
    float FillSpeed = 1.5f;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void OnEnable() override;
    void Update() override;

private:
    static float LoadedShare();
};

}  // namespace Tarnbolt
