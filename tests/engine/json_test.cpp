/*
 * Tests the engine's JSON layer from the bottom up: number formatting, writing, parsing, value
 * equality, then records that map structs to JSON text. A record lists its keys once in a fields
 * method, and the same list serves writing, reading from a parsed tree and reading straight from
 * the text. Most tests compare exact bytes, exact error offsets or exact float values, so a small
 * change in formatting or in where a fault is reported shows up here. The parser and the streaming
 * reader are run over the same texts and must agree on results, faults and reported issues.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "engine/io/json.h"
#include "engine/io/record.h"

using namespace engine;

namespace {

// Shaped like the save file; the defaults are the new-game values, so a default record writes
// the new-game text.
struct StoreItem {
    int id = 0;
    int name = 0;
    bool isPurchased = false;
    std::string describe_1;
    std::string describe_2;
    int itemLevel = 0;
    // The order of the calls is the order of the keys in the written text, so moving one changes
    // the bytes the tests expect.
    void fields(Fields& f) {
        f("id", id)("name", name)("isPurchased", isPurchased)("describe_1", describe_1)("describe_2", describe_2)("itemLevel",
                                                                                                                  itemLevel);
    }
};

// A key absent from the text leaves its member as it was, so these initial values also decide what
// a partial save reads as. Changing one means changing kNewGame as well.
struct Archive {
    std::vector<StoreItem> shopItems;
    int currentCoins = 0;
    int cur_day = 1;
    int game_time = 90;
    float bgm_volum = 1.0f;
    float Vxf_volum = 1.0f;
    bool isnewgame = true;
    bool complite_sanlian = false;
    int zombie_king_clock = 30;
    bool had_zombie_king = false;
    void fields(Fields& f) {
        f("shopItems", shopItems)("currentCoins", currentCoins)("cur_day", cur_day)("game_time", game_time)(
            "bgm_volum", bgm_volum)("Vxf_volum", Vxf_volum)("isnewgame", isnewgame)("complite_sanlian", complite_sanlian)(
            "zombie_king_clock", zombie_king_clock)("had_zombie_king", had_zombie_king);
    }
};

// Byte for byte what a default Archive writes. Floats keep a fraction even when whole, so
// bgm_volum is 1.0 while the int cur_day is 1.
constexpr std::string_view kNewGame =
    R"({"shopItems":[],"currentCoins":0,"cur_day":1,"game_time":90,"bgm_volum":1.0,"Vxf_volum":1.0,)"
    R"("isnewgame":true,"complite_sanlian":false,"zombie_king_clock":30,"had_zombie_king":false})";

// Written as the underlying number: Plain is 0, Spicy 1 and Frozen 2. Reordering the enumerators
// would change the meaning of existing text.
enum class Dish { Plain, Spicy, Frozen };

// Covers the field types Archive has no use for: an enum alone and in a list, a vector, a colour
// and a double.
struct Menu {
    std::vector<StoreItem> items;
    std::vector<Dish> dishes;
    Dish special = Dish::Plain;
    Vec2 spot{0, 0};
    Color tint;
    double ratio = 0;
    void fields(Fields& f) {
        f("items", items)("dishes", dishes)("special", special)("spot", spot)("tint", tint)("ratio", ratio);
    }
};

}  // namespace

// Each value goes through the formatter, a direct float read, the parser and the writer, and all
// must agree on the same float and the same text.
TEST(JsonFormat, FloatIsTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // The cases pin where the notation switches. 1e-6 is still spelled out as 0.000001 while 1e-7
    // takes an exponent, and 1e20 is padded with zeros while 1e21 takes an exponent. Spelled-out
    // numbers always show a fraction, so 1 becomes 1.0.
    const Case cases[] = {
        {0.8f, "0.8"},
        {1.0f, "1.0"},
        {0.1f, "0.1"},
        {0.7f, "0.7"},
        {100000.0f, "100000.0"},
        {16777216.0f, "16777216.0"},
        {1e-7f, "1e-7"},
        {1e21f, "1e21"},
        {3.4028235e38f, "3.4028235e38"},
        {-2.5f, "-2.5"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {1e-6f, "0.000001"},
        {1.5e-10f, "1.5e-10"},
        // Whole numbers beyond 2^24 keep their shortest digits, padded, rather than the exact value.
        {123456789.0f, "123456790.0"},
        {1e20f, "100000000000000000000.0"},
        // Read through a double, this one would round to its neighbour.
        {7.038531e-26f, "7.038531e-26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = json::format_float(c.value);
        EXPECT_EQ(text, c.text);
        float direct = 0;
        // Reads straight to float with a single rounding, which checks the text independently of
        // the engine's own parser.
        std::from_chars(text.data(), text.data() + text.size(), direct);
        EXPECT_EQ(direct, c.value);
        std::optional<json::Value> parsed = json::parse(text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->as_float(), c.value);
        // Negative zero compares equal to zero, so the comparison above would miss a lost sign.
        EXPECT_EQ(std::signbit(parsed->as_float()), std::signbit(c.value));
        // A value made from a float must remember that it was one: 0.8f widened to double would
        // otherwise print as 0.800000011920929.
        EXPECT_EQ(json::write(json::Value(c.value)), text);
    }
}

TEST(JsonFormat, DoubleIsTheShortestTextThatReadsBack) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.1 + 0.2 needs all 17 significant digits to be told apart from 0.3. The last two cases are
    // the smallest positive double and the largest finite one.
    const Case cases[] = {
        {0.1, "0.1"},
        {1.0, "1.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e21"},
        {1e-7, "1e-7"},
        {-1234.5, "-1234.5"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e308"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(json::format_double(c.value), c.text);
        EXPECT_EQ(json::parse(c.text)->as_double(), c.value);
    }
}

// JSON has no spelling for NaN or infinity, so writing them as they are would give text that no
// longer parses. The sign of negative infinity is dropped too.
TEST(JsonFormat, NonFiniteNumbersAreWrittenAsZero) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (float f : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
        EXPECT_EQ(json::format_float(f), "0.0");
        EXPECT_EQ(json::format_double(f), "0.0");
    }
    json::Value o = json::Value::object();
    o.set("volume", std::nan(""));
    EXPECT_EQ(json::write(o), R"({"volume":0.0})");
}

TEST(JsonWrite, IsCompactAndEscapesOnlyWhatJsonRequires) {
    json::Value inner = json::Value::array();
    inner.push_back(1);
    inner.push_back(nullptr);
    inner.push_back(json::Value::object());
    json::Value o = json::Value::object();
    o.set("z", inner);
    // The lowest 64-bit integer has to be computed, because 9223372036854775808 does not fit the
    // signed type before the minus is applied.
    o.set("a", std::int64_t{-9223372036854775807 - 1});
    // Setting a key that exists swaps its value but keeps its place, so z still comes before a and
    // the array is gone from the output.
    o.set("z", "replaced in place");
    EXPECT_EQ(json::write(o), R"({"z":"replaced in place","a":-9223372036854775808})");

    struct Case {
        std::string raw;
        std::string written;
    };
    const Case cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash/", R"("back\\slash/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001F\x7f\""},
        {"豌豆 😀", "\"豌豆 😀\""},
        // Bytes that are not UTF-8 become U+FFFD, so that the text reads back.
        {"a\xff\xc3(", "\"a\xEF\xBF\xBD\xEF\xBF\xBD(\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        std::string text = json::write(json::Value(c.raw));
        EXPECT_EQ(text, c.written);
        ASSERT_TRUE(json::parse(text));
    }
}

TEST(JsonParse, ReadsEveryFormAndWritesItBackCanonically) {
    struct Case {
        std::string text;
        std::string canonical;
    };
    // A fraction or exponent makes a number a double, so 1E2 is written back as 100.0, while -0 is
    // an integer and loses its sign. One past the largest 64-bit integer falls back to a double
    // and comes out with its shortest digits, padded. 1e-400 is too small for a double and reads
    // as zero rather than failing. A leading byte order mark is skipped, and a surrogate pair
    // joins into one character.
    const Case cases[] = {
        {" \t\r\n{ \"a\" : [ 1 , -2.50 , 1E2, true , false , null ] , \"b\" : { } } \n",
         R"({"a":[1,-2.5,100.0,true,false,null],"b":{}})"},
        {"\xEF\xBB\xBF[]", "[]"},
        {"-0", "0"},
        {"-0.0", "-0.0"},
        {"9223372036854775807", "9223372036854775807"},
        {"9223372036854775808", "9223372036854776000.0"},
        {"1e-400", "0.0"},
        {R"("\"\\\/\b\f\n\r\t")", R"("\"\\/\b\f\n\r\t")"},
        {R"("\u0041\u00e9\u8c4c\u8C46")", "\"Aé豌豆\""},
        {R"("\ud83d\ude00")", "\"😀\""},
        {R"({"k":1,"k":2})", R"({"k":2})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        json::ParseError error;
        std::optional<json::Value> v = json::parse(c.text, &error);
        ASSERT_TRUE(v) << error.describe();
        EXPECT_EQ(json::write(*v), c.canonical);
    }
    // The spelling decides the kind, not the value: 12 and 12.0 are equal numbers of different
    // kinds.
    EXPECT_EQ(json::parse("12")->kind(), json::Value::Kind::Int);
    EXPECT_EQ(json::parse("12.0")->kind(), json::Value::Kind::Double);
}

TEST(JsonParse, RejectsMalformedTextAtTheFaultyByte) {
    struct Case {
        std::string text;
        std::size_t offset;
    };
    // An unexpected token is reported at its own byte and a text that ends early at its length, so
    // an unclosed "abc gives 4. A bad escape points to its backslash, a bad UTF-8 sequence to its
    // first byte and a malformed or too large number to its first character. 01 gives 1 because
    // the zero is already a complete number and the digit after it is the fault. With one bracket
    // too many, the offset is that of the first bracket beyond the limit.
    const Case cases[] = {
        {"", 0},
        {"   ", 3},
        {"{} x", 3},
        {"{}{}", 2},
        {"[1,]", 3},
        {R"({"a":1,})", 7},
        {R"({"a" 1})", 5},
        {"{1:2}", 1},
        {"[1 2]", 3},
        {"[", 1},
        {R"("abc)", 4},
        {R"("a\x")", 2},
        {R"("\u12G4")", 1},
        {R"("\ud800")", 1},
        {R"("\ud800\u0041")", 1},
        {R"("\udc00")", 1},
        {"\"a\nb\"", 2},
        {"\"\xc3\x28\"", 1},
        {"\"\xc0\xaf\"", 1},
        {"\"\xed\xa0\x80\"", 1},
        {"\xff", 0},
        {"01", 1},
        {"1.", 0},
        {".5", 0},
        {"-", 0},
        {"1e", 0},
        {"+1", 0},
        {"tru", 0},
        {"nul", 0},
        {"NaN", 0},
        {"Infinity", 0},
        {"1e400", 0},
        {"[" + std::string("-1e99999999999999999999999"), 1},
        {std::string(json::kMaxDepth + 1, '['), json::kMaxDepth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        json::ParseError error;
        EXPECT_FALSE(json::parse(c.text, &error));
        EXPECT_EQ(error.offset, c.offset) << error.message;
        EXPECT_FALSE(error.message.empty());
    }
    // Exactly kMaxDepth levels must still parse, which together with the last case above fixes the
    // limit on both sides.
    std::string deepest = std::string(json::kMaxDepth, '[') + std::string(json::kMaxDepth, ']');
    EXPECT_TRUE(json::parse(deepest));
}

TEST(JsonValue, EqualityComparesNumbersByValue) {
    EXPECT_EQ(json::Value(0.8f), *json::parse("0.8"));
    // 0.1f widened to double is about 0.1000000015, so a plain comparison as doubles would call
    // these two different.
    EXPECT_EQ(json::Value(0.1f), json::Value(0.1));
    EXPECT_EQ(json::Value(1), json::Value(1.0));
    EXPECT_EQ(json::Value(1), json::Value(1.0f));
    EXPECT_NE(json::Value(0.1), *json::parse("0.1000001"));
    // 0x1p63 is one more than the largest 64-bit integer. Converting the integer to double would
    // round it up to the same number and make them wrongly equal.
    EXPECT_NE(json::Value(std::int64_t{9223372036854775807}), json::Value(0x1p63));
    EXPECT_NE(json::Value(1), json::Value(true));
    EXPECT_NE(json::Value(), json::Value(false));
    EXPECT_NE(json::Value("1"), json::Value(1));
    // Objects ignore key order, arrays do not.
    EXPECT_EQ(*json::parse(R"({"a":1,"b":[1,2]})"), *json::parse(R"({"b":[1.0,2],"a":1})"));
    EXPECT_NE(*json::parse(R"({"a":1})"), *json::parse(R"({"a":1,"b":2})"));
    EXPECT_NE(*json::parse("[1,2]"), *json::parse("[2,1]"));
    // Conversions from outside text saturate instead of overflowing.
    EXPECT_EQ(json::parse("1e300")->as_int(), std::numeric_limits<std::int64_t>::max());
    // The fraction is cut toward zero; rounding down would give -3.
    EXPECT_EQ(json::parse("-2.9")->as_int(), -2);
}

TEST(JsonRecord, NewGameTextHasExactKeyOrderAndNoSpaces) {
    EXPECT_EQ(to_json_text(Archive{}), kNewGame);
    std::optional<Archive> read = from_json_text<Archive>(kNewGame);
    ASSERT_TRUE(read);
    EXPECT_EQ(to_json_text(*read), kNewGame);
}

TEST(JsonRecord, NestedListsWithChineseTextRoundTripByteExactly) {
    // Already in the writer's own form: no spaces, declared key order, shortest numbers and raw
    // UTF-8. Only such text can come back byte for byte.
    const std::string text =
        R"({"items":[{"id":1,"name":3,"isPurchased":true,"describe_1":"豌豆射手","describe_2":"冷冻\"僵尸\"\n","itemLevel":2},)"
        R"({"id":2,"name":0,"isPurchased":false,"describe_1":"","describe_2":"😀","itemLevel":0}],)"
        R"("dishes":[2,0,1],"special":1,"spot":{"x":-1.5,"y":0.1},"tint":{"r":0.8,"g":0.0,"b":1.0,"a":0.5},"ratio":0.30000000000000004})";
    std::optional<Menu> menu = from_json_text<Menu>(text);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 2u);
    EXPECT_EQ(menu->items[0].describe_1, "豌豆射手");
    EXPECT_EQ(menu->items[0].describe_2, "冷冻\"僵尸\"\n");
    EXPECT_EQ(menu->items[1].describe_2, "😀");
    // The text holds 2, 0 and 1, which map back to the enumerators by number.
    EXPECT_EQ(menu->dishes, (std::vector<Dish>{Dish::Frozen, Dish::Plain, Dish::Spicy}));
    EXPECT_EQ(menu->special, Dish::Spicy);
    EXPECT_EQ(menu->spot.y, 0.1f);
    EXPECT_EQ(menu->tint, Color(0.8f, 0.0f, 1.0f, 0.5f));
    EXPECT_EQ(to_json_text(*menu), text);
}

TEST(JsonRecord, EscapedTextReadsAsTheSameRawUtf8) {
    auto escaped = from_json_text<StoreItem>(R"({"describe_1":"\u8c4c\u8c46\u5c04\u624b","describe_2":"\ud83d\ude00"})");
    auto raw = from_json_text<StoreItem>(R"({"describe_1":"豌豆射手","describe_2":"😀"})");
    ASSERT_TRUE(escaped && raw);
    EXPECT_EQ(escaped->describe_1, raw->describe_1);
    EXPECT_EQ(escaped->describe_2, raw->describe_2);
    // Whether a character arrived escaped or raw is not remembered, so both records write the same
    // text, with the keys missing from the input filled from the defaults.
    EXPECT_EQ(to_json_text(*escaped), to_json_text(*raw));
}

TEST(JsonRecord, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    std::optional<Archive> empty = from_json_text<Archive>("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(to_json_text(*empty), kNewGame);

    // The unknown key holds a nested value that has to be passed over whole before bgm_volum can
    // be read. isnewgame defaults to true, so a 0 taken as false would show.
    std::optional<Archive> partial = from_json_text<Archive>(
        R"({"cur_day":7,"future_key":{"deep":[1,2]},"bgm_volum":0.25,"game_time":"ninety","isnewgame":0})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->cur_day, 7);
    EXPECT_EQ(partial->bgm_volum, 0.25f);
    EXPECT_EQ(partial->game_time, 90);    // a value of the wrong type leaves the default
    EXPECT_EQ(partial->isnewgame, true);  // a number is not a bool
    EXPECT_EQ(partial->zombie_king_clock, 30);
}

TEST(JsonRecord, TextThatIsNotAnObjectGivesNothing) {
    // Some of these are valid JSON whose root is not an object, the others do not parse at all.
    // Both must give no record and a message, so a caller can report either in the same way.
    for (std::string_view text : {"", "null", "[1,2]", "1", R"("x")", "{} x", R"({"cur_day":})", "{\"cur_day\":1"}) {
        SCOPED_TRACE(text);
        json::ParseError error;
        EXPECT_FALSE(from_json_text<Archive>(text, &error));
        EXPECT_FALSE(error.message.empty());
    }
}

// A text with tens of thousands of keys (a hostile or broken save) parses like any other: every
// key in its first place, a key given twice with its last value there.
TEST(JsonParse, ManyKeysKeepTheirOrderAndTheLastValueOfADuplicate) {
    // With this many keys, finding duplicates by scanning the earlier members would take about 800
    // million comparisons.
    constexpr int kKeys = 40000;
    std::string text = "{";
    for (int i = 0; i < kKeys; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Repeats k0, k1000 and so on up to k39000 with the value -1.
    for (int i = 0; i < kKeys; i += 1000) text += "\"k" + std::to_string(i) + "\":-1,";
    text += "\"currentCoins\":7}";
    std::optional<json::Value> v = json::parse(text);
    ASSERT_TRUE(v);
    // The repeats add no members: the 40000 distinct keys plus currentCoins make 40001, and k1000
    // stays at index 1000 with its later value.
    ASSERT_EQ(v->members().size(), static_cast<std::size_t>(kKeys + 1));
    EXPECT_EQ(v->members()[5].first, "k5");
    EXPECT_EQ(v->members()[5].second.as_int(), 5);
    EXPECT_EQ(v->members()[1000].second.as_int(), -1);
    EXPECT_EQ(v->members().back().first, "currentCoins");
    EXPECT_EQ(from_json_text<Archive>(text)->currentCoins, 7);
}

// What a read could not take is named by its path, so the game can say what it mended.
// The reader passes over any value building nothing, with the same faults at the same bytes as the
// parser, and walks objects and arrays member by member.
TEST(JsonReader, PassesOverAndWalksWithTheParsersFaults) {
    for (const std::string& text :
         std::vector<std::string>{"", "{} x", "[1,]", R"({"a":1,})", R"({"a" 1})", "[1 2]", R"("a\x")", "\"\xc3\x28\"", "01",
                                  "1e400", "nul", std::string(json::kMaxDepth + 1, '[')}) {
        SCOPED_TRACE(text);
        json::ParseError parsed;
        ASSERT_FALSE(json::parse(text, &parsed));
        json::Reader reader(text);
        // Either call may be the one that fails. In "{} x" the object itself is whole and the
        // fault lies after it, which is for finish to find.
        EXPECT_FALSE(reader.skip() && reader.finish());
        EXPECT_EQ(reader.error().offset, parsed.offset);
        EXPECT_EQ(reader.error().message, parsed.message);
        EXPECT_FALSE(reader.skip());  // stopped at the first fault
    }

    // The byte order mark and the space after it come before the root, so peek must look past both
    // to see the object.
    json::Reader reader("\xEF\xBB\xBF { \"skip\": {\"deep\": [1, [2, {}]]}, \"list\": [true, \"x\"], \"n\": -1.5 } ");
    ASSERT_EQ(reader.peek(), json::Reader::Next::Object);
    ASSERT_TRUE(reader.enter_object());
    std::string key;
    std::vector<std::string> seen;
    // next_member fills in the key and stops before its value, which must be consumed before the
    // next call. Each branch does so in one way: walking the array to its end, building the value
    // or skipping it.
    while (reader.next_member(key)) {
        seen.push_back(key);
        if (key == "list") {
            ASSERT_EQ(reader.peek(), json::Reader::Next::Array);
            ASSERT_TRUE(reader.enter_array());
            ASSERT_TRUE(reader.next_element());
            EXPECT_EQ(reader.value(), json::Value(true));
            ASSERT_TRUE(reader.next_element());
            EXPECT_EQ(reader.value(), json::Value("x"));
            // The false result also steps past the closing bracket, so the outer loop can carry on
            // with the next member without a separate leave call.
            EXPECT_FALSE(reader.next_element());
        } else if (key == "n") {
            EXPECT_EQ(reader.peek(), json::Reader::Next::Scalar);
            EXPECT_EQ(reader.value(), json::Value(-1.5));
        } else {
            EXPECT_TRUE(reader.skip());
        }
    }
    // next_member returns false at a fault as well as at the closing brace, so only this check
    // tells a completed walk from a broken one.
    EXPECT_FALSE(reader.failed());
    EXPECT_TRUE(reader.finish());
    EXPECT_EQ(seen, (std::vector<std::string>{"skip", "list", "n"}));
}

// A record read as the text goes is the record read from its tree, with the same issues (in the
// text's order rather than the declaration's), each showing the value as it stood.
TEST(JsonRecord, ReadAsItGoesAgreesWithTheTree) {
    // The last text repeats keys. The tree keeps only the later value, so the direct read must
    // also drop what the first occurrence left behind: no issue for "x" or "a", and one shop item
    // rather than two.
    const std::string texts[] = {
        R"({"shopItems":[{"id":1,"isPurchased":1},"x",{"itemLevel":2147483648,"describe_1":5}],"currentCoins":"448",)"
        R"("cur_day":12.5,"game_time":1e3,"bgm_volum":1e39,"Vxf_volum":null,"isnewgame":true,"zombie_king_clock":-1e300})",
        "{}",
        R"({"future":{"deep":[1,[2,{"x":null}]]},"cur_day":7,"shopItems":{"a":[1,2,3]},"isnewgame":[false]})",
        std::string(kNewGame),
        R"({"currentCoins":"x","currentCoins":5,"shopItems":[{"id":"a"}],"shopItems":[{"id":2}]})",
    };
    // The two reads report in different orders: in the first text itemLevel comes before
    // describe_1, but StoreItem declares them the other way round. Sorting leaves only the content
    // to compare.
    auto sorted = [](const ReadIssues& issues) {
        std::vector<std::tuple<std::string, ReadIssue::Kind, std::string>> list;
        for (const ReadIssue& issue : issues) list.emplace_back(issue.path, issue.kind, issue.value);
        std::sort(list.begin(), list.end());
        return list;
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::optional<json::Value> root = json::parse(text);
        ASSERT_TRUE(root);
        Archive from_tree, as_it_goes;
        ReadIssues tree_issues, issues;
        Fields::from_json(*root, from_tree, &tree_issues);
        json::Reader reader(text);
        Fields::read_json(reader, as_it_goes, &issues);
        // Reading the record consumes just the root value; finish confirms that nothing but
        // whitespace follows it.
        EXPECT_TRUE(reader.finish());
        EXPECT_EQ(to_json_text(as_it_goes), to_json_text(from_tree));
        EXPECT_EQ(sorted(issues), sorted(tree_issues));
    }

    json::Reader reader(texts[0]);
    Archive read;
    ReadIssues issues;
    Fields::read_json(reader, read, &issues);
    std::vector<std::string> shown;
    for (const ReadIssue& issue : issues) shown.push_back(issue.path + " " + issue.value);
    // The sorted comparison hides order and exact paths, so they are spelled out here. Each value
    // appears as the text wrote it, such as 1e39 rather than the float limit it was clamped to.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"shopItems[0].isPurchased 1", "shopItems[1] \"x\"", "shopItems[2].itemLevel 2147483648",
                                        "shopItems[2].describe_1 5", "currentCoins \"448\"", "cur_day 12.5", "bgm_volum 1e39",
                                        "Vxf_volum null", "zombie_king_clock -1e300"}));
}

TEST(JsonRecord, ReadIssuesNameEachValueOfTheWrongTypeOrBeyondItsRange) {
    std::optional<json::Value> root = json::parse(
        R"({"shopItems":[{"id":1,"isPurchased":1},"x",{"itemLevel":2147483648,"describe_1":5}],"currentCoins":"448",)"
        R"("cur_day":12.5,"game_time":1e3,"bgm_volum":1e39,"Vxf_volum":null,"isnewgame":true,"zombie_king_clock":-1e300})");
    ASSERT_TRUE(root);
    Archive read;
    ReadIssues issues;
    Fields::from_json(*root, read, &issues);
    std::vector<std::pair<std::string, ReadIssue::Kind>> found;
    for (const ReadIssue& issue : issues) found.emplace_back(issue.path, issue.kind);
    using K = ReadIssue::Kind;
    // From a tree the issues follow the declared fields, so describe_1 comes before itemLevel
    // although the text has them reversed. game_time is missing from the list because 1e3 is a
    // whole number within range.
    EXPECT_EQ(found, (std::vector<std::pair<std::string, K>>{
                         {"shopItems[0].isPurchased", K::WrongType},
                         {"shopItems[1]", K::WrongType},
                         {"shopItems[2].describe_1", K::WrongType},
                         {"shopItems[2].itemLevel", K::OutOfRange},
                         {"currentCoins", K::WrongType},
                         {"cur_day", K::WrongType},
                         {"bgm_volum", K::OutOfRange},
                         {"Vxf_volum", K::WrongType},
                         {"zombie_king_clock", K::OutOfRange},
                     }));
    // The element "x" is no object, yet it keeps its slot as a default item. Dropping it would
    // shift the third item away from the index its issue paths name.
    EXPECT_EQ(read.shopItems.size(), 3u);
    EXPECT_EQ(read.shopItems[2].itemLevel, 2147483647);  // the nearest an int holds
    EXPECT_EQ(read.currentCoins, 0);                     // left as it was
    EXPECT_EQ(read.cur_day, 1);
    EXPECT_EQ(read.game_time, 1000);  // a whole number, however written
    // 1e39 is above the float limit of about 3.4e38, so it is clamped to that limit instead of
    // becoming infinity. A value out of range is clamped, while one of the wrong type leaves the
    // field untouched.
    EXPECT_EQ(read.bgm_volum, std::numeric_limits<float>::max());
    EXPECT_EQ(read.zombie_king_clock, std::numeric_limits<int>::min());
}
