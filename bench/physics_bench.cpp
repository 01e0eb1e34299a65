// Cost of one physics step of a game in full swing: the scene, the player
// steered toward a moving pointer, and ten kittens in play (each one that
// leaves is replaced at once).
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

void BM_PhysicsStepTenKittens(benchmark::State& state)
{
    constexpr int kKittens = 10;
    SilentBridgeFactory factory;
    murrak::CPhysicsWorld world;
    world.SetBridgeFactory(&factory);
    world.Reset(12345u);
    int step = 0;
    for (auto _ : state) {
        while (world.GetBodyCount() < murrak::CPhysicsWorld::kSceneBodyCount + kKittens)
            world.SpawnKitten();
        const int sweep = step++ % 180;
        world.SteerPlayerToMouse((sweep < 90 ? sweep : 180 - sweep) * 800 / 90, 320);
        world.Step(0.015f);
    }
    benchmark::DoNotOptimize(world.GetContactCount());
}
BENCHMARK(BM_PhysicsStepTenKittens);

}  // namespace
