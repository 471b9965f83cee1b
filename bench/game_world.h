// The game as the benchmarks start it: a world with the game's content installed, its art from
// the asset folder beside the benchmark, and its save in `data_dir`, emptied first.
#pragma once

#include <filesystem>
#include <memory>

#include "app/identity.h"
#include "content/game_content.h"
#include "engine/world/world.h"

inline std::unique_ptr<engine::World> game_world(const std::filesystem::path& data_dir) {
    std::filesystem::remove_all(data_dir);
    engine::World::Options options;
    options.asset_dir = app::identity::asset_folder();
    options.data_dir = data_dir.string();
    options.echo_log = false;
    auto world = std::make_unique<engine::World>(options);
    content::install(*world);
    return world;
}
