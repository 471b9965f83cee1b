// The store catalogue: the items a new game starts with, authored as CSV text.
//
// The catalogue is read once per new game (the progress record copies its items); from then on
// the record, not the catalogue, holds prices and ownership.
//
// CSV rules, as spreadsheet programs export it: records end at a line feed or CR LF; a field may
// be quoted, and a quoted field may hold commas, line breaks and doubled quotes; a byte-order mark
// and blank lines at the end are passed over. The first record is a header and is skipped; each
// further one is one item of nine fields, in the order
//     id, name, isPurchased, unLockPrice, levelPrice_2, levelPrice_3, describe_1, describe_2, describe_3
// `name` is an `Equipment_Name` member name or value; `isPurchased` is true only for the text
// "1"; numbers may carry surrounding white space and a sign; texts are taken as they stand and
// fields past the ninth are ignored. A bad number is a warning and reads as 0. A record that lacks
// a field or names no equipment, or a quote that never closes, stops the import with an error: the
// items before it stay. Messages count records from 0 for the header ("at line 2").
#pragma once

#include <cstddef>
#include <string>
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

/// The kinds a new kitchen cannot do without: the ones it places from the start.
inline constexpr Equipment_Name always_owned_kinds[] = {
    Equipment_Name::Bromm,    Equipment_Name::豌豆槽, Equipment_Name::卷心菜槽, Equipment_Name::玉米槽,
    Equipment_Name::玉米饼槽, Equipment_Name::圆饼,   Equipment_Name::菜板,
};

/// Something that keeps a CSV text from being a catalogue to ship.
struct Catalogue_Problem {
    /// The text's own line (from 1) where it is; 0 for the text as a whole.
    std::size_t line = 0;
    std::string why;
};

/// A warning or error of the import, no item at all, or an always-owned kind missing or not
/// owned; nothing for a sound catalogue.
std::vector<Catalogue_Problem> catalogue_problems(std::string_view csv_text);
