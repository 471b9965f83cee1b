#include "engine/platform/browser/browser_storage.h"

#include <emscripten.h>

namespace engine {

namespace {

// The JavaScript inside EM_JS is not C++: the formatter would break it (=== into == =).
// clang-format off
// Web Storage holds text: a file's bytes are kept as base64, so any file (not only UTF-8) comes
// back as it was. Returns 1 when stored, 0 when the origin's quota is full, -1 when the page has
// no storage (turned off, a private window that refuses it).
EM_JS(int, browser_storage_put, (const char* key, const char* data, int size), {
    try {
        var bytes = HEAPU8.subarray(data, data + size);
        var text = "";
        for (var i = 0; i < bytes.length; i += 0x8000)
            text += String.fromCharCode.apply(null, bytes.subarray(i, Math.min(i + 0x8000, bytes.length)));
        window.localStorage.setItem(UTF8ToString(key), btoa(text));
        return 1;
    } catch (e) {
        return e && (e.name === 'QuotaExceededError' || e.code === 22) ? 0 : -1;
    }
});

EM_JS(void, browser_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

EM_JS(int, browser_storage_move, (const char* from, const char* to), {
    try {
        var storage = window.localStorage;
        var value = storage.getItem(UTF8ToString(from));
        if (value === null) return 0;
        storage.setItem(UTF8ToString(to), value);
        storage.removeItem(UTF8ToString(from));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, browser_storage_restore, (const char* prefix_text, const char* folder_text), {
    var prefix = UTF8ToString(prefix_text);
    var folder = UTF8ToString(folder_text);
    var laid = 0;
    try {
        var storage = window.localStorage;
        FS.mkdirTree(folder);
        for (var i = 0; i < storage.length; ++i) {
            var key = storage.key(i);
            if (key === null || key.lastIndexOf(prefix, 0) !== 0) continue;
            var name = key.substring(prefix.length);
            if (name.length === 0 || name.indexOf('/') >= 0 || name === '.' || name === '..') continue;
            var text = atob(storage.getItem(key));
            var bytes = new Uint8Array(text.length);
            for (var j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j);
            FS.writeFile(folder + '/' + name, bytes);
            ++laid;
        }
    } catch (e) {
        console.warn('the stored files could not all be read back: ' + e);
    }
    return laid;
});
// clang-format on

}  // namespace

BrowserStorage::BrowserStorage(std::string folder) : folder_(std::move(folder)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string BrowserStorage::key(std::string_view name) const { return "file:" + folder_ + "/" + std::string(name); }

int BrowserStorage::restore() const { return browser_storage_restore(key("").c_str(), folder_.c_str()); }

bool BrowserStorage::store(std::string_view name, std::string_view bytes, std::string& why) {
    const int stored = browser_storage_put(key(name).c_str(), bytes.data(), static_cast<int>(bytes.size()));
    if (stored == 1) return true;
    why = stored == 0 ? "the browser's storage for this page is full" : "the browser keeps no storage for this page";
    return false;
}

void BrowserStorage::forget(std::string_view name) { browser_storage_remove(key(name).c_str()); }

bool BrowserStorage::move(std::string_view from, std::string_view to) {
    return browser_storage_move(key(from).c_str(), key(to).c_str()) == 1;
}

}  // namespace engine
