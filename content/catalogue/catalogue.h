// The shipped store catalogue: store_items.csv, compiled into the program.
#pragma once

#include <string_view>

#include "engine/core/log.h"
#include "game/progress/store_catalogue.h"

namespace content {

/// The text of store_items.csv, byte for byte.
std::string_view store_items_csv();

/// The shipped catalogue, imported; it imports without a warning (a test keeps it so). The
/// caller owns it and must keep it alive while the progress accessor points at it.
SOData_StoreData store_catalogue(engine::Log& log);

}  // namespace content
