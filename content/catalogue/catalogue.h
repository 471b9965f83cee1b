// The shipped store catalogue: store_items.csv, compiled into the program.
#pragma once

#include <string_view>

#include "engine/core/log.h"
#include "engine/text/text_table.h"
#include "game/core/enums.h"
#include "game/progress/store_catalogue.h"

namespace content {

/// The text of store_items.csv, byte for byte.
std::string_view store_items_csv();

/// The shipped catalogue, imported; it imports without a warning (a test keeps it so). The
/// caller owns it and must keep it alive while the progress accessor points at it.
SOData_StoreData store_catalogue(engine::Log& log);

/// What a player calls the store item `kind` ("饼机", the flatbread maker), in the text tables;
/// the member name itself for the boss entry or a kind outside the enumeration.
engine::TextId item_name(Equipment_Name kind);

}  // namespace content
