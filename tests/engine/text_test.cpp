// The text table: ids by context and source, languages, filled places; and the system's
// languages as SDL reads them from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/text/system_languages.h"
#include "engine/text/text_table.h"

using namespace engine;

TEST(TextTable, TextsAreFoundByContextAndSourceInTheLanguageShown) {
    TextTable table;
    EXPECT_EQ(table.text(tr("menu", "商店")), "商店");  // no language yet: the source
    table.add_language("zh", {{tr("menu", "商店"), "商店"}, {tr("end panel", "商店"), "商店"}});
    table.add_language("en", {{tr("menu", "商店"), "Store"}, {tr("end panel", "商店"), "Shop"}});
    EXPECT_EQ(table.language(), "zh");  // the first language added
    EXPECT_EQ(table.languages(), (std::vector<std::string>{"zh", "en"}));

    const auto before = table.version();
    ASSERT_TRUE(table.set_language("en"));
    EXPECT_NE(table.version(), before);
    EXPECT_EQ(table.text(tr("menu", "商店")), "Store");
    EXPECT_EQ(table.text(tr("end panel", "商店")), "Shop");
    EXPECT_EQ(table.text_in("zh", tr("end panel", "商店")), "商店");
    EXPECT_TRUE(table.has(tr("menu", "商店")));
    EXPECT_FALSE(table.has(tr("store", "商店")));
    EXPECT_EQ(table.text(tr("store", "商店")), "商店");  // not in the table: its source
    EXPECT_EQ(table.text(TextId("商店")), "商店");       // a literal is never looked up
    EXPECT_FALSE(table.has(TextId("商店")));

    const auto settled = table.version();
    EXPECT_TRUE(table.set_language("en"));
    EXPECT_EQ(table.version(), settled);  // no change, nothing to look at again
    EXPECT_FALSE(table.set_language("fr"));
    EXPECT_EQ(table.language(), "en");
}

TEST(TextTable, PlacesAreFilledByName) {
    struct Case {
        const char* pattern;
        TextArgs args;
        const char* filled;
    };
    const Case cases[] = {
        {"第{n}步 / 共{total}步", {{"n", "3"}, {"total", "12"}}, "第3步 / 共12步"},
        {"{days} days left", {{"days", "5"}}, "5 days left"},
        {"kept as {file}.", {}, "kept as {file}."},
        {"{a}{a} {unknown} {", {{"a", "x"}}, "xx {unknown} {"},
    };
    for (const Case& c : cases) EXPECT_EQ(fill_text(c.pattern, c.args), c.filled) << c.pattern;
}

TEST(SystemLanguages, TheFirstLanguageOfferedWinsElseTheFallback) {
    struct Case {
        const char* lang;
        const char* language;  // LANGUAGE, the ordered list after LANG
        const char* chosen;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "", "en"},
        {"zh_CN.UTF-8", "", "zh"},
        {"zh_TW.UTF-8", "", "zh"},
        {"fr_FR.UTF-8", "", "zh"},
        {"C.UTF-8", "", "zh"},
        {"fr_FR.UTF-8", "de:en_GB", "en"},
        {"", "", "zh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " / " + c.language);
        ::setenv("LANG", c.lang, 1);
        ::setenv("LANGUAGE", c.language, 1);
        EXPECT_EQ(first_offered(system_languages(), {"zh", "en"}, "zh"), c.chosen);
    }
    ::unsetenv("LANG");
    ::unsetenv("LANGUAGE");
}
