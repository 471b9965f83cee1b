// `logn`: the maker's mark, a logo whose pixels are built into the program (built_in_logo.h),
// shown on a raw-image element at its native 128 x 64 size.
//
// A developer's way to read a texture back out: with a file named "logn.byte" in the data folder
// (or `isLoad` cleared in the scene), the component shows nothing and instead writes the raw data
// of the element's texture to that file, and every byte in decimal, each followed by ",", to a
// text file in the working directory named by the local time ("yyyyMMdd HHmmssfff" then
// "logn.txt").
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "game/platform/built_in_logo.h"

namespace engine {
class Fields;
}

class logn final : public engine::Component {
    ENGINE_COMPONENT(logn, engine::Component)

    /// The file in the data folder whose presence asks for an export.
    static constexpr std::string_view export_file_name = "logn.byte";

    /// The texture shown: at creation the raw image's own, if it has one; in show mode the built-in
    /// logo. Not owned.
    engine::Ref<engine::Texture2D> texture;
    /// The raw-image element on this object, found at creation.
    engine::Ref<engine::ui::RawImage> raw;
    /// Shows the built-in logo; cleared (scene data), the texture is exported instead.
    bool isLoad = true;
    /// The built-in logo's ETC1 bytes.
    std::array<std::uint8_t, built_in_logo::kBytes> data = built_in_logo::kEtc1;

    /// "yyyyMMdd HHmmssfff" then "logn.txt": the text file's name for a local time.
    static std::string text_file_name(const std::tm& local_time, int milliseconds);

    void awake() override;
    void start() override;
    void fields(engine::Fields& f) override;

private:
    void show_built_in_logo();
    void export_texture();

    // The built logo belongs to the component that built it: a copy builds its own.
    struct OwnTexture {
        OwnTexture() = default;
        OwnTexture(const OwnTexture&) {}
        OwnTexture& operator=(const OwnTexture&) { return *this; }
        std::unique_ptr<engine::Texture2D> texture;
    };
    OwnTexture built_;
};
