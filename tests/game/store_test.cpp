// The store screen: what its buttons and panel show for each state of an item in the save record,
// what confirming does, the boss entry, and an item the record does not have.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/record.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/progress/progress_accessor.h"
#include "game/progress/store_catalogue.h"
#include "game/store/ui_store.h"
#include "game/store/ui_store_button.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {

// The save's file name is taken from the accessor, so save_text() reads the very file the accessor
// writes.
constexpr std::string_view kSave = System_ArchiveData_StoreData::saveFileName_StoreData;
// Given to the screen as max_color, then looked for on the label of a full item.
constexpr engine::Color kGold{1, 0.8f, 0.2f, 1};

// Builds one catalogue row. The descriptions are the item's name and a number from 1 to 3, so a
// test can compose the expected text from the level alone. The item's level keeps its default.
StroeItemData item(Equipment_Name name, bool owned, int unlock, int price_2, int price_3) {
    StroeItemData it;
    it.name = name;
    it.isPurchased = owned;
    it.unLockPrice = unlock;
    it.levelPrice_2 = price_2;
    it.levelPrice_3 = price_3;
    it.describe_1 = std::string(enum_name(name)) + " 1";
    it.describe_2 = std::string(enum_name(name)) + " 2";
    it.describe_3 = std::string(enum_name(name)) + " 3";
    return it;
}

/// A store scene built as the game's is, with only the pieces the logic touches, over a save
/// record the test writes first.
class StoreTest : public ::testing::Test {
protected:
    // What a test looks at on one button. The world owns all of it, so a Button is of no use after
    // start_again().
    struct Button {
        UIStroeButton* button = nullptr;
        std::vector<GameObject*> levels;
        GameObject* first_look = nullptr;
        engine::ui::Text* price = nullptr;
    };

    void SetUp() override {
        // The managers of the previous test are forgotten before a new world is made.
        test_support::reset_game_singletons();
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = std::filesystem::temp_directory_path() / ("store_test_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(dir_);
        world_ = std::make_unique<World>(World::Options{.seed = 1, .data_dir = dir_.string(), .echo_log = false});
        // Only these six items exist in the record; leaving one out is how a test gets a button
        // without an item. The first two are owned from the start, the others have to be unlocked
        // first.
        catalogue_.shopItems = {item(Equipment_Name::豌豆槽, true, 0, 150, 1200),
                                item(Equipment_Name::圆饼, true, 200, 200, 0),
                                item(Equipment_Name::烤盘, false, 800, 0, 0),
                                item(Equipment_Name::大蒜, false, 1000, 0, 0),
                                item(Equipment_Name::阳光菇烤架, false, 1500, 1800, 1800),
                                item(Equipment_Name::饮料机, false, 1200, 2000, 2000)};
    }
    void TearDown() override {
        // The world is destroyed first, so the folder is not removed under it.
        world_.reset();
        std::filesystem::remove_all(dir_);
    }

    /// A new data folder and an empty scene, for the next case of a table.
    void start_again() {
        // The test framework makes one fixture per test, not per table case, so the two hooks are
        // called by hand. The cached pointers must be cleared with them: accessor() and store()
        // return what they have cached, which would now lie in the destroyed world.
        TearDown();
        SetUp();
        accessor_ = nullptr;
        store_ = nullptr;
    }

    /// Changes the stored record before the scene is built: `edit` gets the new game.
    template <class Edit>
    void stored(Edit edit) {
        // Loads, edits and saves the full record, so fields the test does not touch keep the
        // values of a new game. It may come after button(), but must come before open(), when the
        // buttons read the record.
        ArchiveData_StoreData record = accessor().LoadData();
        edit(record);
        accessor().SaveData(record);
    }

    // Created on first use and kept until start_again(), so helpers can ask for it in any order
    // and share one record.
    System_ArchiveData_StoreData& accessor() {
        if (!accessor_) {
            World::ConstructionScope scope(*world_);
            accessor_ = &world_->create_object("archive").add_component<System_ArchiveData_StoreData>();
            // The balance of a new game. Tests that do not store another rely on it being below
            // the grill's price of 800.
            accessor_->initialCoins = 500;
            accessor_->data_StoreData = catalogue_;
        }
        return *accessor_;
    }

    UIStore& store() {
        if (store_) return *store_;
        // Makes sure the record exists before the screen that reads it, and does so before this
        // function opens its own construction scope.
        accessor();
        World::ConstructionScope scope(*world_);
        // The fields below are filled inside the same scope as the component, so the screen is
        // complete by the time open() starts it.
        store_ = &world_->create_object("store").add_component<UIStore>();
        store_->max_color = kGold;
        store_->text_Coin = text("balance");
        store_->txt = text("description");
        store_->text_CostCoin = text("price");
        store_->game_day_ui = text("day");
        store_->game_time_ui = text("day_length");
        store_->tip_text = text("tip");
        store_->zombie_day_text = text("days_left");
        store_->object_Describe = &world_->create_object("describe_panel");
        store_->tip_text_gameobject = &world_->create_object("tip_panel");
        store_->max_btn = &world_->create_object("max_badge");
        store_->lock_image = &world_->create_object("lock");
        store_->GooT = &world_->create_object("GooT");
        store_->confirm_button = &world_->create_object("confirm");
        auto& boss = world_->create_object("boss_picture").add_component<engine::SpriteRenderer>();
        // Starts invisible, so an alpha of 1 later can only come from the screen showing the boss.
        boss.color.a = 0;
        store_->zombie_sprite = &boss;
        return *store_;
    }

    /// An item button: its frame with the price label as its first child, the first look and one
    /// picture per level left to reach.
    Button button(Equipment_Name name, ItemMaxLevel top) {
        // Fetched before the scope below is opened, because on first use store() opens one of its
        // own.
        UIStore& screen = store();
        World::ConstructionScope scope(*world_);
        Button b;
        GameObject& root = world_->create_object(std::string(enum_name(name)));
        b.button = &root.add_component<UIStroeButton>();
        b.button->itemName = name;
        b.button->itemMaxLevel = top;
        b.button->uiStore = &screen;
        GameObject& frame = world_->create_object("Frame", &root);
        b.price = &world_->create_object("Price", &frame).add_component<engine::ui::Text>();
        // Created after the price label, which has to stay the frame's first child.
        b.first_look = &world_->create_object("Level1", &frame);
        b.button->image_level_1 = b.first_look;
        // The bound is inclusive, so a top whose value is 0 still gets one picture, named Level2.
        // Level1 is the first look and is not part of levels, which is why index 0 stands for the
        // first step taken.
        for (int i = 0; i <= static_cast<int>(top); ++i) {
            GameObject& level = world_->create_object("Level" + std::to_string(i + 2), &frame);
            // The pictures start hidden and the first look visible, so any other state seen later
            // was set by the button.
            level.set_active(false);
            b.levels.push_back(&level);
            b.button->levelImage.emplace_back(level);
        }
        b.button->image_FullLevel = &world_->create_object("FullBadge", &frame);
        b.button->image_FullLevel->set_active(false);
        return b;
    }

    /// The boss entry: its frame, and nothing else the logic reads.
    UIStroeButton& boss_entry() {
        // The same component as an item button, told apart by its name alone. It gets no label,
        // pictures or badge, so the boss path must work without them.
        UIStore& screen = store();
        World::ConstructionScope scope(*world_);
        GameObject& root = world_->create_object("zombie");
        auto& entry = root.add_component<UIStroeButton>();
        entry.itemName = Equipment_Name::zombie;
        entry.uiStore = &screen;
        return entry;
    }

    // Starts the components without moving the clock, so labels and pictures can be checked before
    // the first frame.
    void open() { world_->start_pending(); }
    // At 90 frames a second, 45 frames are half a second; the pop-up test counts on this.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->step(1 / 90.0f);
    }
    // The raw text lets a test prove that nothing at all was written, and a file that is not there
    // still gives a value that can be compared.
    std::string save_text() { return world_->data().read(kSave).value_or("<missing>"); }
    // Empty for an item the record does not have, so only a known item may be dereferenced.
    std::optional<StroeItemData> saved(Equipment_Name name) { return accessor().GetData_StroeItemData(name); }
    int warnings() {
        int count = 0;
        for (const auto& line : world_->log().lines()) count += line.level == engine::Log::Level::Warning;
        return count;
    }
    /// The picture a button shows: the index in its level pictures, or -1 for the first look.
    static int shown_picture(const Button& b) {
        // Two more results mark a broken button: -2 when nothing is visible and -3 when more than
        // one picture is. With the first look and level 0 both visible, it starts at -1, is not -2
        // at level 0, and becomes -3. An expected index therefore also proves that the other
        // pictures are hidden.
        int shown = b.first_look->active_self() ? -1 : -2;
        for (std::size_t i = 0; i < b.levels.size(); ++i)
            if (b.levels[i]->active_self()) shown = shown == -2 ? static_cast<int>(i) : -3;
        return shown;
    }

    // Call it with a construction scope open, as store() does.
    Ref<engine::ui::Text> text(const std::string& name) { return &world_->create_object(name).add_component<engine::ui::Text>(); }

    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
    SOData_StoreData catalogue_;
    // These two are borrowed from world_ and null until first asked for.
    System_ArchiveData_StoreData* accessor_ = nullptr;
    UIStore* store_ = nullptr;
};

// One price for the next step, wherever the store speaks of it: the button's label, the panel's
// price, what confirming asks of the balance and what it takes.
TEST_F(StoreTest, TheButtonThePanelAndThePurchaseAgreeOnTheNextStep) {
    // One row is a stored state, what the button and the panel must show for it, and what
    // confirming does. The description number is the level plus one: level 0 shows text 1 and
    // level 2 shows text 3.
    struct Case {
        const char* what;
        Equipment_Name name;
        ItemMaxLevel top;
        bool owned;
        int level;
        int price_2, price_3;  // the item's second and third prices in the record
        int balance;
        const char* label;
        int picture;  // -1: the first look
        const char* price;
        int describe;
        bool full;
        bool bought;
        int balance_after;
    };
    // An unowned item asks its unlock price and an owned one the price of its next level. A
    // balance equal to the price is enough: 1200 coins buy a step of 1200 and leave 0, while 1199
    // buy nothing. Level 2 is the highest the record knows, so even an entry with three steps is
    // full there.
    const Case cases[] = {
        {"owned from the start, first step", Equipment_Name::圆饼, ItemMaxLevel::One, true, 0, 200, 0, 500, "200", -1, "$200", 1,
         false, true, 300},
        {"a one-step item taken", Equipment_Name::圆饼, ItemMaxLevel::One, true, 1, 200, 0, 500, "已满级", 0, "已满级", 2, true,
         false, 500},
        {"a second step at its own price, short", Equipment_Name::豌豆槽, ItemMaxLevel::Two, true, 1, 150, 1200, 1199, "1200", 0,
         "$1200", 2, false, false, 1199},
        {"a second step at its own price", Equipment_Name::豌豆槽, ItemMaxLevel::Two, true, 1, 150, 1200, 1200, "1200", 0,
         "$1200", 2, false, true, 0},
        // The grill's second and third prices differ: every place asks the third.
        {"a second step dearer than the first, short", Equipment_Name::阳光菇烤架, ItemMaxLevel::Two, true, 1, 1800, 2500, 2000,
         "2500", 0, "$2500", 2, false, false, 2000},
        {"a second step dearer than the first", Equipment_Name::阳光菇烤架, ItemMaxLevel::Two, true, 1, 1800, 2500, 2600, "2500",
         0, "$2500", 2, false, true, 100},
        {"a second step without a price asks for the first's, short", Equipment_Name::饮料机, ItemMaxLevel::Two, true, 1, 2000, 0,
         1999, "2000", 0, "$2000", 2, false, false, 1999},
        {"a second step without a price asks for the first's and takes nothing", Equipment_Name::饮料机, ItemMaxLevel::Two, true,
         1, 2000, 0, 2000, "2000", 0, "$2000", 2, false, true, 2000},
        {"a two-step item at its top", Equipment_Name::豌豆槽, ItemMaxLevel::Two, true, 2, 150, 1200, 5000, "已满级", 1, "已满级",
         3, true, false, 5000},
        {"not owned, short", Equipment_Name::烤盘, ItemMaxLevel::One, false, 0, 0, 0, 799, "800", -1, "$800", 1, false, false,
         799},
        {"not owned", Equipment_Name::烤盘, ItemMaxLevel::One, false, 0, 0, 0, 900, "800", -1, "$800", 1, false, true, 100},
        {"a three-step entry is full at the record's top level", Equipment_Name::豌豆槽, ItemMaxLevel::Three, true, 2, 150, 1200,
         5000, "已满级", 1, "已满级", 3, true, false, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes first in each case, so a purchase from the case before cannot carry over.
        start_again();
        stored([&](ArchiveData_StoreData& record) {
            record.currentCoins = c.balance;
            for (StroeItemData& it : record.shopItems)
                if (it.name == c.name)
                    it.isPurchased = c.owned, it.itemLevel = c.level, it.levelPrice_2 = c.price_2, it.levelPrice_3 = c.price_3;
        });
        Button b = button(c.name, c.top);
        open();
        // Read before any click: the label has to be right as soon as the scene has started.
        EXPECT_EQ(b.price->text, c.label);
        EXPECT_EQ(shown_picture(b), c.picture);
        EXPECT_EQ(b.button->isFullLevel, c.full);
        EXPECT_EQ(b.button->image_FullLevel->active_self(), c.full);
        if (c.full) {
            EXPECT_EQ(b.price->color, kGold);
        }

        b.button->ChildClick();
        // The panel is read one frame after the click.
        frames(1);
        EXPECT_EQ(store().costCoin, c.price);
        EXPECT_EQ(store().describe, std::string(enum_name(c.name)) + " " + std::to_string(c.describe));
        EXPECT_EQ(store().max_btn->active_self(), c.full);
        EXPECT_TRUE(store().object_Describe->active_self());
        EXPECT_FALSE(store().tip_text_gameobject->active_self());
        // Confirming is offered for anything not yet full, even when the balance is too small; the
        // refusal comes on confirming.
        EXPECT_EQ(store().confirm_button->active_self(), !c.full);

        // Called for full items as well, where the button is hidden, so the refusal must be in the
        // handler and not rest on the button being out of reach.
        store().confirm_shop();
        frames(1);
        // A purchase moves the level up by exactly one. For an unowned item that is from 0 to 1.
        EXPECT_EQ(saved(c.name)->itemLevel, c.bought ? c.level + 1 : c.level);
        EXPECT_EQ(accessor().GetData_currentCoins(), c.balance_after);
    }
}

TEST_F(StoreTest, ConfirmBuysThePickedItemForItsPriceAndAFullItemIsLeftAlone) {
    Button grill = button(Equipment_Name::烤盘, ItemMaxLevel::One);
    // Enough for one purchase at 800, with 100 left over.
    stored([](ArchiveData_StoreData& record) { record.currentCoins = 900; });
    open();

    // Confirming without a picked item must return quietly, not work on an empty choice.
    store().confirm_shop();  // nothing picked yet
    EXPECT_EQ(accessor().GetData_currentCoins(), 900);

    grill.button->ChildClick();
    // No frame passes between the click and this call, so the click alone must set what is being
    // bought.
    store().confirm_shop();
    EXPECT_EQ(accessor().GetData_currentCoins(), 100);
    EXPECT_TRUE(saved(Equipment_Name::烤盘)->isPurchased);
    // Unlocking an item counts as its first level, so one purchase sets both the ownership and the
    // level.
    EXPECT_EQ(saved(Equipment_Name::烤盘)->itemLevel, 1);
    // The label and the picture change within the purchase, without waiting for a frame.
    EXPECT_EQ(grill.price->text, "已满级");
    EXPECT_EQ(shown_picture(grill), 0);
    // Reaching the last picture plays the level-up effect: here none is set, and nothing breaks.
    const std::string after = save_text();
    // The grill is still picked but now full. The unchanged save shows that neither coins nor
    // level moved.
    store().confirm_shop();
    EXPECT_EQ(save_text(), after);
}

TEST_F(StoreTest, TooFewCoinsChangeNothingAndThePopUpComesAndGoes) {
    Button grill = button(Equipment_Name::烤盘, ItemMaxLevel::One);
    // Nothing is stored here, so the balance is the 500 of a new game against a price of 800.
    open();
    const std::string before = save_text();
    // The pop-up is hidden by its scale, not by being inactive, which is why the checks below read
    // the scale.
    EXPECT_EQ(store().GooT->local_scale().x, 0);

    grill.button->ChildClick();
    store().confirm_shop();
    EXPECT_EQ(save_text(), before);  // byte for byte
    // Half a second in, the pop-up must be more than half grown; after 95 frames, a little over a
    // second, it must be back at 0.
    frames(45);
    EXPECT_GT(store().GooT->local_scale().x, 0.5f);
    frames(50);
    EXPECT_EQ(store().GooT->local_scale().x, 0);
    EXPECT_EQ(grill.price->text, "800");
}

TEST_F(StoreTest, AnItemTheRecordLacksShowsAsUnavailableAndBuysNothing) {
    Button shaker = button(Equipment_Name::辣椒, ItemMaxLevel::One);  // not in this catalogue
    // Plenty of coins, so that a refusal cannot be put down to the balance.
    stored([](ArchiveData_StoreData& record) { record.currentCoins = 5000; });
    open();
    EXPECT_TRUE(shaker.button->is_missing);
    EXPECT_EQ(shaker.price->text, "暂无");
    // The missing item is reported once, when the button starts.
    EXPECT_EQ(warnings(), 1);

    const std::string before = save_text();
    shaker.button->ChildClick();
    frames(1);
    // The click leaves no price behind and hides the confirm button, so the panel offers nothing
    // to buy.
    EXPECT_TRUE(store().costCoin.empty());
    EXPECT_FALSE(store().confirm_button->active_self());
    store().confirm_shop();
    EXPECT_EQ(save_text(), before);
    EXPECT_EQ(store().GooT->local_scale().x, 0);  // it is not the balance's fault
    // Clicking and confirming must not repeat the warning from the start.
    EXPECT_EQ(warnings(), 1);
}

TEST_F(StoreTest, TheBossEntryUnlocksWithItsThreePrerequisites) {
    struct Case {
        const char* what;
        std::vector<Equipment_Name> owned;
        int clock;
        bool unlocked;
        const char* days_left;
        float boss_alpha;
    };
    // The countdown is shown only with all three items owned and days left. At 0 the text is empty
    // and the boss picture appears instead; with an item missing both stay away, even though the
    // clock stands at 5.
    const Case cases[] = {
        {"two of three", {Equipment_Name::大蒜, Equipment_Name::饮料机}, 5, false, "", 0},
        {"all three, days to go",
         {Equipment_Name::大蒜, Equipment_Name::饮料机, Equipment_Name::阳光菇烤架},
         5,
         true,
         "剩5天",
         0},
        {"all three, the boss is due",
         {Equipment_Name::大蒜, Equipment_Name::饮料机, Equipment_Name::阳光菇烤架},
         0,
         true,
         "",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_again();
        stored([&](ArchiveData_StoreData& record) {
            record.zombie_king_clock = c.clock;
            // Owned items are also given level 1, the state a real purchase leaves behind.
            for (StroeItemData& it : record.shopItems)
                for (Equipment_Name kind : c.owned)
                    if (it.name == kind) it.isPurchased = true, it.itemLevel = 1;
        });
        UIStroeButton& entry = boss_entry();
        open();
        // About 0.22 s, by which time the boss picture must be fully visible.
        frames(20);
        EXPECT_EQ(store().unlock_zombieking, c.unlocked);
        EXPECT_EQ(store().lock_image->active_self(), !c.unlocked);
        EXPECT_EQ(store().zombie_day_text->text, c.days_left);
        EXPECT_FLOAT_EQ(store().zombie_sprite->color.a, c.boss_alpha);

        entry.ChildClick();
        // The boss entry answers with the tip panel in place of the description panel, and the
        // text depends on whether it is unlocked.
        EXPECT_TRUE(store().tip_text_gameobject->active_self());
        EXPECT_FALSE(store().object_Describe->active_self());
        EXPECT_EQ(store().tip_text->text,
                  c.unlocked ? "Vaskor正在来的路上，准备好完成订单，狠赚一笔吧！" : "需要拥有大蒜罐、阳光菇烧烤架、大喷菇饮料机");
        // The entry has no price, so nothing is left for the confirm button to buy.
        EXPECT_TRUE(store().costCoin.empty());
    }
}

TEST_F(StoreTest, HoverDescriptionsAreOffOnAndroid) {
    // Called for its effect: it builds the screen and, through accessor(), the record before
    // open() starts them.
    store();
    open();
    // The result says whether the hover was acted on; here it was, and the panel is visible.
    EXPECT_TRUE(store().show_deriction());
    EXPECT_TRUE(store().object_Describe->active_self());
    store().is_andoird = true;
    // On Android the call is refused and the panel stays as it was, so a description opened by a
    // tap is not closed by a hover event.
    EXPECT_FALSE(store().hide_deriction());
    EXPECT_TRUE(store().object_Describe->active_self());
}

}  // namespace
