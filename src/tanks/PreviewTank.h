#pragma once
// The tank preview panel of one hangar, inside the hangar template. Opened on a built hangar without
// a tank, it places a live copy of a catalogue tank at the hangar's TankPoint with its name and its
// price for this hangar, steps through the catalogue both ways (wrapping at the ends), and offers
// the tank for sale while the player can pay. The hangar's BuyTank keeps the previewed copy as the
// hangar's tank; closing without buying removes it.
//
// Every browse step makes a fresh record for the entry shown; the catalogue's own records are
// never handed out. Entries whose template record is marked bought are skipped in the direction of
// the step, for at most one lap of the catalogue: when no entry is left for sale (or the catalogue
// is empty) the panel shows no tank and its buy button is not usable.

#include "persistence/HangarData.h"
#include "persistence/TankData.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/PerGame.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tarnbolt {

class BarReload;
class GameManager;
class ShootArea;
class HangarContainer;
class TankItem;
class TankManager;

class PreviewTank : public Engine::Component {
public:
    /// The owning hangar.
    Engine::Ref<Tarnbolt::HangarContainer> hangarContainer;
    /// The panel with the browse, buy and close buttons.
    Engine::Ref<Engine::GameObject> PreviewTankPanel;
    Engine::Ref<Engine::Button> buttonRight;
    Engine::Ref<Engine::Button> buttonLeft;
    /// Caption: the previewed tank's price.
    Engine::Ref<Engine::Button> BuyTankButton;
    /// The previewed copy under the hangar's TankPoint; empty while closed.
    Engine::Ref<Engine::GameObject> TankInstance;
    /// The record made for the previewed entry; empty while closed or when nothing is for sale.
    std::shared_ptr<Tarnbolt::TankData> tankData;
    /// Index of the previewed entry in the catalogue, from 0.
    std::int32_t numTank = 0;
    Engine::Ref<Tarnbolt::TankManager> tankManager;
    Engine::Ref<Tarnbolt::GameManager> gameManager;

    /// Shown while nothing in the catalogue is for sale.
    static constexpr const char* SoldOutCaption = "Sold out";
    /// The preview whose panel was opened last and not closed since; empty while none is open.
    static Engine::PerGame<Engine::Ref<PreviewTank>> Shown;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Awake() override;
    /// Follows the money notification while a tank is previewed, so the buy button becomes usable as
    /// money comes in.
    void OnEnable() override;

    /// Opens on the first catalogue entry: hides the hangar's preview button, shows its shoot area.
    void OpenPanel();
    /// Shows the entry num steps away. A step past the end lands on the first entry, one before the
    /// start on the last; no remainder is carried. Always plays "Click". The right and left browse
    /// buttons call it with +1 and -1.
    void ChangeTank(std::int32_t num);
    /// The buy button shows the record's price and is usable exactly while the player can pay.
    void UpdateUI();
    /// Removes the previewed copy and, when ti is given, places a copy of its template at the
    /// hangar's TankPoint with the record td, the hangar's reload bar and the shoot area on it.
    void SpawnTank(const std::shared_ptr<Tarnbolt::TankItem>& ti, const std::shared_ptr<Tarnbolt::TankData>& td);
    /// After a purchase only hides the panel and the preview button. Otherwise also stops the reload
    /// bar, shows the preview button again, hides the shoot area and the name label, and removes the
    /// previewed copy.
    void ClosePanel();

private:
    /// numTank moved by num and wrapped into the catalogue.
    void Step(std::int32_t num, std::int32_t size);
    /// Nothing to sell: no copy, no record, an unusable buy button.
    void ShowSoldOut();
    /// Follows the money notification exactly while a previewed record can be shown: without one,
    /// or with the panel closed, UpdateUI has nothing to refresh, and a long row of hangars would
    /// otherwise be called on every payment. Opening or browsing the panel refreshes it.
    void FollowWallet(bool follow);

    bool followsWallet_ = false;
};

/// The parts of its hangar that the preview panel shows and fills. The hangar stands above the
/// tanks, so they are read, and its name label is set, with it (hangars/HangarContainer.cpp).
struct PreviewPlace {
    Engine::Ref<Engine::Button> PreviewTankButton;
    Engine::Ref<Tarnbolt::ShootArea> ShootArea;
    Engine::Ref<Engine::Label> NameTankText;
    Engine::Ref<Engine::GameObject> TankPoint;
    Engine::Ref<Tarnbolt::BarReload> barReload;
    std::shared_ptr<Tarnbolt::HangarData> HangarData;
};
PreviewPlace PreviewPlaceOf(const HangarContainer& hangar);
/// HangarContainer::SetTextTankName.
void SetTankNameOf(HangarContainer& hangar, const std::string& name);
/// FieldVisitor::Field for a reference to a hangar.
void HangarContainerField(Engine::FieldVisitor& f, const char* name, Engine::Ref<HangarContainer>& value);

}  // namespace Tarnbolt
