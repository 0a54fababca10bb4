#pragma once
// Builds the row of hangars and appends the next hangar for sale each time one is bought.
//
// The row starts at HangarSpawnPoint, the parent of every hangar, and steps by offsetPosition. The
// price and build time of a hangar are fixed when it is appended, from the number of hangars
// already in the row and the highest money reached by then; they never change afterwards. The
// records in HangarData are the very objects the hangars show and the save store writes.
// Lives on the same scene object as the TankManager.

#include "persistence/HangarData.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Template.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tarnbolt {

class GameManager;
class HangarContainer;
class HangarInfo;
class TankManager;

class HangarManager : public Engine::Component {
public:
    /// Every copy carries a HangarContainer on its root.
    Engine::TemplateRef HangarContainerTemplate;
    /// Parent of every hangar; its world position is the origin of a restored row.
    Engine::Ref<Engine::GameObject> HangarSpawnPoint;
    /// Step from one hangar to the next.
    Engine::Vector3 offsetPosition{};
    /// Price factor for every hangar after the first.
    float NextPriceConst = 0;
    /// Seconds of construction added per hangar already in the row.
    float BuildTimer = 0;
    /// Entry i: destroyed targets needed to rise from level i to level i + 1.
    std::vector<std::int32_t> XpLevelHangar;
    /// The records of all hangars, in row order; only grows.
    std::vector<std::shared_ptr<Tarnbolt::HangarData>> HangarData;
    /// The single hangar info panel; hangars open it through this reference. Editor-set.
    Engine::Ref<Tarnbolt::HangarInfo> hangarInfo;
    Engine::Ref<Tarnbolt::GameManager> G;
    Engine::Ref<Tarnbolt::TankManager> TankManager;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Awake() override;

    /// Takes the save store's hangar list (the same record objects, in order).
    void SetupData();
    /// Gives the save store this manager's list (the same record objects, in order).
    void LoadData();
    /// Builds the row from the save store's list; at a first start, a single hangar for sale.
    void SpawnHangars();
    /// Appends one new hangar, for sale, at the end of the row.
    void SpawnHangar();
    const std::vector<std::shared_ptr<Tarnbolt::HangarData>>& GetHangarDatas() const { return HangarData; }

    /// The first hangar of a game: price 100 at tier 0, 5 s to build.
    static constexpr float FirstBuildTime = 5;
    /// Share of NextPriceConst × highest money that each hangar already in the row adds to the price.
    static constexpr float PriceStepShare = 0.2f;

private:
    /// A copy of the template under HangarSpawnPoint; empty if the copy has no HangarContainer.
    HangarContainer* CopyHangar();
    /// Moves the camera's right-hand limit to the hangar and plants its stretch of trees.
    void ExtendRowTo(const Engine::GameObject& hangar);
};

}  // namespace Tarnbolt
