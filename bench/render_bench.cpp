// A kitchen-sized frame on the software backend: a full-screen background and 299 sprites at
// 1280x720, some turned, flipped, tinted or frozen, plus 50 texts. Goal: a median under 4 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/identity.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/world/world.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// A round blob with a dark outline and soft edge, like the flat cartoon art.
std::vector<std::uint8_t> blob(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float dx = (x + 0.5f) / width * 2 - 1, dy = (y + 0.5f) / height * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
            bool outline = d > 0.9f;
            p[0] = outline ? 60 : r, p[1] = outline ? 35 : g, p[2] = outline ? 20 : b;
            p[3] = d >= 1 ? 0 : d > 0.97f ? 128 : 255;
        }
    }
    return px;
}

std::vector<std::uint8_t> background(int width, int height) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(150 + (x / 64 + y / 64) % 2 * 30), p[1] = 120, p[2] = 90, p[3] = 255;
        }
    return px;
}

struct Kitchen {
    World world{World::Options{.seed = 3, .data_dir = "", .echo_log = false, .asset_dir = app::identity::asset_folder()}};

    Kitchen() {
        world.screen() = {1280, 720};
        GameObject& cam = world.create_object("Main Camera");
        cam.set_tag("MainCamera");
        cam.set_position({0, 0, -10});
        cam.add_component<Camera>();
        RenderSystem& render = world.render();

        render.add_image("bg", 3840, 2160, background(3840, 2160));
        auto& bg = world.create_object("bg").add_component<SpriteRenderer>();
        bg.sprite.image = "bg";
        bg.sorting_order = -100;

        const int sizes[] = {108, 162, 216, 324, 432};
        for (int i = 0; i < 5; ++i) {
            const std::uint8_t shade = static_cast<std::uint8_t>(80 + 30 * i);
            render.add_image("piece" + std::to_string(i), sizes[i], sizes[i], blob(sizes[i], sizes[i], 200, shade, 60));
        }
        Material& frost = render.create_material("Frost", Shading::Frozen);
        Random& random = world.random();
        for (int i = 0; i < 299; ++i) {
            GameObject& o = world.create_object("piece");
            o.set_position({random.range(-8.5f, 8.5f), random.range(-4.6f, 4.6f), random.range(-1.0f, 1.0f)});
            if (i % 10 == 0) o.set_local_euler_angles({0, 0, random.range(0.0f, 360.0f)});
            auto& s = o.add_component<SpriteRenderer>();
            s.sprite.image = "piece" + std::to_string(i % 5);
            s.flip_x = i % 3 == 0;
            if (i % 7 == 0) s.color = Color(1, 0.8f, 0.8f, 0.85f);
            if (i % 60 == 0) s.material = frost;
        }

        // Fifty texts on a screen canvas: labels, prices and clocks, in Latin and CJK.
        GameObject& canvas = world.create_object("Canvas");
        canvas.add_component<ui::Canvas>();
        for (int i = 0; i < 50; ++i) {
            GameObject& o = world.create_object("label", &canvas);
            o.set_local_position({140.0f + static_cast<float>(i % 7) * 260.0f, 100.0f + static_cast<float>(i / 7) * 130.0f, 0});
            auto& t = o.add_component<ui::Text>();
            t.size = {250, 60};
            t.font_size = 34;
            t.text = (i % 2 ? "沙威玛 " : "Coins ") + std::to_string(i * 7) + "$";
            t.color = Color::hex(0x402010);
        }
    }
};

void BM_KitchenFrameSoftware(benchmark::State& state) {
    Kitchen kitchen;
    SoftwareBackend backend(1280, 720);
    kitchen.world.step(1 / 90.0f);          // the canvas fits itself to the camera
    kitchen.world.render().render(backend);  // images are uploaded and texts rasterised once, not per frame
    for (auto _ : state) {
        kitchen.world.render().render(backend);
        benchmark::DoNotOptimize(backend.pixel(640, 360));
    }
}
BENCHMARK(BM_KitchenFrameSoftware)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The render system's own share: collecting, sorting and mapping, with no pixels drawn.
void BM_KitchenFrameNoPixels(benchmark::State& state) {
    Kitchen kitchen;
    NullBackend backend;
    for (auto _ : state) {
        kitchen.world.render().render(backend);
        benchmark::DoNotOptimize(backend.quads());
    }
}
BENCHMARK(BM_KitchenFrameNoPixels)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
