/*
 * Checks the 2D contact functions against tables of worked cases: circle pairs, circle and box,
 * box pairs, and the helpers that clamp and clip segments. Contact points and normals are compared
 * only where a row expects a touch, and a normal runs from the second body toward the first. The
 * last two tests hold the quick bounding-circle rejection against the full pair tests: it may keep
 * a pair that is apart, but must not reject one that touches.
 */
#include "game/physics/collide.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <random>

#include <gtest/gtest.h>

namespace murrak {

// Lives in Vec2's own namespace so that argument-dependent lookup finds it when a failed EXPECT_EQ
// prints a vector.
std::ostream& operator<<(std::ostream& out, Vec2 v)
{
    return out << "(" << v.x << ", " << v.y << ")";
}

}  // namespace murrak

namespace {

using murrak::Vec2;

constexpr float kTolerance = 1e-5f;

// The do-while makes both checks one statement, so the macro can be the body of an unbraced for.
// Arguments are evaluated twice, and a braced Vec2 needs parentheses, or its comma would split the
// argument.
#define EXPECT_VEC_NEAR(actual, expected)                      \
    do {                                                       \
        EXPECT_NEAR((actual).x, (expected).x, kTolerance) << #actual; \
        EXPECT_NEAR((actual).y, (expected).y, kTolerance) << #actual; \
    } while (0)

struct CircleCase
{
    const char* name;
    Vec2 centreA;
    float radiusA;
    Vec2 centreB;
    float radiusB;
    bool touching;
    // pointA lies on A's rim toward B, pointB on B's rim toward A. With A at (0, 8), B at the
    // origin and radii of 5, they are (0, 3) and (0, 5), and the normal is (0, 1).
    Vec2 pointA, pointB, normal;
};

TEST(CollideCircles, TouchesOnlyBetweenTheRadiiAndTheirSum)
{
    // A touch needs a distance of at least the larger radius and at most the sum, both ends
    // included: radii 5 and 1 touch at distance 5 but not at 4. Coincident centres therefore touch
    // only with zero radii, and having no direction they give a zero normal.
    const CircleCase cases[] = {
        {"touching exactly", {10, 0}, 5, {0, 0}, 5, true, {5, 0}, {5, 0}, {1, 0}},
        {"overlapping", {0, 8}, 5, {0, 0}, 5, true, {0, 3}, {0, 5}, {0, 1}},
        {"just apart", {10.5f, 0}, 5, {0, 0}, 5, false, {}, {}, {}},
        {"centres 3 apart, each inside the other", {3, 0}, 5, {0, 0}, 5, false, {}, {}, {}},
        {"centre of B inside A", {0, 0}, 5, {4, 0}, 1, false, {}, {}, {}},
        {"centre of B on A's rim", {0, 0}, 5, {5, 0}, 1, true, {5, 0}, {4, 0}, {-1, 0}},
        {"coincident points", {2, 2}, 0, {2, 2}, 0, true, {2, 2}, {2, 2}, {0, 0}},
        {"coincident circles", {2, 2}, 1, {2, 2}, 1, false, {}, {}, {}},
    };
    for (const CircleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Preset to values no row expects, so a touch reported without writing the outputs fails.
        Vec2 pointA{-99, -99}, pointB{-99, -99}, normal{-99, -99};
        ASSERT_EQ(murrak::CollideCircles(c.centreA, c.radiusA, c.centreB, c.radiusB, pointA,
                                         pointB, normal),
                  c.touching);
        if (!c.touching)
            continue;
        EXPECT_VEC_NEAR(pointA, c.pointA);
        EXPECT_VEC_NEAR(pointB, c.pointB);
        EXPECT_VEC_NEAR(normal, c.normal);
    }
}

struct CircleBoxCase
{
    const char* name;
    Vec2 circle;
    float radius;
    Vec2 boxCentre;
    Vec2 half;
    float angle;
    bool touching;
    // onCircle is the rim point facing the box, onBox the box point nearest the circle's centre.
    // When the centre is inside the box there is no direction to measure: both points are the
    // centre itself and the normal is zero.
    Vec2 onCircle, onBox, normal;
};

TEST(CollideCircleBox, MeasuresFromTheNearestPointOfTheBox)
{
    const float quarter = 3.14159265f / 2.0f;
    // Each component of a unit vector at 45 degrees. The corner (1, 1) is about 1.414 from a
    // centre at (2, 2), so radius 1.5 reaches it and 1.4 does not.
    const float r = std::sqrt(0.5f);
    const CircleBoxCase cases[] = {
        {"face touched exactly", {3, 0}, 2, {0, 0}, {1, 1}, 0, true, {1, 0}, {1, 0}, {1, 0}},
        {"just off the face", {3.01f, 0}, 2, {0, 0}, {1, 1}, 0, false, {}, {}, {}},
        {"into the -Y face", {0.5f, -2}, 1.5f, {0, 0}, {1, 1}, 0, true, {0.5f, -0.5f},
         {0.5f, -1}, {0, -1}},
        {"over a corner", {2, 2}, 1.5f, {0, 0}, {1, 1}, 0, true, {2 - 1.5f * r, 2 - 1.5f * r},
         {1, 1}, {r, r}},
        {"out of reach of a corner", {2, 2}, 1.4f, {0, 0}, {1, 1}, 0, false, {}, {}, {}},
        // Turned a quarter: the short side faces +x.
        {"turned box", {13, 10}, 2.5f, {10, 10}, {4, 1}, quarter, true, {10.5f, 10},
         {11, 10}, {1, 0}},
        {"centre inside", {0.3f, -0.2f}, 0.5f, {0, 0}, {1, 1}, 0.7f, true, {0.3f, -0.2f},
         {0.3f, -0.2f}, {0, 0}},
    };
    for (const CircleBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 onCircle, onBox, normal;
        ASSERT_EQ(murrak::CollideCircleBox(c.circle, c.radius, c.boxCentre, c.half, c.angle,
                                           onCircle, onBox, normal),
                  c.touching);
        if (!c.touching)
            continue;
        EXPECT_VEC_NEAR(onCircle, c.onCircle);
        EXPECT_VEC_NEAR(onBox, c.onBox);
        EXPECT_VEC_NEAR(normal, c.normal);
    }
}

TEST(CollideCircleBox, CentreInsideATurnedBoxGivesExactlyTheZeroNormal)
{
    Vec2 onCircle, onBox, normal{1, 1};
    ASSERT_TRUE(murrak::CollideCircleBox({1.1f, 0.3f}, 1, {1, 0}, {2, 1}, 0.4f, onCircle,
                                         onBox, normal));
    // Compared exactly, unlike in the table: a normal of rounding noise, or a point turned into
    // the box's frame and back with a last-bit error, could pass the tolerance but fails here.
    EXPECT_EQ(normal, (Vec2{0, 0}));
    EXPECT_EQ(onBox, (Vec2{1.1f, 0.3f}));
}

struct BoxCase
{
    const char* name;
    Vec2 centreA, halfA;
    float angleA;
    Vec2 centreB, halfB;
    float angleB;
    bool touching;
    int count;
    Vec2 normal;
    Vec2 pointsA[2];
    Vec2 pointsB[2];
};

TEST(CollideBoxes, ReferenceFaceAndClippedIncidentCorners)
{
    const float eighth = 3.14159265f / 4.0f;
    // Distance from the centre of a box with half sizes 2.5 to its corner, about 3.536. Turned 45
    // degrees at x = 5.5, the box has its left corner at about 1.964, behind A's face at 2.5.
    const float cornerReach = 2.5f * std::sqrt(2.0f);
    // The axis of least overlap gives the reference face. In the first row that is 1 + 1 - 1.5 =
    // 0.5 along X, so A's points lie on its face at x = 1 and B's are its corners at x = 0.5. In
    // the third row A reaches about 1.095 along B's X, an overlap of 0.295, so A's corners are
    // projected onto B's face at x = 0.8.
    const BoxCase cases[] = {
        // A's X wins (0.5 against 2 on A's Y, and B's X ties), +X face; B's
        // corners 0 and 2 lie behind it.
        {"unit boxes 1.5 apart", {0, 0}, {1, 1}, 0, {1.5f, 0}, {1, 1}, 0, true, 2, {-1, 0},
         {{1, -1}, {1, 1}}, {{0.5f, -1}, {0.5f, 1}}},
        // A's Y wins; B is the taller box, so its edge is clipped to A's sides.
        {"B below A, edge clipped", {0, 0}, {1, 1}, 0, {0.5f, 1.8f}, {2, 1}, 0, true, 2,
         {0, -1}, {{-1, 1}, {1, 1}}, {{-1, 0.8f}, {1, 0.8f}}},
        // B's axes win when they overlap less: A turned, B square to the world.
        {"B's face is the reference", {0, 0}, {1, 1}, 0.1f, {2.8f, 0}, {2, 2}, 0, true, 2,
         {-1, 0}, {{1.0948376f, -0.8951708f}, {0.8951708f, 1.0948376f}},
         {{0.8f, -0.8951708f}, {0.8f, 1.0948376f}}},
        // Coincident boxes: every overlap ties with A's X, the centres are
        // level along it, so the reference face is A's -X face.
        {"coincident: the first axis and -X", {0, 0}, {1, 2}, 0, {0, 0}, {1, 2}, 0, true, 2,
         {1, 0}, {{-1, -2}, {-1, 2}}, {{1, -2}, {1, 2}}},
        // B turned 45 degrees: only its left corner is behind A's +X face.
        {"one corner", {0, 0}, {2.5f, 2.5f}, 0, {5.5f, 0}, {2.5f, 2.5f}, eighth, true, 1,
         {-1, 0}, {{2.5f, 0}, {}}, {{5.5f - cornerReach, 0}, {}}},
        {"apart", {0, 0}, {1, 1}, 0, {2.01f, 0}, {1, 1}, 0, false, 0, {}, {}, {}},
        // Faces flush: overlap 0 passes the axis test but no corner is
        // strictly behind the face.
        {"faces flush", {0, 0}, {1, 1}, 0, {2, 0}, {1, 1}, 0, false, 0, {}, {}, {}},
        // A small turned box sunk into a large one: three corners behind
        // the reference face.
        {"three corners behind", {0, 0}, {10, 10}, 0, {0, 9.2f}, {1, 1}, eighth, false, 0, {},
         {}, {}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 pointsA[2], pointsB[2], normal;
        int count = 0;
        ASSERT_EQ(murrak::CollideBoxes(c.centreA, c.halfA, c.angleA, c.centreB, c.halfB,
                                       c.angleB, pointsA, pointsB, normal, count),
                  c.touching);
        if (!c.touching)
            continue;
        ASSERT_EQ(count, c.count);
        EXPECT_VEC_NEAR(normal, c.normal);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_VEC_NEAR(pointsA[i], c.pointsA[i]);
            EXPECT_VEC_NEAR(pointsB[i], c.pointsB[i]);
        }
    }
}

TEST(ClosestPointOnSegment, ClampsToTheEnds)
{
    // The point (1, 3) projects inside the segment at x = 1, while x = 7 is held at the end, 4.
    // The last row has no length to divide by and must give its single point.
    const struct
    {
        Vec2 a, b, p, expected;
    } cases[] = {
        {{0, 0}, {4, 0}, {1, 3}, {1, 0}},
        {{0, 0}, {4, 0}, {-2, 1}, {0, 0}},
        {{0, 0}, {4, 0}, {7, -1}, {4, 0}},
        {{1, 1}, {1, 1}, {5, 5}, {1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_VEC_NEAR(murrak::ClosestPointOnSegment(c.a, c.b, c.p), c.expected);
}

TEST(ClipSegment, KeepsThePartBehindThePlane)
{
    // q is a point on the plane and n its normal; behind is the side n points away from. With the
    // plane at x = 3 the end at x = 4 moves to 3, and start and end keep their order. A segment
    // that does not cross comes back unchanged even when wholly in front, so the result alone does
    // not prove it lies behind.
    const struct
    {
        const char* name;
        Vec2 a, b, q, n;
        Vec2 start, end;
    } cases[] = {
        {"end in front", {0, 0}, {4, 0}, {3, 0}, {1, 0}, {0, 0}, {3, 0}},
        {"start in front", {4, 0}, {0, 0}, {3, 0}, {1, 0}, {3, 0}, {0, 0}},
        {"start on the plane", {3, 0}, {0, 0}, {3, 0}, {1, 0}, {3, 0}, {0, 0}},
        {"parallel to the plane", {0, -1}, {0, 1}, {3, 0}, {1, 0}, {0, -1}, {0, 1}},
        {"zero length", {5, 5}, {5, 5}, {3, 0}, {1, 0}, {5, 5}, {5, 5}},
        {"wholly in front, not crossing", {5, 0}, {6, 0}, {3, 0}, {1, 0}, {5, 0}, {6, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const murrak::Segment clipped = murrak::ClipSegment(c.a, c.b, c.q, c.n);
        EXPECT_VEC_NEAR(clipped.start, c.start);
        EXPECT_VEC_NEAR(clipped.end, c.end);
    }
}

TEST(ClipIncidentEdge, CutsToAllFourFaces)
{
    // The half sizes are 1 and 2: the faces at x = -1 and x = 1 cut the diagonal to (-1, -1) and
    // (1, 1), which leaves nothing for the faces at y = -2 and y = 2.
    const murrak::Segment diagonal =
        murrak::ClipIncidentEdge({-3, -3}, {3, 3}, {0, 0}, {1, 0}, {0, 1}, {1, 2});
    EXPECT_VEC_NEAR(diagonal.start, (Vec2{-1, -1}));
    EXPECT_VEC_NEAR(diagonal.end, (Vec2{1, 1}));

    // Turned box: the segment along its local X is cut at +-hx.
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const murrak::Segment turned = murrak::ClipIncidentEdge(
        {-5 * c, -5 * s}, {5 * c, 5 * s}, {0, 0}, {c, s}, {-s, c}, {2, 1});
    EXPECT_VEC_NEAR(turned.start, (Vec2{-2 * c, -2 * s}));
    EXPECT_VEC_NEAR(turned.end, (Vec2{2 * c, 2 * s}));
}

enum class PairShapes
{
    kCircles,
    kCircleAndBox,
    kBoxes,
};

struct Shape
{
    Vec2 centre;
    Vec2 half;  // a circle's radius is half.x
    float angle;
};

// Runs the full pair test and keeps only its verdict. In the mixed case a is the circle and b the
// box.
bool PairTestTouches(PairShapes shapes, const Shape& a, const Shape& b)
{
    Vec2 pointA, pointB, normal;
    switch (shapes) {
    case PairShapes::kCircles:
        return murrak::CollideCircles(a.centre, a.half.x, b.centre, b.half.x, pointA, pointB,
                                      normal);
    case PairShapes::kCircleAndBox:
        return murrak::CollideCircleBox(a.centre, a.half.x, b.centre, b.half, b.angle, pointA,
                                        pointB, normal);
    case PairShapes::kBoxes: {
        Vec2 pointsA[2], pointsB[2];
        int count = 0;
        return murrak::CollideBoxes(a.centre, a.half, a.angle, b.centre, b.half, b.angle,
                                    pointsA, pointsB, normal, count);
    }
    }
    return false;
}

// first tells whether shape is the pair's first body, which in the mixed case is the circle; the
// second is then measured as a box.
double BoundingRadius(PairShapes shapes, const Shape& shape, bool first)
{
    const bool circle = shapes == PairShapes::kCircles ||
                        (shapes == PairShapes::kCircleAndBox && first);
    return circle ? murrak::BoundingRadiusOfCircle(shape.half.x)
                  : murrak::BoundingRadiusOfBox(shape.half);
}

// Pairs swept through the distance at which their bounding circles touch,
// each box turned so that a corner points straight at the other body (the
// only way two bodies touch with their centres that far apart), around the
// origin and far from it where the floats are coarse.
TEST(BoundingCirclesApart, RejectsOnlyPairsThePairTestsFindApart)
{
    const struct
    {
        const char* name;
        PairShapes shapes;
        // Moves the pair to where neighbouring floats lie further apart, about 0.00024 at 3000 and
        // 0.0078 at 70000, so that rounding of the centres shifts the distance.
        float offset;
    } cases[] = {
        {"circles", PairShapes::kCircles, 0.0f},
        {"circle and box", PairShapes::kCircleAndBox, 0.0f},
        {"boxes", PairShapes::kBoxes, 0.0f},
        {"circles far out", PairShapes::kCircles, 3000.0f},
        {"circle and box far out", PairShapes::kCircleAndBox, -3000.0f},
        {"boxes far out", PairShapes::kBoxes, 70000.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(2024);
        std::uniform_real_distribution<float> size(0.2f, 10.0f);
        std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
        // For radii that sum to 10 the distance runs from 9.995 to 10.015, across the point where
        // the contact ends.
        std::uniform_real_distribution<double> scale(0.9995, 1.0015);
        int touching = 0;
        int apart = 0;
        for (int sample = 0; sample < 3000; ++sample) {
            Shape a{{c.offset, -c.offset}, {size(random), size(random)}, 0.0f};
            Shape b{{}, {size(random), size(random)}, 0.0f};
            if (c.shapes == PairShapes::kCircles)
                a.half.y = a.half.x;
            if (c.shapes != PairShapes::kBoxes)
                b.half.y = b.half.x;
            const float direction = turn(random);
            // A's corner (+hx, +hy) and B's corner (-hx, -hy) face each other.
            a.angle = direction - std::atan2(a.half.y, a.half.x);
            // B's corner (-hx, -hy) lies half a turn from (+hx, +hy), so the same formula makes it
            // face back toward A. For squares and direction 0 both angles are -45 degrees: A's
            // corner points to +x and B's to -x.
            b.angle = direction - std::atan2(b.half.y, b.half.x);
            const double radiusA = BoundingRadius(c.shapes, a, true);
            const double radiusB = BoundingRadius(c.shapes, b, false);
            const double distance = (radiusA + radiusB) * scale(random);
            b.centre = {static_cast<float>(a.centre.x + distance * std::cos(direction)),
                        static_cast<float>(a.centre.y + distance * std::sin(direction))};

            const bool rejected =
                murrak::BoundingCirclesApart(a.centre, radiusA, b.centre, radiusB);
            const bool touches = PairTestTouches(c.shapes, a, b);
            // The rule goes one way: a pair may be neither rejected nor touching, because the
            // quick test leaves an allowance beyond the sum of the radii.
            ASSERT_FALSE(rejected && touches) << "sample " << sample;
            touching += touches;
            apart += rejected;
        }
        // The sweep reaches both sides of the line.
        EXPECT_GT(touching, 100);
        EXPECT_GT(apart, 100);
    }
}

TEST(BoundingCirclesApart, KeepsPairsWithoutAFiniteDistanceForThePairTests)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::max();
    // With radii that sum to 10, a distance of 10.02 is rejected and 10.01 is still kept. The
    // overflow row counts on the difference of the two centres becoming infinite as a float.
    const struct
    {
        const char* name;
        Vec2 centreA, centreB;
        double radiusA, radiusB;
        bool apart;
    } cases[] = {
        {"far apart", {0, 0}, {100, 0}, 5, 5, true},
        {"just beyond the allowance", {0, 0}, {10.02f, 0}, 5, 5, true},
        {"within the allowance", {0, 0}, {10.01f, 0}, 5, 5, false},
        {"touching", {0, 0}, {0, -10}, 5, 5, false},
        {"an infinite centre", {infinity, infinity}, {0, 0}, 1, 1, false},
        {"a difference past the float range", {-huge, 0}, {huge, 0}, 1, 1, false},
        {"a centre that is not a number", {nan, 0}, {50, 0}, 1, 1, false},
        {"an infinite radius", {0, 0}, {1e30f, 0}, std::numeric_limits<double>::infinity(), 1,
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(murrak::BoundingCirclesApart(c.centreA, c.radiusA, c.centreB, c.radiusB),
                  c.apart)
            << c.name;

    // Such a pair may well touch: a box whose centre is off at infinity on
    // both axes, at angle 0, "contains" the circle (its local coordinates are
    // not numbers), so no quick test may take it away.
    Vec2 pointA, pointB, normal;
    EXPECT_TRUE(murrak::CollideCircleBox({0, 0}, 1, {infinity, infinity}, {1, 1}, 0.0f, pointA,
                                         pointB, normal));
}

}  // namespace
