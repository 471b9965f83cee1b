// A kitchen-sized frame on the software backend: a full-screen background and 299 sprites at
// 1280x720, some turned, flipped, tinted or frozen, plus 50 texts. Goal: a median under 4 ms.
// The same frame also goes through SDL's own (software) renderer twice: by the engine, and as the
// frame's draw list sent straight to SDL without the engine (the floor). Their ratio is what the
// engine costs over SDL.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/identity.h"
#include "bench/spread.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"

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

        render.add_image("bg", 1920, 1080, background(1920, 1080));
        auto& bg = world.create_object("bg").add_component<SpriteRenderer>();
        bg.sprite.image = "bg";
        bg.sorting_order = -100;

        const int sizes[] = {54, 81, 108, 162, 216};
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
    kitchen.world.step(1 / 90.0f);           // the canvas fits itself to the camera
    kitchen.world.render().render(backend);  // images are uploaded and texts rasterised once, not per frame
    for (auto _ : state) {
        kitchen.world.render().render(backend);
        benchmark::DoNotOptimize(backend.pixel(640, 360));
    }
}
BENCHMARK(BM_KitchenFrameSoftware)->Unit(benchmark::kMillisecond)->Apply(bench::spread);

// The render system's own share: collecting, sorting and mapping, with no pixels drawn.
void BM_KitchenFrameNoPixels(benchmark::State& state) {
    Kitchen kitchen;
    NullBackend backend;
    for (auto _ : state) {
        kitchen.world.render().render(backend);
        benchmark::DoNotOptimize(backend.quads());
    }
}
BENCHMARK(BM_KitchenFrameNoPixels)->Unit(benchmark::kMicrosecond)->Apply(bench::spread);

/// Keeps the quads of one frame as the render system hands them over.
class RecordingBackend final : public RenderBackend {
public:
    void begin_frame(int, int, Color) override { quads.clear(); }
    void draw(std::span<const Quad> q) override { quads.insert(quads.end(), q.begin(), q.end()); }
    void end_frame() override {}
    std::vector<Quad> quads;
};

struct SdlTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SdlTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BM_KitchenFrameSdlEngine(benchmark::State& state) {
    Kitchen kitchen;
    SdlTarget target;
    SdlRendererBackend backend(target.renderer);
    kitchen.world.step(1 / 90.0f);
    kitchen.world.render().render(backend);
    for (auto _ : state) kitchen.world.render().render(backend);
}
BENCHMARK(BM_KitchenFrameSdlEngine)->Unit(benchmark::kMillisecond)->Apply(bench::spread);

// The floor: the frame's quads with their textures made beforehand, each drawn with SDL's own
// sprite call (a rectangle, an angle, a flip, a colour), as little as SDL can be asked to do.
void BM_KitchenFrameSdlFloor(benchmark::State& state) {
    Kitchen kitchen;
    SdlTarget target;
    RecordingBackend recorded;
    kitchen.world.step(1 / 90.0f);
    kitchen.world.render().render(recorded);
    std::unordered_map<const Image*, SDL_Texture*> textures;
    for (const Quad& q : recorded.quads) {
        if (!q.image || textures.count(q.image)) continue;
        SDL_Texture* t =
            SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, q.image->width, q.image->height);
        SDL_UpdateTexture(t, nullptr, q.image->pixels.data(), q.image->width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures[q.image] = t;
    }
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        for (const Quad& q : recorded.quads) {
            // Corners bottom-left, bottom-right, top-right, top-left, in screen pixels.
            const Vec2 across = q.corners[1] - q.corners[0], up = q.corners[3] - q.corners[0];
            const float w = std::hypot(across.x, across.y), h = std::hypot(up.x, up.y);
            const Vec2 centre = (q.corners[0] + q.corners[2]) * 0.5f;
            const SDL_FRect to{centre.x - w / 2, centre.y - h / 2, w, h};
            if (!q.image) {
                SDL_SetRenderDrawColor(target.renderer, byte(q.color.r), byte(q.color.g), byte(q.color.b), byte(q.color.a));
                SDL_RenderFillRectF(target.renderer, &to);
                continue;
            }
            SDL_Texture* t = textures[q.image];
            SDL_SetTextureColorMod(t, byte(q.color.r), byte(q.color.g), byte(q.color.b));
            SDL_SetTextureAlphaMod(t, byte(q.color.a));
            const float u0 = std::min(q.u0, q.u1), u1 = std::max(q.u0, q.u1), v0 = std::min(q.v0, q.v1),
                        v1 = std::max(q.v0, q.v1);
            const SDL_Rect from{static_cast<int>(u0 * q.image->width), static_cast<int>(v0 * q.image->height),
                                static_cast<int>((u1 - u0) * q.image->width), static_cast<int>((v1 - v0) * q.image->height)};
            const int flip = (q.u0 > q.u1 ? SDL_FLIP_HORIZONTAL : 0) | (q.v0 > q.v1 ? SDL_FLIP_VERTICAL : 0);
            const double angle = std::atan2(across.y, across.x) * 180 / 3.14159265358979;
            SDL_RenderCopyExF(target.renderer, t, &from, &to, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        SDL_RenderFlush(target.renderer);
    }
    for (auto& [image, t] : textures) SDL_DestroyTexture(t);
}
BENCHMARK(BM_KitchenFrameSdlFloor)->Unit(benchmark::kMillisecond)->Apply(bench::spread);

}  // namespace

UNDEAD_WRAPS_BENCHMARK_MAIN();
