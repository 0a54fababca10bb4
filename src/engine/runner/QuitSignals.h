#pragma once
// Ctrl+C (SIGINT) and SIGTERM as a request to quit: while a QuitSignals lives, the signals only set
// a flag that the runner's loop (window or headless) reads once per frame, so the game pauses (and
// saves) before it ends. The previous handlers are put back when it ends. One lives at a time.

#include <csignal>

namespace Engine {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    /// A signal arrived since this object was made.
    bool Raised() const;

private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
};

}  // namespace Engine
