// The scenario commands are one table: the README's list of them is the table's, line for line,
// so that the list a player reads is the one the parser and the runner follow.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/scenario.h"
#include "support/test_paths.h"

namespace {

/// The README's list of commands: the code block that opens the section "Scenarios".
std::string readme_command_list() {
    std::ifstream in(std::string(test_paths::tests_dir) + "/../README.md");
    const std::string readme{std::istreambuf_iterator<char>(in), {}};
    const std::size_t section = readme.find("\n### Scenarios\n");
    if (section == std::string::npos) return {};
    const std::size_t open = readme.find("```\n", section);
    const std::size_t close = readme.find("```\n", open + 4);
    if (open == std::string::npos || close == std::string::npos) return {};
    return readme.substr(open + 4, close - open - 4);
}

TEST(ScenarioCommands, TheReadmeListsTheCommandsAsTheTableHasThem) {
    const std::string listed = readme_command_list();
    ASSERT_FALSE(listed.empty()) << "the README has no list of scenario commands";
    EXPECT_EQ(listed, app::scenario_command_list());

    // Every command stands at the head of its line or beside another's ("press-at" with "press").
    for (const app::Scenario_Command& command : app::ScenarioRunner::commands()) {
        const std::string name(command.name);
        const bool heads = listed.rfind(name + " ", 0) == 0 || listed.find("\n" + name + " ") != std::string::npos ||
                           listed.find("\n" + name + "\n") != std::string::npos;
        EXPECT_TRUE(heads || listed.find("| " + name + " ") != std::string::npos) << name << " is not in the README's list";
    }
}

}  // namespace
