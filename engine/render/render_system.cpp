#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/memory.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

constexpr Color kBars = Color::hex(0x000000);

// Larger depth first: the farther sprite is drawn before, so the nearer one covers it.
bool draws_before(const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
}

Quad flat_quad(float x0, float y0, float x1, float y1, Color color) {
    Quad q;
    q.corners[0] = {x0, y1}, q.corners[1] = {x1, y1}, q.corners[2] = {x1, y0}, q.corners[3] = {x0, y0};
    q.color = color;
    return q;
}

// Whether a screen quad can touch the screen at all; the margin covers the frozen look's rim,
// which reaches a little beyond the quad.
bool on_screen(const Quad& q, float width, float height) {
    float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
    for (const Vec2& c : q.corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    const float mx = (x1 - x0) * 0.1f, my = (y1 - y0) * 0.1f;
    return x1 + mx > 0 && y1 + my > 0 && x0 - mx < width && y0 - my < height;
}

}  // namespace

RenderSystem::RenderSystem(Log& log, const ScreenSize& screen) : log_(log), screen_(screen), images_(log) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::add(Drawable& drawable) {
    if (std::find(drawables_.begin(), drawables_.end(), &drawable) == drawables_.end()) drawables_.push_back(&drawable);
}

void RenderSystem::remove(Drawable& drawable) {
    // Order does not matter here: every frame sorts.
    if (auto it = std::find(drawables_.begin(), drawables_.end(), &drawable); it != drawables_.end()) {
        *it = drawables_.back();
        drawables_.pop_back();
    }
}

void RenderSystem::add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderSystem::remove(Camera& camera) { std::erase(cameras_, &camera); }

Camera* RenderSystem::main_camera() const {
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        if (!c->is_active_and_enabled()) continue;
        if (c->game_object().compare_tag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

const Image* RenderSystem::image(std::string_view name) {
    if (name.empty()) return nullptr;
    return &images_.get(name);
}

Material& RenderSystem::create_material(std::string name, Shading shading) {
    materials_.push_back(std::make_unique<Material>(std::move(name), shading));
    return *materials_.back();
}

Material* RenderSystem::find_material(std::string_view name) const {
    for (const auto& m : materials_)
        if (m->name() == name) return m.get();
    return nullptr;
}

bool RenderSystem::gather() {
    const ScreenSize screen = screen_;
    const float width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
    screen_quads_.clear();
    Camera* camera = main_camera();
    if (!camera) return false;

    // The viewport's edges on whole pixels, so the bars meet the picture without a seam.
    const Rect view = camera->pixel_rect();
    const float vx0 = std::clamp(std::round(view.x), 0.0f, width), vy0 = std::clamp(std::round(view.y), 0.0f, height);
    const float vx1 = std::clamp(std::round(view.x + view.w), vx0, width);
    const float vy1 = std::clamp(std::round(view.y + view.h), vy0, height);
    screen_quads_.push_back(flat_quad(vx0, vy0, vx1, vy1, camera->background));

    sorted_.clear();
    for (const Drawable* d : drawables_)
        if (d->visible()) sorted_.push_back({d->sort_key(), d});
    std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) { return draws_before(a.key, b.key); });
    world_quads_.clear();
    for (const Entry& e : sorted_) e.drawable->draw(world_quads_);

    const Affine2 to_screen = camera->world_to_screen_map();
    for (const Quad& q : world_quads_.quads()) {
        Quad s = q;
        for (Vec2& c : s.corners) c = to_screen.apply(c);
        if (!on_screen(s, width, height)) continue;
        if (s.clip) {
            const Vec2 top_left = to_screen.apply({q.clip_rect.x, q.clip_rect.y + q.clip_rect.h});
            const Vec2 bottom_right = to_screen.apply({q.clip_rect.x + q.clip_rect.w, q.clip_rect.y});
            s.clip_rect = {top_left.x, top_left.y, bottom_right.x - top_left.x, bottom_right.y - top_left.y};
        }
        screen_quads_.push_back(s);
    }

    // Bars where the viewport leaves the screen uncovered, over anything that strayed there.
    if (vy0 > 0) screen_quads_.push_back(flat_quad(0, 0, width, vy0, kBars));
    if (vy1 < height) screen_quads_.push_back(flat_quad(0, vy1, width, height, kBars));
    if (vx0 > 0) screen_quads_.push_back(flat_quad(0, vy0, vx0, vy1, kBars));
    if (vx1 < width) screen_quads_.push_back(flat_quad(vx1, vy0, width, vy1, kBars));
    return true;
}

void RenderSystem::release_unused_images() {
    release_pending_ = false;
    if (images_.release_unused() > 0) give_back_freed_memory();
}

void RenderSystem::render(RenderBackend& backend) {
    const ScreenSize screen = screen_;
    const bool framed = gather();
    // The frame has asked for every picture it shows: what the last scene used and this one
    // does not goes now, before the backend reads this scene's pictures from their files (it
    // drops its copies of the pictures gone as the frame begins).
    const bool released = std::exchange(release_pending_, false) && images_.release_unused() > 0;
    backend.begin_frame(screen.width, screen.height, kBars);
    if (framed) backend.draw(screen_quads_);
    backend.end_frame();
    if (released) {
        // Pictures the new scene keeps without showing them (a panel that opens later) need no
        // copy until they show; then the old scene's pictures and all their copies are freed.
        backend.drop_copies_not_drawn();
        give_back_freed_memory();
    }
}

namespace {

// FNV-1a over 32-bit words: quick, and any change of a quad changes it.
class Digest {
public:
    void add(std::uint64_t v) {
        word(static_cast<std::uint32_t>(v));
        word(static_cast<std::uint32_t>(v >> 32));
    }
    void add(float v) {
        std::uint32_t bits;  // the browser's standard library has no std::bit_cast yet
        std::memcpy(&bits, &v, sizeof bits);
        word(bits);
    }
    void add(const Vec2& v) { add(v.x), add(v.y); }
    void add(const Rect& r) { add(r.x), add(r.y), add(r.w), add(r.h); }
    void add(const Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
    void add(const Image* image) {
        add(image ? image->id : 0);
        add(std::uint64_t{image ? image->version : 0});
    }
    std::uint64_t value() const { return hash_; }

private:
    void word(std::uint32_t w) { hash_ = (hash_ ^ w) * 0x100000001b3ull; }
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t RenderSystem::frame_digest() {
    Digest d;
    d.add(static_cast<std::uint64_t>(screen_.width) << 32 | static_cast<std::uint32_t>(screen_.height));
    if (!gather()) return d.value();
    for (const Quad& q : screen_quads_) {
        d.add(q.image);
        for (const Vec2& c : q.corners) d.add(c);
        d.add(q.u0), d.add(q.v0), d.add(q.u1), d.add(q.v1);
        d.add(q.color);
        d.add(std::uint64_t{static_cast<std::uint8_t>(q.shading)});
        d.add(q.reveal);
        d.add(q.overlay);
        d.add(q.overlay_region);
        d.add(std::uint64_t{q.clip});
        if (q.clip) d.add(q.clip_rect);
    }
    return d.value();
}

}  // namespace engine
