#pragma once
// The manager of target supply; reached through GameManager::Instance. So far it holds the target
// catalogue, which every hangar's spawner reads.

#include "platform/Component.h"
#include "supply/TargetItem.h"

#include <memory>
#include <vector>

namespace Tarnbolt {

class TargetManager : public Engine::Component {
public:
    void DeclareFields(Engine::FieldVisitor& f) override;

    /// The catalogue of target types, in shop order. Editor-set.
    std::vector<std::shared_ptr<Tarnbolt::TargetItem>> targetItem;
};

}  // namespace Tarnbolt
