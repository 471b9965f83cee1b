// The game's language in the menu: its buttons switch every text of the scene at once and keep
// the choice, which the next start speaks over the system's language (and a --lang over it, for
// one run); clearing the saved game keeps it; a notice up while the language changes says it
// again in the new one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/io/preferences.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/day/language_choice.h"
#include "game/day/menu_control.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

using engine::GameObject;
using engine::ui::Text;

namespace {

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("LANG", "zh_CN.UTF-8", 1);
        ::setenv("LANGUAGE", "", 1);
        start();
    }
    void TearDown() override {
        world_.reset();
        ::unsetenv("LANG");
        ::unsetenv("LANGUAGE");
    }

    /// The program's start on the data folder: the world, the content, the language.
    std::string start(std::string_view asked = {}) {
        world_.reset();
        test_support::reset_game_singletons();
        world_ = std::make_unique<engine::World>(engine::World::Options{
            .seed = 1, .data_dir = data_.path().string(), .echo_log = false, .asset_dir = test_paths::assets});
        content::install(*world_);
        return choose_language(*world_, asked);
    }
    void open_menu() {
        ASSERT_TRUE(world_->load_scene_now("menu_scene"));
        world_->step(1 / 90.0f);
    }
    void click(const char* button) { world_->find(button)->get_component<engine::ui::Button>()->click(); }

    /// The texts of the scene on screen now, with the table entry each shows.
    std::vector<const Text*> shown_texts() const {
        std::vector<const Text*> out;
        std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
            if (!o.active_self()) return;
            if (const Text* t = o.get_component<Text>(); t && t->id.translatable()) out.push_back(t);
            for (const GameObject* child : o.children()) walk(*child);
        };
        for (const GameObject* root : world_->roots()) walk(*root);
        return out;
    }
    void expect_every_text_in(const std::string& language) {
        const std::vector<const Text*> texts = shown_texts();
        ASSERT_GE(texts.size(), 4u);  // the title and the three big buttons
        for (const Text* t : texts)
            EXPECT_EQ(t->text, world_->texts().text_in(language, t->id)) << t->game_object().name() << " in " << language;
    }

    TempFolder data_{"language"};
    std::unique_ptr<engine::World> world_;
};

TEST_F(LanguageTest, TheMenuSwitchChangesEveryTextAtOnceAndTheChoiceOutlastsTheRun) {
    open_menu();
    EXPECT_EQ(world_->texts().language(), "zh");
    expect_every_text_in("zh");
    EXPECT_TRUE(world_->find("ChineseButton")->get_component<Language_Button>()->is_picked);

    click("EnglishButton");  // no frame in between: every text has changed already
    EXPECT_EQ(world_->texts().language(), "en");
    expect_every_text_in("en");
    EXPECT_EQ(world_->find("NewGameButton")->find_child("Label")->get_component<Text>()->text, "New game");
    EXPECT_TRUE(world_->find("EnglishButton")->get_component<Language_Button>()->is_picked);
    EXPECT_FALSE(world_->find("ChineseButton")->get_component<Language_Button>()->is_picked);
    EXPECT_EQ(world_->prefs().get_string(language_preference), "en");

    // The next start speaks English on a Chinese system; the command line's language holds for
    // its run only.
    EXPECT_EQ(start(), "en");
    EXPECT_EQ(start("zh"), "zh");
    EXPECT_EQ(world_->prefs().get_string(language_preference), "en");
    EXPECT_EQ(start(), "en");
    open_menu();
    expect_every_text_in("en");
    click("ChineseButton");
    expect_every_text_in("zh");
    EXPECT_EQ(start(), "zh");
}

TEST_F(LanguageTest, ClearingTheSavedGameKeepsTheLanguageChosen) {
    open_menu();
    world_->prefs().set_int("start", 1);
    click("EnglishButton");
    world_->find("Menu")->get_component<menu_control>()->clear_archivedata();
    EXPECT_FALSE(world_->prefs().has_key("start"));
    EXPECT_EQ(world_->prefs().get_string(language_preference), "en");
    EXPECT_EQ(world_->texts().language(), "en");
    EXPECT_EQ(start(), "en");
}

TEST_F(LanguageTest, ANoticeUpSaysItAgainInTheNewLanguage) {
    ASSERT_TRUE(world_->data().write("ArchiveData_StoreData.json", "{ not a save"));
    open_menu();
    const Text* message = world_->find_path("SaveNotice/SaveNoticePanel/Panel/Message")->get_component<Text>();
    ASSERT_TRUE(world_->find_path("SaveNotice/SaveNoticePanel")->active_self());
    EXPECT_EQ(message->text, "存档文件读不出来，只好从头开始。\n原来的文件另存为 ArchiveData_StoreData.json.bad。");
    ASSERT_TRUE(world_->set_language("en"));
    EXPECT_EQ(
        message->text,
        "The save file couldn't be read, so a new game has begun.\nThe old file is kept as ArchiveData_StoreData.json.bad.");
}

}  // namespace
