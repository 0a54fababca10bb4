/*
 * Files balls by centre x into hashed buckets, one set per size level, and narrows a view to the
 * span of x worth searching. File picks level and bucket and notes them in the slot's Place,
 * through which Unfile finds the ball again. SpanNear gives ForEachNear its range on a level, and
 * MayMeet tests each ball found there. A filed slot's Place and its bucket entry must always
 * agree.
 */
#include "engine/visuals/XBucketIndex.h"

#include "engine/visuals/CameraProjection.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
/// x beyond this is kept with the wide balls: its bucket's number would not be exact.
constexpr float kLargestFiledX = 1e12f;

float LevelWidth(int level) {
    float width = XBucketIndex::kBucketWidth;
    for (int i = 0; i < level; ++i) width *= XBucketIndex::kLevelGrowth;
    return width;
}
}  // namespace

void XBucketIndex::File(int slot, Vector3 center, float reach) {
    if (static_cast<std::size_t>(slot) >= places_.size()) places_.resize(static_cast<std::size_t>(slot) + 1);
    Place& place = places_[static_cast<std::size_t>(slot)];
    const bool finite =
        std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z) && std::isfinite(reach);
    int level = 0;
    // A ball of reach 5 is 10 wide: it passes widths 4 and 8 and lands on level 2, width 16.
    // Running out of levels makes it wide.
    for (float width = kBucketWidth; level < kLevels && 2 * reach > width; ++level) width *= kLevelGrowth;
    const bool byX = finite && level < kLevels && std::fabs(center.x) < kLargestFiledX;
    // Rounding down, not toward zero, keeps buckets equally wide across 0: on level 0, x = -1 goes
    // to bucket -1.
    const std::int64_t key = byX ? static_cast<std::int64_t>(std::floor(center.x / LevelWidth(level))) : Place::kWide;
    // Most moves stay in their bucket: the ball changes in place.
    const bool sameBucket = place.bucket == key && (key == Place::kWide || place.level == level);
    // Must come before the level and bucket are overwritten, since Unfile finds the old bucket
    // through them.
    if (!sameBucket) Unfile(slot);
    place.center = center;
    place.reach = reach;
    // What the level's balls reach: the depths the view is cut to on that level.
    if (byX) {
        // Done for moves within a bucket too, as the ball may now reach further.
        Reached& reached = reached_[static_cast<std::size_t>(level)];
        reached.low = {std::min(reached.low.x, center.x - reach), std::min(reached.low.y, center.y - reach),
                       std::min(reached.low.z, center.z - reach)};
        reached.high = {std::max(reached.high.x, center.x + reach), std::max(reached.high.y, center.y + reach),
                        std::max(reached.high.z, center.z + reach)};
        ++reached.filed;
    }
    if (sameBucket) return;
    place.level = level;
    place.bucket = key;
    std::vector<int>& bucket = BucketOf(place);
    place.indexInBucket = bucket.size();
    bucket.push_back(slot);
    ++count_;
}

void XBucketIndex::Unfile(int slot) {
    if (static_cast<std::size_t>(slot) >= places_.size()) return;
    Place& place = places_[static_cast<std::size_t>(slot)];
    if (place.bucket == Place::kNotFiled) return;
    std::vector<int>& bucket = BucketOf(place);
    // The last slot fills the gap, so nothing else shifts, but its own index must follow: taking 7
    // from 7, 3, 9 leaves 9, 3. This changes the bucket, so it must not run while that bucket is
    // being visited.
    if (place.indexInBucket + 1 != bucket.size()) {
        bucket[place.indexInBucket] = bucket.back();
        places_[static_cast<std::size_t>(bucket.back())].indexInBucket = place.indexInBucket;
    }
    bucket.pop_back();
    place.bucket = Place::kNotFiled;
    --count_;
}

bool XBucketIndex::MayMeet(const CameraProjection& projection, int slot) {
    ++lookedAt_;
    const Place& place = places_[static_cast<std::size_t>(slot)];
    return !projection.SphereOutsideView(place.center, place.reach);
}

bool XBucketIndex::SpanNear(const CameraProjection& projection, int level, float& minX, float& maxX) const {
    const Reached& reached = reached_[static_cast<std::size_t>(level)];
    if (reached.filed == 0 || !projection.XSpanWithin(reached.low, reached.high, minX, maxX)) return false;
    // A margin for the rounding between the span and the view's own test of each ball.
    const float margin = 1e-3f * (1 + std::fabs(minX) + std::fabs(maxX));
    // The limit matches what File accepts, and keeps the bucket numbers ForEachNear derives within
    // the integer range. A span wholly beyond it comes out empty.
    minX = std::max(minX - margin, -kLargestFiledX);
    maxX = std::min(maxX + margin, kLargestFiledX);
    return minX <= maxX;
}

}  // namespace Engine
