#include "game/physics/collide.h"

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

namespace murrak {

std::ostream& operator<<(std::ostream& out, Vec2 v)
{
    return out << "(" << v.x << ", " << v.y << ")";
}

}  // namespace murrak

namespace {

using murrak::Vec2;

constexpr float kTolerance = 1e-5f;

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
    Vec2 pointA, pointB, normal;
};

TEST(CollideCircles, TouchesOnlyBetweenTheRadiiAndTheirSum)
{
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
    Vec2 onCircle, onBox, normal;
};

TEST(CollideCircleBox, MeasuresFromTheNearestPointOfTheBox)
{
    const float quarter = 3.14159265f / 2.0f;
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
    const float cornerReach = 2.5f * std::sqrt(2.0f);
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

}  // namespace
