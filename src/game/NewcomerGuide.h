#pragma once
// Points a newcomer at the next useful action until the first tank fires: the first hangar's buy
// button; once it is built, its Targets button, the free target type in the shop and the shop's
// close button; then its Tank button and the preview's buy button; then the hangar's shoot area.
// One hint at a time, nothing while the hangar is being built. The step is read afresh every frame
// from the hangar's record and from which panels are shown; the rules are never touched.
//
// It ends for good when a bought tank fires. The save has no field for it, so a start whose save
// already holds a hangar with a tank begins with the guide ended.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace Tarnbolt {

class HangarContainer;

class NewcomerGuide : public Engine::Component {
public:
    /// The hint: a user-interface element that frames its parent and takes no taps. A copy is placed
    /// under the element it points at, so it follows that element wherever it is laid out. This one
    /// is for elements of a screen canvas (a canvas unit is a pixel or more there)...
    Engine::TemplateRef HintTemplate;
    /// ...and this one for elements in the world (on a hangar), which a canvas unit shows smaller.
    Engine::TemplateRef WorldHintTemplate;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Update() override;

    /// The element the shown hint stands on; nullptr while nothing is pointed out.
    Engine::GameObject* Pointed() const;
    bool IsOver() const { return over_; }

private:
    /// The element of the next useful action; nullptr while there is none (loading, construction).
    static Engine::GameObject* NextAction();
    /// Whether a hangar's bought tank has a bullet out of its barrel.
    static bool FirstShotFired();
    /// Whether a hangar record of the row holds a bought tank.
    static bool RowHoldsTank();
    void PointAt(Engine::GameObject* target);
    void End();

    Engine::Ref<Engine::GameObject> hint_;
    bool saveRead_ = false;
    bool over_ = false;
};

}  // namespace Tarnbolt
