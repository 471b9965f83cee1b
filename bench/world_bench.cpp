// One frame of a busy scene: 1,000 active components, 200 running tweens and 100 colliders (ten
// of them triggers in contact), and the load of that scene.
#include <benchmark/benchmark.h>

#include "bench/spread.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"

namespace {

// Moves its object along x by speed times the frame's time and writes the position back on every
// update, so each item's transform changes each frame.
class Drifter : public engine::Component {
    ENGINE_COMPONENT(Drifter, engine::Component)
    float speed = 0.1f;
    void update() override {
        auto p = game_object().local_position();
        p.x += speed * world().time().delta_time();
        // The turn comes after the overshoot: a position just past 8 is still stored, and the next
        // equal step carries it back.
        if (p.x > 8 || p.x < -8) speed = -speed;
        game_object().set_local_position(p);
    }
};

void build_busy_scene(engine::World& w) {
    engine::GameObject& root = w.create_object("Kitchen");
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& o = w.create_object("item", &root);
        // Forty to a row, 0.4 apart: item 0 starts at (-8, -5), item 45 at (-6, -4.6), item 999 at
        // (7.6, 4.6).
        o.set_local_position({static_cast<float>(i % 40) * 0.4f - 8, static_cast<float>(i / 40) * 0.4f - 5, 0});
        o.add_component<Drifter>().speed = 0.05f + static_cast<float>(i % 7) * 0.01f;
        if (i < 100) {
            auto& c = o.add_component<engine::CircleCollider2D>();
            // More than half the 0.4 spacing, so neighbours overlap from the start (0.3 + 0.3 >
            // 0.4).
            c.radius = 0.3f;
            c.is_trigger = i < 10;
        }
        // Items without a collider; their tweens loop endlessly, so they still run however many
        // frames are timed.
        if (i >= 500 && i < 700)
            w.tweens().local_move(o, o.local_position() + engine::Vec3{0, 0.5f, 0}, 1.0f).loops(-1, engine::LoopType::Yoyo);
    }
}

engine::World::Options quiet() {
    engine::World::Options o;
    o.echo_log = false;
    return o;
}

void BM_FrameStep(benchmark::State& state) {
    engine::World world(quiet());
    world.register_scene("busy", build_busy_scene);
    world.load_scene_now("busy");
    // One step outside the timing, so that first-frame work stays out of the figure.
    world.step(1 / 90.0f);
    for (auto _ : state) world.step(1 / 90.0f);
    state.counters["components"] = static_cast<double>(world.component_count());
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMillisecond)->Apply(bench::spread);

void BM_SceneLoad(benchmark::State& state) {
    engine::World world(quiet());
    world.register_scene("busy", build_busy_scene);
    // From the second iteration on, the load also replaces the busy scene already there.
    for (auto _ : state) world.load_scene_now("busy");
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond)->Apply(bench::spread);

}  // namespace

UNDEAD_WRAPS_BENCHMARK_MAIN();
