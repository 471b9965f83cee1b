/*
 * Checks how store catalogue text becomes items, from the CSV rules to the save file. The import
 * tests pass small texts through one fixture, then compare the resulting shopItems and the
 * messages left in its log: a warning lets the import go on, an error ends it at that record. Some
 * of the same texts also go through catalogue_problems, which judges a catalogue as a whole and
 * names lines of the text. The last group takes the shipped catalogue, compares its compiled text
 * with the source file, and follows it into a new game's record, written to a temporary folder and
 * parsed back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/catalogue/catalogue.h"
#include "engine/io/data_folder.h"
#include "engine/io/record.h"
#include "engine/world/world.h"
#include "game/progress/progress_accessor.h"
#include "game/progress/store_catalogue.h"
#include "support/test_paths.h"

using engine::Log;

namespace {

// The log gathers messages across imports, so a test that checks messages case by case has to
// clear it before the next case.
class CatalogueImportTest : public ::testing::Test {
protected:
    void SetUp() override { log.set_echo(false); }

    // Returns a copy of the list, so the items a test holds stay as they were when a later call
    // imports into the same catalogue.
    std::vector<StroeItemData> import(std::string_view csv) {
        catalogue.Import(csv, log);
        return catalogue.shopItems;
    }
    // Keeps the order of the log, so comparing the result with an expected list checks the order
    // of the messages too.
    std::vector<std::string> lines_at(Log::Level level) const {
        std::vector<std::string> texts;
        for (const Log::Line& line : log.lines())
            if (line.level == level) texts.push_back(line.text);
        return texts;
    }

    Log log;
    SOData_StoreData catalogue;
};

// Columns go by position, not by these titles: the CR LF test uses the short header id,name and
// its records still fill nine fields.
constexpr std::string_view kHeader =
    "id,name,isPurchased,unLockPrice,levelPrice_2,levelPrice_3,describe_1,describe_2,describe_3\n";

TEST_F(CatalogueImportTest, HeaderOnlyEmptiesTheList) {
    for (std::string_view csv : {std::string_view("id,name"), std::string_view("")}) {
        // Two leftover items make an empty result mean that the import cleared the list, not that
        // it was empty from the start.
        catalogue.shopItems.resize(2);
        EXPECT_TRUE(import(csv).empty()) << csv;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CatalogueImportTest, ItemLineFillsEveryField) {
    auto items = import(std::string(kHeader) + "3,豌豆槽,1,0,200,500,a,b,c");
    ASSERT_EQ(items.size(), 1u);
    const StroeItemData& item = items[0];
    EXPECT_EQ(item.id, 3);
    EXPECT_EQ(item.name, Equipment_Name::豌豆槽);
    EXPECT_TRUE(item.isPurchased);
    EXPECT_EQ(item.unLockPrice, 0);
    EXPECT_EQ(item.levelPrice_2, 200);
    EXPECT_EQ(item.levelPrice_3, 500);
    EXPECT_EQ(item.describe_1, "a");
    EXPECT_EQ(item.describe_2, "b");
    EXPECT_EQ(item.describe_3, "c");
    // No column carries the level, so an imported item starts at 0.
    EXPECT_EQ(item.itemLevel, 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CatalogueImportTest, NumbersTakeSpaceAndSignNamesTakeValuesTextsStayRaw) {
    // The first record has eleven fields and the last two are dropped. Its name is the value 11
    // with spaces around it, its id " +7 " reads as 7, and " x " keeps both spaces because it is a
    // text. The second ends in three commas after the 3, which makes three empty texts and so
    // still nine fields.
    auto items = import(std::string(kHeader) + " +7 ,  11 ,0,-5, 20\t,30, x , y,z,ignored,too\n" + "8,\t烤盘 ,0,1,2,3,,,");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, 7);
    EXPECT_EQ(items[0].name, Equipment_Name::饮料机);
    EXPECT_EQ(items[0].unLockPrice, -5);
    EXPECT_EQ(items[0].levelPrice_2, 20);
    EXPECT_EQ(items[0].describe_1, " x ");
    EXPECT_EQ(items[0].describe_2, " y");
    EXPECT_EQ(items[0].describe_3, "z");
    EXPECT_EQ(items[1].name, Equipment_Name::烤盘);
    EXPECT_EQ(items[1].describe_3, "");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CatalogueImportTest, OwnedOnlyForTheTextOne) {
    // Ownership is an exact comparison with the text 1. Unlike the number columns it allows no
    // space and no leading zero, so " 1" and "01" both leave the item unowned.
    for (std::string flag : {"1", "true", " 1", "1 ", "01", "", "yes"}) {
        auto items = import(std::string(kHeader) + "1,Bromm," + flag + ",0,0,0,a,b,c");
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].isPurchased, flag == "1") << '"' << flag << '"';
    }
}

TEST_F(CatalogueImportTest, BadNumbersWarnWithLineAndTextAndReadAsZero) {
    // A number must fill its whole field: 12a does not read as 12, nor 1 2 as 1, and 99999999999
    // does not fit a 32-bit int. The record is still kept, with zeros in those places.
    auto items = import(std::string(kHeader) + "1,Bromm,1,10,20,30,a,b,c\n" + "x,辣椒,0,12a,1 2,99999999999,a,b,c");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].id, 0);
    EXPECT_EQ(items[1].unLockPrice, 0);
    EXPECT_EQ(items[1].levelPrice_2, 0);
    EXPECT_EQ(items[1].levelPrice_3, 0);
    EXPECT_EQ(lines_at(Log::Level::Warning), (std::vector<std::string>{
                                                 "Invalid ID at line 2: x",
                                                 "Invalid unLockPrice at line 2: 12a",
                                                 "Invalid levelPrice_1 at line 2: 1 2",
                                                 "Invalid levelPrice_2 at line 2: 99999999999",
                                             }));
    EXPECT_TRUE(lines_at(Log::Level::Error).empty());
}

TEST_F(CatalogueImportTest, CrlfEndsARecordAndLeavesNoCarriageReturnInTheTexts) {
    // The last record has no line end. Its lone carriage return is followed by a comma, not a line
    // feed, so it does not end the record.
    auto items = import("id,name\r\n1,Bromm,1,0,0,0,a,b,c\r\n2,圆饼,1,0,0,0,d,e\r,f");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].describe_3, "c");
    EXPECT_EQ(items[1].describe_2, "e\r");  // a carriage return inside a line is text
    EXPECT_EQ(items[1].describe_3, "f");
    EXPECT_TRUE(log.lines().empty());
}

// The same catalogue as the common tools export it must import to the same items: texts with
// commas, quotes and line breaks inside, saved with minimal quoting or every field quoted, with
// CR LF, with a byte-order mark, with blank lines at the end.
TEST_F(CatalogueImportTest, SpreadsheetExportsImportToTheSameItems) {
    // Row 0 is the header, so item i is checked against row i + 1. The texts cover a comma, inner
    // quotes, a line break, a text that starts and ends with a quote, two commas in a row and an
    // empty text.
    const std::vector<std::vector<std::string>> rows = {
        {"id", "name", "isPurchased", "unLockPrice", "levelPrice_2", "levelPrice_3", "describe_1", "describe_2", "describe_3"},
        {"1", "Bromm", "1", "0", "800", "800", "plants, then waters", "says \"hi\"", "two\nlines"},
        {"2", "圆饼", "1", "200", "200", "0", "升到二级：卷好一个饼", "", "已满级"},
        {"3", "辣椒", "0", "300", "0", "0", "\"quoted\"", "a,,b", "end"},
    };
    auto needs_quotes = [](const std::string& f) { return f.find_first_of(",\"\r\n") != std::string::npos; };
    // A quote inside a field is doubled: says "hi" becomes "says ""hi""" once the outer quotes are
    // added.
    auto quoted = [](const std::string& f) {
        std::string out = "\"";
        for (char c : f) out += c == '"' ? std::string("\"\"") : std::string(1, c);
        return out + "\"";
    };
    // line_end goes only between rows and tail after the last one, so tail alone decides whether
    // the text ends in a line break or in blank lines. start goes before the header, where a
    // byte-order mark belongs.
    auto export_csv = [&](bool quote_all, std::string_view line_end, std::string_view start, std::string_view tail) {
        std::string text(start);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t f = 0; f < rows[r].size(); ++f) {
                if (f > 0) text += ',';
                // The conditional binds more loosely than ||, so a field is quoted when either
                // test holds.
                text += quote_all || needs_quotes(rows[r][f]) ? quoted(rows[r][f]) : rows[r][f];
            }
            if (r + 1 < rows.size()) text += line_end;
        }
        return text + std::string(tail);
    };
    struct Case {
        const char* tool;
        std::string csv;
    };
    const Case cases[] = {
        {"minimal quoting, no final line break", export_csv(false, "\n", "", "")},
        {"minimal quoting (Python's csv, LibreOffice's default)", export_csv(false, "\r\n", "", "\r\n")},
        {"every field quoted (QUOTE_ALL, quote all text cells)", export_csv(true, "\n", "", "\n")},
        {"quoted, CR LF and a byte-order mark (a spreadsheet's UTF-8 CSV)", export_csv(true, "\r\n", "\xEF\xBB\xBF", "\r\n")},
        {"trailing blank lines", export_csv(false, "\n", "", "\n\n\n")},
        {"trailing blank CR LF lines", export_csv(false, "\r\n", "\xEF\xBB\xBF", "\r\n\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        log.clear();
        auto items = import(c.csv);
        // The streamed part runs only when the check fails, that is when the log has a line, so
        // front() is never called on an empty log.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        // Must stop the test here on a wrong count, since the loop below uses it to index rows.
        ASSERT_EQ(items.size(), 3u);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::vector<std::string>& row = rows[i + 1];
            EXPECT_EQ(items[i].id, std::stoi(row[0]));
            EXPECT_EQ(enum_name(items[i].name), row[1]);
            EXPECT_EQ(items[i].isPurchased, row[2] == "1");
            EXPECT_EQ(items[i].unLockPrice, std::stoi(row[3]));
            EXPECT_EQ(items[i].describe_1, row[6]);
            EXPECT_EQ(items[i].describe_2, row[7]);
            EXPECT_EQ(items[i].describe_3, row[8]);
        }
        // The build's check finds nothing wrong but the five always-owned kinds this table lacks.
        std::vector<Catalogue_Problem> problems = catalogue_problems(c.csv);
        EXPECT_EQ(problems.size(), 5u);
        // rfind with position 0 can match only at the start, so a result of 0 means the text
        // begins with this prefix.
        for (const Catalogue_Problem& p : problems) EXPECT_EQ(p.why.rfind("no owned item for ", 0), 0u) << p.why;
    }
}

TEST_F(CatalogueImportTest, AQuoteThatNeverClosesOrTextAfterAQuoteStopsTheImport) {
    // In the first text the open quote takes in everything after it, the next record included. In
    // the second an x follows the closing quote. The good item 3 must not be imported in either
    // case.
    for (std::string bad :
         {"2,圆饼,1,0,0,0,\"open,b,c\n3,辣椒,0,0,0,0,a,b,c", "2,圆饼,1,0,0,0,\"a\"x,b,c\n3,辣椒,0,0,0,0,a,b,c"}) {
        SCOPED_TRACE(bad);
        log.clear();
        // The good first record shows that what was read before the stop is kept.
        auto items = import(std::string(kHeader) + "1,Bromm,1,0,0,0,a,b,c\n" + bad);
        ASSERT_EQ(items.size(), 1u);
        std::vector<std::string> errors = lines_at(Log::Level::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("Store catalogue import stopped at line 2: ", 0), 0u) << errors[0];
    }
}

// What fails the build: each problem names the line of the text (a quoted line break counts),
// and a catalogue without items or without the equipment every kitchen starts with is refused.
TEST(CatalogueProblems, NameTheLineOrTheMissingEquipment) {
    EXPECT_TRUE(catalogue_problems(content::store_items_csv()).empty());

    std::vector<Catalogue_Problem> none = catalogue_problems(kHeader);
    ASSERT_FALSE(none.empty());
    EXPECT_EQ(none[0].line, 0u);
    EXPECT_EQ(none[0].why, "no item was imported");
    // One problem for the empty list, plus one for each kind that has to be owned from the start.
    EXPECT_EQ(none.size(), 1u + std::size(always_owned_kinds));

    std::string csv(content::store_items_csv());
    // The position is that of the line feed before item 3, so the tail cut from here also ends the
    // replaced item 2.
    const std::size_t third = csv.find("\n3,");
    ASSERT_NE(third, std::string::npos);
    // Item 1's first text holds a quoted line break, so item 2, with its bad price, is on line 4.
    const std::string broken =
        std::string(kHeader) + "1,Bromm,1,0,800,800,\"a\nb\",x,y\n" + "2,豌豆槽,1,0,15x,1200,a,b,c" + csv.substr(third);
    std::vector<Catalogue_Problem> bad = catalogue_problems(broken);
    // A bad price only reads as zero: item 2 is still imported and owned, so no missing equipment
    // is reported beside it.
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].line, 4u);
    EXPECT_EQ(bad[0].why, "Invalid levelPrice_1 at line 2: 15x");

    std::string unowned = csv;
    unowned.replace(unowned.find("6,圆饼,1,"), 9, "6,圆饼,0,");
    std::vector<Catalogue_Problem> lost = catalogue_problems(unowned);
    ASSERT_EQ(lost.size(), 1u);
    // An item that is listed but not owned counts as missing.
    EXPECT_EQ(lost[0].why, "no owned item for 圆饼, which every new kitchen needs");
}

TEST_F(CatalogueImportTest, LineWithoutEquipmentOrFieldsStopsTheImportThere) {
    struct Case {
        std::string bad_line;
        std::vector<std::string> warnings;
    };
    // Fields are read in order, so a bad id or price before the fault still leaves its warning
    // ahead of the error. A name must match a kind exactly, case included, and 13 is no kind's
    // value. A blank line stops the import only when more records follow; at the end of the text
    // it is ignored.
    const Case cases[] = {
        {"", {"Invalid ID at line 2: "}},  // what a trailing line feed leaves
        {"5,Grill,0,1,2,3,a,b,c", {}},
        {"5,13,0,1,2,3,a,b,c", {}},
        {"5,豌豆槽 x,0,1,2,3,a,b,c", {}},
        {"5,bromm,0,1,2,3,a,b,c", {}},
        {"6,辣椒,0,abc", {"Invalid unLockPrice at line 2: abc"}},
        {"q,辣椒,0,1,2,3,a,b", {"Invalid ID at line 2: q"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad_line);
        log.clear();
        // The good item after the bad line must stay out: the import does not skip a line and go
        // on.
        auto items = import(std::string(kHeader) + "1,Bromm,1,0,0,0,a,b,c\n" + c.bad_line + "\n3,圆饼,1,0,0,0,a,b,c");
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].name, Equipment_Name::Bromm);
        EXPECT_EQ(lines_at(Log::Level::Warning), c.warnings);
        std::vector<std::string> errors = lines_at(Log::Level::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("Store catalogue import stopped at line 2: ", 0), 0u) << errors[0];
    }

    // A line break after the last item is no item at all.
    log.clear();
    auto items = import(std::string(kHeader) + "1,Bromm,1,0,0,0,a,b,c\n2,zombie,0,0,0,0,a,b,c\n");
    EXPECT_EQ(items.size(), 2u);
    EXPECT_TRUE(log.lines().empty());
}

// ---- the shipped catalogue ----

std::string source_file(std::string_view relative) {
    // Binary mode keeps the bytes as they are, so the comparison with the compiled text is exact.
    // A file that cannot be opened gives an empty string, which the caller has to check for.
    std::ifstream in(std::filesystem::path(test_paths::source_dir) / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ShippedCatalogue, CompiledTextIsTheCsvFile) {
    const std::string csv = source_file("content/catalogue/store_items.csv");
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(content::store_items_csv(), csv);
}

TEST(ShippedCatalogue, ImportsCleanlyWithEveryKitchenKindOnce) {
    Log log;
    log.set_echo(false);
    SOData_StoreData catalogue = content::store_catalogue(log);
    EXPECT_TRUE(log.lines().empty());

    // A multiset keeps duplicates, so a kind sold twice shows up as well as one that is absent.
    std::multiset<int> kinds;
    for (const StroeItemData& item : catalogue.shopItems) {
        SCOPED_TRACE(item.id);
        kinds.insert(static_cast<int>(item.name));
        for (const std::string* text : {&item.describe_1, &item.describe_2, &item.describe_3}) {
            EXPECT_FALSE(text->empty());
            EXPECT_EQ(text->find('\r'), std::string::npos);
        }
        // The store's description panel shows the second price for the last step (only the pea
        // slot shows the third, which is what it charges): the two must agree elsewhere.
        if (item.levelPrice_3 > 0 && item.name != Equipment_Name::豌豆槽) {
            EXPECT_EQ(item.levelPrice_2, item.levelPrice_3);
        }
    }
    EXPECT_EQ(kinds, (std::multiset<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(ShippedCatalogue, NewGameFileHoldsTheCatalogueInSaveFormat) {
    System_ArchiveData_StoreData::reset_for_tests();
    // The process id keeps test programs running at the same time out of each other's folder; the
    // removal clears what an earlier run with the same id may have left.
    const auto dir = std::filesystem::temp_directory_path() / ("catalogue_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // The world lives in this inner block so that it is gone before its data folder is deleted
        // below.
        engine::World world(engine::World::Options{.seed = 1, .data_dir = dir.string(), .echo_log = false});
        SOData_StoreData catalogue = content::store_catalogue(world.log());
        {
            // The catalogue is put in place before start_pending runs, because the new game's file
            // is expected to exist, with these items in it, right after that call.
            engine::World::ConstructionScope scope(world);
            world.create_object("archive").add_component<System_ArchiveData_StoreData>().data_StoreData = catalogue;
        }
        world.start_pending();

        // A file that was not written reads as empty text, so the checks below fail with a message
        // instead of using an empty optional.
        const std::string text = world.data().read(System_ArchiveData_StoreData::saveFileName_StoreData).value_or("");
        // The saved order differs from the columns: isPurchased follows the prices. The name is
        // stored as its number and the texts as plain UTF-8.
        EXPECT_EQ(text.rfind(R"({"shopItems":[{"id":1,"name":0,"unLockPrice":0,"levelPrice_2":800,"levelPrice_3":800,)"
                             R"("isPurchased":true,"describe_1":"升到二级：)",
                             0),
                  0u)
            << text.substr(0, 200);
        EXPECT_NE(text.find(R"(,"itemLevel":0},{"id":2,"name":1,)"), std::string::npos);
        const std::string tail = R"(],"currentCoins":0,"cur_day":1,"game_time":90,"bgm_volum":1.0,"Vxf_volum":1.0,)"
                                 R"("isnewgame":true,"complite_sanlian":false,"zombie_king_clock":30,"had_zombie_king":false})";
        // Without this check a shorter text would make the unsigned subtraction wrap, and substr
        // would throw.
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

        std::optional<ArchiveData_StoreData> back = engine::from_json_text<ArchiveData_StoreData>(text);
        ASSERT_TRUE(back);
        // Writing the parsed record again must give the same text, which shows that no saved field
        // is lost or changed on the way back.
        EXPECT_EQ(engine::to_json_text(*back), text);
        ASSERT_EQ(back->shopItems.size(), catalogue.shopItems.size());
        for (std::size_t i = 0; i < catalogue.shopItems.size(); ++i)
            EXPECT_EQ(engine::to_json_text(back->shopItems[i]), engine::to_json_text(catalogue.shopItems[i]));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
