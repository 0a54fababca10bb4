#include "engine/core/SceneOrder.h"

#include "engine/core/Access.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace Engine {
namespace {

using detail::GameObjectAccess;

// Places are sequences of numbers compared element by element, as a walk of the scene meets them.
// An object's place: its place among its siblings (odd numbers, from the scene's count) for each
// object from the top of the scene down to it; a proper start of another's comes first, as an
// object comes before its children. A component's: its object's, then 0 and its index on the
// object, so that where two places first differ an object's components come before its children.
void AppendPlace(GameObject& object, std::vector<std::uint64_t>& places) {
    const std::size_t start = places.size();
    for (GameObject* o = &object; o; o = o->Parent()) places.push_back(2 * GameObjectAccess::SiblingOrder(*o) + 1);
    std::reverse(places.begin() + static_cast<std::ptrdiff_t>(start), places.end());
}

void AppendPlace(const Component& component, std::vector<std::uint64_t>& places) {
    GameObject& owner = component.Owner();
    AppendPlace(owner, places);
    places.push_back(0);
    const auto& components = GameObjectAccess::Components(owner);
    const auto found =
        std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == &component; });
    places.push_back(static_cast<std::uint64_t>(found - components.begin()));
}

template <class Item>
void SortByPlace(std::vector<Item*>& items) {
    std::vector<std::uint64_t> places;
    std::vector<std::size_t> starts;
    starts.reserve(items.size() + 1);
    for (Item* item : items) {
        starts.push_back(places.size());
        AppendPlace(*item, places);
    }
    starts.push_back(places.size());
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::uint64_t* base = places.data();
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::lexicographical_compare(base + starts[a], base + starts[a + 1], base + starts[b],
                                            base + starts[b + 1]);
    });
    std::vector<Item*> sorted;
    sorted.reserve(items.size());
    for (const std::size_t index : order) sorted.push_back(items[index]);
    items = std::move(sorted);
}

}  // namespace

void SortInSceneOrder(std::vector<const Component*>& components) { SortByPlace(components); }

void SortInSceneOrder(std::vector<GameObject*>& objects) { SortByPlace(objects); }

}  // namespace Engine
