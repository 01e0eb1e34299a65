// The game's 2-D rigid-body world: a fixed scene of eight bodies (walls,
// ledges, the oven door and the player) and the kittens that drop in. Each
// step applies gravity and damping, finds contacts between all pairs,
// resolves them with sequential impulses, integrates, and reports to the
// bodies' bridges and to the rules object (game/physics/gameobject.h). How
// the player is steered from the pointer is game/physics/playersteering.h.
//
// World units: y grows downward; velocities in units per second, angles in
// radians, time steps in seconds. Single precision throughout.
#ifndef MURRAK_PHYSICS_PHYSICSWORLD_H
#define MURRAK_PHYSICS_PHYSICSWORLD_H

#include <vector>

#include "game/physics/body.h"
#include "game/physics/collide.h"
#include "game/physics/physicsgfxbridge.h"
#include "game/physics/playersteering.h"
#include "game/physics/vec2.h"

namespace murrak {

// One contact point of a step. Bodies are indices into the world's array:
// a is the lower index, except that a circle tested against a box is always
// a. The normal points from b toward a (zero when it carries no impulse).
struct Contact
{
    int a = 0;
    int b = 0;
    Vec2 pointA;
    Vec2 pointB;
    Vec2 normal;
    Vec2 mid;  // 0.5*pointA + 0.5*pointB
};

// State shared by every world of the process and kept across resets: the
// counters behind the default bodies' places and the kittens' variants, and
// whether the oven door stands open.
struct PhysicsProcessState
{
    int defaultBodyCounter = 0;
    int kittenCounter = 0;
    bool doorOpen = false;
};

PhysicsProcessState& GetPhysicsProcessState();
// Back to the start-of-process values (for a fresh run in one process).
void ResetPhysicsProcessState();

// The default-body counter c as a body reset leaves it: the integer part,
// toward zero, of c - 4.4, that is c - 5 from 5 up and c - 4 below. Exact
// over the whole 32-bit range; like the increment before it, it wraps around
// at the ends of that range instead of overflowing.
int NextDefaultBodyCounter(int counter);

class CPhysicsWorld
{
public:
    // The scene: 0 left lower ledge, 1 right lower wall, 2 oven door,
    // 3 right middle wall, 4 and 5 upper walls, 6 ceiling, 7 player.
    static constexpr int kSceneBodyCount = 8;
    static constexpr int kOvenDoor = 2;
    static constexpr int kPlayer = 7;
    static constexpr int kMaxContacts = 20000;
    static constexpr int kMaxImpulseEvaluations = 200;
    static constexpr float kMaxTimeStep = 0.05f;

    // Eight bodies with every field zero and no bridge, no bridge factory.
    // The scene itself comes with Reset.
    CPhysicsWorld();
    CPhysicsWorld(const CPhysicsWorld&) = delete;
    CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;

    // Not owned; null for bodies without bridges. Must outlive every later
    // Reset, AddKitten and SpawnKitten.
    void SetBridgeFactory(IPhysicsGfxBridgeFactory* factory);

    // A new game's scene, the random generator seeded with the current time
    // in seconds. Bodies beyond the scene are not removed but turned into
    // default circles; every body gets a new bridge from the factory.
    void Reset();
    // The same with a given seed, for a repeatable game.
    void Reset(unsigned int seed);

    // Appends a kitten, a box of half extents 2.5 with random mass and angle;
    // returns its index.
    int AddKitten(float x, float y, float velocityX, float velocityY);
    // A kitten at rest at a random x from -50 to 50, y -50; returns its index.
    int SpawnKitten();

    // Sets the player's velocity to reach the target in about time seconds,
    // at most 75 units per second for far targets (SteeringVelocity); the
    // position is left to the next step. A time that is not above 0 changes
    // nothing.
    void SteerPlayer(float targetX, float targetY, float time = kSteeringTime);
    // SteerPlayer toward the world point of a screen pixel
    // (PlayerTargetOfPixel).
    void SteerPlayerToMouse(int pixelX, int pixelY);
    // Whether the player can touch body index where it lies now: whether its
    // bounding circle comes within the player's radius of the ground the
    // pointer steers the player over (IsWithinReachOfPointerGround).
    bool IsWithinPlayerReach(int index) const;

    // Advances the world by dt seconds (at most kMaxTimeStep). Bodies beyond
    // the scene that leave the play-field are reported and removed within
    // the step: the last body moves into the freed index.
    void Step(float dt);

    int GetBodyCount() const { return static_cast<int>(mBodies.size()); }
    Body& GetBody(int index);
    const Body& GetBody(int index) const;
    // The contacts found by the latest step.
    int GetContactCount() const { return mContactCount; }
    const Contact& GetContact(int index) const;

private:
    void ResetBody(Body& body);
    void ApplyForces(float dt);
    // The bounding radius of every body and the axes and corners of every
    // box, once for the contact phase.
    void MakeBodyShapes();
    void FindContacts();
    void AddContact(int a, int b, Vec2 pointA, Vec2 pointB, Vec2 normal);
    void ResolveContacts();
    void Integrate(float dt);
    void UpdateBridgesAndRemoveLeavers();
    void UpdateBridge(int index);
    // Reports body index as leaving and removes it; false when it stays.
    bool RemoveIfLeaving(int index);

    IPhysicsGfxBridgeFactory* mBridgeFactory = nullptr;  // not owned
    std::vector<Body> mBodies;
    std::vector<Contact> mContacts;  // kMaxContacts entries, reused
    // By body index, for the contact phase of the current step; they grow
    // with the bodies and are reused.
    std::vector<double> mBoundingRadii;
    std::vector<OrientedBox> mBoxes;  // of box bodies only
    int mContactCount = 0;
};

}  // namespace murrak

#endif
