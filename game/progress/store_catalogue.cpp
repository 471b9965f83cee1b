#include "game/progress/store_catalogue.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// The white space a number may carry: space, tab, and the line breaks (so "7\r" is 7).
std::string_view trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::optional<int> parse_int(std::string_view text) {
    text = trim(text);
    // from_chars takes '-' but not '+'; strip a plus only where a digit follows, so "+-1" fails.
    if (text.size() > 1 && text[0] == '+' && text[1] >= '0' && text[1] <= '9') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Equipment_Name> parse_equipment_name(std::string_view text) {
    text = trim(text);
    if (std::optional<int> value = parse_int(text)) {
        if (*value < 0 || enum_name(static_cast<Equipment_Name>(*value)).empty()) return std::nullopt;
        return static_cast<Equipment_Name>(*value);
    }
    return enum_from_name<Equipment_Name>(text);
}

std::string at_line(std::size_t line, std::string_view text) {
    return " at line " + std::to_string(line) + ": " + std::string(text);
}

int read_int(std::string_view field, std::string_view label, std::size_t line, engine::Log& log) {
    if (std::optional<int> value = parse_int(field)) return *value;
    log.warning("Invalid " + std::string(label) + at_line(line, field));
    return 0;
}

std::nullopt_t stop_import(std::size_t line, std::string_view why, engine::Log& log) {
    log.error("Store catalogue import stopped" + at_line(line, why));
    return std::nullopt;
}

/// Fields an item line holds: id, name, owned, the three prices and the three descriptions.
constexpr std::size_t kFieldCount = 9;

/// The item of one CSV line, or nothing when the line stops the import.
std::optional<StroeItemData> read_item(std::string_view text, std::size_t line, engine::Log& log) {
    const std::vector<std::string_view> fields = split(text, ',');
    StroeItemData item;
    item.id = read_int(fields[0], "ID", line, log);  // a split always yields one field

    if (fields.size() < 2) return stop_import(line, "fewer than nine fields", log);
    std::optional<Equipment_Name> name = parse_equipment_name(fields[1]);
    if (!name) return stop_import(line, "no equipment is named " + std::string(fields[1]), log);
    item.name = *name;

    // The price labels are one level below the fields they fill: that is how the authoring
    // tools have always reported them, and people search the log for those words.
    struct Price {
        std::size_t position;
        std::string_view label;
        int StroeItemData::*field;
    };
    static constexpr Price kPrices[] = {
        {3, "unLockPrice", &StroeItemData::unLockPrice},
        {4, "levelPrice_1", &StroeItemData::levelPrice_2},
        {5, "levelPrice_2", &StroeItemData::levelPrice_3},
    };
    // Fields are read left to right, so a short line still reports the bad numbers it does hold.
    for (const Price& price : kPrices)
        if (price.position < fields.size()) item.*price.field = read_int(fields[price.position], price.label, line, log);
    if (fields.size() < kFieldCount) return stop_import(line, "fewer than nine fields", log);

    item.isPurchased = fields[2] == "1";
    item.describe_1 = fields[6];
    item.describe_2 = fields[7];
    item.describe_3 = fields[8];
    item.itemLevel = 0;
    return item;
}

}  // namespace

void SOData_StoreData::Import(std::string_view csv_text, engine::Log& log) {
    shopItems.clear();
    const std::vector<std::string_view> lines = split(csv_text, '\n');
    for (std::size_t line = 1; line < lines.size(); ++line) {
        std::optional<StroeItemData> item = read_item(lines[line], line, log);
        if (!item) return;
        shopItems.push_back(std::move(*item));
    }
}

SOData_StoreData load_catalogue(std::string_view csv_text, engine::Log& log) {
    SOData_StoreData catalogue;
    catalogue.Import(csv_text, log);
    return catalogue;
}
