#include "engine/visuals/XBucketIndex.h"

#include "engine/visuals/CameraProjection.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
/// x beyond this is kept with the wide balls: its bucket's number would not be exact.
constexpr float kLargestFiledX = 1e12f;
}  // namespace

void XBucketIndex::File(int slot, Vector3 center, float reach) {
    Unfile(slot);
    if (static_cast<std::size_t>(slot) >= places_.size()) places_.resize(static_cast<std::size_t>(slot) + 1);
    Place& place = places_[static_cast<std::size_t>(slot)];
    place.center = center;
    place.reach = reach;
    const bool finite =
        std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z) && std::isfinite(reach);
    const bool byX = finite && 2 * reach <= kBucketWidth && std::fabs(center.x) < kLargestFiledX;
    // Only the balls in buckets: a wide one (the ground) would widen every view's span of x.
    if (byX) {
        low_ = {std::min(low_.x, center.x - reach), std::min(low_.y, center.y - reach),
                std::min(low_.z, center.z - reach)};
        high_ = {std::max(high_.x, center.x + reach), std::max(high_.y, center.y + reach),
                 std::max(high_.z, center.z + reach)};
    }
    place.bucket = byX ? static_cast<std::int64_t>(std::floor(center.x / kBucketWidth)) : Place::kWide;
    std::vector<int>& bucket = BucketOf(place.bucket);
    place.indexInBucket = bucket.size();
    bucket.push_back(slot);
    ++count_;
}

void XBucketIndex::Unfile(int slot) {
    if (static_cast<std::size_t>(slot) >= places_.size()) return;
    Place& place = places_[static_cast<std::size_t>(slot)];
    if (place.bucket == Place::kNotFiled) return;
    std::vector<int>& bucket = BucketOf(place.bucket);
    if (place.indexInBucket + 1 != bucket.size()) {
        bucket[place.indexInBucket] = bucket.back();
        places_[static_cast<std::size_t>(bucket.back())].indexInBucket = place.indexInBucket;
    }
    bucket.pop_back();
    if (bucket.empty() && place.bucket != Place::kWide) buckets_.erase(place.bucket);
    place.bucket = Place::kNotFiled;
    --count_;
}

bool XBucketIndex::MayMeet(const CameraProjection& projection, int slot) {
    ++lookedAt_;
    const Place& place = places_[static_cast<std::size_t>(slot)];
    return !projection.SphereOutsideView(place.center, place.reach);
}

bool XBucketIndex::KeysNear(const CameraProjection& projection, std::int64_t& first, std::int64_t& last) const {
    float minX = 0, maxX = 0;
    if (buckets_.empty() || !projection.XSpanWithin(low_, high_, minX, maxX)) return false;
    // A filed ball reaches at most half a bucket beyond its own bucket; the span gets a margin for
    // the rounding between it and the view's own test.
    const float margin = 1e-3f * (1 + std::fabs(minX) + std::fabs(maxX));
    const float lowest = std::floor((minX - margin) / kBucketWidth) - 1;
    const float highest = std::floor((maxX + margin) / kBucketWidth) + 1;
    if (!(lowest <= highest)) return false;
    const float limit = 2 * kLargestFiledX / kBucketWidth;
    first = static_cast<std::int64_t>(std::max(lowest, -limit));
    last = static_cast<std::int64_t>(std::min(highest, limit));
    return true;
}

}  // namespace Engine
