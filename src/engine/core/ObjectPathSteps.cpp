/*
 * Writes and reads the steps of object paths, where siblings sharing a name are told apart by a
 * count from 1. PathStep and SameNameIndex make a step, and FindChildByStep resolves one. Both
 * directions count only living siblings, in child order, and must keep doing so for a path to lead
 * back to its object.
 */
#include "engine/core/ObjectPathSteps.h"

#include "platform/GameObject.h"

#include <charconv>
#include <optional>

namespace Engine {
namespace {

struct IndexedStep {
    std::string_view name;
    int index;
};

/// "Hangar[2]" as ("Hangar", 2); nothing when the step does not end in an index of 1 or more.
std::optional<IndexedStep> SplitIndex(std::string_view step) {
    // The shortest indexed step has four characters, as in "A[1]".
    if (step.size() < 4 || step.back() != ']') return std::nullopt;
    // Searching from the end lets the name itself hold brackets: "A[1][2]" is the second "A[1]".
    const std::size_t open = step.rfind('[');
    if (open == std::string_view::npos || open == 0) return std::nullopt;
    const std::string_view digits = step.substr(open + 1, step.size() - open - 2);
    int index = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The number must fill the brackets completely, so "A[2x]" is no index, nor is one too large
    // for an int.
    if (error != std::errc() || end != digits.data() + digits.size() || index < 1) return std::nullopt;
    return IndexedStep{step.substr(0, open), index};
}

}  // namespace

std::string PathStep(const std::string& name, int index) {
    // The first of a name goes without an index: "Hangar", then "Hangar[2]".
    return index <= 1 ? name : name + "[" + std::to_string(index) + "]";
}

int SameNameIndex(const GameObject& parent, const GameObject& child) {
    int index = 1;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const GameObject& sibling = parent.Child(i);
        if (&sibling == &child) break;
        if (sibling.IsAlive() && sibling.Name() == child.Name()) ++index;
    }
    return index;
}

const GameObject* FindChildByStep(const GameObject& parent, std::string_view step) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const GameObject& child = parent.Child(i);
        // An exact name wins over an index, so a child really named "Hangar[2]" is found before
        // the second "Hangar".
        if (child.IsAlive() && child.Name() == step) return &child;
    }
    const auto indexed = SplitIndex(step);
    if (!indexed) return nullptr;
    int seen = 0;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const GameObject& child = parent.Child(i);
        // The count must come after the other two tests, so that it advances only for living
        // children of that name.
        if (child.IsAlive() && child.Name() == indexed->name && ++seen == indexed->index) return &child;
    }
    return nullptr;
}

}  // namespace Engine
