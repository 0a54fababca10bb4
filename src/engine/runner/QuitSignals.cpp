/*
 * Installs a handler that only sets a flag, which Raised polls, and keeps the earlier handlers for
 * the destructor.
 */
#include "engine/runner/QuitSignals.h"

namespace Engine {
namespace {

volatile std::sig_atomic_t quitRequested = 0;

void RequestQuit(int) { quitRequested = 1; }

}  // namespace

QuitSignals::QuitSignals() {
    // Cleared before the handlers go in, so a signal arriving between them is not lost.
    quitRequested = 0;
    struct sigaction action{};
    action.sa_handler = RequestQuit;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInterrupt_);
    sigaction(SIGTERM, &action, &previousTerminate_);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
}

bool QuitSignals::Raised() const { return quitRequested != 0; }

}  // namespace Engine
