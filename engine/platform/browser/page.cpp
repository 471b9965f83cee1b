#include "engine/platform/browser/page.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace engine {

namespace {

// The JavaScript inside EM_JS is not C++: the formatter would break it (=== into == =).
// clang-format off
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

// The page's own listeners for being hidden and for being left, not emscripten's html5 ones:
// SDL removes every html5 handler of a kind when it makes its window again (its WebGL renderer
// does, at the start), and ours would go with its own. Each calls back into the program with the
// page it belongs to.
using VisibilityChanged = void (*)(int hidden, void* self);
using Leaving = int (*)(void* self);

EM_JS(void, page_listen, (VisibilityChanged visibility_changed, Leaving leaving, void* self), {
    var listeners = {
        visibility: function () { dynCall('vii', visibility_changed, [document.hidden ? 1 : 0, self]); },
        leaving: function (e) {
            if (!dynCall('ii', leaving, [self])) return undefined;
            // The browser asks in its own words; a page no longer chooses them.
            e.preventDefault();
            e.returnValue = "";
            return "";
        }
    };
    Module.pageListeners = Module.pageListeners || {};
    Module.pageListeners[self] = listeners;
    document.addEventListener('visibilitychange', listeners.visibility);
    window.addEventListener('beforeunload', listeners.leaving);
});

EM_JS(void, page_stop_listening, (void* self), {
    var listeners = Module.pageListeners && Module.pageListeners[self];
    if (!listeners) return;
    document.removeEventListener('visibilitychange', listeners.visibility);
    window.removeEventListener('beforeunload', listeners.leaving);
    delete Module.pageListeners[self];
});
// clang-format on

void call_frame(void* frame) { (*static_cast<std::function<void()>*>(frame))(); }

}  // namespace

BrowserPage::BrowserPage() { page_listen(&BrowserPage::visibility_changed, &BrowserPage::leaving, this); }

BrowserPage::~BrowserPage() { page_stop_listening(this); }

void BrowserPage::visibility_changed(int hidden, void* self) {
    auto* page = static_cast<BrowserPage*>(self);
    if (page->on_visibility_) page->on_visibility_(hidden != 0);
}

int BrowserPage::leaving(void* self) {
    auto* page = static_cast<BrowserPage*>(self);
    return page->on_leaving_ && page->on_leaving_() ? 1 : 0;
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
