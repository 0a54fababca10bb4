#pragma once
// The clock the window loop paces its frames by, and its waits between turns.
//
// The real clock reads the system's steady counter and sleeps. The virtual clock, for tests, stands
// still while a turn runs and moves on at once by exactly what a wait asks for: the frames then come
// as fast as they are drawn, and each covers exactly the game time the pacer gives it.

namespace Engine {

class LoopClock {
public:
    explicit LoopClock(bool virtualTime) : virtual_(virtualTime) {}

    /// Seconds of a steady clock.
    double Now() const;
    /// Until `seconds` from now.
    void Sleep(double seconds);
    /// Until the window's next event, at most `seconds`: a paused loop's wait. The virtual clock
    /// takes the whole time.
    void WaitForEvent(double seconds);

private:
    bool virtual_;
    double virtualNow_ = 0;
};

}  // namespace Engine
