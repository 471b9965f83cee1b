#include "engine/ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine::ui {

FontLibrary::~FontLibrary() { close_all(); }

void FontLibrary::set_path(std::string path, int face) {
    if (path == path_ && face == face_) return;
    close_all();
    path_ = std::move(path);
    face_ = face;
    failed_ = false;
}

void FontLibrary::close_all() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (initialised_) TTF_Quit();  // SDL_ttf counts its inits, so other users stay initialised
    initialised_ = false;
}

TTF_Font* FontLibrary::font(int pixel_size) {
    if (auto it = fonts_.find(pixel_size); it != fonts_.end()) return it->second;
    if (failed_) return nullptr;
    if (!initialised_) {
        if (TTF_Init() != 0) {
            failed_ = true;
            log_.error(std::string("ui: SDL_ttf cannot start: ") + TTF_GetError());
            return nullptr;
        }
        initialised_ = true;
    }
    TTF_Font* font = TTF_OpenFontIndex(path_.c_str(), pixel_size, face_);
    if (!font) {
        failed_ = true;
        log_.error("ui: font " + path_ + " cannot be opened (" + TTF_GetError() + "); texts draw nothing");
        return nullptr;
    }
    fonts_.emplace(pixel_size, font);
    return font;
}

bool FontLibrary::rasterise(std::string_view text, int pixel_size, int wrap_width, HorizontalAlign align, Image& out) {
    if (text.empty() || pixel_size <= 0) return false;
    TTF_Font* f = font(pixel_size);
    if (!f) return false;

    const std::string utf8(text);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (wrap_width > 0 || utf8.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(f, align == HorizontalAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == HorizontalAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                      : TTF_WRAPPED_ALIGN_RIGHT);
        surface = TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, static_cast<Uint32>(wrap_width));
    } else {
        surface = TTF_RenderUTF8_Blended(f, utf8.c_str(), white);
    }
    if (!surface) return false;  // nothing visible to draw (only spaces, say)

    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.pixels.data() + y * row, src + static_cast<std::size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (out.id == 0) out.id = Image::next_id();
    ++out.version;
    return true;
}

}  // namespace engine::ui
