#include "game/platform/logn.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/world/world.h"

namespace {

std::tm local_time_now(int& milliseconds) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    milliseconds = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace

std::string logn::text_file_name(const std::tm& t, int milliseconds) {
    char stamp[64];  // room for any int the fields could hold, as the compiler demands
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d %02d%02d%02d%03d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec, milliseconds);
    return std::string(stamp) + "logn.txt";
}

void logn::awake() {
    if (auto* image = game_object().get_component<engine::ui::RawImage>()) {
        raw = image;
        if (image->texture) texture = image->texture;
    }
}

void logn::start() {
    if (isLoad && !world().data().exists(export_file_name))
        show_built_in_logo();
    else
        export_texture();
}

void logn::show_built_in_logo() {
    engine::ui::RawImage* image = raw.get();
    if (!image) {
        world().log().warning("logn: " + game_object().name() + " has no raw image to show the logo on");
        return;
    }
    auto logo =
        std::make_unique<engine::Texture2D>(built_in_logo::kWidth, built_in_logo::kHeight, engine::Texture2D::Format::ETC1_RGB4);
    logo->load_raw_texture_data(data);
    logo->set_name("logn");
    logo->apply();
    texture = logo.get();
    built_.texture = std::move(logo);
    image->texture = texture;
    image->set_native_size();
}

// Two mends of the export as first written: the byte file was opened without truncation, so a
// texture shorter than the file before it left that file's tail behind and the result was neither
// texture; it is now replaced whole (and crash-safely, as every file of the data folder is). And
// the text file's name was the working directory joined to the stamp with a backslash, which on
// Linux and Android is no separator but the first character of a file name; the path is now
// joined the platform's way.
void logn::export_texture() {
    const engine::Texture2D* source = texture.get();
    if (!source) {
        world().log().warning("logn: " + game_object().name() + " has no texture to export");
        return;
    }
    const auto bytes = source->raw_texture_data();
    engine::DataFolder& folder = world().data();
    if (!folder.write(export_file_name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        world().log().warning("logn: " + std::string(export_file_name) + " could not be written (" + folder.last_error() + ")");

    std::string text;
    text.reserve(bytes.size() * 4);
    for (std::uint8_t b : bytes) text += std::to_string(b) + ",";
    int milliseconds = 0;
    const std::tm now = local_time_now(milliseconds);
    std::error_code cwd_error;
    const std::filesystem::path path = std::filesystem::current_path(cwd_error) / text_file_name(now, milliseconds);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
    if (cwd_error || !out.flush()) world().log().warning("logn: " + path.string() + " could not be written");
}

void logn::fields(engine::Fields& f) { f("raw", raw)("isLoad", isLoad); }
