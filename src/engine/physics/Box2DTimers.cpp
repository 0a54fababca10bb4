// The physics library's profiling timers. Box2D times the phases of every step with b2Timer, for
// b2World::GetProfile, reading the clock six times for each island it solves and a few more for the
// step: with a row of hangars that is a third of a step, and the engine never reads the profile.
// Box2D calls the timer's members through the dynamic linker, as it does its allocator
// (Box2DAllocation.cpp), so the program's definitions here are the ones it uses: they read no clock
// and every time reads 0. Nothing the step computes depends on the timers.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() { Reset(); }

void b2Timer::Reset() {
    m_start_sec = 0;
    m_start_usec = 0;
}

float b2Timer::GetMilliseconds() const { return 0.0f; }
