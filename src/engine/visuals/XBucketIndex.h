#pragma once
// Balls of the world filed by x, in buckets kBucketWidth world units wide (the row of hangars is
// long in x and a view holds a few of its hangars), so that a view finds the balls that may meet it
// without looking at the others. Balls wider than a bucket, or not finite, are kept beside the
// buckets and looked at every time. Each ball is known by a slot number of the caller's.

#include "platform/Math.h"

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace Engine {

class CameraProjection;

class XBucketIndex {
public:
    /// A little wider than a hangar of the row.
    static constexpr float kBucketWidth = 8;

    /// Files (or files again) the ball of `slot`.
    void File(int slot, Vector3 center, float reach);
    /// Takes the ball of `slot` out, if it is filed.
    void Unfile(int slot);

    /// Calls `meets(slot)` for each filed ball that may meet the view, and for the wide ones: the
    /// balls wholly beyond an edge of the view (the far plane included) are not looked at.
    template <class Visit>
    void ForEachNear(const CameraProjection& projection, Visit&& meets);
    /// Calls `visit(slot)` for every filed ball.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const int slot : wide_) visit(slot);
        for (const auto& [key, bucket] : buckets_)
            for (const int slot : bucket) visit(slot);
    }
    /// How many balls the last ForEachNear looked at (a seam for tests).
    int LookedAt() const { return lookedAt_; }
    int Count() const { return count_; }

private:
    struct Place {
        static constexpr std::int64_t kNotFiled = std::numeric_limits<std::int64_t>::min();
        static constexpr std::int64_t kWide = std::numeric_limits<std::int64_t>::max();
        std::int64_t bucket = kNotFiled;
        std::size_t indexInBucket = 0;
        Vector3 center{};
        float reach = 0;
    };
    std::vector<int>& BucketOf(std::int64_t key) { return key == Place::kWide ? wide_ : buckets_[key]; }
    bool MayMeet(const CameraProjection& projection, int slot);
    /// The keys of the buckets whose balls may meet the view; false when none can.
    bool KeysNear(const CameraProjection& projection, std::int64_t& first, std::int64_t& last) const;

    std::vector<Place> places_;                         // by slot
    std::map<std::int64_t, std::vector<int>> buckets_;  // x / kBucketWidth rounded down: slots
    std::vector<int> wide_;
    // What the balls in buckets have reached, never shrunk: the depths the view is cut to.
    Vector3 low_{1e30f, 1e30f, 1e30f}, high_{-1e30f, -1e30f, -1e30f};
    int lookedAt_ = 0;
    int count_ = 0;
};

template <class Visit>
void XBucketIndex::ForEachNear(const CameraProjection& projection, Visit&& meets) {
    lookedAt_ = 0;
    for (const int slot : wide_)
        if (MayMeet(projection, slot)) meets(slot);
    std::int64_t first = 0, last = 0;
    if (!KeysNear(projection, first, last)) return;
    for (auto it = buckets_.lower_bound(first); it != buckets_.end() && it->first <= last; ++it)
        for (const int slot : it->second)
            if (MayMeet(projection, slot)) meets(slot);
}

}  // namespace Engine
