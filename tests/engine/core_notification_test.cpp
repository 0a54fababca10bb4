/*
 * Tests how a Notification keeps and runs its list of handlers: duplicates, changes made while it
 * runs, and subscribers that have been removed. The tests share one file-level notification and
 * count handler runs in a Listener component. Each test makes its scene, clears the list,
 * subscribes, raises and then compares the counts.
 */
#include "core_test_support.h"
#include "platform/Notification.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTest;

namespace {

// It outlives each scene: the first test ends with one entry still in it, so a test that skipped
// Clear could start with leftovers.
Notification changed;

struct Listener : Component {
    int calls = 0;
    void Refresh() {
        ++calls;
        // The count goes up before the flags are read, so a call that unsubscribes itself still
        // counts.
        if (unsubscribeOnCall) changed.Unsubscribe(this, &Listener::Refresh);
        if (subscribeOtherOnCall) changed.Subscribe(other, &Listener::Refresh);
        if (clearOnCall) changed.Clear();
    }
    void Other() { ++calls; }
    bool unsubscribeOnCall = false, subscribeOtherOnCall = false, clearOnCall = false;
    Listener* other = nullptr;
};

TEST(Notifications, SubscribeTwiceRunsTwiceAndUnsubscribeRemovesOne) {
    Scene scene;
    changed.Clear();
    auto& a = CreateObject("a").AddComponent<Listener>();
    changed.Raise();  // nobody listens: nothing happens
    changed.Subscribe(&a, &Listener::Refresh);
    changed.Subscribe(&a, &Listener::Refresh);
    changed.Subscribe(&a, &Listener::Other);
    changed.Raise();
    // Two Refresh entries and one Other make 3; the later raises add 2 and then 1.
    EXPECT_EQ(a.calls, 3);
    changed.Unsubscribe(&a, &Listener::Refresh);
    changed.Raise();
    EXPECT_EQ(a.calls, 5);
    changed.Unsubscribe(&a, &Listener::Other);
    changed.Unsubscribe(&a, &Listener::Other);  // not subscribed any more: no effect
    changed.Raise();
    EXPECT_EQ(a.calls, 6);
    EXPECT_EQ(changed.Count(), 1);
}

TEST(Notifications, HandlersMayChangeTheListDuringARaise) {
    Scene scene;
    changed.Clear();
    auto& a = CreateObject("a").AddComponent<Listener>();
    auto& b = CreateObject("b").AddComponent<Listener>();
    a.unsubscribeOnCall = true;
    a.subscribeOtherOnCall = true;
    a.other = &b;
    changed.Subscribe(&a, &Listener::Refresh);
    changed.Subscribe(&b, &Listener::Refresh);
    changed.Raise();  // walks the list as it was: a once, b once; b's new entry waits
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    changed.Raise();
    EXPECT_EQ(a.calls, 1);
    // The list now holds b twice, so b goes from 1 to 3.
    EXPECT_EQ(b.calls, 3);

    b.clearOnCall = true;
    changed.Raise();
    EXPECT_EQ(b.calls, 5);  // both of b's entries ran; the list is empty afterwards
    EXPECT_TRUE(changed.Empty());
}

TEST(Notifications, RemovedSubscribersAreSkipped) {
    Scene scene;
    changed.Clear();
    GameObject& object = CreateObject("a");
    auto& a = object.AddComponent<Listener>();
    changed.Subscribe(&a, &Listener::Refresh);
    Destroy(object);
    // The removal is carried out during the frame, so the raise comes after the object is gone.
    scene.RunFrame(kFrame);
    changed.Raise();  // would touch freed memory if it called the handler
    EXPECT_TRUE(changed.Empty());
}

TEST(Notifications, UnsubscribingANewObjectAtARemovedOnesAddressRemovesTheNewOnesEntry) {
    Scene scene;
    changed.Clear();
    GameObject& old = CreateObject("old");
    auto& first = old.AddComponent<Listener>();
    const void* oldAddress = &first;
    changed.Subscribe(&first, &Listener::Refresh);
    Destroy(old);
    scene.RunFrame(kFrame);
    auto& fresh = CreateObject("fresh").AddComponent<Listener>();
    if (static_cast<const void*>(&fresh) != oldAddress) GTEST_SKIP() << "the allocator did not reuse the address";
    changed.Subscribe(&fresh, &Listener::Refresh);
    // If the address alone decided, the old entry could be taken out instead and the raise would
    // bring fresh.calls to 1.
    changed.Unsubscribe(&fresh, &Listener::Refresh);
    changed.Raise();
    EXPECT_EQ(fresh.calls, 0);
    EXPECT_TRUE(changed.Empty());
}

}  // namespace
