// The physics module's 2-D vector of single-precision floats: points,
// velocities, normals and impulses. Plain value type; every operation is
// done in float so results do not depend on the machine's wider registers.
#ifndef MURRAK_PHYSICS_VEC2_H
#define MURRAK_PHYSICS_VEC2_H

#include <cmath>

namespace murrak {

struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(float s, Vec2 a) { return {s * a.x, s * a.y}; }
inline Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
inline bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(Vec2 a, Vec2 b) { return !(a == b); }

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// The z of the 3-D cross product: a.x*b.y - a.y*b.x.
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }

}  // namespace murrak

#endif
