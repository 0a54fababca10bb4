#pragma once
// The steps of ReplaceFileAtomically, and a hook that sees each one begin and end. Tests use the
// hook to stop a process at every step and check what a crash there leaves behind.

#include <functional>
#include <string_view>

namespace Engine::Files {

enum class ReplaceStep {
    OpenTemporary,
    WriteTemporary,  // once per write call
    FlushTemporary,
    CloseTemporary,
    CopyToBackup,    // the whole backup, written beside it, flushed and closed
    RenameBackup,
    RenameOverTarget,
    FlushFolder,
};

std::string_view ReplaceStepName(ReplaceStep step);

/// Called with (step, false) just before a step and (step, true) just after it succeeded.
/// An empty function (the default) turns the hook off.
using ReplaceStepHook = std::function<void(ReplaceStep step, bool done)>;
void SetReplaceStepHook(ReplaceStepHook hook);

}  // namespace Engine::Files
