#pragma once
// A template from content: a checked blueprint that each copy is built from.

#include "engine/content/Blueprint.h"
#include "platform/Template.h"

namespace Engine::Content {

class JsonTemplate final : public Template {
public:
    /// `name` names the copies. The blueprint is given once the whole content has been read, since
    /// templates may refer to each other.
    explicit JsonTemplate(std::string name) : Template(std::move(name)) {}

    void SetBlueprint(Blueprint blueprint) { blueprint_ = std::move(blueprint); }
    const Blueprint& GetBlueprint() const { return blueprint_; }

    void Fill(GameObject& root) const override;

private:
    Blueprint blueprint_;
};

}  // namespace Engine::Content
