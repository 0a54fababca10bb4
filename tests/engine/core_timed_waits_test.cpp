// The list of waits for seconds: soonest first by deadline, then by order of suspension, whether
// the waits come in deadline order (the usual case) or not, and with waits taken out early.
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TimedWaits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>
#include <utility>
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

TEST(TimedWaits, ManyMixedWaitsTakenAndRemovedAsTheyGoComeOutInOrder) {
    // Like routines that wait again after they wake while others stop: adds (mostly later than all
    // before, sometimes earlier), removals and takes interleaved, checked against an ordered set.
    std::mt19937 random(7);
    Waits w;
    std::set<std::pair<double, std::uint64_t>> model;
    double now = 0;
    for (int i = 0; i < 20000; ++i) {
        const unsigned what = random() % 10;
        if (what < 5 || model.empty()) {
            const bool earlier = random() % 5 == 0;
            const double deadline = now + (earlier ? 0.25 : 1.0) * static_cast<double>(random() % 8);
            RoutineState& state = w.Add(deadline);
            model.insert({deadline, state.sequence});
        } else if (what < 6) {
            auto pick = model.begin();
            std::advance(pick, static_cast<long>(random() % model.size()));
            w.waits.Remove(w.states[pick->second - 1]);
            model.erase(pick);
        } else {
            ASSERT_EQ(w.waits.SoonestDeadline(), model.begin()->first);
            ASSERT_EQ(w.waits.TakeSoonest().sequence, model.begin()->second);
            model.erase(model.begin());
            now = std::max(now, w.deadlines[w.states.size() - 1] - 1.0);
        }
        ASSERT_EQ(w.waits.Count(), static_cast<int>(model.size()));
    }
    std::vector<std::uint64_t> rest;
    for (const auto& [deadline, sequence] : model) rest.push_back(sequence);
    EXPECT_EQ(w.TakeAll(), rest);
}

}  // namespace
