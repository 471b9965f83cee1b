#include "engine/render/software_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {

// Unused copies are dropped after this many frames (a few seconds in a window), so the texts of
// past frames do not pile up.
constexpr std::size_t kMaxLevels = 12;
// A frame is shared out among threads in bands of rows, one thread more for each this many
// pixels it has to draw (about 0.4 ms of work, which repays waking a thread and its cold cache;
// a small picture is quicker drawn than shared).
constexpr std::size_t kPixelsWorthSharing = 768 * 1024;
constexpr int kMinBandRows = 8;
constexpr int kBandsPerThread = 4;

// `x` holds two 8-bit channels, at bits 0-7 and 16-23; each is multiplied by a / 255, rounded.
inline std::uint32_t mul_pair(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = x * a + 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

/// All four channels of `c` times a / 255.
inline std::uint32_t scale_argb(std::uint32_t c, std::uint32_t a) {
    return mul_pair(c & 0x00ff00ffu, a) | (mul_pair((c >> 8) & 0x00ff00ffu, a) << 8);
}

inline std::uint32_t mul255(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// The four texels' mean, channel by channel (two channels at a time).
std::uint32_t average(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    constexpr std::uint32_t m = 0x00ff00ffu, half = 0x00020002u;
    const std::uint32_t lo = ((a & m) + (b & m) + (c & m) + (d & m) + half) >> 2;
    const std::uint32_t hi = (((a >> 8) & m) + ((b >> 8) & m) + ((c >> 8) & m) + ((d >> 8) & m) + half) >> 2;
    return (lo & m) | ((hi & m) << 8);
}

std::uint32_t to_byte(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

/// A straight-alpha colour as the factors a premultiplied texel is multiplied by.
struct Modulation {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;

    Modulation() = default;
    explicit Modulation(const Color& c) : a(to_byte(c.a)) {
        r = mul255(to_byte(c.r), a), g = mul255(to_byte(c.g), a), b = mul255(to_byte(c.b), a);
    }
    /// The modulation whose own colour (`packed`) is `colour`, for a pass drawn as a flat colour.
    static Modulation of_packed(std::uint32_t colour) {
        Modulation m;
        m.a = colour >> 24, m.r = (colour >> 16) & 0xff, m.g = (colour >> 8) & 0xff, m.b = colour & 0xff;
        return m;
    }
    bool identity() const { return r == 255 && g == 255 && b == 255 && a == 255; }
    bool uniform() const { return r == a && g == a && b == a; }
    std::uint32_t packed() const { return argb(a, r, g, b); }
    std::uint32_t apply(std::uint32_t s) const {
        return argb(mul255(s >> 24, a), mul255((s >> 16) & 0xff, r), mul255((s >> 8) & 0xff, g), mul255(s & 0xff, b));
    }
};

// ---- one span of pixels: a sampler, a modulation and a composite, fused into one loop ----

// Samplers step texel coordinates in 16.16 fixed point, once a pixel.
struct RowSampler {  // the span stays on one texel row (the picture is not turned)
    const std::uint32_t* row;
    std::int32_t u, du;
    std::uint32_t next() {
        std::uint32_t t = row[u >> 16];
        u += du;
        return t;
    }
};

struct FreeSampler {
    const std::uint32_t* texels;
    std::int32_t width, u, v, du, dv;
    std::uint32_t next() {
        std::uint32_t t = texels[(v >> 16) * width + (u >> 16)];
        u += du, v += dv;
        return t;
    }
};

// A span whose ends reach past the picture's edge by rounding: every step is clamped.
struct ClampedSampler {
    const std::uint32_t* texels;
    std::int64_t width, umax, vmax, u, v, du, dv;
    std::uint32_t next() {
        const std::int64_t row = std::clamp(v, std::int64_t{0}, vmax) >> 16, column = std::clamp(u, std::int64_t{0}, umax) >> 16;
        std::uint32_t t = texels[row * width + column];
        u += du, v += dv;
        return t;
    }
};

struct FlatSampler {
    std::uint32_t colour;
    std::uint32_t next() const { return colour; }
};

struct Keep {
    std::uint32_t operator()(std::uint32_t s) const { return s; }
};
struct Fade {  // white with alpha: one factor for all four channels
    std::uint32_t a;
    std::uint32_t operator()(std::uint32_t s) const { return scale_argb(s, a); }
};
struct Tint {
    Modulation m;
    std::uint32_t operator()(std::uint32_t s) const { return m.apply(s); }
};
struct Shape {  // the texel's alpha as premultiplied white, then tinted
    Modulation m;
    std::uint32_t operator()(std::uint32_t s) const {
        std::uint32_t a = s >> 24;
        return argb(mul255(a, m.a), mul255(a, m.r), mul255(a, m.g), mul255(a, m.b));
    }
};

struct Store {  // an opaque source covers the frame
    void operator()(std::uint32_t& d, std::uint32_t s) const { d = s; }
};
struct Over {  // premultiplied source over the frame; the frame stays opaque
    void operator()(std::uint32_t& d, std::uint32_t s) const {
        std::uint32_t a = s >> 24;
        if (a == 0) return;
        d = a == 255 ? s : (s + scale_argb(d, 255 - a)) | 0xff000000u;
    }
};
struct Add {
    void operator()(std::uint32_t& d, std::uint32_t s) const {
        if ((s & 0x00ffffffu) == 0) return;
        std::uint32_t r = std::min(255u, ((d >> 16) & 0xff) + ((s >> 16) & 0xff));
        std::uint32_t g = std::min(255u, ((d >> 8) & 0xff) + ((s >> 8) & 0xff));
        std::uint32_t b = std::min(255u, (d & 0xff) + (s & 0xff));
        d = argb(255, r, g, b);
    }
};

template <class Sampler, class Mod, class Composite>
void span(std::uint32_t* d, int n, Sampler sampler, Mod mod, Composite composite) {
    for (int i = 0; i < n; ++i) composite(d[i], mod(sampler.next()));
}

// How every span of one pass is shaded.
struct SpanShading {
    Modulation mod;
    Blend blend;
    bool silhouette;
    bool opaque;  // every texel of the picture is opaque
};

template <class Sampler>
void shade(std::uint32_t* d, int n, Sampler sampler, const SpanShading& sh) {
    if (sh.silhouette) {
        if (sh.blend == Blend::Add)
            span(d, n, sampler, Shape{sh.mod}, Add{});
        else
            span(d, n, sampler, Shape{sh.mod}, Over{});
    } else if (sh.blend == Blend::Add) {
        span(d, n, sampler, Tint{sh.mod}, Add{});
    } else if (sh.mod.identity()) {
        if (sh.opaque)
            span(d, n, sampler, Keep{}, Store{});
        else
            span(d, n, sampler, Keep{}, Over{});
    } else if (sh.mod.uniform()) {
        span(d, n, sampler, Fade{sh.mod.a}, Over{});
    } else {
        span(d, n, sampler, Tint{sh.mod}, Over{});
    }
}

// What `shade` makes of one texel: the colour every pixel of a picture of one colour gets.
std::uint32_t shaded(std::uint32_t texel, const SpanShading& sh) {
    if (sh.silhouette) return Shape{sh.mod}(texel);
    if (sh.blend == Blend::Add) return Tint{sh.mod}(texel);
    if (sh.mod.identity()) return texel;
    if (sh.mod.uniform()) return Fade{sh.mod.a}(texel);
    return Tint{sh.mod}(texel);
}

// Keeps the pixel centres cx of the range [lo, hi) where 0 <= at0 + slope * cx < 1.
bool narrow(float at0, float slope, float& lo, float& hi) {
    if (slope == 0) return at0 >= 0 && at0 < 1;
    float a = -at0 / slope, b = (1 - at0) / slope;
    if (slope < 0) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    return lo < hi;
}

// The first pixel whose centre is at or after `edge`.
int first_pixel(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

}  // namespace

// The cores this process may run on: those its affinity allows (a program pinned to one core
// gains nothing from threads that take turns on it), at least one.
unsigned usable_cores() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;  // a browser build without worker threads draws every band on the calling thread
#elif defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
    return std::max(1u, std::thread::hardware_concurrency());
#else
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}

// A few threads that share out numbered jobs with the calling thread; made on the first frame
// big enough to need them. Each helper sleeps on a condition of its own until a frame wakes it,
// and a frame wakes only as many as its work pays for: a woken thread costs its wake-up and a
// cold cache, which a small frame does not repay.
class SoftwareBackend::RowWorkers {
public:
    RowWorkers() : helpers_(std::min(usable_cores(), kMaxThreads) - 1) {
        for (Helper& h : helpers_) h.thread = std::thread([this, &h] { serve(h); });
    }
    ~RowWorkers() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        for (Helper& h : helpers_) h.wake.notify_one();
        for (Helper& h : helpers_) h.thread.join();
    }

    /// The threads a frame may share its work among, the calling one included.
    int threads() const { return static_cast<int>(helpers_.size()) + 1; }

    /// Runs job(0) .. job(count - 1) on the calling thread and `helpers` others, and returns when
    /// every one has finished.
    void run(int count, int helpers, const std::function<void(int)>& job) {
        helpers = std::clamp(helpers, 0, static_cast<int>(helpers_.size()));
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            count_ = count;
            next_ = 0;
            running_ = helpers;
            for (int i = 0; i < helpers; ++i) helpers_[static_cast<std::size_t>(i)].go = true;
        }
        for (int i = 0; i < helpers; ++i) helpers_[static_cast<std::size_t>(i)].wake.notify_one();
        work();
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return running_ == 0; });
        job_ = nullptr;
    }

private:
    struct Helper {
        std::thread thread;
        std::condition_variable wake;
        bool go = false;
    };

    void work() {
        for (int i = next_++; i < count_; i = next_++) (*job_)(i);
    }
    void serve(Helper& h) {
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                h.wake.wait(lock, [&] { return stop_ || h.go; });
                if (stop_) return;
                h.go = false;
            }
            work();
            bool last = false;
            {
                std::lock_guard lock(mutex_);
                last = --running_ == 0;
            }
            if (last) done_.notify_one();
        }
    }

    static constexpr unsigned kMaxThreads = 8;
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<Helper> helpers_;  // never resized: each thread holds its own entry
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    int running_ = 0;
    bool stop_ = false;
};

// One pass, ready to draw row by row.
struct SoftwareBackend::Raster {
    const Level* level;  // null: a flat colour
    SpanShading shading;
    Vec2 origin;
    float sx, sy, tx, ty;  // s and t as linear functions of the pixel centre
    float u_base, v_base, du_ds, dv_dt;
    std::int64_t du, dv, umax, vmax;
    int row_begin, row_end, col_begin, col_end;
    std::size_t pixels() const { return static_cast<std::size_t>(row_end - row_begin) * (col_end - col_begin); }
};

SoftwareBackend::SoftwareBackend(int width, int height) {
    own_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    surface_ = own_;
}

SoftwareBackend::~SoftwareBackend() {
    if (own_) SDL_FreeSurface(own_);
}

bool SoftwareBackend::draw_into(SDL_Surface* target) {
    if (!target) {
        target_ = nullptr, surface_ = own_;
        return true;
    }
    const Uint32 format = target->format ? target->format->format : 0;
    if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || SDL_MUSTLOCK(target) || !target->pixels)
        return false;
    target_ = target;
    return true;
}

int SoftwareBackend::width() const { return surface_ ? surface_->w : 0; }
int SoftwareBackend::height() const { return surface_ ? surface_->h : 0; }

void SoftwareBackend::begin_frame(int width, int height, Color clear) {
    width = std::max(1, width), height = std::max(1, height);
    if (target_) {
        surface_ = target_;
    } else {
        if (!own_ || own_->w != width || own_->h != height) {
            if (own_) SDL_FreeSurface(own_);
            own_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        }
        surface_ = own_;
    }
    ++frame_;
    evict_unused();
    // Cleared with the first drawing, band by band, or at the end of a frame with none.
    clear_ = argb(255, to_byte(clear.r), to_byte(clear.g), to_byte(clear.b));
    clear_pending_ = surface_ != nullptr;
}

std::uint32_t* SoftwareBackend::row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch);
}

void SoftwareBackend::clear_rows(int first_row, int end_row) const {
    for (int y = first_row; y < end_row; ++y) std::fill_n(row(y), surface_->w, clear_);
}

void SoftwareBackend::draw(std::span<const Quad> quads) {
    if (!surface_) return;
    passes_.clear();
    for (const Quad& q : quads) expand_shading(q, passes_);
    rasters_.clear();
    for (const Pass& p : passes_) prepare(p);

    std::size_t pixels = 0;
    for (const Raster& r : rasters_) pixels += r.pixels();
    const bool clear = std::exchange(clear_pending_, false);
    if (clear) pixels += static_cast<std::size_t>(surface_->w) * surface_->h;
    if (pixels < kPixelsWorthSharing || surface_->h < 2 * kMinBandRows) {
        if (clear) clear_rows(0, surface_->h);
        for (const Raster& r : rasters_) raster_rows(r, 0, surface_->h);
        return;
    }
    if (!workers_) workers_ = std::make_unique<RowWorkers>();
    // As many threads as the work pays for, each taking a few bands in turn (so that one slow
    // band does not hold the frame up), bands no thinner than a few rows.
    const int threads = std::clamp(static_cast<int>(pixels / kPixelsWorthSharing), 1, workers_->threads());
    if (threads == 1) {
        if (clear) clear_rows(0, surface_->h);
        for (const Raster& r : rasters_) raster_rows(r, 0, surface_->h);
        return;
    }
    const int band_rows = std::max(kMinBandRows, (surface_->h + threads * kBandsPerThread - 1) / (threads * kBandsPerThread));
    const int bands = (surface_->h + band_rows - 1) / band_rows;
    // Bands of rows are independent: each band draws every pass in order over its own pixels,
    // so the picture is the same whichever thread draws which band.
    workers_->run(bands, threads - 1, [this, clear, band_rows](int band) {
        const int first = band * band_rows, end = std::min(first + band_rows, surface_->h);
        if (clear) clear_rows(first, end);
        for (const Raster& r : rasters_)
            if (r.row_begin < end && r.row_end > first) raster_rows(r, first, end);
    });
}

void SoftwareBackend::end_frame() {
    if (std::exchange(clear_pending_, false)) clear_rows(0, surface_->h);
}

const SoftwareBackend::Texture* SoftwareBackend::texture_for(const Image& image) {
    if (!has_pixels(image)) return nullptr;
    auto found = textures_.find(image.id);
    if (found != textures_.end() && !found->second.levels.empty() && found->second.version == image.version) {
        found->second.kept.used(frame_);
        return &found->second;
    }
    std::vector<std::uint8_t> reread;
    const std::uint8_t* p = pixels_of(image, reread);
    if (!p) return nullptr;

    Texture& tex = textures_[image.id];
    tex.kept.used(frame_);
    tex.kept.made_from(image);
    tex.version = image.version;
    tex.levels.clear();
    Level base{image.width, image.height, {}, false};
    base.texels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (std::uint32_t& t : base.texels) {
        std::uint32_t a = p[3];
        t = argb(a, mul255(p[0], a), mul255(p[1], a), mul255(p[2], a));
        p += 4;
    }
    tex.levels.push_back(std::move(base));
    // Each level averages 2x2 texels of the one before (premultiplied, so edges do not darken).
    while (tex.levels.size() < kMaxLevels && (tex.levels.back().width > 1 || tex.levels.back().height > 1)) {
        const Level& s = tex.levels.back();
        Level d{std::max(1, s.width / 2), std::max(1, s.height / 2), {}, false};
        d.texels.resize(static_cast<std::size_t>(d.width) * d.height);
        for (int y = 0; y < d.height; ++y) {
            const std::uint32_t* r0 = s.texels.data() + static_cast<std::size_t>(std::min(2 * y, s.height - 1)) * s.width;
            const std::uint32_t* r1 = s.texels.data() + static_cast<std::size_t>(std::min(2 * y + 1, s.height - 1)) * s.width;
            for (int x = 0; x < d.width; ++x) {
                int x0 = std::min(2 * x, s.width - 1), x1 = std::min(2 * x + 1, s.width - 1);
                d.texels[static_cast<std::size_t>(y) * d.width + x] = average(r0[x0], r0[x1], r1[x0], r1[x1]);
            }
        }
        tex.levels.push_back(std::move(d));
    }
    for (Level& l : tex.levels) {
        l.opaque = std::all_of(l.texels.begin(), l.texels.end(), [](std::uint32_t t) { return t >> 24 == 255; });
        l.uniform = std::all_of(l.texels.begin(), l.texels.end(), [&](std::uint32_t t) { return t == l.texels[0]; });
    }
    return &tex;
}

// A pass is a parallelogram: corner 0 plus s times the bottom edge plus t times the left edge,
// s and t in 0..1. Each row solves for the span of pixel centres inside it, so no pixel is
// tested one by one, and the texel coordinates step linearly along the span. Everything that
// does not change from row to row is worked out once here.
void SoftwareBackend::prepare(const Pass& p) {
    const Vec2 o = p.corners[0];
    const Vec2 e1 = p.corners[1] - o, e2 = p.corners[3] - o;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-6f) return;
    Raster r{};
    r.origin = o;
    r.sx = e2.y / det, r.sy = -e2.x / det;
    r.tx = -e1.y / det, r.ty = e1.x / det;

    float clip_x0 = 0, clip_y0 = 0, clip_x1 = static_cast<float>(surface_->w), clip_y1 = static_cast<float>(surface_->h);
    if (p.clip) {
        clip_x0 = std::max(clip_x0, p.clip_rect.x), clip_y0 = std::max(clip_y0, p.clip_rect.y);
        clip_x1 = std::min(clip_x1, p.clip_rect.x + p.clip_rect.w), clip_y1 = std::min(clip_y1, p.clip_rect.y + p.clip_rect.h);
    }
    const Vec2 far = o + e1 + e2;
    const float min_y = std::min({o.y, o.y + e1.y, o.y + e2.y, far.y}), max_y = std::max({o.y, o.y + e1.y, o.y + e2.y, far.y});
    const float min_x = std::min({o.x, o.x + e1.x, o.x + e2.x, far.x}), max_x = std::max({o.x, o.x + e1.x, o.x + e2.x, far.x});
    r.row_begin = std::max(first_pixel(std::max(min_y, clip_y0)), 0);
    r.row_end = std::min(first_pixel(std::min(max_y, clip_y1)), surface_->h);
    r.col_begin = std::max(first_pixel(std::max(min_x, clip_x0)), 0);
    r.col_end = std::min(first_pixel(std::min(max_x, clip_x1)), surface_->w);
    if (r.row_begin >= r.row_end || r.col_begin >= r.col_end) return;

    if (p.image) {
        const Texture* tex = texture_for(*p.image);
        if (!tex) return;
        // The level whose texels come closest to one a pixel (never finer than the picture).
        float rho_s = std::fabs(p.u1 - p.u0) * p.image->width / std::max(e1.length(), 1e-3f);
        float rho_t = std::fabs(p.v0 - p.v1) * p.image->height / std::max(e2.length(), 1e-3f);
        float rho = std::max(rho_s, rho_t);
        std::size_t index = 0;
        while (index + 1 < tex->levels.size() && rho >= 2) rho *= 0.5f, ++index;
        r.level = &tex->levels[index];
    }
    r.shading = {Modulation(p.color), p.blend, p.silhouette, r.level && r.level->opaque};
    if (r.level && r.level->uniform) {
        // A picture of one colour stretched over the screen (a dim) costs a texel fetch a pixel
        // for nothing: it is drawn as the flat colour each of its pixels would get.
        r.shading = {Modulation::of_packed(shaded(r.level->texels[0], r.shading)), p.blend, false, false};
        r.level = nullptr;
    }
    if (r.shading.mod.a == 0 && p.blend == Blend::Alpha) return;

    if (r.level) {
        const float lw = static_cast<float>(r.level->width), lh = static_cast<float>(r.level->height);
        r.u_base = p.u0 * lw, r.v_base = p.v1 * lh;
        r.du_ds = (p.u1 - p.u0) * lw, r.dv_dt = (p.v0 - p.v1) * lh;
        r.du = std::llround(r.sx * r.du_ds * 65536.0f), r.dv = std::llround(r.tx * r.dv_dt * 65536.0f);
        r.umax = (std::int64_t{r.level->width} << 16) - 1, r.vmax = (std::int64_t{r.level->height} << 16) - 1;
    }
    rasters_.push_back(r);
}

void SoftwareBackend::raster_rows(const Raster& r, int first_row, int end_row) const {
    const std::uint32_t flat = r.shading.mod.packed();
    const Blend blend = r.shading.blend;
    const int row_end = std::min(end_row, r.row_end);
    for (int y = std::max(first_row, r.row_begin); y < row_end; ++y) {
        const float cy = y + 0.5f;
        const float s0 = r.sy * (cy - r.origin.y) - r.sx * r.origin.x;  // s at cx = 0
        const float t0 = r.ty * (cy - r.origin.y) - r.tx * r.origin.x;
        float lo = static_cast<float>(r.col_begin), hi = static_cast<float>(r.col_end);
        if (!narrow(s0, r.sx, lo, hi) || !narrow(t0, r.tx, lo, hi)) continue;
        const int xa = std::max(first_pixel(lo), r.col_begin), xb = std::min(first_pixel(hi), r.col_end);
        const int n = xb - xa;
        if (n <= 0) continue;
        std::uint32_t* dst = row(y) + xa;

        if (!r.level) {
            if (blend == Blend::Alpha && r.shading.mod.a == 255)
                std::fill_n(dst, n, flat);
            else if (blend == Blend::Alpha)
                span(dst, n, FlatSampler{flat}, Keep{}, Over{});
            else
                span(dst, n, FlatSampler{flat}, Keep{}, Add{});
            continue;
        }
        const float cx = xa + 0.5f;
        const std::int64_t u = std::llround((r.u_base + (s0 + r.sx * cx) * r.du_ds) * 65536.0f);
        const std::int64_t v = std::llround((r.v_base + (t0 + r.tx * cx) * r.dv_dt) * 65536.0f);
        const std::int64_t ue = u + r.du * (n - 1), ve = v + r.dv * (n - 1);
        const bool inside =
            std::min(u, ue) >= 0 && std::max(u, ue) <= r.umax && std::min(v, ve) >= 0 && std::max(v, ve) <= r.vmax;
        const std::uint32_t* texels = r.level->texels.data();
        using I = std::int32_t;
        if (inside && r.dv == 0)
            shade(dst, n, RowSampler{texels + (v >> 16) * r.level->width, static_cast<I>(u), static_cast<I>(r.du)}, r.shading);
        else if (inside)
            shade(dst, n,
                  FreeSampler{texels, r.level->width, static_cast<I>(u), static_cast<I>(v), static_cast<I>(r.du),
                              static_cast<I>(r.dv)},
                  r.shading);
        else
            shade(dst, n, ClampedSampler{texels, r.level->width, r.umax, r.vmax, u, v, r.du, r.dv}, r.shading);
    }
}

void SoftwareBackend::drop_copies_not_drawn() {
    std::erase_if(textures_, [&](const auto& entry) { return !entry.second.kept.used_in(frame_); });
}

void SoftwareBackend::evict_unused() {
    std::erase_if(textures_, [&](const auto& entry) { return entry.second.kept.may_go(frame_); });
}

Pixel SoftwareBackend::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    const std::uint32_t c = row(y)[x];
    return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c),
            static_cast<std::uint8_t>(c >> 24)};
}

bool SoftwareBackend::save_png(const std::string& path) const {
    if (!surface_) {
        error_ = "no frame";
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
