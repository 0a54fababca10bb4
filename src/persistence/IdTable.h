#pragma once
// The writer's table from what it has written (a record's address, a text) to the object id it
// was written under. Open addressing in one array of slots: no allocation per entry, and a key
// that is already there costs one hash and usually one slot.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Tarnbolt::Nrbf {

/// Key: cheap to copy and compare (a pointer, a string_view). Ids are positive; 0 marks a free slot.
template <class Key, class Hash = std::hash<Key>>
class IdTable {
public:
    /// Room for about `expected` keys before the table grows.
    explicit IdTable(std::size_t expected = 0) { Resize(std::bit_ceil(expected + expected / 2 + 16)); }

    /// The id of key and false if key is in the table; otherwise key is added under newId, and the
    /// result is newId and true.
    std::pair<std::int32_t, bool> FindOrAdd(const Key& key, std::int32_t newId) {
        const std::uint32_t hash = Mix(Hash{}(key));
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots[at];
            if (slot.id == 0) {
                slot = {key, hash, newId};
                // At most three quarters full.
                if (++count * 4 > slots.size() * 3) Resize(2 * slots.size());
                return {newId, true};
            }
            if (slot.hash == hash && slot.key == key) return {slot.id, false};
        }
    }

private:
    struct Slot {
        Key key{};
        std::uint32_t hash = 0;
        std::int32_t id = 0;
    };

    // Spreads hashes that differ only in their high or low bits (addresses, identity hashes).
    static std::uint32_t Mix(std::uint64_t hash) {
        hash ^= hash >> 29;
        hash *= 0xbf58476d1ce4e5b9ULL;
        return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    }

    void Resize(std::size_t size) {
        std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(size));
        mask = size - 1;
        for (const Slot& slot : old) {
            if (slot.id == 0) continue;
            std::size_t at = slot.hash & mask;
            while (slots[at].id != 0) at = (at + 1) & mask;
            slots[at] = slot;
        }
    }

    std::vector<Slot> slots;
    std::size_t mask = 0;
    std::size_t count = 0;
};

}  // namespace Tarnbolt::Nrbf
