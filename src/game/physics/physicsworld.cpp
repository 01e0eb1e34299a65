// The physics world: scene set-up, kittens, the player's velocity and the
// step (forces, contacts, impulses, integration, bridges and leaving
// kittens).
#include "game/physics/physicsworld.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "game/physics/collide.h"
#include "game/physics/gameobject.h"
#include "velk/utils/random/rand.h"

namespace murrak {

namespace {

// The low 32 bits of value as a signed 32-bit number.
int WrapToInt32(std::int64_t value)
{
    // Going through the unsigned type keeps the value modulo 2^32, so 2147483648 becomes
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// The radius about the body's centre that holds all of it.
double BoundingRadiusOf(const Body& body)
{
    // A circle keeps its radius in halfExtents.x alone; a box needs the half diagonal so that its
    // corners stay inside at any angle.
    return body.shape == Body::kCircle ? BoundingRadiusOfCircle(body.halfExtents.x)
                                       : BoundingRadiusOfBox(body.halfExtents);
}

// scale * r / 32767 for the next random draw r (0 to 32767).
float RandomUpTo(float scale)
{
    // Both ends can occur, 0 and scale itself. Each call uses up one draw, so adding or reordering
    // calls changes what a given seed produces.
    return scale * static_cast<float>(velk::Rand()) / 32767.0f;
}

// Solid disc: m*r^2/2. Solid box: m*(w^2 + h^2)/12 with full sides, hence the doubled half
// extents. A disc of radius 5 and mass 2 has inertia 25 and gives 0.04. Mass and extents must be
// above zero.
float InverseInertiaOf(const Body& body, float mass)
{
    const float hw = body.halfExtents.x;
    const float hh = body.halfExtents.y;
    if (body.shape == Body::kCircle)
        return 1.0f / (mass * 0.5f * hw * hw);
    return 1.0f / (mass * (1.0f / 12.0f) * ((2.0f * hw) * (2.0f * hw) + (2.0f * hh) * (2.0f * hh)));
}

// One row of kScene; the rows are filled by position, so the field order here must match them.
struct SceneBody
{
    int shape;
    Vec2 halfExtents;
    Vec2 position;
    float angle;
    int kind;
};

// There is no floor: the gap between the ledge (0) and the right lower wall
// (1) drops into the hellfire, and the raised door (2) opens the oven.
constexpr SceneBody kScene[CPhysicsWorld::kSceneBodyCount] = {
    {Body::kBox, {8.0f, 30.0f}, {-60.0f, 25.0f}, 0.03f, Body::kStatic},    // left lower ledge
    {Body::kBox, {7.0f, 90.0f}, {60.0f, 30.0f}, 0.02f, Body::kStatic},     // right lower wall
    {Body::kBox, {7.0f, 25.0f}, {-65.0f, -25.0f}, -0.1f, Body::kStatic},   // oven door
    {Body::kBox, {7.0f, 25.0f}, {67.0f, -20.0f}, 0.0f, Body::kStatic},     // right middle wall
    {Body::kBox, {5.0f, 150.0f}, {-67.0f, -200.0f}, 0.0f, Body::kStatic},  // left upper wall
    {Body::kBox, {5.0f, 150.0f}, {67.0f, -200.0f}, 0.0f, Body::kStatic},   // right upper wall
    {Body::kBox, {80.0f, 5.0f}, {0.0f, -190.0f}, 0.0f, Body::kStatic},     // ceiling
    {Body::kCircle, {5.0f, 5.0f}, {0.0f, 0.0f}, 0.0f, Body::kPlayer},      // player
};

// y grows downward, so opening lifts the door by 20 units. The closed value must equal the door's
// y in kScene, since Reset places the door from the table and a closing door returns to this
// constant.
constexpr float kDoorClosedY = -25.0f;
constexpr float kDoorOpenY = -45.0f;

}  // namespace

// One state for the whole process, made on first use: every world shares the door flag and both
// counters.
PhysicsProcessState& GetPhysicsProcessState()
{
    static PhysicsProcessState state;
    return state;
}

// Only the shared state returns to its defaults; bodies of existing worlds, the door included,
// stay where they are.
void ResetPhysicsProcessState()
{
    GetPhysicsProcessState() = PhysicsProcessState{};
}

int NextDefaultBodyCounter(int counter)
{
    // c - 4.4 is positive from 5 up, where its integer part is c - 5, and
    // negative up to 4, where toward zero means up: c - 4. (In float, c - 4.4
    // rounds to other integers once |c| nears 2^23.)
    const std::int64_t c = counter;
    // 7 gives 2, 5 and 4 both give 0, and 0 gives -4. Near the lowest int the subtraction leaves
    // the 32-bit range, which the 64-bit type holds until it is wrapped.
    return WrapToInt32(c >= 5 ? c - 5 : c - 4);
}

// The scene's slots exist from the start but hold plain default bodies until Reset fills them. The
// contact slots are allocated once here, and mContactCount says how many are in use.
CPhysicsWorld::CPhysicsWorld() : mBodies(kSceneBodyCount), mContacts(kMaxContacts) {}

// Bodies that already have a bridge keep it; the factory is used for bodies reset or added from
// now on.
void CPhysicsWorld::SetBridgeFactory(IPhysicsGfxBridgeFactory* factory)
{
    mBridgeFactory = factory;
}

// Don't keep the reference across an added kitten or a step: storage may move, and a removal puts
// another body into the freed slot.
Body& CPhysicsWorld::GetBody(int index)
{
    assert(index >= 0 && index < GetBodyCount());
    return mBodies[static_cast<std::size_t>(index)];
}

const Body& CPhysicsWorld::GetBody(int index) const
{
    assert(index >= 0 && index < GetBodyCount());
    return mBodies[static_cast<std::size_t>(index)];
}

// Slots from mContactCount up may still hold contacts of an earlier step, so the check is against
// the count and not the capacity.
const Contact& CPhysicsWorld::GetContact(int index) const
{
    assert(index >= 0 && index < mContactCount);
    return mContacts[static_cast<std::size_t>(index)];
}

void CPhysicsWorld::ResetBody(Body& body)
{
    PhysicsProcessState& state = GetPhysicsProcessState();
    // Added in 64 bits so that the largest int wraps instead of overflowing.
    const int counter = WrapToInt32(static_cast<std::int64_t>(state.defaultBodyCounter) + 1);

    body.shape = Body::kCircle;
    body.halfExtents = {2.2f, 2.2f};
    const float massSpread = 3.2f - 3.1f;  // just above 0.1 in float
    const float mass = 3.1f + RandomUpTo(massSpread);
    body.inverseMass = 1.0f / mass;
    // The 2.2 is the radius set above; the two must change together.
    body.inverseInertia = 1.0f / (mass * 0.5f * 2.2f * 2.2f);

    // The raised counter sets x, and only then is it folded and stored: a stored 0 becomes 1,
    // gives x = 2 and stores -3 for the next body.
    body.position = {2.0f * static_cast<float>(counter), -7.8f};
    body.previousPosition = body.position;
    body.angle = 0.0f;
    state.defaultBodyCounter = NextDefaultBodyCounter(counter);

    body.velocity = {};
    body.angularVelocity = 0.0f;
    body.kind = Body::kDynamic;
    body.variant = 0;

    // The old bridge is destroyed before the factory makes the new one. Without a factory the body
    // has none.
    body.bridge.reset();
    if (mBridgeFactory)
        body.bridge = mBridgeFactory->Create();
}

void CPhysicsWorld::Reset()
{
    // Whole seconds: two resets within the same second start from the same seed.
    Reset(static_cast<unsigned int>(std::time(nullptr)));
}

void CPhysicsWorld::Reset(unsigned int seed)
{
    // Must come before the bodies are reset, because their masses are drawn from this sequence.
    velk::SRand(seed);
    for (Body& body : mBodies)
        ResetBody(body);

    // Overwrites the defaults with the table but keeps the bridges just made. The draws spent on
    // default masses still count, so the player's mass further down depends on how many bodies
    // were reset.
    for (int i = 0; i < kSceneBodyCount; ++i) {
        const SceneBody& row = kScene[i];
        Body& body = mBodies[static_cast<std::size_t>(i)];
        body.shape = row.shape;
        body.halfExtents = row.halfExtents;
        body.position = row.position;
        body.angle = row.angle;
        body.kind = row.kind;
        body.velocity = {};
        body.angularVelocity = 0.0f;
        // Zero inverses act as infinite mass: impulses cannot move or turn the body.
        body.inverseMass = 0.0f;
        body.inverseInertia = 0.0f;
    }

    // Has to follow the loop, which clears the player's inverses and sets the shape and radius
    // that the inertia is computed from. The mass lies between 1 and 3.
    Body& player = mBodies[kPlayer];
    const float mass = 1.0f + RandomUpTo(2.0f);
    player.inverseMass = 1.0f / mass;
    player.inverseInertia = InverseInertiaOf(player, mass);
}

// The returned index holds only until a removal, which may move this kitten into a lower slot.
int CPhysicsWorld::AddKitten(float x, float y, float velocityX, float velocityY)
{
    Body kitten;
    kitten.shape = Body::kBox;
    kitten.halfExtents = {2.5f, 2.5f};
    kitten.position = {x, y};
    kitten.previousPosition = kitten.position;
    kitten.velocity = {velocityX, velocityY};
    kitten.angularVelocity = 0.0f;

    const float mass = 1.0f + RandomUpTo(2.0f);
    kitten.inverseMass = 1.0f / mass;
    // 50 is 5^2 + 5^2, the full sides squared, so it depends on the half extents of 2.5 above. A
    // mass of 2 gives 0.12.
    kitten.inverseInertia = 1.0f / (mass * 50.0f / 12.0f);
    // Just under a full turn in radians.
    kitten.angle = RandomUpTo(6.282f);

    PhysicsProcessState& state = GetPhysicsProcessState();
    kitten.kind = Body::kDynamic;
    // Kittens take the variants in rotation: counters 3, 4 and 5 give 0, 1 and 2. The counter runs
    // on across worlds and resets.
    kitten.variant = state.kittenCounter % 3;
    ++state.kittenCounter;

    if (mBridgeFactory)
        kitten.bridge = mBridgeFactory->Create();
    // Moved because the body owns its bridge and cannot be copied.
    mBodies.push_back(std::move(kitten));
    return GetBodyCount() - 1;
}

int CPhysicsWorld::SpawnKitten()
{
    // From -50 to 50, between the side walls. This draw comes before the mass and angle draws in
    // AddKitten.
    const float x = RandomUpTo(100.0f) - 50.0f;
    return AddKitten(x, -50.0f, 0.0f, 0.0f);
}

void CPhysicsWorld::SteerPlayer(float targetX, float targetY, float time)
{
    // Written negated so that a NaN time is refused too; the player then keeps its velocity.
    if (!(time > 0.0f))
        return;
    Body& player = mBodies[kPlayer];
    // Replaces whatever velocity collisions left. The player itself moves only in the next
    // Integrate, so walls can still stop it on the way.
    player.velocity = SteeringVelocity(player.position, {targetX, targetY}, time);
}

void CPhysicsWorld::SteerPlayerToMouse(int pixelX, int pixelY)
{
    const Vec2 target = PlayerTargetOfPixel(pixelX, pixelY);
    SteerPlayer(target.x, target.y, kSteeringTime);
}

bool CPhysicsWorld::IsWithinPlayerReach(int index) const
{
    const Body& body = GetBody(index);
    // The sum of both bounding radii: for a kitten about 5 + 3.54 = 8.54, whatever its angle.
    const double reach = BoundingRadiusOf(mBodies[kPlayer]) + BoundingRadiusOf(body);
    return IsWithinReachOfPointerGround(body.position, reach);
}

void CPhysicsWorld::Step(float dt)
{
    // Time beyond the limit is dropped, not caught up, so a long pause cannot carry bodies through
    // walls in one jump.
    if (dt > kMaxTimeStep)
        dt = kMaxTimeStep;
    // The order matters: contacts are resolved with this step's gravity already in the velocities,
    // bodies move with the corrected velocities, and bridges see the final positions.
    ApplyForces(dt);
    FindContacts();
    ResolveContacts();
    Integrate(dt);
    UpdateBridgesAndRemoveLeavers();
}

void CPhysicsWorld::ApplyForces(float dt)
{
    for (Body& body : mBodies) {
        if (body.kind != Body::kDynamic && body.kind != Body::kPlayer)
            continue;
        if (body.kind == Body::kDynamic)
            body.velocity.y += 9.83f * dt;
        // Applied once per step whatever dt is: 100 steps leave about 90% of the speed. Spin is
        // not damped here.
        body.velocity = body.velocity * 0.999f;
    }
}

// Doesn't check for room: the caller must make sure mContactCount is below kMaxContacts. The
// normal must point from b toward a.
void CPhysicsWorld::AddContact(int a, int b, Vec2 pointA, Vec2 pointB, Vec2 normal)
{
    Contact& contact = mContacts[static_cast<std::size_t>(mContactCount++)];
    contact.a = a;
    contact.b = b;
    contact.pointA = pointA;
    contact.pointB = pointB;
    contact.normal = normal;
    // Impulses act at this midpoint, so both bodies are pushed at the same place.
    contact.mid = 0.5f * pointA + 0.5f * pointB;
}

void CPhysicsWorld::MakeBodyShapes()
{
    const std::size_t count = mBodies.size();
    // Both arrays run parallel to mBodies. A circle's entry in mBoxes is not filled and must not
    // be read. The boxes hold only until bodies move, so they are rebuilt each step.
    mBoundingRadii.resize(count);
    mBoxes.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Body& body = mBodies[i];
        mBoundingRadii[i] = BoundingRadiusOf(body);
        if (body.shape != Body::kCircle)
            mBoxes[i] = MakeOrientedBox(body.position, body.halfExtents, body.angle);
    }
}

void CPhysicsWorld::FindContacts()
{
    // Every pair in index order; the bounding circles only spare the pair
    // tests that would find nothing, so the contacts and their order are
    // those of testing every pair in full.
    MakeBodyShapes();
    mContactCount = 0;
    const int count = GetBodyCount();
    // Each loop that can add a contact tests the limit, since AddContact writes without checking.
    // Once the slots are full, later pairs are ignored for this step.
    for (int i = 0; i < count && mContactCount < kMaxContacts; ++i) {
        const std::size_t first = static_cast<std::size_t>(i);
        const Body& bodyI = mBodies[first];
        for (int j = i + 1; j < count && mContactCount < kMaxContacts; ++j) {
            const std::size_t second = static_cast<std::size_t>(j);
            const Body& bodyJ = mBodies[second];
            if (bodyI.kind == Body::kStatic && bodyJ.kind == Body::kStatic)
                continue;
            if (BoundingCirclesApart(bodyI.position, mBoundingRadii[first], bodyJ.position,
                                     mBoundingRadii[second]))
                continue;
            Vec2 pointA, pointB, normal;
            const bool firstIsCircle = bodyI.shape == Body::kCircle;
            const bool secondIsCircle = bodyJ.shape == Body::kCircle;
            if (firstIsCircle && secondIsCircle) {
                if (CollideCircles(bodyI.position, bodyI.halfExtents.x, bodyJ.position,
                                   bodyJ.halfExtents.x, pointA, pointB, normal))
                    AddContact(i, j, pointA, pointB, normal);
            } else if (firstIsCircle) {
                if (CollideCircleBox(bodyI.position, bodyI.halfExtents.x, mBoxes[second],
                                     pointA, pointB, normal))
                    AddContact(i, j, pointA, pointB, normal);
            } else if (secondIsCircle) {
                // The circle has to be body A of the test, so the contact is stored as (j, i);
                // keeping (i, j) would make the normal push the bodies into each other.
                if (CollideCircleBox(bodyJ.position, bodyJ.halfExtents.x, mBoxes[first],
                                     pointA, pointB, normal))
                    AddContact(j, i, pointA, pointB, normal);
            } else {
                Vec2 pointsA[2], pointsB[2];
                int found = 0;
                if (!CollideBoxes(mBoxes[first], mBoxes[second], pointsA, pointsB, normal,
                                  found))
                    continue;
                for (int k = 0; k < found && mContactCount < kMaxContacts; ++k)
                    AddContact(i, j, pointsA[k], pointsB[k], normal);
            }
        }
    }
}

void CPhysicsWorld::ResolveContacts()
{
    // Sequential impulses: passes over all contacts while the last one still
    // pushed something, at most kMaxImpulseEvaluations contacts in all.
    int evaluations = 0;
    bool applied = true;
    while (applied && evaluations < kMaxImpulseEvaluations) {
        applied = false;
        // The limit can end a pass halfway. Contacts that are skipped as not approaching count
        // toward it as well.
        for (int c = 0; c < mContactCount && evaluations < kMaxImpulseEvaluations; ++c) {
            ++evaluations;
            const Contact& contact = mContacts[static_cast<std::size_t>(c)];
            Body& a = mBodies[static_cast<std::size_t>(contact.a)];
            Body& b = mBodies[static_cast<std::size_t>(contact.b)];
            const Vec2 rA = contact.mid - a.position;
            const Vec2 rB = contact.mid - b.position;
            // Velocity of the body's material at the contact: v + w x r, in 2D (-w*ry, w*rx). A
            // spin of 2 at r = (3, 0) adds (0, 6).
            const Vec2 velocityA =
                a.velocity + Vec2{-a.angularVelocity * rA.y, a.angularVelocity * rA.x};
            const Vec2 velocityB =
                b.velocity + Vec2{-b.angularVelocity * rB.y, b.angularVelocity * rB.x};
            // The normal points from b to a, so a negative value means the gap is closing. The
            // zero normal of a circle centred inside a box gives 0 and is skipped here, as is NaN.
            if (!(Dot(contact.normal, velocityA - velocityB) < 0.0f))
                continue;  // not approaching
            Vec2 impulse = ComputeImpulse(1.0f, velocityA, velocityB, contact.mid,
                                          contact.normal, a, b);
            // The call scales impulse in place, so b's push below starts from the scaled value: a
            // computed 10 gives a 9 and b -8.1. Swapping the two calls would swap the shares.
            a.ApplyImpulse(impulse, contact.mid, b);
            impulse = -impulse;
            b.ApplyImpulse(impulse, contact.mid, a);
            applied = true;
        }
    }
}

void CPhysicsWorld::Integrate(float dt)
{
    for (Body& body : mBodies) {
        if (body.kind == Body::kStatic)
            continue;
        // Saved before the move. The move uses the velocity already changed by this step's forces
        // and impulses.
        body.previousPosition = body.position;
        body.position = body.position + body.velocity * dt;
        body.angle += body.angularVelocity * dt;
    }
}

void CPhysicsWorld::UpdateBridgesAndRemoveLeavers()
{
    int index = 0;
    // The count is read anew on every pass because removals shrink the list.
    while (index < GetBodyCount()) {
        UpdateBridge(index);
        // A removal moves the last body into this index: visit it again.
        if (!RemoveIfLeaving(index))
            ++index;
    }
}

void CPhysicsWorld::UpdateBridge(int index)
{
    Body& body = mBodies[static_cast<std::size_t>(index)];
    if (!body.bridge)
        return;
    IPhysicsGfxBridge& bridge = *body.bridge;
    bridge.SetId(index);
    bridge.SetPosition(body.position.x, body.position.y, body.angle, body.halfExtents.x,
                       body.halfExtents.y, body.shape, body.variant);
    const float spin = body.angularVelocity;
    bridge.SetSpin(spin);
    // Either direction of spin counts.
    if (!(std::fabs(spin) > 5.0f))
        return;
    // Per step, not per second: a spin of 10 costs 20 hair each step.
    bridge.hair -= spin * spin / 5.0f;
    bridge.OnHairLoss();

    PhysicsProcessState& state = GetPhysicsProcessState();
    // The shared flag lets the door open once until a leaver closes it. A hairless body that still
    // spins this fast afterwards opens it again.
    if (bridge.hair <= 0.0f && !state.doorOpen) {
        state.doorOpen = true;
        // The door jumps at once, but contacts feel it only in the next step, and its bridge,
        // visited before the kittens', is told then too.
        mBodies[kOvenDoor].position.y = kDoorOpenY;
        if (IGameObject* game = GetGameObject())
            game->OpenOvenDoorEffect();
    }
}

bool CPhysicsWorld::RemoveIfLeaving(int index)
{
    // Keeps the scene at indices 0 to 7, which kPlayer and kOvenDoor rely on.
    if (index < kSceneBodyCount)
        return false;
    const Body& body = mBodies[static_cast<std::size_t>(index)];
    if (body.kind == Body::kStatic)
        return false;
    // Leaving sideways takes precedence: a kitten at (70, 60) counts as in the oven, not as
    // fallen.
    const bool inOven = body.position.x < -64.0f || body.position.x > 64.0f;
    const bool inHellfire = !inOven && body.position.y > 50.0f;
    if (!inOven && !inHellfire)
        return false;

    // Reported while the body and its index are still valid; below, the slot may pass to another
    // body.
    if (IGameObject* game = GetGameObject()) {
        if (inOven)
            game->OnKittenInOven(index);
        else
            game->OnKittenFellToHell(index);
    }

    PhysicsProcessState& state = GetPhysicsProcessState();
    // Either way out closes an open door.
    if (state.doorOpen) {
        state.doorOpen = false;
        mBodies[kOvenDoor].position.y = kDoorClosedY;
        if (IGameObject* game = GetGameObject())
            game->CloseOvenDoorEffect();
    }

    mBodies[static_cast<std::size_t>(index)].bridge.reset();
    // The last body fills the gap, so nothing else shifts: with 12 bodies, removing 9 moves 11
    // into 9. The caller's second visit gives it the new index through SetId. When the leaver is
    // itself the last, the test avoids moving it onto itself.
    if (index != GetBodyCount() - 1)
        mBodies[static_cast<std::size_t>(index)] = std::move(mBodies.back());
    mBodies.pop_back();
    return true;
}

}  // namespace murrak
