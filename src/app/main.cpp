// The game program: a window for players, headless for tests, simulations and screenshots.
#include "engine/runner/Options.h"
#include "engine/runner/Program.h"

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
    return Engine::RunProgram(*options);
}
