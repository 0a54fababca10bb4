// The turn about z read alone: the same bits as the third of the Euler angles, for every kind of
// rotation, the one that looks straight up or down and one that is not a number included.
#include "platform/Math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace {

using Engine::Quaternion;
using Engine::Vector3;

TEST(EulerZ, IsTheBitsOfTheEulerAnglesZ) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Quaternion rotations[] = {
        {},
        Quaternion::Euler({0, 0, 37.5f}),
        Quaternion::Euler({0, 0, -0.0001f}),
        Quaternion::Euler({0, 0, 359.9999f}),
        Quaternion::Euler({0, 0, 180}),
        Quaternion::Euler({12, 200, 299}),
        Quaternion::Euler({90, 0, 45}),   // looking straight down: z is folded into y
        Quaternion::Euler({-90, 10, 0}),  // and straight up
        Quaternion::AxisAngle(Vector3{1, 1, 1}.Normalized(), 77),
        {nan, 0, 0, 1},
        {0, 0, nan, 1},
    };
    for (const Quaternion& q : rotations) {
        SCOPED_TRACE(testing::Message() << q.x << " " << q.y << " " << q.z << " " << q.w);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(q.EulerZ()), std::bit_cast<std::uint32_t>(q.EulerAngles().z));
    }
}

}  // namespace
