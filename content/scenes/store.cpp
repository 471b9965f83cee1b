// The store ("Store"): a grid of the items the player can buy or raise and the boss entry, the
// picked item's description with its price and confirm button, the balance, the stored day and
// day length, the keeper, and the way back to the menu. Positions and the list of items are in
// content/store/layout.h; the names a scenario presses in content/store/NAMES.md.
#include "content/scenes/scenes.h"

#include <memory>
#include <string>

#include "content/common/build.h"
#include "content/scenes/services.h"
#include "content/store/layout.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/day/store_control.h"
#include "game/store/store_levelup_effect.h"
#include "game/store/ui_store.h"
#include "game/store/ui_store_button.h"

namespace content {

namespace {

namespace layout = store::layout;
using engine::Ref;
using engine::tr;
using engine::Vec2;

constexpr engine::Color kInk = engine::Color::hex(0x3b2416);
constexpr engine::Color kGold = engine::Color::hex(0xffd23f);
/// An item not yet bought shows its picture in shadow, under a lock.
constexpr engine::Color kNotOwned{0.42f, 0.40f, 0.46f, 1};

// Offsets and sizes in the layout are given at art scale 1, and builders multiply them by the
// scale of the art they sit on. For example {10, -20} at 0.5 gives {5, -10}.
Vec2 scaled(Vec2 v, float scale) { return {v.x * scale, v.y * scale}; }

/// The store's keeper: idle, and talking for a moment at trigger "talk".
std::shared_ptr<const engine::AnimatorController> keeper_controller() {
    using engine::AnimationClip;
    // The layout holds seconds per frame while flipbook takes a rate, hence the 1 / : 0.5 seconds
    // becomes 2 frames per second.
    auto idle = std::make_shared<const AnimationClip>(AnimationClip::flipbook(
        "idle", {"store/store_keeper_idle_1", "store/store_keeper_idle_2"}, 1 / layout::keeper_idle_seconds));
    std::vector<std::string> talk_frames;
    // Frames alternate, starting with talk_1: a count of 5 gives 1, 2, 1, 2, 1. The count
    // therefore sets how long the keeper talks, at keeper_talk_seconds a frame.
    for (int i = 0; i < layout::keeper_talk_frames; ++i)
        talk_frames.push_back(i % 2 ? "store/store_keeper_talk_2" : "store/store_keeper_talk_1");
    auto talk = std::make_shared<const AnimationClip>(
        AnimationClip::flipbook("talk", talk_frames, 1 / layout::keeper_talk_seconds, false));
    // The trigger is accepted from any state, so a new pick can restart the talk before it ends.
    // The way back to idle has no condition: it waits for exit time 1, the end of the clip, which
    // is why the talk clip is made with looping off. The string "talk" names the parameter, the
    // state and the clip; the parameter and its condition must stay equal.
    return std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
        .parameters = {{"talk", engine::ParameterKind::Trigger}},
        .states = {{"idle", idle}, {"talk", talk}},
        .transitions = {{.from = std::string(engine::kAnyState),
                         .to = "talk",
                         .conditions = {{"talk", engine::ConditionMode::If}}},
                        {.from = "talk", .to = "idle", .has_exit_time = true, .exit_time = 1}},
    });
}

/// The burst a button shows when its item reaches its top level.
Ref<engine::GameObject> levelup_burst(engine::World& world) {
    // One template serves all the item buttons: they receive the same Ref as their vfx, so nothing
    // about it may be specific to one item. The boss entry gets none.
    engine::GameObject& burst = world.create_template("LevelUpBurst");
    // Local to the button it appears on, and level with the item's picture: the offset is scaled
    // just as build_item_button scales the picture's.
    burst.set_local_position({0, layout::picture_offset.y * layout::button_scale, 0});
    auto& image = burst.add_component<engine::ui::Image>();
    image.sprite = sprite("store/store_levelup_burst_1");
    // Sized from the first frame; the second is drawn in the same box, so the two pictures should
    // share their dimensions.
    image.size = art_size(world, "store/store_levelup_burst_1") * layout::button_scale;
    // The burst covers the button, and must not catch presses meant for the frame below it.
    image.raycast_target = false;
    auto& effect = burst.add_component<Store_Levelup_Effect>();
    effect.frames = {sprite("store/store_levelup_burst_1"), sprite("store/store_levelup_burst_2")};
    effect.frame_seconds = layout::levelup_frame_seconds;
    effect.fade_seconds = layout::levelup_fade_seconds;
    effect.grow = layout::levelup_grow;
    return Ref<engine::GameObject>(burst);
}

/// A frame that forwards its presses to `button`, with the selection ring that marks it picked.
engine::ui::Image& pressable_frame(engine::GameObject& root, UIStroeButton& button, std::string_view art, float scale) {
    auto& frame = make_art(root, "Frame", {0, 0}, art, scale);
    // The pressed graphic is the frame, but the button's state lives on the root, so the child
    // passes the press up through this Ref. The ring is not made here: add_selection_ring adds it
    // once the rest of the button exists.
    frame.game_object().add_component<UIStoreChildButton>().uiStroeButton = Ref<UIStroeButton>(button);
    return frame;
}

void add_selection_ring(engine::GameObject& root, UIStroeButton& button, Vec2 frame_size) {
    // frame_size arrives already scaled, while the margin is added as it stands. It is the total
    // for both sides: a 200 by 240 frame with a margin of 20 gets a 220 by 260 ring, 10 pixels out
    // on each edge.
    auto& ring = make_image(root, "Selected", {0, 0}, frame_size + Vec2{layout::selection_margin, layout::selection_margin},
                            sprite("store/store_selection_ring"));
    ring.raycast_target = false;
    // Hidden at the start; the button holds the Ref that lets it show the ring when picked.
    ring.game_object().set_active(false);
    button.selected_mark = Ref<engine::GameObject>(ring.game_object());
}

engine::ui::Image& picture(engine::GameObject& parent, std::string name, Vec2 at, std::string_view art, float scale) {
    auto& image = make_art(parent, std::move(name), at, art, scale);
    // Decoration lies over the pressable frame. As a raycast target it would take the press and
    // the button beneath would not react.
    image.raycast_target = false;
    return image;
}

void build_item_button(engine::GameObject& grid, UIStore& store, const layout::Item& item, Vec2 at,
                       const Ref<engine::GameObject>& burst) {
    const float s = layout::button_scale;
    // The object is named after the enumerator, so renaming an enumerator also renames the object
    // a scenario presses.
    engine::GameObject& root = grid.world().create_object(std::string(enum_name(item.name)), &grid);
    // The root keeps scale 1, which is why the offsets, sizes and fonts below are multiplied by s
    // one by one.
    root.set_local_position({at.x, at.y, 0});
    auto& button = root.add_component<UIStroeButton>();
    button.itemName = item.name;
    button.itemMaxLevel = item.max_level;
    button.uiStore = Ref<UIStore>(store);
    button.vfx = burst;

    engine::GameObject& frame = pressable_frame(root, button, "store/store_button_frame", s).game_object();
    // The price label is the frame's first child: the button finds it there.
    auto& price =
        make_label(frame, "Price", scaled(layout::price_offset, s), scaled(layout::price_size, s), "", layout::price_font * s);
    price.effect_distance = {2, 2};

    // The first look: the item as it comes, or in shadow under a lock while it is not owned.
    const Vec2 picture_at = scaled(layout::picture_offset, s);
    auto& first = picture(frame, "Level1", picture_at, item.pictures[0], s);
    if (!item.owned_from_start) {
        first.color = kNotOwned;
        // The lock is a child of the first picture, so hiding that picture hides the lock with it.
        picture(first.game_object(), "Lock", scaled(layout::item_lock_offset, s), "ui/lock", layout::item_lock_scale * s);
    }
    button.image_level_1 = Ref<engine::GameObject>(first.game_object());

    // One picture per level the item can still reach: an owned item's first step is its level 2.
    const int steps = static_cast<int>(item.max_level) + 1;
    // With max_level 2 there are 3 steps. An owned item shows levels 2, 3, 4 from pictures[1] to
    // pictures[3]; one still to be bought shows levels 1, 2, 3 from pictures[0] to pictures[2].
    // The layout must therefore supply first_level + max_level pictures, 4 and 3 in these cases.
    const int first_level = item.owned_from_start ? 2 : 1;
    for (int level = first_level; level < first_level + steps; ++level) {
        // An item still to be bought uses pictures[0] twice: shadowed as "Level1", then in full
        // colour as "Level1Owned". The suffix keeps the two names apart.
        auto& shown = picture(frame, "Level" + std::to_string(level) + (item.owned_from_start ? "" : "Owned"), picture_at,
                              item.pictures[static_cast<std::size_t>(level - 1)], s);
        shown.game_object().set_active(false);
        // Order matters: levelImage[0] is the first step and levelImage[max_level] the last, so
        // the level serves as an index counted from 0.
        button.levelImage.emplace_back(shown.game_object());
    }

    auto& badge = picture(frame, "FullBadge", scaled(layout::badge_offset, s), "ui/max_badge", layout::badge_scale * s);
    badge.game_object().set_active(false);
    button.image_FullLevel = Ref<engine::GameObject>(badge.game_object());

    add_selection_ring(root, button, art_size(grid.world(), "store/store_button_frame") * s);
}

// Uses the same button component as the items, but sets no maximum level, burst or level pictures.
// The parts that change with the boss's arrival (lock, days left, sprite) are handed to the store
// instead of the button.
void build_boss_entry(engine::World& world, engine::GameObject& grid, UIStore& store, Vec2 at) {
    const float s = layout::boss_scale;
    engine::GameObject& root = world.create_object("zombie", &grid);
    root.set_local_position({at.x, at.y, 0});
    auto& button = root.add_component<UIStroeButton>();
    button.itemName = Equipment_Name::zombie;
    button.uiStore = Ref<UIStore>(store);

    engine::GameObject& frame = pressable_frame(root, button, "store/store_boss_frame", s).game_object();
    const Vec2 picture_at = scaled(layout::boss_picture_offset, s);
    picture(frame, "Waiting", picture_at, "store/store_item_boss_locked", layout::boss_picture_scale * s);
    // Placed at the same point as the waiting picture and added after it, so that it lies on top.
    auto& lock = picture(frame, "Lock", picture_at, "ui/lock", layout::boss_lock_scale * s);
    store.lock_image = Ref<engine::GameObject>(lock.game_object());
    auto& days = make_label(frame, "DaysLeft", scaled(layout::boss_days_offset, s), scaled(layout::boss_days_size, s), "",
                            layout::boss_days_font * s);
    store.zombie_day_text = Ref<engine::ui::Text>(days);

    // The boss himself is a sprite over the grid, clear until he is due.
    const engine::Vec3 world_at{(at.x + picture_at.x - 960) / 108, (at.y + picture_at.y - 540) / 108, 0};
    // The sprite is not a child of the grid, so its place is worked out in world units: subtract
    // the canvas centre, divide by 108 pixels per unit. A canvas point of 1500, 432 becomes 5, -1.
    // Moving or rescaling the shelf in build_grid means changing this sum too, or the boss leaves
    // his frame.
    auto& boss = make_sprite(world, "BossPicture", sprite("store/store_item_boss"), world_at, nullptr, 1);
    boss.game_object().set_local_scale(layout::boss_picture_scale * s);
    // Alpha 0 rather than an inactive object: the sprite stays in place, and the store brings it
    // out through zombie_sprite.
    boss.color.a = 0;
    store.zombie_sprite = Ref<engine::SpriteRenderer>(boss);

    add_selection_ring(root, button, art_size(world, "store/store_boss_frame") * s);
}

void build_grid(engine::World& world, UIStore& store) {
    // A world canvas over the whole view, so that the boss sprite can draw over its frame.
    engine::GameObject& grid = world.create_object("Shelf");
    // Moves the canvas origin to the bottom left of the view, about -8.89, -5, so that canvas
    // point 960, 540 falls on the world's centre. The 108 has to agree with
    // kReferencePixelsPerUnit on the next line; otherwise the grid drifts from the screen canvas
    // and from the boss sprite.
    grid.set_local_position({-960.0f / 108, -540.0f / 108, 0});
    grid.set_local_scale(1 / engine::kReferencePixelsPerUnit);
    grid.add_component<engine::ui::Canvas>().render_mode = engine::ui::RenderMode::WorldSpace;

    Ref<engine::GameObject> burst = levelup_burst(world);
    auto cell = [](int index) {
        // Cells fill row by row: with 4 columns, index 6 is column 2 of row 1. Since y points up,
        // grid_pitch.y has to be negative for later rows to go down.
        return Vec2{layout::grid_origin.x + layout::grid_pitch.x * static_cast<float>(index % layout::grid_columns),
                    layout::grid_origin.y + layout::grid_pitch.y * static_cast<float>(index / layout::grid_columns)};
    };
    int index = 0;
    for (const layout::Item& item : layout::items) build_item_button(grid, store, item, cell(index++), burst);
    // After the loop index equals the number of items, so the boss takes the next free cell: 7
    // items fill cells 0 to 6 and he gets 7. Adding an item to the layout moves him along.
    build_boss_entry(world, grid, store, cell(index));
}

// Text and price are left empty, since they depend on the item picked. The store receives a Ref to
// each part it has to change, and to the panel as a whole.
void build_describe_panel(engine::GameObject& canvas, UIStore& store) {
    auto& panel = make_art(canvas, "DescribePanel", layout::describe_panel, "ui/panel_describe").game_object();
    auto& text = make_text(panel, "Text", layout::describe_text, layout::describe_text_size, "", layout::describe_font, kInk);
    text.wrap = true;
    store.txt = Ref<engine::ui::Text>(text);
    picture(panel, "CoinIcon", layout::price_icon, "ui/icon_coin", 1);
    auto& price = make_label(panel, "Price", layout::price_text, layout::price_text_size, "", layout::price_text_font);
    // Left aligned so that the number starts at the same distance from the coin icon however many
    // digits it has.
    price.horizontal_align = engine::ui::HorizontalAlign::Left;
    store.text_CostCoin = Ref<engine::ui::Text>(price);
    auto& badge = picture(panel, "MaxBadge", layout::max_badge, "ui/max_badge", layout::max_badge_scale);
    badge.game_object().set_active(false);
    store.max_btn = Ref<engine::GameObject>(badge.game_object());
    // Buying has its own sounds ("get", "miss"): no click over them.
    auto& confirm = make_silent_art_button(panel, "ConfirmButton", layout::confirm_button, "ui/button_green",
                                           "ui/button_green_pressed", tr("store", "购买"), layout::confirm_scale);
    confirm.on_click.bind<&UIStore::confirm_shop>(store);
    store.confirm_button = Ref<engine::GameObject>(confirm.game_object());
    store.object_Describe = Ref<engine::GameObject>(panel);
}

void build_tip_panel(engine::GameObject& canvas, UIStore& store) {
    // Shares its position and background art with the description panel, so the two occupy one
    // spot. Their Refs, tip_text_gameobject and object_Describe, let the store deal with each
    // separately.
    auto& panel = make_art(canvas, "TipPanel", layout::describe_panel, "ui/panel_describe").game_object();
    picture(panel, "Icon", layout::tip_icon, "ui/icon_store", 1.4f);
    // The keeper's welcome, until the boss entry is picked.
    auto& text = make_text(panel, "Text", layout::tip_text, layout::tip_text_size,
                           tr("store", "欢迎光临！点一件商品，看看它能让你的店做得更快、赚得更多。"), layout::tip_font, kInk);
    text.wrap = true;
    store.tip_text_gameobject = Ref<engine::GameObject>(panel);
    store.tip_text = Ref<engine::ui::Text>(text);
}

void build_top_bar(engine::GameObject& canvas, UIStore& store, Store_control& control) {
    auto& back = make_icon_button(canvas, "BackButton", layout::back_button, "ui/button_round_red", "ui/button_round_red_pressed",
                                  "ui/icon_back", 0.75f);
    back.on_click.bind<&Store_control::load_menu_scene>(control);

    const float s = layout::top_panel_scale;
    auto& day = make_art(canvas, "DayPanel", layout::day_panel, "ui/day_panel", s);
    // The numbers are measured on the unscaled panel art and multiplied by its scale: at 0.5 the
    // label sits 23 pixels right of centre in an 84 by 32 box with font size 27. A new scale needs
    // no other change here.
    store.game_day_ui = Ref<engine::ui::Text>(make_label(day.game_object(), "Day", {46 * s, 0}, {168 * s, 64 * s}, "", 54 * s));
    auto& clock = make_art(canvas, "Clock", layout::clock_panel, "ui/clock_face", s);
    store.game_time_ui =
        Ref<engine::ui::Text>(make_label(clock.game_object(), "Time", {48 * s, 0}, {184 * s, 64 * s}, "", 54 * s));

    auto& title = make_art(canvas, "Ribbon", layout::title, "ui/panel_ribbon", layout::title_scale);
    make_label(title.game_object(), "Title", {0, 12 * layout::title_scale}, {520 * layout::title_scale, 80 * layout::title_scale},
               tr("store", "升级商店"), 58 * layout::title_scale);

    const float b = layout::balance_scale;
    auto& balance = make_art(canvas, "BalancePanel", layout::balance_panel, "ui/takings_panel", b);
    store.text_Coin =
        Ref<engine::ui::Text>(make_label(balance.game_object(), "Coins", {46 * b, 0}, {208 * b, 64 * b}, "", 54 * b));
}

void build_no_coins_popup(engine::GameObject& canvas, UIStore& store) {
    auto& popup = make_art(canvas, "GooT", layout::no_coins_popup, "ui/popup_no_coins").game_object();
    make_label(popup, "Text", {75, 0}, {470, 120}, tr("store", "金币不够啦！"), 60);
    // Like the tip and description panels, the popup is handed over whole, so its text goes with
    // it when the store shows or hides it.
    store.GooT = Ref<engine::GameObject>(popup);
}

}  // namespace

// The order carries dependencies. Store_control and UIStore are created before the panel builders,
// which bind clicks to them and fill in their Refs, and the save notice comes last.
void build_store(engine::World& world) {
    build_services(world);
    build_camera(world);
    // The Store kind marks the manager as a shop scene and not a menu, the setting for scenes that
    // start their own music. The returned manager is not needed here.
    build_audio(world, SceneKind::Store);
    make_sprite(world, "Backdrop", sprite("store/store_background"), {0, 0, 10}, nullptr, -100);

    // The keeper sways behind the counter (bottom right) and talks when an item is picked.
    auto& keeper = make_sprite(world, "Keeper", sprite("store/store_keeper_idle_1", {0.485f, 0.03f}), layout::keeper);
    auto& voice = keeper.game_object().add_component<engine::Animator>();
    voice.controller = keeper_controller();

    engine::GameObject& canvas = make_screen_canvas(world, "Store").game_object();
    auto& control = canvas.add_component<Store_control>();
    auto& store = canvas.add_component<UIStore>();
    store.max_color = kGold;
    // The store gets the Animator itself, and can fire the "talk" trigger that keeper_controller
    // defines.
    store.keeper = Ref<engine::Animator>(voice);
    store.pick_swell = layout::pick_swell;
    store.pick_swell_seconds = layout::pick_swell_seconds;
    store.pick_swell_vibrato = layout::pick_swell_vibrato;

    build_grid(world, store);
    build_top_bar(canvas, store, control);
    build_describe_panel(canvas, store);
    build_tip_panel(canvas, store);
    // Must follow build_tip_panel, which fills tip_text_gameobject; copied any earlier, the Ref
    // would still be empty. The tip panel thus serves both components.
    control.pause_panel = store.tip_text_gameobject;
    build_no_coins_popup(canvas, store);
    build_save_notice(world);
}

}  // namespace content
