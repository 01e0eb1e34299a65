// Cost of one physics step of a game in full swing: the scene, the player
// steered toward a moving pointer, and a given number of kittens in play
// (each one that leaves is replaced at once). Kittens 1, 10 and 100: the
// game itself has one in play at a time, the console can add more.
#include <memory>

#include <benchmark/benchmark.h>

#include "game/physics/physicsgfxbridge.h"
#include "game/physics/physicsworld.h"

namespace {

// A bridge that hears everything and does nothing, so the step pays for the
// calls the real bridges get.
class SilentBridge : public murrak::IPhysicsGfxBridge
{
public:
    SilentBridge() { hair = 3000.0f; }
    void SetPosition(float, float, float, float, float, int, int) override {}
    void SetId(int index) override { mId = index; }
    void OnCollision(float, murrak::IPhysicsGfxBridge*) override {}
    int GetId() const override { return mId; }
    void SetSpin(float) override {}
    void OnHairLoss() override {}

private:
    int mId = -1;
};

class SilentBridgeFactory : public murrak::IPhysicsGfxBridgeFactory
{
public:
    std::unique_ptr<murrak::IPhysicsGfxBridge> Create() override
    {
        return std::make_unique<SilentBridge>();
    }
};

// One step of play: the kittens topped up, the pointer swept across the
// screen and back in 180 steps, the world stepped by 15 ms.
void PlayStep(murrak::CPhysicsWorld& world, int kittens, int step)
{
    while (world.GetBodyCount() < murrak::CPhysicsWorld::kSceneBodyCount + kittens)
        world.SpawnKitten();
    const int sweep = step % 180;
    world.SteerPlayerToMouse((sweep < 90 ? sweep : 180 - sweep) * 800 / 90, 320);
    world.Step(0.015f);
}

void BM_PhysicsStep(benchmark::State& state)
{
    const int kittens = static_cast<int>(state.range(0));
    SilentBridgeFactory factory;
    murrak::CPhysicsWorld world;
    world.SetBridgeFactory(&factory);
    world.Reset(12345u);
    // Two seconds of play first, so the kittens are spread over the field
    // as in a running game rather than piled at their drop line.
    int step = 0;
    for (; step < 133; ++step)
        PlayStep(world, kittens, step);
    for (auto _ : state)
        PlayStep(world, kittens, step++);
    benchmark::DoNotOptimize(world.GetContactCount());
}
BENCHMARK(BM_PhysicsStep)->ArgName("kittens")->Arg(1)->Arg(10)->Arg(100);

}  // namespace
