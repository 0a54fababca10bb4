#include "platform/ui/ClickActions.h"

#include "platform/Fields.h"

#include <map>
#include <string>

namespace Engine {
namespace {

std::map<std::string, bool (*)(Component&), std::less<>>& Actions() {
    static std::map<std::string, bool (*)(Component&), std::less<>> actions;
    return actions;
}

}  // namespace

bool detail::RegisterClickAction(std::string_view action, bool (*call)(Component&)) {
    Actions()[std::string(action)] = call;
    return true;
}

bool IsClickAction(std::string_view action) { return Actions().contains(action); }

bool ClickBinding::Invoke() const {
    GameObject* target = Target.Get();
    if (!target) return false;
    auto found = Actions().find(Action);
    if (found == Actions().end()) return false;
    for (int i = 0; i < target->ComponentCount(); ++i)
        if (found->second(target->ComponentAt(i))) return true;
    return false;
}

void ClickBinding::DeclareFields(FieldVisitor& f) {
    f.Field("Target", Target);
    f.Field("Action", Action);
    if (!IsClickAction(Action))
        f.Refuse("Action", "names no click action (a class makes one with ENGINE_CLICK_ACTION(Type, Method))");
}

}  // namespace Engine
