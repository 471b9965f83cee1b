#include "engine/platform/browser/page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace engine {

namespace {

// The value of a parameter of the page's address, in UTF-8 on the heap (the caller frees it),
// or null when it is missing or longer than `max_bytes`.
EM_JS(char*, page_parameter, (const char* name, int max_bytes), {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null || lengthBytesUTF8(value) > max_bytes) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

EM_JS(int, page_take_back_presses, (), {
    var presses = Module.backPresses || 0;
    Module.backPresses = 0;
    return presses;
});

EM_JS(void, page_fetch_pack, (const char* name), {
    Module.fetchPack(UTF8ToString(name));
});

EM_JS(void, page_show_loading, (int shown), {
    var line = document.getElementById('loading');
    if (line) line.hidden = !shown;
});

EM_JS(void, page_announce, (const char* what, int value), {
    Module.announced = Module.announced || {};
    Module.announced[UTF8ToString(what)] = value;
});

void call_frame(void* frame) { (*static_cast<std::function<void()>*>(frame))(); }

}  // namespace

BrowserPage::BrowserPage() {
    emscripten_set_visibilitychange_callback(this, false, [](int type, const EmscriptenVisibilityChangeEvent* event, void* self) {
        return visibility_changed(type, event, self);
    });
}

BrowserPage::~BrowserPage() { emscripten_set_visibilitychange_callback(nullptr, false, nullptr); }

int BrowserPage::visibility_changed(int, const void* event, void* self) {
    auto* page = static_cast<BrowserPage*>(self);
    const auto* change = static_cast<const EmscriptenVisibilityChangeEvent*>(event);
    if (page->on_visibility_) page->on_visibility_(change->hidden != 0);
    return 0;
}

void BrowserPage::run_animation_frames(std::function<void()> frame) {
    // Held for as long as the page lives: the browser calls it until the page goes.
    auto* held = new std::function<void()>(std::move(frame));
    emscripten_set_main_loop_arg(call_frame, held, 0, false);
}

std::optional<std::string> BrowserPage::parameter(std::string_view name, std::size_t max_bytes) {
    char* text = page_parameter(std::string(name).c_str(), static_cast<int>(std::min<std::size_t>(max_bytes, 0x7fffffff)));
    if (!text) return std::nullopt;
    std::string value = text;
    std::free(text);
    return value;
}

int BrowserPage::take_back_presses() { return page_take_back_presses(); }

bool BrowserPage::pack_loaded(const std::string& asset_folder, std::string_view name) {
    std::error_code ec;
    return std::filesystem::exists(asset_folder + "/packs/" + std::string(name) + ".loaded", ec);
}

void BrowserPage::fetch_pack(std::string_view name) { page_fetch_pack(std::string(name).c_str()); }

void BrowserPage::show_loading(bool shown) { page_show_loading(shown ? 1 : 0); }

void BrowserPage::announce(std::string_view what, int value) { page_announce(std::string(what).c_str(), value); }

}  // namespace engine
