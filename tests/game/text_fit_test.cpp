// Every text of every scene, in every language, fits its box: the menu, the kitchen with each of
// its panels, the store with every item's description, the notice of a save folder in use, and
// each text a scene puts in a box while it plays (the guide's and the coach's lines, the first-time
// hints, the questions, the notices, the store's descriptions and prices).
// A text fits when it is set at a size whose lines are no wider and no taller than its rectangle
// with no word broken over two lines (a text shrinks down to its least size to get there), and
// its letters keep clear of the icon beside them on a button. In English no Chinese is left, and
// every text of the tables is checked in some box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/core/game_object.h"
#include "engine/text/text_table.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

using engine::GameObject;
using engine::TextId;
using engine::ui::Text;

namespace {

/// A place a scene writes texts into while it plays, and what it writes there: each table text of
/// `context` (those `shows` accepts), with `args` in its places.
struct Box {
    const char* scene;
    const char* path;
    const char* context;
    std::function<bool(const TextId&)> shows = [](const TextId&) { return true; };
    engine::TextArgs args = {};
};

bool is_format(const TextId& id) { return id.source.find('{') != std::string::npos; }

/// The longest name the old save is kept under.
const engine::TextArgs kKeptFile{{"file", "ArchiveData_StoreData.json.bad.5"}};

const std::vector<Box>& boxes() {
    static const std::vector<Box> all = {
        {"game_play", "GuideCanvas/GuideBubble/Line", "guide",
         [](const TextId& id) { return !is_format(id) && id.source != "跳过教程" && id.source != "开始营业"; }},
        {"game_play", "GuideCanvas/GuideBubble/Count", "guide", is_format, {{"n", "13"}, {"total", "13"}}},
        {"game_play", "GuideCanvas/GuideBubble/Line", "guide: coach"},
        {"game_play", "HintCanvas/HintBubble/Line", "first-time hints"},
        {"game_play", "Panels/QuitDayPanel/Panel/Message", "kitchen: leaving the day",
         [](const TextId& id) { return id.source.find('\n') != std::string::npos; }},
        {"game_play", "Panels/QuitDayPanel/Panel/QuitDayButton/Label", "kitchen: leaving the day",
         [](const TextId& id) {
             return id.source.find('\n') == std::string::npos && id.source != "留下" && id.source != "还没打烊";
         }},
        {"game_play", "Panels/EndPanel/Panel/DoubleButton/Label", "kitchen: result panels",
         [](const TextId& id) { return id.source == "收入翻倍！" || id.source == "今天没有收入" || id.source == "广告没看完"; }},
        {"game_play", "HUD/Clock/AddTimeButton/Caption", "kitchen: HUD", [](const TextId& id) { return id.source == "已加时"; }},
        {"game_play", "HUD/Clock/AddTimeButton/Caption", "kitchen: result panels",
         [](const TextId& id) { return id.source == "广告没看完"; }},
        {"menu_scene", "MenuDialogs/GiftPanel/TakeGiftButton/Label", "menu: gift",
         [](const TextId& id) { return id.source == "已领取"; }},
        {"menu_scene", "SaveNotice/SaveNoticePanel/Panel/Message", "save notice",
         [](const TextId& id) {
             return id.source.find('\n') != std::string::npos && id.source.find("退出") == std::string::npos;
         },
         kKeptFile},
        {"menu_scene", "SaveNotice/SaveNoticePanel/Panel/Message", "save notice",
         [](const TextId& id) { return id.source == "原来的文件还没能另存，游戏不会覆盖它。"; }},
        {"Store", "Store/DescribePanel/Text", "store: item description"},
        {"Store", "Store/DescribePanel/Text", "store",
         [](const TextId& id) { return id.source == "这件商品暂时没有货，过几天再来看看吧。"; }},
        {"Store", "Store/DescribePanel/Price", "store", [](const TextId& id) { return id.source == "已满级"; }},
        {"Store", "Store/TipPanel/Text", "store",
         [](const TextId& id) { return id.source.starts_with("Vaskor") || id.source.starts_with("需要拥有"); }},
        {"Store", "Shelf/烤盘/Frame/Price", "store",
         [](const TextId& id) { return id.source == "已满级" || id.source == "暂无"; }},
        {"Store", "Shelf/zombie/Frame/DaysLeft", "store", is_format, {{"days", "30"}}},
    };
    return all;
}

/// The chart of the days draws its words with cairo, in no box; and it is not a scene.
bool drawn_in_a_scene(const std::string& context) { return context != "report" && context != "store item"; }

bool holds_chinese(const std::string& text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0xe3 || lead > 0xe9) continue;  // U+3000 to U+9FFF: CJK marks and ideographs
        return true;
    }
    return false;
}

/// Where the text's letters are drawn, in its parent's units (as Text::draw places them).
engine::Rect drawn_rect(const Text& t) {
    const engine::Vec2 s = t.rendered_size();
    const engine::Rect r = t.local_rect();
    float x = r.x;
    if (t.horizontal_align == engine::ui::HorizontalAlign::Center) x = r.x + (r.w - s.x) / 2;
    if (t.horizontal_align == engine::ui::HorizontalAlign::Right) x = r.x + r.w - s.x;
    float y = r.y + r.h - s.y;
    if (t.vertical_align == engine::ui::VerticalAlign::Middle) y = r.y + (r.h - s.y) / 2;
    if (t.vertical_align == engine::ui::VerticalAlign::Bottom) y = r.y;
    const engine::Vec3 at = t.game_object().local_position();
    return {x + at.x, y + at.y, s.x, s.y};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kTouch = 1;  // letters may touch an icon's edge
    return a.x + kTouch < b.x + b.w && b.x + kTouch < a.x + a.w && a.y + kTouch < b.y + b.h && b.y + kTouch < a.y + a.h;
}

std::string path_of(const GameObject& o) { return o.parent() ? path_of(*o.parent()) + "/" + o.name() : o.name(); }

class TextFit : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        test_support::reset_game_singletons();
        world_.screen() = {1280, 720};
        content::install(world_);
        ASSERT_TRUE(world_.set_language(GetParam()));
    }

    void open(const char* scene) {
        ASSERT_TRUE(world_.load_scene_now(scene));
        world_.step(1 / 90.0f);
    }

    /// Every text of the scene, shown or not.
    std::vector<Text*> texts() const {
        std::vector<Text*> out;
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            for (const auto& c : o.components())
                if (auto* t = dynamic_cast<Text*>(c.get())) out.push_back(t);
            for (GameObject* child : o.children()) walk(*child);
        };
        for (GameObject* root : world_.roots()) walk(*root);
        return out;
    }

    void expect_fits(const Text& t, const std::string& where) {
        if (t.text.empty()) return;
        EXPECT_FALSE(t.overflows()) << where << ": \"" << t.text << "\" does not fit its " << t.size.x << " x " << t.size.y
                                    << " box even at " << t.shown_font_size();
        // Clear of the icon beside it on its button, and of the buttons beside it on its panel.
        const GameObject* parent = t.game_object().parent();
        for (const GameObject* sibling : parent ? parent->children() : std::vector<GameObject*>{}) {
            if (sibling == &t.game_object()) continue;
            const bool icon = sibling->name() == "Icon";
            if (!icon && !sibling->get_component<engine::ui::Button>()) continue;
            const auto* image = sibling->get_component<engine::ui::Image>();
            if (!image) continue;
            engine::Rect r = image->local_rect();
            r.x += sibling->local_position().x;
            r.y += sibling->local_position().y;
            EXPECT_FALSE(overlap(drawn_rect(t), r)) << where << ": \"" << t.text << "\" runs into " << sibling->name();
        }
        if (std::string(GetParam()) != "zh" && where.find("ChineseButton") == std::string::npos) {
            EXPECT_FALSE(holds_chinese(t.text)) << where << ": \"" << t.text << "\" is not in the table";
        }
    }

    TempFolder data_{"text_fit"};
    engine::World world_{
        engine::World::Options{.seed = 1, .data_dir = data_.path().string(), .echo_log = false, .asset_dir = test_paths::assets}};
};

TEST_P(TextFit, EveryTextOfEverySceneFitsItsBox) {
    std::set<std::pair<std::string, std::string>> checked;
    for (const char* scene : {"menu_scene", "game_play", "Store", "folder_in_use"}) {
        SCOPED_TRACE(scene);
        open(scene);
        for (const Text* t : texts()) {
            expect_fits(*t, path_of(t->game_object()));
            if (t->id.translatable()) checked.emplace(t->id.context, t->id.source);
        }
        for (const Box& box : boxes()) {
            if (std::string(box.scene) != scene) continue;
            GameObject* o = world_.find_path(box.path);
            ASSERT_NE(o, nullptr) << box.path;
            Text* t = o->get_component<Text>();
            ASSERT_NE(t, nullptr) << box.path;
            for (const TextId& id : world_.texts().ids()) {
                if (id.context != box.context || !box.shows(id)) continue;
                t->show(id, box.args);
                expect_fits(*t, box.path);
                checked.emplace(id.context, id.source);
            }
        }
    }
    ASSERT_FALSE(world_.texts().ids().empty());
    for (const TextId& id : world_.texts().ids()) {
        if (!drawn_in_a_scene(id.context)) continue;
        EXPECT_TRUE(checked.count({id.context, id.source}))
            << "\"" << id.source << "\" (" << id.context << ") is checked in no box";
    }
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, TextFit, ::testing::Values("zh", "en"));

}  // namespace
