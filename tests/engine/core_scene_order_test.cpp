// Scene order without a walk of the scene: components and objects sorted from their own places come
// out as a walk from the top meets them, after objects were added, removed and given new parents.
#include "core_test_support.h"
#include "engine/core/SceneOrder.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace Engine;
using namespace EngineTest;

namespace {

class Mark : public Component {};

void Walk(const GameObject& object, std::vector<const Component*>& components, std::vector<GameObject*>& objects) {
    for (int i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        objects.push_back(&child);
        for (int c = 0; c < child.ComponentCount(); ++c) components.push_back(&child.ComponentAt(c));
        Walk(child, components, objects);
    }
}

bool IsBelow(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

TEST(SceneOrder, SortingByPlaceGivesTheOrderOfAWalkFromTheTop) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Scene scene;
        std::mt19937 random(seed);
        std::vector<GameObject*> made;
        for (int i = 0; i < 80; ++i) {
            GameObject* parent = made.empty() || random() % 4 == 0 ? nullptr : made[random() % made.size()];
            GameObject& object = CreateObject("object", parent);
            for (unsigned c = random() % 3; c > 0; --c) object.AddComponent<Mark>();
            made.push_back(&object);
        }
        // New parents put objects last among their new siblings; removals leave gaps.
        for (int i = 0; i < 20; ++i) {
            GameObject* object = made[random() % made.size()];
            GameObject* parent = random() % 3 == 0 ? nullptr : made[random() % made.size()];
            if (parent && IsBelow(parent, object)) continue;
            object->SetParent(parent);
        }
        Destroy(*made[random() % made.size()]);
        RunFrames(scene, 1);

        std::vector<const Component*> walkedComponents;
        std::vector<GameObject*> walkedObjects;
        Walk(scene.Root(), walkedComponents, walkedObjects);
        std::vector<const Component*> components = walkedComponents;
        std::vector<GameObject*> objects = walkedObjects;
        std::shuffle(components.begin(), components.end(), random);
        std::shuffle(objects.begin(), objects.end(), random);
        SortInSceneOrder(components);
        SortInSceneOrder(objects);
        EXPECT_EQ(components, walkedComponents);
        EXPECT_EQ(objects, walkedObjects);
    }
}

}  // namespace
