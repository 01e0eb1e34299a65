// Contact generation: circle-circle, circle-box and box-box tests with the
// segment clipping they share. Only float arithmetic; no state kept between
// calls.
#include "game/physics/collide.h"

#include <cmath>

namespace murrak {

namespace {

// The box's extent along a unit axis u: |u.X|*hx + |u.Y|*hy.
float ProjectedRadius(const OrientedBox& box, Vec2 u)
{
    return std::fabs(Dot(u, box.axisX)) * box.halfExtents.x +
           std::fabs(Dot(u, box.axisY)) * box.halfExtents.y;
}

// The two corners of each face, first to second.
constexpr int kFaceCorners[4][2] = {{1, 3}, {0, 2}, {2, 3}, {0, 1}};

// The direction from a to b and the distance, the direction normalised only
// when the distance is above zero.
void DirectionAndLength(Vec2 a, Vec2 b, Vec2& direction, float& length)
{
    direction = b - a;
    length = Length(direction);
    if (length > 0.0f)
        direction = direction / length;
}

// The bounding test's allowance over the pair tests' rounding, which stays
// below a millionth of the distances and sizes involved.
constexpr double kBoundingSlack = 1.001;
constexpr double kBoundingMargin = 0.001;

}  // namespace

OrientedBox MakeOrientedBox(Vec2 centre, Vec2 halfExtents, float angle)
{
    OrientedBox box;
    box.centre = centre;
    box.halfExtents = halfExtents;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    box.axisX = {c, s};
    box.axisY = {-s, c};
    const Vec2 alongX = halfExtents.x * box.axisX;
    const Vec2 alongY = halfExtents.y * box.axisY;
    box.corners[0] = centre - alongX - alongY;
    box.corners[1] = centre + alongX - alongY;
    box.corners[2] = centre - alongX + alongY;
    box.corners[3] = centre + alongX + alongY;
    return box;
}

double BoundingRadiusOfCircle(float radius)
{
    return std::fabs(static_cast<double>(radius));
}

double BoundingRadiusOfBox(Vec2 halfExtents)
{
    const double hx = halfExtents.x;
    const double hy = halfExtents.y;
    return std::sqrt(hx * hx + hy * hy);
}

bool BoundingCirclesApart(Vec2 centreA, double boundingRadiusA, Vec2 centreB,
                          double boundingRadiusB)
{
    // Every pair test decides from the float difference of the centres, the
    // sizes and the angles alone. When the float separating-axis test finds
    // two boxes overlapping on all four axes, the boxes grown by its rounding
    // (well below a millionth of the distance and the sizes) overlap in
    // exact arithmetic, so their centres lie within the sum of their half
    // diagonals and that rounding; the circle tests round no worse. The
    // allowance below is a thousand times that.
    const float dx = centreB.x - centreA.x;
    const float dy = centreB.y - centreA.y;
    if (!(std::isfinite(dx) && std::isfinite(dy)))
        return false;
    const double reach = (boundingRadiusA + boundingRadiusB) * kBoundingSlack + kBoundingMargin;
    const double distanceSquared =
        static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    return distanceSquared > reach * reach;
}

bool CollideCircles(Vec2 centreA, float radiusA, Vec2 centreB, float radiusB,
                    Vec2& pointA, Vec2& pointB, Vec2& normal)
{
    Vec2 n = centreA - centreB;
    const float distance = Length(n);
    if (distance > 0.0f)
        n = n / distance;
    if (!(distance <= radiusA + radiusB && distance >= radiusA && distance >= radiusB))
        return false;
    pointA = centreA - n * radiusA;
    pointB = centreB + n * radiusB;
    normal = n;
    return true;
}

bool CollideCircleBox(Vec2 circleCentre, float radius, Vec2 boxCentre,
                      Vec2 boxHalfExtents, float boxAngle, Vec2& pointOnCircle,
                      Vec2& pointOnBox, Vec2& normal)
{
    return CollideCircleBox(circleCentre, radius,
                            MakeOrientedBox(boxCentre, boxHalfExtents, boxAngle),
                            pointOnCircle, pointOnBox, normal);
}

bool CollideCircleBox(Vec2 circleCentre, float radius, const OrientedBox& box,
                      Vec2& pointOnCircle, Vec2& pointOnBox, Vec2& normal)
{
    const Vec2 boxCentre = box.centre;
    const Vec2 boxHalfExtents = box.halfExtents;
    const float c = box.axisX.x;
    const float s = box.axisX.y;
    const Vec2 d = circleCentre - boxCentre;
    float lx = d.x * c + d.y * s;
    float ly = -d.x * s + d.y * c;

    float excess = 0.0f;
    bool clamped = false;
    auto clampAxis = [&](float& value, float half) {
        if (value < -half) {
            excess += (value + half) * (value + half);
            value = -half;
            clamped = true;
        } else if (value > half) {
            excess += (value - half) * (value - half);
            value = half;
            clamped = true;
        }
    };
    clampAxis(lx, boxHalfExtents.x);
    clampAxis(ly, boxHalfExtents.y);
    if (!(excess <= radius * radius))
        return false;

    // A centre in the box is its own nearest point; rotating it back and
    // forth would only add rounding and turn the zero normal into noise.
    const Vec2 onBox = clamped ? boxCentre + lx * box.axisX + ly * box.axisY
                               : circleCentre;
    Vec2 n = circleCentre - onBox;
    const float length = Length(n);
    if (length > 0.0f)
        n = n / length;
    pointOnBox = onBox;
    pointOnCircle = circleCentre - n * radius;
    normal = n;
    return true;
}

bool CollideBoxes(Vec2 centreA, Vec2 halfExtentsA, float angleA, Vec2 centreB,
                  Vec2 halfExtentsB, float angleB, Vec2 pointsA[2],
                  Vec2 pointsB[2], Vec2& normal, int& count)
{
    return CollideBoxes(MakeOrientedBox(centreA, halfExtentsA, angleA),
                        MakeOrientedBox(centreB, halfExtentsB, angleB), pointsA, pointsB,
                        normal, count);
}

bool CollideBoxes(const OrientedBox& boxA, const OrientedBox& boxB, Vec2 pointsA[2],
                  Vec2 pointsB[2], Vec2& normal, int& count)
{
    const Vec2 d = boxB.centre - boxA.centre;

    // Separating axes, in this order: A's X, A's Y, B's X, B's Y.
    const Vec2 axes[4] = {boxA.axisX, boxA.axisY, boxB.axisX, boxB.axisY};
    int best = -1;
    float bestOverlap = 0.0f;
    for (int axis = 0; axis < 4; ++axis) {
        const Vec2 u = axes[axis];
        const float distance = std::fabs(Dot(u, d));
        const float reach = ProjectedRadius(boxA, u) + ProjectedRadius(boxB, u);
        if (reach < distance)
            return false;
        const float overlap = reach - distance;
        if (best < 0 || overlap < bestOverlap) {
            best = axis;
            bestOverlap = overlap;
        }
    }

    // The reference face: n points from the reference box toward the
    // incident one (and is -u when the centres are level along u).
    const bool referenceIsA = best < 2;
    const OrientedBox& reference = referenceIsA ? boxA : boxB;
    const OrientedBox& incident = referenceIsA ? boxB : boxA;
    const Vec2 u = axes[best];
    const int k = best % 2;
    const bool positive = referenceIsA ? Dot(u, d) > 0.0f : Dot(u, d) < 0.0f;
    const Vec2 n = positive ? u : -u;
    const int side = positive ? 2 * k : 2 * k + 1;
    const Vec2 faceStart = reference.corners[kFaceCorners[side][0]];
    const Vec2 faceEnd = reference.corners[kFaceCorners[side][1]];
    const float faceLevel = Dot(n, faceStart);

    int penetrating[2];
    int found = 0;
    for (int corner = 0; corner < 4; ++corner) {
        if (Dot(n, incident.corners[corner]) < faceLevel) {
            if (found == 2)
                return false;
            penetrating[found++] = corner;
        }
    }
    if (found == 0)
        return false;

    Vec2 incidentPoints[2];
    if (found == 1) {
        incidentPoints[0] = incident.corners[penetrating[0]];
    } else {
        const Segment clipped = ClipIncidentEdge(
            incident.corners[penetrating[0]], incident.corners[penetrating[1]],
            reference.centre, reference.axisX, reference.axisY,
            reference.halfExtents);
        incidentPoints[0] = clipped.start;
        incidentPoints[1] = clipped.end;
    }
    for (int i = 0; i < found; ++i) {
        const Vec2 onFace = ClosestPointOnSegment(faceStart, faceEnd, incidentPoints[i]);
        pointsA[i] = referenceIsA ? onFace : incidentPoints[i];
        pointsB[i] = referenceIsA ? incidentPoints[i] : onFace;
    }
    normal = referenceIsA ? -n : n;
    count = found;
    return true;
}

Vec2 ClosestPointOnSegment(Vec2 a, Vec2 b, Vec2 p)
{
    Vec2 direction;
    float length;
    DirectionAndLength(a, b, direction, length);
    const float t = Dot(direction, p - a);
    if (t < 0.0f)
        return a;
    if (t > length)
        return b;
    return a + t * direction;
}

bool RaySegmentIntersect(Vec2 a, Vec2 b, Vec2 q, Vec2 n, Vec2& crossing)
{
    Vec2 direction;
    float length;
    DirectionAndLength(a, b, direction, length);
    const float approach = Dot(n, direction);
    if (length == 0.0f || approach == 0.0f)
        return false;
    const float t = (Dot(q, n) - Dot(a, n)) / approach;
    if (t < 0.0f || t > length)
        return false;
    crossing = a + t * direction;
    return true;
}

Segment ClipSegment(Vec2 a, Vec2 b, Vec2 q, Vec2 n)
{
    Vec2 crossing;
    if (!RaySegmentIntersect(a, b, q, n, crossing))
        return {a, b};
    if (Dot(a, n) >= Dot(q, n))
        return {crossing, b};
    return {a, crossing};
}

Segment ClipIncidentEdge(Vec2 a, Vec2 b, Vec2 boxCentre, Vec2 axisX, Vec2 axisY,
                         Vec2 halfExtents)
{
    const Vec2 alongX = halfExtents.x * axisX;
    const Vec2 alongY = halfExtents.y * axisY;
    const Vec2 plus = boxCentre + alongX + alongY;
    const Vec2 minus = boxCentre - alongX - alongY;
    Segment s = ClipSegment(a, b, plus, axisX);
    s = ClipSegment(s.start, s.end, plus, axisY);
    s = ClipSegment(s.start, s.end, minus, -axisX);
    return ClipSegment(s.start, s.end, minus, -axisY);
}

}  // namespace murrak
