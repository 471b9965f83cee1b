// The store catalogue: the items a new game starts with, authored as CSV text.
//
// The catalogue is read once per new game (the progress record copies its items); from then on
// the record, not the catalogue, holds prices and ownership.
//
// CSV rules: lines end at a line feed (a carriage return before it stays in the last field); the
// first line is a header and is skipped; each further line is one item of nine comma-separated
// fields, unquoted, in the order
//     id, name, isPurchased, unLockPrice, levelPrice_2, levelPrice_3, describe_1, describe_2, describe_3
// `name` is an `Equipment_Name` member name or value; `isPurchased` is true only for the text
// "1"; numbers may carry surrounding white space and a sign; texts are taken as they stand and
// fields past the ninth are ignored. A bad number is a warning and reads as 0. A line that lacks
// a field or names no equipment stops the import with an error: the items before it stay. So a
// text that ends with a line feed ends with an empty line, which warns and stops there.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "game/progress/records.h"

/// The catalogue asset. Held by whoever builds the scenes; the progress accessor only points at it.
class SOData_StoreData : public engine::Object {
public:
    /// The imported items, in line order, each at level 0.
    std::vector<StroeItemData> shopItems;

    /// Rebuilds `shopItems` from `csv_text`, writing warnings and the stopping error to `log`.
    void Import(std::string_view csv_text, engine::Log& log);
};

/// A catalogue imported from `csv_text`.
SOData_StoreData load_catalogue(std::string_view csv_text, engine::Log& log);
