#pragma once
// Balls of the world filed by x (the row of hangars is long in x and a view holds a few of its
// hangars), so that a view finds the balls that may meet it without looking at the others. Buckets
// come in levels, each kLevelGrowth times as wide as the one below, from kBucketWidth world units:
// a ball goes to a bucket of the first level at least as wide as it is, by its centre, so that on
// each level a view looks only at the buckets whose balls can reach into its span of x. Balls wider than
// the widest level, or not finite, are kept beside the buckets and looked at every time. Each ball
// is known by a slot number of the caller's.

#include "platform/Math.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace Engine {

class CameraProjection;

class XBucketIndex {
public:
    /// The smallest bucket: a few of a hangar's parts, a bullet, a text.
    static constexpr float kBucketWidth = 4;
    static constexpr float kLevelGrowth = 2;
    static constexpr int kLevels = 16;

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
        for (const Buckets& level : buckets_)
            for (const auto& [key, bucket] : level)
                for (const int slot : bucket) visit(slot);
    }
    /// How many balls the last ForEachNear looked at (a seam for tests).
    int LookedAt() const { return lookedAt_; }
    int Count() const { return count_; }

private:
    struct Place {
        static constexpr std::int64_t kNotFiled = std::numeric_limits<std::int64_t>::min();
        static constexpr std::int64_t kWide = std::numeric_limits<std::int64_t>::max();
        int level = 0;
        std::int64_t bucket = kNotFiled;
        std::size_t indexInBucket = 0;
        Vector3 center{};
        float reach = 0;
    };
    // A level's buckets by x / the level's width rounded down. Emptied buckets are kept: a bullet
    // crossing the row makes no bucket twice.
    using Buckets = std::unordered_map<std::int64_t, std::vector<int>>;
    std::vector<int>& BucketOf(const Place& place) {
        return place.bucket == Place::kWide ? wide_ : buckets_[static_cast<std::size_t>(place.level)][place.bucket];
    }
    bool MayMeet(const CameraProjection& projection, int slot);
    /// The x the view may meet the level's balls at, or false when it meets none.
    bool SpanNear(const CameraProjection& projection, int level, float& minX, float& maxX) const;

    std::vector<Place> places_;  // by slot
    std::array<Buckets, kLevels> buckets_;
    std::vector<int> wide_;
    // What each level's balls have reached, never shrunk: the depths the view is cut to. A wide
    // ball (the ground) so widens the span of x of its own level only.
    struct Reached {
        Vector3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
        int filed = 0;  // ever, on this level
    };
    std::array<Reached, kLevels> reached_;
    int lookedAt_ = 0;
    int count_ = 0;
};

template <class Visit>
void XBucketIndex::ForEachNear(const CameraProjection& projection, Visit&& meets) {
    lookedAt_ = 0;
    for (const int slot : wide_)
        if (MayMeet(projection, slot)) meets(slot);
    float width = kBucketWidth;
    for (int level = 0; level < kLevels; ++level, width *= kLevelGrowth) {
        float minX = 0, maxX = 0;
        if (!SpanNear(projection, level, minX, maxX)) continue;
        // A ball reaches at most half its level's width beyond its bucket.
        const auto first = static_cast<std::int64_t>(std::floor(minX / width - 1.5f));
        const auto last = static_cast<std::int64_t>(std::floor(maxX / width + 0.5f));
        const Buckets& buckets = buckets_[static_cast<std::size_t>(level)];
        auto visitBucket = [&](const std::vector<int>& bucket) {
            for (const int slot : bucket)
                if (MayMeet(projection, slot)) meets(slot);
        };
        // A span of more keys than the level has buckets (a view of the whole row) walks the level.
        if (static_cast<std::uint64_t>(last - first) >= buckets.size()) {
            for (const auto& [key, bucket] : buckets)
                if (key >= first && key <= last) visitBucket(bucket);
        } else {
            for (std::int64_t key = first; key <= last; ++key)
                if (const auto found = buckets.find(key); found != buckets.end()) visitBucket(found->second);
        }
    }
}

}  // namespace Engine
