#include "game/progress/store_catalogue.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>

namespace {

/// One CSV record: its fields, unquoted, and the line of the text it starts on (from 1).
struct Record {
    std::vector<std::string> fields;
    std::size_t first_line = 1;
};

/// The records of a CSV text as spreadsheet programs write it (RFC 4180): fields separated by
/// commas, a field in double quotes may hold commas, line breaks and doubled quotes; records end
/// at a line feed or a CR LF pair; a byte-order mark at the start is skipped. An unquoted field is
/// taken as it stands, quotes inside it included. Blank lines at the end (spreadsheets like to add
/// them) are no records. On a quote that never closes, or text after a closing quote, `error`
/// says so and the records before that one are returned.
std::vector<Record> read_records(std::string_view text, std::string& error, std::size_t& error_record) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom)) text.remove_prefix(bom.size());
    std::vector<Record> records;
    std::size_t i = 0;
    std::size_t line = 1;
    while (i <= text.size()) {
        Record record;
        record.first_line = line;
        std::string field;
        bool record_done = false;
        while (!record_done) {
            if (i < text.size() && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        error = "a quoted field opened on line " + std::to_string(record.first_line) + " is never closed";
                        error_record = records.size();
                        return records;
                    }
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (text[i] == '\n') ++line;
                    field += text[i++];
                }
                const bool at_end = i >= text.size() || text[i] == ',' || text[i] == '\n' ||
                                    (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ||
                                    (text[i] == '\r' && i + 1 == text.size());
                if (!at_end) {
                    error = "text after the closing quote of a field";
                    error_record = records.size();
                    return records;
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\n') field += text[i++];
                // A CR LF ends the record: the CR is part of the line break, not of the field.
                if (!field.empty() && field.back() == '\r' && (i >= text.size() || text[i] == '\n')) field.pop_back();
            }
            if (i < text.size() && text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')) ++i;
            record.fields.push_back(std::move(field));
            field.clear();
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            record_done = true;
        }
        const bool at_end = i >= text.size();
        if (!at_end) {
            ++i;  // the line feed
            ++line;
        }
        records.push_back(std::move(record));
        if (at_end) break;
    }
    // Blank lines at the end, also the one a final line break leaves, are not items.
    while (records.size() > 1 && records.back().fields.size() == 1 && records.back().fields[0].empty()) records.pop_back();
    return records;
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

/// The item of one CSV record, or nothing when the record stops the import.
std::optional<StroeItemData> read_item(const std::vector<std::string>& fields, std::size_t line, engine::Log& log) {
    StroeItemData item;
    item.id = read_int(fields[0], "ID", line, log);  // a record always has one field

    if (fields.size() < 2) return stop_import(line, "fewer than nine fields", log);
    std::optional<Equipment_Name> name = parse_equipment_name(fields[1]);
    if (!name) return stop_import(line, "no equipment is named " + fields[1], log);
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
    std::string error;
    std::size_t error_record = 0;
    const std::vector<Record> records = read_records(csv_text, error, error_record);
    for (std::size_t line = 1; line < records.size(); ++line) {
        std::optional<StroeItemData> item = read_item(records[line].fields, line, log);
        if (!item) return;
        shopItems.push_back(std::move(*item));
    }
    if (!error.empty()) stop_import(error_record, error, log);
}

SOData_StoreData load_catalogue(std::string_view csv_text, engine::Log& log) {
    SOData_StoreData catalogue;
    catalogue.Import(csv_text, log);
    return catalogue;
}

std::vector<Catalogue_Problem> catalogue_problems(std::string_view csv_text) {
    engine::Log log;
    log.set_echo(false);
    SOData_StoreData catalogue = load_catalogue(csv_text, log);
    std::vector<Catalogue_Problem> problems;
    std::string error;
    std::size_t error_record = 0;
    const std::vector<Record> records = read_records(csv_text, error, error_record);
    auto physical_line = [&](std::size_t record) {
        return record < records.size() ? records[record].first_line : records.empty() ? 1 : records.back().first_line + 1;
    };
    for (const engine::Log::Line& line : log.lines()) {
        if (line.level == engine::Log::Level::Debug) continue;
        // The messages count records from 0 for the header; the problem names the text's line.
        std::size_t record = 0;
        if (std::size_t at = line.text.find(" at line "); at != std::string::npos)
            std::from_chars(line.text.data() + at + 9, line.text.data() + line.text.size(), record);
        problems.push_back({physical_line(record), line.text});
    }
    if (catalogue.shopItems.empty()) problems.push_back({0, "no item was imported"});
    for (Equipment_Name kind : always_owned_kinds) {
        const bool owned = std::any_of(catalogue.shopItems.begin(), catalogue.shopItems.end(),
                                       [&](const StroeItemData& item) { return item.name == kind && item.isPurchased; });
        if (!owned)
            problems.push_back({0, "no owned item for " + std::string(enum_name(kind)) + ", which every new kitchen needs"});
    }
    return problems;
}
