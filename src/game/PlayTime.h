#pragma once
// Counts the time played into the statistics (persistence/PlayStatistics.h): every frame's game
// time, so a paused game and the time away count nothing, and a frame that a stalled window or a
// clock set back gives covers no more than the frame step's ceiling, never less than nothing.

#include "platform/Component.h"

namespace Tarnbolt {

class PlayTime : public Engine::Component {
public:
    void Update() override;
};

}  // namespace Tarnbolt
