/*
 * Drives a small kitchen line inside a real World, stepped by hand at 90 frames a second, and
 * checks a shawarma from flatbread press to customer. The fixture wires the managers, templates
 * and equipment; a test then opens a wrap, adds fillings, rolls it and looks at the table, the
 * pools or a recording customer. Time passes only when a test steps the world, so flights, busy
 * windows and shakes need a run() before their result can be checked. Pools and the event bus are
 * reached through global accessors, and the returned cups sit in a global list, so each set-up
 * begins by resetting the game singletons and that list. The last tests leave the line aside and
 * exercise the offering rules on their own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/customers/zombie_manager.h"
#include "game/input/input_contol.h"
#include "game/kitchen/com_shawema.h"
#include "game/kitchen/equip_lajiao_shas.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/shawema.h"
#include "game/kitchen/shawema_manager.h"
#include "game/kitchen/sprite_effects.h"
#include "game/kitchen/tacoo_equipt.h"
#include "game/progress/progress_accessor.h"
#include "game/serving/customer.h"
#include "game/serving/food_info.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/shawema_tag.h"
#include "game/spawn/spawn_manager.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;
using Fills = std::vector<creat_Item>;
using C = creat_Item;

namespace {

constexpr float kFrame = 1.0f / 90;
// Where open wraps come to rest. Tests compare positions with it exactly, and the shaker's pour
// position (0, -2.5) is 0.5 above it.
const Vec3 kAssemblySpot{0, -3, 0};
// Start point handed over with a filling. The tests use it for corn and sauce-free wraps alike,
// since only the projectiles' landing matters to them, not their path.
const Vec3 kPeaSlot{-2.7f, -0.94f, 0};

/// A customer at the counter that takes or refuses whatever it is offered, and remembers it.
class TestCustomer final : public engine::Component, public Customer {
    ENGINE_COMPONENT(TestCustomer, engine::Component)

    struct Offer {
        // One recorded Get_Item call. The list is a copy, because the argument is a reference that
        // may not outlive the call. Inside this class the struct's name hides the Offer result
        // that offer_to_customers returns.
        food_type food;
        Fills unfill_item;
        bool isunfill_shawma;
        bool ishite;
    };
    // The answer to food and drinks alike. It is read at call time, so a test can change it
    // between two drops.
    bool takes = true;
    bool head = false;
    /// A head takes offers on a boss day only.
    bool open = true;
    // In call order, refused offers included; tests clear it between rounds to count the calls of
    // one round.
    std::vector<Offer> offers;
    std::vector<water_type> waters;

    // Records before answering, so a test can tell a customer that refused from one that was never
    // asked.
    bool Get_Item(food_type food, const Fills& unfill_item, bool isunfill_shawma, bool ishite) override {
        offers.push_back({food, unfill_item, isunfill_shawma, ishite});
        return takes;
    }
    // Drinks go in their own list and never show up in offers.
    bool Get_Water(water_type w) override {
        waters.push_back(w);
        return takes;
    }
    bool is_boss_head() const override { return head; }
    /// Whether it can show a refusal now (waiting at the counter), and how often it was asked to.
    bool can_show = true;
    // Counts requests, not refusals shown: it also rises when can_show is false, which proves that
    // such a customer was asked and passed over.
    int turned_down = 0;
    bool turn_down() override {
        ++turned_down;
        return can_show;
    }
    bool takes_offers() const override { return open; }
};

// Global because the bus is given a plain function, which cannot capture the fixture. SetUp
// empties it, or cups from an earlier test would be counted.
std::vector<water_type> returned_cups;
void cup_returned(water_type cup) { returned_cups.push_back(cup); }

/// The shawarma line of a kitchen without a grill: spawn manager, line, equipment manager with
/// the flatbread maker and the chili shaker (not placed), and a save record in a temp folder.
class ShawarmaLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_game_singletons();
        returned_cups.clear();

        // Process id plus test name keep the folders of tests running side by side apart. The
        // removal clears what an aborted run with the same id may have left; removing a missing
        // folder is no error.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = std::filesystem::temp_directory_path() / ("shawarma_test_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(dir_);
        // A fixed seed makes any random choice in the world repeat from run to run.
        world_ = std::make_unique<World>(World::Options{.seed = 5, .data_dir = dir_.string(), .echo_log = false});
        World& w = *world_;
        {
            // The components point at one another and get their fields after being added, so the
            // whole scene is put together in one scope and stepped only once it is complete.
            World::ConstructionScope scope(w);
            record_ = &w.create_object("archive").add_component<System_ArchiveData_StoreData>();
            GameObject& managers = w.create_object("managers");
            zombies_ = &managers.add_component<Zombie_Manager>();
            equipment_ = &managers.add_component<Equipment_Manager>();

            spawner_ = &managers.add_component<Spawn_Manager>();
            // The only projectile this kitchen gets. A corn filling is therefore accepted but
            // never lands, which one test relies on. The template's name is also the key of its
            // pool.
            spawner_->wandoi_bullet = &w.create_template("pea_bullet");

            line_ = &managers.add_component<Shawema_Manager>();
            line_->shawema_target = &w.create_object("assembly_spot");
            line_->shawema_target->set_position(kAssemblySpot);
            line_->shawema_obj = &wrap_template();
            line_->comd_shawema_obj = &shawarma_template();
            // One open wrap at a time; the limit of three finished ones matches the three table
            // places below.
            line_->max_Create_Shawema = 1;
            line_->Max_Complite_Shawema = 3;
            // The order matters: a place's index is the index in complite_list, so the first roll
            // lands at x = 1.5 and slot 1 belongs to x = 3.
            for (float x : {1.5f, 3.0f, 4.5f}) {
                GameObject& place = w.create_object("table_place");
                place.set_position({x, 0.3f, 0});
                place.set_active(false);
                line_->shawema_shaders.emplace_back(place);
            }

            GameObject& maker = w.create_object("圆饼");
            maker.set_position({-3.6f, -3.7f, 0});
            maker.set_active(false);
            maker_ = &maker.add_component<Tacoo_Equipt>();
            maker_->equip_name = Equipment_Name::圆饼;
            maker_->an = &w.create_object("auto_maker", &maker).add_component<engine::Animator>();
            // Starts switched off, so that finding it active later proves that level 2 switched it
            // on.
            maker_->an->game_object().set_active(false);

            GameObject& shaker = w.create_object("辣椒");
            shaker.set_position({1.9f, -3, 0});
            shaker.set_layer("equip");
            shaker.set_active(false);
            shaker.add_component<engine::CircleCollider2D>().radius = 0.4f;
            shaker_ = &shaker.add_component<Equip_Lajiao_shas>();
            shaker_->equip_name = Equipment_Name::辣椒;
            shaker_->input_c = &shaker.add_component<input_contol>();
            shaker_->input_c->Can_Drag = true;

            equipment_->Has_equipment = {maker_, shaker_};
        }
        // The first step lets the components start. After it, three wraps already wait in their
        // pool.
        w.step(kFrame);
    }
    void TearDown() override {
        // The world goes before its folder, so nothing in it can still be using the files when
        // they are deleted.
        world_.reset();
        std::filesystem::remove_all(dir_);
    }

    // The prefab for open wraps. Its name "wrap" is the key under which the tests find its pool,
    // so renaming it here breaks the pool counts.
    shawema& wrap_template() {
        World& w = *world_;
        GameObject& t = w.create_template("wrap");
        t.set_layer("equip");
        // Rolling a wrap changes this tag to "shawema_off", which the first test checks.
        t.set_tag("shawema");
        t.add_component<engine::CircleCollider2D>().radius = 0.5f;
        auto& wrap = t.add_component<shawema>();
        GameObject& fill = w.create_object("fill", &t);
        wrap.fill_Part = &fill;
        // Makes a child of the fill part with a sprite renderer and returns a reference to that
        // renderer, ready for the lists below.
        auto sprite = [&w, &fill](const char* name) {
            return engine::Ref(w.create_object(name, &fill).add_component<engine::SpriteRenderer>());
        };
        wrap.wandous = {sprite("pea"), sprite("pea"), sprite("pea")};
        wrap.juanxcais = {sprite("cabbage"), sprite("cabbage")};
        // Yumis and yumis differ only in case: the first is the list of tortilla sprites, the
        // second the single corn sprite.
        wrap.Yumis = {sprite("tortilla"), sprite("tortilla")};
        wrap.yumis = sprite("corn");
        wrap.lajiao_shas = &w.create_object("sauce", &t);
        wrap.tip = &w.create_object("busy", &t);
        return wrap;
    }

    // The prefab for finished shawarmas. Handle, model and food info sit on one object and are
    // linked by hand, because the component reads them through its fields.
    com_shawema& shawarma_template() {
        World& w = *world_;
        GameObject& t = w.create_template("shawarma");
        t.set_layer("equip");
        t.add_component<engine::CircleCollider2D>().radius = 0.3f;
        auto& handle = t.add_component<input_contol>();
        auto& model = t.add_component<engine::SpriteRenderer>();
        model.material = &reveal_;
        auto& info = t.add_component<Food_Info>();
        info.inpute = &handle;
        auto& done = t.add_component<com_shawema>();
        done.Hit_Time = 3;
        done.model = &model;
        done.inpute = &handle;
        done.food_info = &info;
        done.sprit_controll = &t.add_component<SpriteRevealController>();
        // Which raw picture shows depends on the contents: peas alone give is_emoty and the sparse
        // one, while peas with sauce no longer count as is_emoty.
        done.nor_sprite_emoty.image = "food/shawarma_sparse_raw";
        done.nor_sprite_fill.image = "food/shawarma_full_raw";
        done.hit_sprite_fill.image = "food/shawarma_full_grilled";
        return done;
    }

    // Steps whole frames until at least the given time has passed, so it slightly overshoots: 0.35
    // s is 31.5 frames and becomes 32, about 0.356 s. Margins in the tests should be wider than a
    // frame.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world_->step(kFrame);
    }

    /// A wrap started from the flatbread maker and arrived on the assembly spot.
    shawema& open_wrap() {
        // Needs a line without an open wrap, since a second one is refused and the returned
        // reference would then be the old wrap. EXPECT is used because the fatal ASSERT macros
        // only work in functions returning void.
        EXPECT_TRUE(line_->add_Shaweima(maker_->game_object().position()));
        run(0.35f);
        return *line_->On_Creat_Shawema;
    }

    /// A wrap holding `fills`, rolled into a completed shawarma.
    bool roll(const Fills& fills) {
        shawema& wrap = open_wrap();
        for (creat_Item fill : fills) EXPECT_TRUE(line_->add_Fill_Item(fill, kPeaSlot));
        // Long enough for the projectiles to land and the busy window to end, so the press below
        // rolls at once instead of being kept for later.
        run(0.6f);
        // Comparing the count before and after turns a refused roll into a false result, leaving
        // the judgement to the caller.
        const int before = line_->Cur_Complite_Shawema;
        wrap.Complte_Shaweima();
        return line_->Cur_Complite_Shawema == before + 1;
    }

    // The shawarma template's renderer holds a pointer to this material, so it must outlive the
    // world. It is declared before world_, and members are destroyed in reverse order.
    engine::Material reveal_{"reveal", engine::Shading::Reveal};
    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
    System_ArchiveData_StoreData* record_ = nullptr;
    Zombie_Manager* zombies_ = nullptr;
    Equipment_Manager* equipment_ = nullptr;
    Spawn_Manager* spawner_ = nullptr;
    Shawema_Manager* line_ = nullptr;
    Tacoo_Equipt* maker_ = nullptr;
    Equip_Lajiao_shas* shaker_ = nullptr;
};

TEST_F(ShawarmaLineTest, WrapFedPeaOnlyRollsIntoAShawarmaOnTheFirstTablePlace) {
    // Equipment name and level. At level 1 a wrap needs a press; level 2 makes them by itself.
    equipment_->inite_equipte_mana({{Equipment_Name::圆饼, 1}});
    maker_->equipt_Action();
    shawema* wrap = line_->On_Creat_Shawema.get();
    ASSERT_NE(wrap, nullptr);
    EXPECT_FALSE(wrap->IS_inite) << "still flying to the assembly spot";
    run(0.35f);
    ASSERT_TRUE(wrap->IS_inite);

    ASSERT_TRUE(line_->add_Fill_Item(C::豌豆, kPeaSlot));
    run(0.35f);
    wrap->Complte_Shaweima();
    EXPECT_EQ(line_->On_Creat_Shawema, wrap) << "busy: a press 0.35 s after a filling waits for the window to end";
    EXPECT_TRUE(wrap->Complite_Items.contains(C::豌豆)) << "the first projectile has landed";

    run(0.2f);  // the busy window ends, and the press kept through it rolls the wrap
    EXPECT_EQ(line_->On_Creat_Shawema, nullptr);
    EXPECT_EQ(line_->Cur_Create_Shawema, 0);
    EXPECT_FALSE(wrap->game_object().active_self());
    EXPECT_EQ(wrap->game_object().tag(), "shawema_off");
    EXPECT_TRUE(test_support::pooled(wrap->game_object()));

    com_shawema* done = line_->complite_list[0].get();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->added_item, Fills{C::豌豆});
    EXPECT_TRUE(done->is_emoty);
    EXPECT_EQ(done->model->sprite.image, "food/shawarma_sparse_raw");
    // What is missing comes in menu order: cabbage, corn, tortilla and pea, less the pea, leaves
    // these three.
    EXPECT_EQ(done->food_info->dont_fills, (Fills{C::卷心菜, C::玉米, C::玉米饼}));
    EXPECT_EQ(line_->Cur_Complite_Shawema, 1);
    EXPECT_TRUE(done->inpute->Can_Drag) << "draggable at once, on its way to the table";
    EXPECT_TRUE(done->on_the_way);
    // The flight to the table takes less than this. Afterwards both the position and orignle hold
    // the place's coordinates.
    run(0.45f);
    EXPECT_EQ(done->game_object().position(), (Vec3{1.5f, 0.3f, 0}));
    EXPECT_EQ(done->orignle, (Vec3{1.5f, 0.3f, 0}));
    EXPECT_TRUE(done->inpute->Can_Drag);
    EXPECT_FALSE(done->is_hit);
}

TEST_F(ShawarmaLineTest, WrapTakesEachFillingOnceAndOnlyOnceOpen) {
    EXPECT_FALSE(line_->add_Fill_Item(C::豌豆, kPeaSlot)) << "no wrap";
    ASSERT_TRUE(line_->add_Shaweima(kAssemblySpot));
    EXPECT_FALSE(line_->add_Shaweima(kAssemblySpot)) << "the line holds one open wrap";
    EXPECT_FALSE(line_->add_Fill_Item(C::豌豆, kPeaSlot)) << "still in flight";
    run(0.35f);
    EXPECT_TRUE(line_->add_Fill_Item(C::豌豆, kPeaSlot));
    EXPECT_FALSE(line_->add_Fill_Item(C::豌豆, kPeaSlot)) << "the same filling again";
    EXPECT_TRUE(line_->add_Fill_Item(C::玉米, kPeaSlot));
    // Accepted fillings are listed at once in the order they came, and the refused repeat leaves
    // no trace. Complite_Items, checked below, fills only when a projectile lands.
    EXPECT_EQ(line_->oncreat_fills, (Fills{C::豌豆, C::玉米}));

    // Each filling sends two projectiles from the slot; both are back in the pool once landed.
    run(0.6f);
    EXPECT_TRUE(line_->On_Creat_Shawema->Complite_Items.contains(C::豌豆));
    EXPECT_FALSE(line_->On_Creat_Shawema->Complite_Items.contains(C::玉米)) << "no corn projectile in this kitchen";
    EXPECT_EQ(PoolManager::instatnce().PoolDic.at("pea_bullet").PoolQueue.size(), 2u) << "both pea projectiles are back";
}

TEST_F(ShawarmaLineTest, FullTableRefusesTheRollAndShakesTheWrapBack) {
    // Three rolls use up the three places, so the next press must be refused.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(roll({C::豌豆}));
    shawema& wrap = open_wrap();
    // No run() is needed first: a wrap without fillings has no busy window.
    wrap.Complte_Shaweima();
    EXPECT_EQ(line_->On_Creat_Shawema, &wrap) << "the wrap stays open with its fillings";
    EXPECT_EQ(line_->Cur_Complite_Shawema, 3);
    run(0.35f);
    EXPECT_EQ(wrap.game_object().position(), kAssemblySpot);

    // Selling the middle one frees its place, which the next roll takes.
    com_shawema* middle = line_->complite_list[1].get();
    line_->Return_Shawema_sell(*middle);
    // The slot becomes null and the others keep their index; closing the gap would detach
    // shawarmas from their table places.
    EXPECT_EQ(line_->complite_list[1], nullptr);
    EXPECT_TRUE(test_support::pooled(middle->game_object()));
    wrap.Complte_Shaweima();
    ASSERT_NE(line_->complite_list[1], nullptr);
    EXPECT_TRUE(line_->complite_list[1]->added_item.empty()) << "a wrap rolled empty holds nothing";
}

TEST_F(ShawarmaLineTest, SauceJoinsTheFillingMenuOnlyWithTheChiliShaker) {
    equipment_->inite_equipte_mana({{Equipment_Name::圆饼, 1}});
    EXPECT_EQ(line_->max_fill_item, (Fills{C::卷心菜, C::玉米, C::玉米饼, C::豌豆}));
    // The line is set up afresh before the second equipment round. The sauce then appears once, at
    // the end of the menu.
    line_->inite_Shaweima_manam();
    equipment_->inite_equipte_mana({{Equipment_Name::圆饼, 1}, {Equipment_Name::辣椒, 1}});
    EXPECT_EQ(line_->max_fill_item, (Fills{C::卷心菜, C::玉米, C::玉米饼, C::豌豆, C::番茄酱}));

    // Let go beside the wrap, the shaker pours onto it from above, then springs home.
    shawema& wrap = open_wrap();
    ASSERT_TRUE(line_->add_Fill_Item(C::豌豆, kPeaSlot));
    run(0.6f);
    // Moves the shaker 0.6 to the right of the assembly spot and 0.4 above it, near enough to
    // count as over the wrap.
    shaker_->Drag_Moth({0.6f, -2.6f, 0});
    shaker_->equipt_Action();
    EXPECT_TRUE(shaker_->is_play);
    EXPECT_EQ(shaker_->game_object().position(), (Vec3{0, -2.5f, 0}));
    EXPECT_FALSE(shaker_->input_c->Can_Drag);
    EXPECT_EQ(line_->oncreat_fills, (Fills{C::豌豆, C::番茄酱}));
    EXPECT_FALSE(wrap.Add_Shashi(C::番茄酱)) << "one pour per wrap";
    // The test ends the pour itself by sending this message. Until then is_play stays set and the
    // shaker cannot be dragged.
    shaker_->game_object().send_message("Spaw_lajiao");
    EXPECT_EQ(shaker_->game_object().position(), (Vec3{1.9f, -3, 0}));
    EXPECT_TRUE(shaker_->input_c->Can_Drag);
    EXPECT_FALSE(shaker_->is_play);

    // Let go over the wrap that has its sauce, it flies home, ignoring drags until it lands.
    shaker_->Drag_Moth({0.6f, -2.6f, 0});
    shaker_->equipt_Action();
    EXPECT_TRUE(shaker_->is_return);
    // The flight home is still under way after 0.5 s and over after the further 0.6 s below, so
    // the drag in between falls within it.
    run(0.5f);
    const Vec3 halfway = shaker_->game_object().position();
    shaker_->Drag_Moth({-5, 0, 0});
    EXPECT_EQ(shaker_->game_object().position(), halfway);
    run(0.6f);
    EXPECT_FALSE(shaker_->is_return);
    EXPECT_EQ(shaker_->game_object().position(), (Vec3{1.9f, -3, 0}));

    wrap.Complte_Shaweima();
    com_shawema* done = line_->complite_list[0].get();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->added_item, (Fills{C::豌豆, C::番茄酱}));
    EXPECT_FALSE(done->is_emoty);
    EXPECT_EQ(done->food_info->dont_fills, (Fills{C::卷心菜, C::玉米, C::玉米饼}));
}

TEST_F(ShawarmaLineTest, LevelTwoMakerStartsTheNextWrapByItself) {
    equipment_->inite_equipte_mana({{Equipment_Name::圆饼, 2}});
    EXPECT_TRUE(line_->Auto_add_shawema);
    EXPECT_TRUE(maker_->an->game_object().active_self());
    EXPECT_FLOAT_EQ(equipment_->Up_Spawn_CD_Rate, 0.1f);
    shawema* first = line_->On_Creat_Shawema.get();
    ASSERT_NE(first, nullptr) << "a wrap at set-up, without a press";
    maker_->equipt_Action();
    EXPECT_EQ(line_->Cur_Create_Shawema, 1) << "presses make nothing at level 2";

    run(0.35f);
    // Nothing was added, so the wrap rolls at once and the next one is started within the same
    // call, before any frame passes.
    first->Complte_Shaweima();
    shawema* second = line_->On_Creat_Shawema.get();
    ASSERT_NE(second, nullptr) << "\"Auto_spawn_Tacoo\" started the next wrap";
    EXPECT_NE(second, first);
    EXPECT_EQ(line_->Cur_Create_Shawema, 1);

    // The boss's car throws the table and the open wrap away; the maker starts another at once.
    run(0.35f);
    com_shawema* on_table = line_->complite_list[0].get();
    ASSERT_NE(on_table, nullptr);
    line_->Clear_Table_shawema();
    EXPECT_EQ(line_->complite_list[0], nullptr);
    EXPECT_EQ(line_->Cur_Complite_Shawema, 0);
    shawema* third = line_->On_Creat_Shawema.get();
    ASSERT_NE(third, nullptr);
    // The thrown wrap is still jumping, so another from the pool has to take its place.
    EXPECT_NE(third, second);
    EXPECT_FALSE(second->IS_inite);
    run(1.1f);
    EXPECT_FALSE(second->game_object().active_self()) << "back in the queue after its jump";
    EXPECT_FALSE(on_table->game_object().active_self());
}

TEST_F(ShawarmaLineTest, WrapsComeFromTheirPoolFlyToTheAssemblySpotAndGoBackToIt) {
    auto idle_wraps = [] {
        const auto& pools = PoolManager::instatnce().PoolDic;
        // Looks the pool up with find, so a missing pool counts as zero idle wraps instead of
        // throwing as at() would.
        const auto pool = pools.find("wrap");
        return pool == pools.end() ? 0u : pool->second.PoolQueue.size();
    };
    EXPECT_EQ(idle_wraps(), 3u) << "three wraps wait from the start";

    // Calls the spawn directly, past the maker and the line's limit, to see one wrap leave the
    // pool: three idle become two.
    shawema* wrap = line_->spawn_Shawema({-3.6f, -3.7f, 0});
    ASSERT_NE(wrap, nullptr);
    EXPECT_EQ(idle_wraps(), 2u);
    EXPECT_EQ(wrap->game_object().position(), (Vec3{-3.6f, -3.7f, 0}));
    EXPECT_FALSE(wrap->IS_inite);
    run(0.35f);
    EXPECT_TRUE(wrap->IS_inite) << "it opens on the assembly spot";
    EXPECT_EQ(wrap->game_object().position(), kAssemblySpot);

    line_->Retun_Shawema(*wrap);
    EXPECT_TRUE(test_support::pooled(wrap->game_object()));
    com_shawema* done = line_->spawn_comd_Shawema();
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->game_object().active_self());
    EXPECT_EQ(done->game_object().position(), kAssemblySpot);
    line_->Retun_comd_Shawema(*done);
    EXPECT_TRUE(test_support::pooled(done->game_object()));
}

TEST_F(ShawarmaLineTest, RefusalsBeginOnDayFive) {
    // Days 4 and 5 pin the boundary. Only the first entry spells out the pair, which fixes the
    // type for the others.
    for (auto [day, refusals] : {std::pair{1, false}, {4, false}, {5, true}, {12, true}}) {
        line_->inite_day(day);
        EXPECT_EQ(line_->unfill_shawema, refusals) << "day " << day;
    }
}

TEST_F(ShawarmaLineTest, RefusalTagShowsOnlyTheRefusedFilling) {
    auto& tag = world_->create_object("icon").add_component<Shawema_tag>();
    tag.tag_root = &world_->create_object("marks", &tag.game_object());
    for (int i = 0; i < 4; ++i) tag.tag_list.emplace_back(&world_->create_object("mark", tag.tag_root.get()));
    tag.set_tag(C::玉米);
    EXPECT_TRUE(tag.tag_root->active_self());
    // Marks are indexed by the filling's enum value, and corn is 1. Null, below, hides the root
    // that holds them all.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tag.tag_list[i]->active_self(), i == 1);
    tag.set_tag(C::Null);
    EXPECT_FALSE(tag.tag_root->active_self());
}

TEST_F(ShawarmaLineTest, SellableShawarmaTellsTheCustomerWhatItLacksAndWhetherItWasGrilled) {
    struct Case {
        const char* name;
        bool sauce_on_menu;
        bool refusals_today;
        Fills contents;
        Fills dont_fills;
        bool unfill;
    };
    // The refusal flag needs both a day with refusals and exactly one filling missing from the
    // menu. With pea, cabbage and corn inside, tortilla alone is missing and the flag is set; with
    // three missing it stays off, although the list is still filled.
    const std::vector<Case> cases{
        {"full", false, true, {C::卷心菜, C::玉米, C::玉米饼, C::豌豆}, {}, false},
        {"one missing", false, true, {C::豌豆, C::卷心菜, C::玉米}, {C::玉米饼}, true},
        {"one missing, no refusals today", false, false, {C::豌豆, C::卷心菜, C::玉米}, {C::玉米饼}, false},
        {"three missing", false, true, {C::豌豆}, {C::卷心菜, C::玉米, C::玉米饼}, false},
        {"only the sauce missing", true, true, {C::豌豆, C::卷心菜, C::玉米, C::玉米饼}, {C::番茄酱}, true},
        {"sauce and corn missing", true, true, {C::豌豆, C::卷心菜, C::玉米饼}, {C::玉米, C::番茄酱}, false},
    };
    auto& info = world_->create_object("shawarma").add_component<Food_Info>();
    info.dont_fill_part = &world_->create_object("badge");
    for (int i = 0; i < 5; ++i) info.item_icom.emplace_back(&world_->create_object("badge_icon", info.dont_fill_part.get()));
    auto& customer = world_->create_object("customer").add_component<TestCustomer>();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case, or sauce added by an earlier case would stay on the menu.
        line_->max_fill_item = {C::卷心菜, C::玉米, C::玉米饼, C::豌豆};
        if (c.sauce_on_menu) line_->max_fill_item.push_back(C::番茄酱);
        line_->unfill_shawema = c.refusals_today;
        info.set_dont_fill(c.contents, line_->max_fill_item, line_->unfill_shawema);
        EXPECT_EQ(info.dont_fills, c.dont_fills);
        EXPECT_EQ(info.unfill_shawema, c.unfill);
        EXPECT_EQ(info.dont_fill_part->active_self(), c.unfill);
        // The guard also protects dont_fills[0]: the list is empty for a full shawarma, and the
        // flag is set only when it holds exactly one entry.
        if (c.unfill) {
            for (std::size_t i = 0; i < info.item_icom.size(); ++i)
                EXPECT_EQ(info.item_icom[i]->active_self(), i == static_cast<std::size_t>(c.dont_fills[0])) << i;
        }
        for (bool grilled : {false, true}) {
            info.is_hit = grilled;
            customer.offers.clear();
            EXPECT_TRUE(info.sell_shawema(customer));
            ASSERT_EQ(customer.offers.size(), 1u);
            EXPECT_EQ(customer.offers[0].food, food_type::沙威玛);
            // The missing fillings are passed on even when the flag is false, so the customer gets
            // the full list in both cases.
            EXPECT_EQ(customer.offers[0].unfill_item, c.dont_fills);
            EXPECT_EQ(customer.offers[0].isunfill_shawma, c.unfill);
            EXPECT_EQ(customer.offers[0].ishite, grilled);
        }
    }
}

TEST_F(ShawarmaLineTest, DroppedSideItemGoesToTheFirstCustomerUnderItThatTakesIt) {
    bus().AddEvent<water_type>(event_names::Return_coca_Cup, &cup_returned);
    // The depth argument replaces the z of the position. The smaller depth is asked first, which
    // is how the tests set the order among overlapping colliders.
    auto customer_at = [this](Vec3 at, float depth, bool takes) -> TestCustomer& {
        GameObject& o = world_->create_object("customer");
        o.set_layer("zombie");
        o.set_position({at.x, at.y, depth});
        o.add_component<engine::CircleCollider2D>().radius = 0.5f;
        auto& c = o.add_component<TestCustomer>();
        c.takes = takes;
        return c;
    };
    TestCustomer& refuses = customer_at({0, 2, 0}, 0, false);
    TestCustomer& takes = customer_at({0.2f, 2, 0}, 1, true);
    GameObject& cup = world_->create_object("cup");
    auto& drink = cup.add_component<Food_Info>();
    drink.type = food_type::饮料;
    drink.water = water_type::coffe;
    drink.inpute = &cup.add_component<input_contol>();
    drink.Orignal = {7.3f, -1.2f, 0};

    // Each drop ends a drag: the cup's handle is draggable when it is let go.
    drink.inpute->Can_Drag = true;
    // The drop point is 0.1 from both centres, well within the 0.5 radius, so both customers are
    // under it. The nearer one refuses and the offer passes to the next.
    drink.Drag_moth({0.1f, 2, 0});
    drink.Find_Zombie();
    EXPECT_EQ(refuses.waters, std::vector{water_type::coffe});
    EXPECT_EQ(takes.waters, std::vector{water_type::coffe});
    EXPECT_EQ(returned_cups, std::vector{water_type::coffe}) << "the machine is told which cup to free";

    // Over nobody, it shakes its no where it was let go, flies home and can be grabbed again only
    // once there.
    drink.inpute->Can_Drag = true;
    drink.Drag_moth({-6, 3, 0});
    drink.Find_Zombie();
    EXPECT_FALSE(drink.inpute->Can_Drag);
    // Mid-shake: the item moves sideways by at most 0.15 while its height stays at 3.
    run(0.15f);
    EXPECT_NEAR(cup.position().y, 3, 1e-4f);
    EXPECT_NEAR(cup.position().x, -6, 0.15f);
    EXPECT_FALSE(drink.inpute->Can_Drag);
    run(0.55f);
    EXPECT_EQ(cup.position(), (Vec3{7.3f, -1.2f, 0}));
    EXPECT_TRUE(drink.inpute->Can_Drag);
    // Still the one cup from the first drop: an item that flies home frees nothing at the machine.
    EXPECT_EQ(returned_cups.size(), 1u);

    // A boss's head that takes offers (on a boss day) is asked before the customer on the same
    // collider; one that does not is never asked.
    auto& garlic = world_->create_object("garlic").add_component<Food_Info>();
    garlic.type = food_type::大蒜;
    // Added to the same object after the ordinary customer, so being asked first cannot come from
    // the order of the components.
    auto& head = takes.game_object().add_component<TestCustomer>();
    head.head = true;
    for (bool boss_day : {false, true}) {
        head.open = boss_day;
        // Both lists are emptied each round, so the counts below show who was asked in this round
        // alone.
        head.offers.clear();
        takes.offers.clear();
        garlic.Drag_moth({0.1f, 2, 0});
        garlic.Find_Zombie();
        EXPECT_EQ(head.offers.size(), boss_day ? 1u : 0u) << boss_day;
        EXPECT_EQ(takes.offers.size(), boss_day ? 0u : 1u) << boss_day;
    }
}

// Nobody under the drop takes it: one customer shows the refusal, the first that can (one still
// walking in or on its way out cannot), and the item hears whether anyone was there at all.
TEST_F(ShawarmaLineTest, AnItemNobodyTakesIsTurnedDownByTheFirstCustomerThatCanShowIt) {
    auto customer_at = [this](float x, float depth, bool takes, bool can_show) -> TestCustomer& {
        GameObject& o = world_->create_object("customer");
        o.set_layer("zombie");
        o.set_position({x, 2, depth});
        o.add_component<engine::CircleCollider2D>().radius = 0.5f;
        auto& c = o.add_component<TestCustomer>();
        c.takes = takes;
        c.can_show = can_show;
        return c;
    };
    // All three overlap the drop point at x = 0.1 and are asked in order of depth: leaving,
    // waiting, behind.
    TestCustomer& leaving = customer_at(0, 0, false, false);
    TestCustomer& waiting = customer_at(0.1f, 1, false, true);
    TestCustomer& behind = customer_at(0.2f, 2, false, true);
    auto offer_garlic = [this](Vec3 at) {
        return offer_to_customers(*world_, at, [](Customer& c) { return c.Get_Item(food_type::大蒜, {}, false, false); });
    };

    // Nobody accepts, so a second pass asks for a refusal in the same order and stops at the first
    // true answer: leaving says no, waiting says yes, behind is not reached.
    EXPECT_EQ(offer_garlic({0.1f, 2, 0}), Offer::refused);
    EXPECT_EQ(leaving.turned_down, 1);
    EXPECT_EQ(waiting.turned_down, 1);
    EXPECT_EQ(behind.turned_down, 0) << "one head shakes, not every one the item touched";
    EXPECT_EQ(behind.offers.size(), 1u) << "every customer under it was asked";

    EXPECT_EQ(offer_garlic({-5, -3, 0}), Offer::nobody);
    // Only the last in line now accepts. The two before it still refuse, yet one taker is enough
    // to skip the turning down.
    behind.takes = true;
    EXPECT_EQ(offer_garlic({0.1f, 2, 0}), Offer::taken);
    EXPECT_EQ(waiting.turned_down, 1) << "taken: nobody turns it down";
}

}  // namespace
