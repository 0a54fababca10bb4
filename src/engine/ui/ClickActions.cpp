/*
 * Keeps a table from action names to functions and lets content bind a click to one of them by
 * name. Registration fills the table; a binding looks its action up both when its fields are
 * declared, to choose the argument's type, and again when invoked.
 */
#include "platform/ui/ClickActions.h"

#include "platform/Fields.h"

#include <map>
#include <string>

namespace Engine {
namespace {

struct Action {
    ClickArgumentKind argument;
    bool (*call)(Component&, const ClickBinding&);
};

// Built on first use, so registrations that run during static initialisation find a ready map
// whatever their order.
std::map<std::string, Action, std::less<>>& Actions() {
    static std::map<std::string, Action, std::less<>> actions;
    return actions;
}

}  // namespace

// Registering a name again replaces the earlier entry. The constant result allows a call from a
// variable's initialiser.
bool detail::RegisterClickAction(std::string_view action, ClickArgumentKind argument,
                                 bool (*call)(Component&, const ClickBinding&)) {
    Actions()[std::string(action)] = {argument, call};
    return true;
}

bool IsClickAction(std::string_view action) { return Actions().contains(action); }

// An unknown name yields None, the same as an action without an argument; IsClickAction tells the
// two apart.
ClickArgumentKind ClickActionArgument(std::string_view action) {
    auto found = Actions().find(action);
    return found == Actions().end() ? ClickArgumentKind::None : found->second.argument;
}

bool ClickBinding::Invoke() const {
    GameObject* target = Target.Get();
    if (!target) return false;
    auto found = Actions().find(Action);
    if (found == Actions().end()) return false;
    // Offers the binding to the components in order and stops at the first whose call returns
    // true, so at most one of them accepts a click.
    for (int i = 0; i < target->ComponentCount(); ++i)
        if (found->second.call(target->ComponentAt(i), *this)) return true;
    return false;
}

void ClickBinding::DeclareFields(FieldVisitor& f) {
    f.Field("Target", Target);
    f.Field("Action", Action);
    if (!IsClickAction(Action))
        f.Refuse("Action", "names no click action (a class makes one with ENGINE_CLICK_ACTION(Type, Method))");
    // Declared after the action, so that its kind follows the action the content names.
    switch (ClickActionArgument(Action)) {
        case ClickArgumentKind::None:
            break;
        case ClickArgumentKind::Int:
            f.Field("Argument", IntArgument);
            break;
        case ClickArgumentKind::Float:
            f.Field("Argument", FloatArgument);
            break;
        case ClickArgumentKind::Bool:
            f.Field("Argument", BoolArgument);
            break;
        case ClickArgumentKind::Text:
            f.Field("Argument", TextArgument);
            break;
    }
}

}  // namespace Engine
