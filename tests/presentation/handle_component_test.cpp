// Calling a handler with an object's component of a kind, if it has one.
#include "engine/core/Scene.h"
#include "presentation/AudioManager.h"
#include "presentation/ButtonText.h"
#include "presentation/SceneObjectExtensoin.h"

#include <gtest/gtest.h>

namespace {

TEST(HandleComponent, CallsTheHandlerOnceWithTheComponentOrNotAtAll) {
    Engine::Scene scene;
    auto& object = scene.CreateObject("Hit", nullptr);
    auto& caption = object.AddComponent<Tarnbolt::ButtonText>();
    // Placed on a child as a decoy: a lookup that also searched the children would find it and
    // call the second handler.
    scene.CreateObject("Child", &object).AddComponent<Tarnbolt::AudioManager>();

    std::vector<Tarnbolt::ButtonText*> captions;
    Extensoins::SceneObjectExtensoin::HandleComponent<Tarnbolt::ButtonText>(
        object, [&](Tarnbolt::ButtonText& found) { captions.push_back(&found); });
    // Comparing the whole list of addresses checks two things at once: the handler ran exactly
    // once, and it received the object's own component, not a copy.
    EXPECT_EQ(captions, std::vector<Tarnbolt::ButtonText*>{&caption});

    int calls = 0;
    Extensoins::SceneObjectExtensoin::HandleComponent<Tarnbolt::AudioManager>(
        object, [&](Tarnbolt::AudioManager&) { ++calls; });
    EXPECT_EQ(calls, 0) << "a component on a child is not the object's";
}

}  // namespace
