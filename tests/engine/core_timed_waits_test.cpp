// The list of waits for seconds: soonest first by deadline, then by order of suspension, whether
// the waits come in deadline order (the usual case) or not, and with waits taken out early.
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TimedWaits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

using Engine::TimedWaits;
using Engine::detail::RoutineState;

namespace {

struct Waits {
    TimedWaits waits;
    std::deque<RoutineState> states;  // stable addresses
    std::vector<double> deadlines;

    RoutineState& Add(double deadline) {
        RoutineState& state = states.emplace_back();
        state.sequence = states.size();
        deadlines.push_back(deadline);
        waits.Add(state, deadline);
        return state;
    }
    /// Sequences in the order the waits come out.
    std::vector<std::uint64_t> TakeAll() {
        std::vector<std::uint64_t> order;
        while (!waits.Empty()) {
            const double soonest = waits.SoonestDeadline();
            RoutineState& taken = waits.TakeSoonest();
            EXPECT_EQ(soonest, deadlines[taken.sequence - 1]);
            EXPECT_EQ(taken.timedSlot, -1);
            order.push_back(taken.sequence);
        }
        return order;
    }
    std::vector<std::uint64_t> Expected(const std::vector<bool>& removed) const {
        std::vector<std::uint64_t> order;
        for (std::uint64_t s = 1; s <= states.size(); ++s)
            if (!removed[s - 1]) order.push_back(s);
        std::stable_sort(order.begin(), order.end(),
                         [&](auto a, auto b) { return deadlines[a - 1] < deadlines[b - 1]; });
        return order;
    }
};

struct OrderCase {
    const char* name;
    std::vector<double> deadlines;
};

class TimedWaitOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TimedWaitOrder, ComeOutByDeadlineThenByOrderOfSuspension) {
    Waits w;
    for (double d : GetParam().deadlines) w.Add(d);
    EXPECT_EQ(w.waits.Count(), static_cast<int>(GetParam().deadlines.size()));
    EXPECT_EQ(w.TakeAll(), w.Expected(std::vector<bool>(GetParam().deadlines.size(), false)));
}

INSTANTIATE_TEST_SUITE_P(Waits, TimedWaitOrder,
                         ::testing::Values(OrderCase{"InDeadlineOrder", {0.5, 0.5, 1, 1.5, 1.5, 2}},
                                           OrderCase{"Reversed", {3, 2.5, 2, 1, 0.5}},
                                           OrderCase{"SameDeadline", {1, 1, 1, 1}},
                                           OrderCase{"EarlierAfterLater", {1, 2, 3, 1.5, 2, 0.5, 3, 2.5}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TimedWaits, WaitsTakenOutEarlyNeverComeOutAndNoLongerCount) {
    Waits w;
    std::vector<RoutineState*> added;
    for (double d : {1.0, 2.0, 3.0, 0.5, 2.5, 4.0, 1.5}) added.push_back(&w.Add(d));
    std::vector<bool> removed(added.size(), false);
    for (int i : {0, 3, 5}) {  // the run's front, a wait in the heap, the run's back
        w.waits.Remove(*added[static_cast<std::size_t>(i)]);
        removed[static_cast<std::size_t>(i)] = true;
    }
    w.waits.Remove(*added[0]);  // a second time: nothing happens
    EXPECT_EQ(w.waits.Count(), 4);
    EXPECT_EQ(w.TakeAll(), w.Expected(removed));
}

TEST(TimedWaits, ManyMixedWaitsWithRemovalsComeOutInOrder) {
    // Rounds of adding (mostly later, sometimes earlier) and taking out, like routines that wait
    // again after they wake while others stop.
    std::mt19937 random(7);
    Waits w;
    std::vector<bool> removed;
    std::vector<RoutineState*> live;
    double now = 0;
    for (int i = 0; i < 5000; ++i) {
        const bool earlier = random() % 5 == 0;
        const double deadline = now + (earlier ? 0.25 : 1.0) * static_cast<double>(random() % 8);
        live.push_back(&w.Add(deadline));
        removed.push_back(false);
        if (random() % 4 == 0) {
            const std::size_t pick = random() % live.size();
            RoutineState* state = live[pick];
            w.waits.Remove(*state);
            removed[state->sequence - 1] = true;
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        if (i % 100 == 0) now += 0.5;
    }
    EXPECT_EQ(w.waits.Count(), static_cast<int>(live.size()));
    EXPECT_EQ(w.TakeAll(), w.Expected(removed));
}

}  // namespace
