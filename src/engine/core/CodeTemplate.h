#pragma once
// A template made in code rather than content: tests and benchmarks use it.

#include "platform/GameObject.h"
#include "platform/Template.h"

#include <functional>
#include <string>

namespace Engine {

class CodeTemplate final : public Template {
public:
    CodeTemplate(std::string name, std::function<void(GameObject&)> fill)
        : Template(std::move(name)), fill_(std::move(fill)) {}
    void Fill(GameObject& root) const override { fill_(root); }

private:
    std::function<void(GameObject&)> fill_;
};

}  // namespace Engine
