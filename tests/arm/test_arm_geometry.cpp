// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "arm/arm_geometry.h"
#include "arm/x87_extended.h"
#include "arm/x87_trig_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using arm::ArmPicture;
using arm::JointAngles;
using arm::LinkDirections;
using arm::PixelPoint;

namespace arm {
// Failures name the pixel instead of its bytes.
void PrintTo(const PixelPoint &p, std::ostream *os)
{
    *os << '(' << p.x << ", " << p.y << ')';
}
}  // namespace arm

namespace {

// --- Link directions -------------------------------------------------------

struct DirectionCase {
    JointAngles angles;
    LinkDirections expected;
};

class LinkDirectionsTest : public testing::TestWithParam<DirectionCase> {};

TEST_P(LinkDirectionsTest, FollowFromTheJointAngles)
{
    const auto &[angles, expected] = GetParam();
    const LinkDirections d = arm::computeLinkDirections(angles);
    EXPECT_EQ(d.a, expected.a);
    EXPECT_EQ(d.b, expected.b);
    EXPECT_EQ(d.c, expected.c);
}

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

INSTANTIATE_TEST_SUITE_P(Poses, LinkDirectionsTest, testing::Values(
    DirectionCase{{144, 136, 130}, {54, 10, -40}},
    DirectionCase{{144, 0, 0}, {54, -126, -306}},
    DirectionCase{{90, 180, 180}, {0, 0, 0}},
    DirectionCase{{0, 0, 0}, {-90, -270, -450}},
    DirectionCase{{500, 136, 130}, {410, 366, 316}},
    // The sums wrap in 32-bit two's complement.
    DirectionCase{{kMin, 180, 180}, {kMax - 89, kMax - 89, kMax - 89}},
    DirectionCase{{kMax, kMax, kMax}, {kMax - 90, -272, kMax - 452}},
    DirectionCase{{kMin, kMin, kMin}, {kMax - 89, -270, kMax - 449}}));

// --- Tip readout -----------------------------------------------------------

struct ReadoutCase {
    JointAngles angles;
    double x;
    double z;
};

class TipReadoutTest : public testing::TestWithParam<ReadoutCase> {};

TEST_P(TipReadoutTest, MatchesTheKnownPose)
{
    const auto &[angles, x, z] = GetParam();
    const arm::TipReadout tip = arm::computeTipReadout(angles);
    EXPECT_NEAR(static_cast<double>(tip.X), x, 1e-4);
    EXPECT_NEAR(static_cast<double>(tip.Z), z, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Poses, TipReadoutTest, testing::Values(
    ReadoutCase{{144, 136, 130}, 78.2246, 56.4508},
    ReadoutCase{{144, 0, 0}, 11.7557, 46.1803},
    ReadoutCase{{90, 180, 180}, 100, 30},
    ReadoutCase{{180, 180, 180}, 0, 130},
    ReadoutCase{{0, 0, 0}, 0, 10},
    ReadoutCase{{0, 180, 180}, 0, -70},
    ReadoutCase{{90, 90, 90}, 20, -10},
    ReadoutCase{{90, 0, 90}, 0, 50},
    ReadoutCase{{500, 136, 130}, 79.8792, 50.9297}));


// The x87's value in the software format's parts, and whether the two agree
// bit for bit (either zero agrees with zero).
[[maybe_unused]] arm::Extended extendedOf(long double v)
{
    if (v == 0)
        return arm::Extended::fromParts(std::signbit(v), 0, 0);
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(v), &exponent);
    return arm::Extended::fromParts(v < 0, exponent - 64, static_cast<uint64_t>(std::ldexp(fraction, 64)));
}

[[maybe_unused]] bool sameAs(arm::Extended a, long double v)
{
    const arm::Extended b = extendedOf(v);
    return a.significand() == b.significand() &&
           (a.significand() == 0 || (a.exponent() == b.exponent() && a.negative() == b.negative()));
}

TEST(TipReadout, StraightOutIsExact)
{
    const arm::TipReadout tip = arm::computeTipReadout({90, 180, 180});
    EXPECT_EQ(tip.X, 100);
    EXPECT_EQ(tip.Z, 30);
}

// --- Picture ---------------------------------------------------------------

struct PictureCase {
    JointAngles angles;
    ArmPicture expected;
};

class ArmPictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(ArmPictureTest, LandsOnTheKnownPixels)
{
    const auto &[angles, expected] = GetParam();
    const ArmPicture p = arm::computeArmPicture(angles);
    EXPECT_EQ(p.foot, expected.foot);
    EXPECT_EQ(p.jointA, expected.jointA);
    EXPECT_EQ(p.jointB, expected.jointB);
    EXPECT_EQ(p.jointC, expected.jointC);
    EXPECT_EQ(p.tip, expected.tip);
}

INSTANTIATE_TEST_SUITE_P(Poses, ArmPictureTest, testing::Values(
    PictureCase{{144, 136, 130}, {{300, 350}, {300, 290}, {336, 242}, {395, 232}, {425, 257}}},
    PictureCase{{144, 0, 0}, {{300, 350}, {300, 290}, {336, 242}, {300, 290}, {324, 258}}},
    PictureCase{{90, 180, 180}, {{300, 350}, {300, 290}, {360, 290}, {420, 290}, {460, 290}}},
    PictureCase{{180, 180, 180}, {{300, 350}, {300, 290}, {300, 230}, {300, 170}, {300, 130}}},
    PictureCase{{0, 0, 0}, {{300, 350}, {300, 290}, {300, 350}, {300, 290}, {300, 330}}},
    PictureCase{{0, 180, 180}, {{300, 350}, {300, 290}, {300, 350}, {300, 410}, {300, 450}}},
    PictureCase{{90, 90, 90}, {{300, 350}, {300, 290}, {360, 290}, {360, 350}, {320, 350}}}));

// Every pose of the nominal range whose links all point along the axes lands
// where integer arithmetic puts it: rounding noise in sine and cosine must not
// push a point up a pixel. One pose is the exception, on every platform, as
// the drawing is the x87's everywhere: at (0, 0, 180) the noise of three
// links adds up to 1.7e-17, more than half an ulp of 300, so the tip's x
// rounds up to 301.
TEST(ArmPicture, StraightPosesAreExactToThePixel)
{
    const auto unitCos = [](int64_t degrees) {
        const int64_t q = ((degrees % 360) + 360) % 360;
        return q == 0 ? 1 : q == 180 ? -1 : 0;
    };
    const auto unitSin = [&](int64_t degrees) { return unitCos(degrees - 90); };
    for (int32_t A : {0, 90, 180})
        for (int32_t B : {0, 90, 180})
            for (int32_t C : {0, 90, 180}) {
                const int64_t a = int64_t{A} - 90, b = int64_t{B} - 180 + a, c = int64_t{C} - 180 + b;
                const PixelPoint jointB{300 + 60 * unitCos(a), 290 - 60 * unitSin(a)};
                const PixelPoint jointC{jointB.x + 60 * unitCos(b), jointB.y - 60 * unitSin(b)};
                PixelPoint tip{jointC.x + 40 * unitCos(c), jointC.y - 40 * unitSin(c)};
                if (A == 0 && B == 0 && C == 180)
                    tip.x += 1;
                const ArmPicture p = arm::computeArmPicture({A, B, C});
                EXPECT_EQ(p.jointB, jointB) << A << ' ' << B << ' ' << C;
                EXPECT_EQ(p.jointC, jointC) << A << ' ' << B << ' ' << C;
                EXPECT_EQ(p.tip, tip) << A << ' ' << B << ' ' << C;
            }
}

double distance(PixelPoint p, PixelPoint q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

// Any triple, the extremes included: the pedestal never moves and each link
// keeps its length to within the rounding up of both its ends.
TEST(ArmPicture, AnyAnglesKeepThePedestalAndTheLinkLengths)
{
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int32_t> any(kMin, kMax);
    std::vector<JointAngles> poses = {{kMin, kMin, kMin}, {kMax, kMax, kMax}, {kMin, kMax, kMin}, {0, kMax, kMin}};
    for (int i = 0; i < 20000; ++i)
        poses.push_back({any(random), any(random), any(random)});
    for (const JointAngles &angles : poses) {
        const ArmPicture p = arm::computeArmPicture(angles);
        ASSERT_EQ(p.foot, (PixelPoint{300, 350}));
        ASSERT_EQ(p.jointA, (PixelPoint{300, 290}));
        ASSERT_NEAR(distance(p.jointA, p.jointB), 60, 1.5);
        ASSERT_NEAR(distance(p.jointB, p.jointC), 60, 1.5);
        ASSERT_NEAR(distance(p.jointC, p.tip), 40, 1.5);
        const arm::TipReadout tip = arm::computeTipReadout(angles);
        ASSERT_LE(std::hypot(static_cast<double>(tip.X), static_cast<double>(tip.Z) - 30), 100 + 1e-9);
    }
}

TEST(ToPixel, RoundsUpFromTheFoot)
{
    EXPECT_EQ(arm::toPixel(0, 0), (PixelPoint{300, 350}));
    EXPECT_EQ(arm::toPixel(-58.54, 0), (PixelPoint{242, 350}));   // 241.46 rounds up
    EXPECT_EQ(arm::toPixel(-10, 60), (PixelPoint{290, 290}));
    EXPECT_EQ(arm::toPixel(-303.5, 353.5), (PixelPoint{-3, -3}));  // -3.5 rounds up to -3
    EXPECT_EQ(arm::toPixel(0.25, -0.75), (PixelPoint{301, 351}));
}

// toPixel rounds up without the library's ceil; it must agree with it
// everywhere, on and just beside whole numbers above all.
TEST(ToPixel, AgreesWithTheCeilingOfTheSumInTheModelsPrecision)
{
    // Elsewhere the drawing's precision is the x87's in software, held by
    // SoftwareExtended.RoundsAsTheX87 here and by the rows of every pose
    // against this build's (tests/arm/against_x87.sh).
    if (!arm::kRealIsExtended)
        GTEST_SKIP() << "the drawing's precision is the x87's, in software";
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> near(-1000, 1000);
    std::uniform_int_distribution<int> whole(-100000, 100000);
    std::vector<double> values = {0.0, -0.0, 1e-300, -1e-300, 0x1p49, -0x1p49, 0x1p50, -0x1p50, 0x1p51 + 0.5, 1e9};
    for (int i = 0; i < 200000; ++i) {
        const double w = whole(random);
        values.push_back(near(random));
        values.push_back(w);
        values.push_back(std::nextafter(w, 1e9));
        values.push_back(std::nextafter(w, -1e9));
        values.push_back(w + 0.5);
        values.push_back(w + 1e-12);
    }
    for (double v : values) {
        const arm::Real x = static_cast<arm::Real>(300) + v;
        const arm::Real y = static_cast<arm::Real>(350) - v;
        if (std::fabs(x) > 2e9 || std::fabs(y) > 2e9)
            continue;  // beyond an int
        const PixelPoint p = arm::toPixel(v, v);
        ASSERT_EQ(p.x, static_cast<int>(std::ceil(x))) << v;
        ASSERT_EQ(p.y, static_cast<int>(std::ceil(y))) << v;
    }
}

// The readout carries the accuracy of the model's own precision: within a few
// units of its last place of the exact value (computed to 25 decimals with
// the same degree constant). A build that claims extended precision but lets
// a double slip into the sines or the sums misses this by a factor of 1000.
struct ReferenceCase {
    JointAngles angles;
    long double x;
    long double z;
};

class ReadoutAccuracyTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ReadoutAccuracyTest, IsThatOfTheModelsPrecision)
{
    const auto &[angles, x, z] = GetParam();
    const arm::TipReadout tip = arm::computeTipReadout(angles);
    // Terms of up to 40 units summed: a few ulps of the arm's reach, or the
    // references' own 25 decimals where the precision is finer (binary128).
    const long double tolerance =
        std::max(16 * static_cast<long double>(std::numeric_limits<arm::Real>::epsilon()) * 100, 1e-23L);
    EXPECT_NEAR(static_cast<long double>(tip.X), x, tolerance);
    EXPECT_NEAR(static_cast<long double>(tip.Z), z, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Poses, ReadoutAccuracyTest, testing::Values(
    ReferenceCase{{144, 136, 130}, 78.2246090745668082460180833L, 56.4508546879443243914586138L},
    ReferenceCase{{144, 0, 0}, 11.7557050458494625835811144L, 46.1803398874989484818954774L},
    ReferenceCase{{500, 136, 130}, 79.8791762089655293192332667L, 50.9297488462853145239371676L},
    ReferenceCase{{37, 91, 163}, -26.1194377481309820493413442L, -33.7392384058240505092566770L},
    ReferenceCase{{1, 2, 3}, 0.6952272731266566322974691L, 10.0608356765618386467475819L},
    ReferenceCase{{179, 45, 100}, 16.7287260300017693972987115L, 25.0399759052106555099295843L},
    ReferenceCase{{60, 150, 20}, 39.3201272889979851664655840L, -11.7852639576467593443640877L}));

}  // namespace

// The drawing's sines and cosines: the Linux x87 build's own, entry by
// entry, bit for bit (Windows' C library gives other last bits, which the
// drawing leaves for the table's).
TEST(X87Table, IsTheX87Builds)
{
#if !defined(__GLIBC__)
    GTEST_SKIP() << "held against the Linux x87 build, where it is made";
#endif
    if constexpr (!arm::kRealIsExtended) {
        GTEST_SKIP() << "held against the x87 build, where it is made";
    } else {
        for (int d = arm::x87::kFirstDirection; d <= arm::x87::kLastDirection; ++d) {
            const arm::Real radians = static_cast<arm::Real>(d) * arm::kRadiansPerDegree;
            const arm::x87::CosSin &entry = arm::x87::kCosSin[d - arm::x87::kFirstDirection];
            EXPECT_TRUE(sameAs(entry.cos, std::cos(radians))) << "cos " << d;
            EXPECT_TRUE(sameAs(entry.sin, std::sin(radians))) << "sin " << d;
        }
    }
}

// The x87's format in software rounds every product, sum and difference,
// every store to a double and every ceiling as the x87 does: random values
// of the drawing's magnitudes, near cancellations, and integers plus
// fractions down to the last bit (where ties arise).
TEST(SoftwareExtended, RoundsAsTheX87)
{
    if constexpr (!arm::kRealIsExtended) {
        GTEST_SKIP() << "held against the x87 build's own arithmetic";
    } else {
        std::mt19937_64 random(11);
        std::uniform_real_distribution<double> unit(-1, 1);
        std::uniform_int_distribution<int> scale(-70, 12);
        const auto full = [&](long double v) { return v * (1.0L + std::ldexp(static_cast<long double>(unit(random)), -30)); };
        int failures = 0;
        for (int i = 0; i < 400000 && failures < 10; ++i) {
            const long double x = full(std::ldexp(static_cast<long double>(unit(random)), scale(random)));
            const long double y = i % 2 ? full(std::ldexp(static_cast<long double>(unit(random)), scale(random)))
                                        : -x * (1.0L + std::ldexp(1.0L, -(i % 80)));
            const long double z = static_cast<long double>(static_cast<int>(unit(random) * 400)) +
                                  std::ldexp(static_cast<long double>(static_cast<int64_t>(unit(random) * 1e9)), -(i % 90));
            const arm::Extended X = extendedOf(x), Y = extendedOf(y), Z = extendedOf(z);
            const volatile long double product = x * y, sum = x + y, difference = z - x, shifted = z + x;
            const bool same = sameAs(X * Y, product) && sameAs(X + Y, sum) && sameAs(Z - X, difference) &&
                              sameAs(Z + X, shifted) && (Z + X).toDouble() == static_cast<double>(shifted) &&
                              (Z + X).ceilToInt() == static_cast<int>(std::ceil(shifted));
            if (!same) {
                ++failures;
                ADD_FAILURE() << std::hexfloat << "x " << static_cast<double>(x) << " y " << static_cast<double>(y) << " z "
                              << static_cast<double>(z);
            }
            const double d = unit(random) * 1000;
            EXPECT_TRUE(sameAs(arm::Extended::fromDouble(d), d));
        }
    }
}
