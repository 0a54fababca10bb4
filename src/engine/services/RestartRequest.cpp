/*
 * Keeps two separate one-shot values: the restart asked for, and the save the next game starts
 * from. Taking either clears it; setting it again before that replaces it.
 */
#include "engine/services/RestartRequest.h"

#include "platform/Application.h"

#include <utility>

namespace Engine {
namespace {

struct RestartState {
    // An empty string is still a request; only nullopt means none.
    std::optional<std::string> requested;
    std::optional<std::string> startingFrom;
};

RestartState& State() {
    static RestartState state;
    return state;
}

}  // namespace

void Application::RequestRestart(std::string savePath) { State().requested = std::move(savePath); }

std::optional<std::string> Application::TakeRestartSave() { return std::exchange(State().startingFrom, std::nullopt); }

std::optional<std::string> TakeRestartRequest() { return std::exchange(State().requested, std::nullopt); }

void BeginRestartedGame(std::string savePath) { State().startingFrom = std::move(savePath); }

}  // namespace Engine
