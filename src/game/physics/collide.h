// Contact generation for pairs of bodies: circle against circle, circle
// against oriented box, and oriented box against oriented box, with the
// segment and plane operations the box test is built from. Pure functions of
// their inputs, in single precision, angles in radians.
//
// An oriented box: centre c, half extents (hx, hy), angle t, local axes
// X = (cos t, sin t) and Y = (-sin t, cos t). Corners and faces are numbered
//
//            face 3 (-Y)
//      0 +---------------+ 1          corner 0 = c - hx*X - hy*Y
//        |               |            corner 1 = c + hx*X - hy*Y
//  face 1|       c ---> X| face 0     corner 2 = c - hx*X + hy*Y
//  (-X)  |       |       | (+X)       corner 3 = c + hx*X + hy*Y
//      2 +-------|-------+ 3
//            face 2 (+Y)              (drawn with y growing downward)
//                Y
//
// and a face segment runs from its first to its second corner:
// face 0 (1, 3), face 1 (0, 2), face 2 (2, 3), face 3 (0, 1).
//
// Every test reports whether the bodies touch and, when they do, points on
// the first body (A), points on the second (B) and one normal pointing from
// B toward A. Outputs are left untouched when the bodies do not touch.
#ifndef MURRAK_PHYSICS_COLLIDE_H
#define MURRAK_PHYSICS_COLLIDE_H

#include "game/physics/vec2.h"

namespace murrak {

// Circle A against circle B. Touching when the distance d of the centres is
// at most rA + rB, but not when either centre lies strictly inside the other
// circle (d < rA or d < rB). Coincident centres give no normal, so with a
// zero radius they touch with the zero normal.
bool CollideCircles(Vec2 centreA, float radiusA, Vec2 centreB, float radiusB,
                    Vec2& pointA, Vec2& pointB, Vec2& normal);

// A circle (always body A) against an oriented box (body B). Touching when
// the squared distance from the centre to the box is at most radius^2 (an
// exact touch counts). When the centre lies in the box (or on its border)
// the point on the box is the circle's centre itself and the normal is the
// zero vector, which carries no impulse.
bool CollideCircleBox(Vec2 circleCentre, float radius, Vec2 boxCentre,
                      Vec2 boxHalfExtents, float boxAngle, Vec2& pointOnCircle,
                      Vec2& pointOnBox, Vec2& normal);

// An oriented box with its axes and corners worked out: a step makes one
// per box body and tests it against every other body.
struct OrientedBox
{
    Vec2 centre;
    Vec2 halfExtents;
    Vec2 axisX;
    Vec2 axisY;
    Vec2 corners[4];
};

OrientedBox MakeOrientedBox(Vec2 centre, Vec2 halfExtents, float angle);

// The same test against a box already made; gives exactly what the test
// from the box's centre, half extents and angle gives.
bool CollideCircleBox(Vec2 circleCentre, float radius, const OrientedBox& box,
                      Vec2& pointOnCircle, Vec2& pointOnBox, Vec2& normal);

// Oriented box A against oriented box B by separating axes (A's X, A's Y,
// B's X, B's Y; the least overlap wins, an equal one keeps the earlier axis),
// a reference face on the winning box and the incident box's corners behind
// it: one such corner gives one contact, two give a clipped edge and two
// contacts, none or three give no contact at all. count is set to 1 or 2.
bool CollideBoxes(Vec2 centreA, Vec2 halfExtentsA, float angleA, Vec2 centreB,
                  Vec2 halfExtentsB, float angleB, Vec2 pointsA[2],
                  Vec2 pointsB[2], Vec2& normal, int& count);
// The same test on boxes already made; gives exactly what the test from the
// boxes' centres, half extents and angles gives.
bool CollideBoxes(const OrientedBox& boxA, const OrientedBox& boxB, Vec2 pointsA[2],
                  Vec2 pointsB[2], Vec2& normal, int& count);

// The radius of a circle about a body's centre that holds the whole body:
// the radius itself for a circle, the half diagonal for a box.
double BoundingRadiusOfCircle(float radius);
double BoundingRadiusOfBox(Vec2 halfExtents);

// A quick test that may stand before any of the pair tests above: true only
// when the bounding circles lie so far apart that the pair test would find
// no contact, whatever the shapes and angles. It allows far more than the
// rounding of the pair tests (a thousandth of the radii and a thousandth of
// a unit), so it never rejects a pair they would find touching, not even
// one that touches exactly. Centres that are not a finite distance apart
// are never rejected.
bool BoundingCirclesApart(Vec2 centreA, double boundingRadiusA, Vec2 centreB,
                          double boundingRadiusB);

// The point of segment a-b nearest to p (a for a zero-length segment).
Vec2 ClosestPointOnSegment(Vec2 a, Vec2 b, Vec2 p);

// Where segment a-b crosses the plane through q with normal n. False for a
// zero-length segment, a segment parallel to the plane, or one that does not
// reach it; crossing is then untouched.
bool RaySegmentIntersect(Vec2 a, Vec2 b, Vec2 q, Vec2 n, Vec2& crossing);

struct Segment
{
    Vec2 start;
    Vec2 end;
};

// Cuts off the part of segment a-b in front of the plane through q with
// normal n (the side n points to). A segment that does not cross the plane
// comes back unchanged, even when it lies wholly in front of it.
Segment ClipSegment(Vec2 a, Vec2 b, Vec2 q, Vec2 n);

// Clips segment a-b successively against the four face planes of a box:
// +X and +Y through the corner c + hx*X + hy*Y, then -X and -Y through the
// corner c - hx*X - hy*Y.
Segment ClipIncidentEdge(Vec2 a, Vec2 b, Vec2 boxCentre, Vec2 axisX, Vec2 axisY,
                         Vec2 halfExtents);

}  // namespace murrak

#endif
