/*
 * Ends the running game and builds the next in one fixed sequence, whose order decides what each
 * step still finds.
 */
#include "engine/runner/GameRestart.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/services/RestartRequest.h"
#include "engine/ui/InputStep.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PerGame.h"
#include "platform/Random.h"

#include <utility>

namespace Engine {

void RestartGame(Scene& scene, const Content::LoadedContent& content, const RestartSettings& settings,
                 std::string savePath) {
    Log::Info(savePath.empty() ? std::string("Restarting the game afresh")
                               : "Restarting the game from the save file " + savePath);
    // Goes first because the old game's objects must still exist to hear it.
    scene.SendApplicationPause(true);
    scene.Restart();
    ResetGameState();
    ResetInput();
    AudioSystem::SetListenerVolume(1);
    Application::SetUnsavedProgress("");
    if (settings.seed) Random::Seed(*settings.seed);
    // Comes before the build so that new objects can already find the path, and after the log line
    // because the move empties it.
    BeginRestartedGame(std::move(savePath));
    content.BuildScene(scene);
}

}  // namespace Engine
