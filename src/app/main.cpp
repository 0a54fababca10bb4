// The game program: a window for players, headless for tests, simulations and screenshots.
#include "engine/core/Scene.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/runner/Options.h"
#include "platform/Random.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = Engine::ParseOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "tarnbolt: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::cout << Engine::OptionsHelp();
        return 0;
    }
    if (options->seed) Engine::Random::Seed(*options->seed);

    Engine::Scene scene;
    Engine::HeadlessRun run;
    run.seconds = options->seconds;
    run.framesPerSecond = options->fps;
    long frames = Engine::RunHeadless(scene, run);
    std::fprintf(stderr, "Ran %ld frames headless (%.1f s of game time).\n", frames, options->seconds);
    return 0;
}
