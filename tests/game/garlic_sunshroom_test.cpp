/*
 * Runs a garlic container and a sun-shroom grill through refill, sale, fire, frost and clearing in
 * a small world stepped at 90 frames a second. The fixture builds and wires the pieces, and each
 * test then calls `place`, which hands the levels to the equipment manager and so sets the
 * stations up. From there the tests follow single items by pointer, from the helper's position to
 * their place and on to a customer, the fire or the pool, and check the station's list, its
 * `item_count` and the refill requests it sent. Items are also taken out directly with the pop
 * events, whose argument is the index of the place.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/core/event_manager.h"
#include "game/core/event_names.h"
#include "game/customers/zombie_base.h"
#include "game/customers/zombie_manager.h"
#include "game/input/input_contol.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/equipt_bromm.h"
#include "game/serving/food_info.h"
#include "game/spawn/pool_manager.h"
#include "game/spawn/spawn_manager.h"
#include "game/stations/dashuan_contain.h"
#include "game/stations/equipt_sume_cook.h"
#include "support/game_fixture.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;
using E = Equipment_Name;

namespace {

constexpr float kFrame = 1 / 90.0f;
// Seconds a refilled item spends between the helper and its place; a garlic becomes draggable when
// this is over, a sun-shroom has still to grow.
constexpr float kFlight = 0.5f;
const Vec3 kHelper{-7.5f, -2.3f, 0};
const Vec3 kGarlic{6.85f, -2.87f, 0};
const Vec3 kGrill{7.4f, -4.17f, 0};
// Garlic places run along the row first, three to a row: place 4 is column 1 of row 1, so it lies
// at kGarlic + (0.56, 0.37).
constexpr float kWidthGap = 0.56f;
constexpr float kHeightGap = 0.37f;
// Sun-shroom places sit at x offsets 0.1 + (i - 1) * 0.65 from the grill, so -0.55, 0.1 and 0.75.
constexpr float kGrillGap = 0.65f;

// An empty place or an item without a handle counts as not draggable, so callers may ask about a
// place before anything has reached it.
bool draggable(const Food_Info* item) { return item && item->inpute && item->inpute->Can_Drag; }

/// Hears the stations announce themselves, as the planting menu does.
struct Announcements {
    // Counters rather than flags, so that a station announcing itself twice would show.
    int garlic = 0;
    int sunshroom = 0;
    void garlic_station() { ++garlic; }
    void sunshroom_station() { ++sunshroom; }
};

/// The helper cook, the garlic container and the sun-shroom grill, each station's refill request
/// bound to the helper as the kitchen binds it, and the side-item templates; all unplaced until
/// `place` starts the day.
class SideStationTest : public ::testing::Test {
protected:
    // One test calls this again by hand to get a fresh kitchen for each case. The world, the
    // pieces and the singletons are then new, but the recorded requests and the announcement
    // counts carry on.
    void SetUp() override {
        world_.reset();
        test_support::reset_game_singletons();
        world_ = std::make_unique<World>(World::Options{.seed = 4, .data_dir = "", .echo_log = false});
        World& w = *world_;
        {
            World::ConstructionScope scope(w);
            GameObject& managers = w.create_object("managers");
            equipment_ = &managers.add_component<Equipment_Manager>();
            managers.add_component<Zombie_Manager>();
            spawner_ = &managers.add_component<Spawn_Manager>();
            spawner_->Dashuan = &side_item("garlic", food_type::大蒜);
            spawner_->sumer = &side_item("sunshroom", food_type::阳光菇);

            helper_ = &piece<Equipt_Bromm>(E::Bromm, kHelper);
            garlic_ = &piece<Dashuan_Contain>(E::大蒜, kGarlic);
            // Six places make two rows of three; the tests' indices 0 to 5 and the full request of
            // 6 rest on this.
            garlic_->max_count = 6;
            garlic_->weith_gap = kWidthGap;
            garlic_->height_gap = kHeightGap;
            garlic_->effect_obj = &hidden("frost", garlic_->game_object());
            grill_ = &piece<Equipt_Sume_Cook>(E::阳光菇烤架, kGrill);
            grill_->gap = kGrillGap;
            grill_->lv_1_image = &hidden("lv_1", grill_->game_object());
            grill_->lv_2_image = &hidden("lv_2", grill_->game_object());

            garlic_->auto_fill.bind<&Equipt_Bromm::auto_fill_duanshuan>(*helper_);
            grill_->auto_fill.bind<&Equipt_Bromm::auto_fill_Sumer>(*helper_);
            // Added beside the helper's own binding, so a request is recorded whether or not the
            // helper's level makes it answer.
            garlic_->auto_fill.add_listener([this](int missing) { garlic_requests_.push_back(missing); });
            grill_->auto_fill.add_listener([this](int missing) { grill_requests_.push_back(missing); });
        }
        w.step(kFrame);
        // Listening has to begin before `place`, because the stations announce themselves while
        // being set up.
        bus().AddEvent(event_names::had_dashuan_equip, Listener<>(&heard_, &Announcements::garlic_station));
        bus().AddEvent(event_names::had_sumer_equip, Listener<>(&heard_, &Announcements::sunshroom_station));
    }

    // Members die in reverse order of declaration, so without this the world would outlive the
    // counters and request lists that its listeners write to.
    void TearDown() override { world_.reset(); }

    // Places a station or the helper and lets it both burn and freeze. With a Burst_time of 2, the
    // fire tests wait 3.1 s for the first item to be lost and expect no second loss by then.
    template <class T>
    T& piece(Equipment_Name kind, Vec3 at) {
        T& p = test_support::place_piece<T>(*world_, *equipment_, kind, at);
        p.Can_fire = true;
        p.Can_Frezon = true;
        p.Burst_time = 2;
        return p;
    }

    // A picture that starts switched off, so finding it active later proves that the station
    // turned it on.
    GameObject& hidden(const char* name, GameObject& parent) {
        GameObject& object = world_->create_object(name, &parent);
        object.set_active(false);
        return object;
    }

    // Builds the template the spawner copies for one kind of side item. Both kinds get a handle, a
    // collider and a picture; the growing part and its animator are added for the sun-shroom
    // alone.
    Food_Info& side_item(const char* name, food_type kind) {
        GameObject& t = world_->create_template(name);
        t.set_layer("equip");
        t.add_component<engine::CircleCollider2D>().radius = 0.25f;
        auto& info = t.add_component<Food_Info>();
        info.type = kind;
        info.inpute = &t.add_component<input_contol>();
        info.effect_item = &t.add_component<engine::SpriteRenderer>();
        if (kind == food_type::阳光菇) {
            auto& part = t.add_component<Sumer_food>();
            auto& an = t.add_component<engine::Animator>();
            // A single state without clips is enough here, since the tests look at nothing of the
            // animator but its speed.
            an.controller = std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
                .parameters = {{"is_big", engine::ParameterKind::Bool}, {"big", engine::ParameterKind::Trigger}},
                .states = {{"small"}}});
            part.an = &an;
            info.Sumer_obj = &part;
        }
        return info;
    }

    // Starts the day. The helper's level decides who refills: at 1 a test must call `fill_Itme`
    // itself, at 3 the helper answers the requests. The grill's level sets the growing time, 8 s
    // at level 1 and 3 s at level 2.
    void place(int helper_level, int grill_level = 1) {
        equipment_->inite_equipte_mana({{E::Bromm, helper_level}, {E::大蒜, 1}, {E::阳光菇烤架, grill_level}});
    }

    // Rounds to a whole number of frames, so 0.7 s is 63 steps and no error builds up from adding
    // frame times.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world_->step(kFrame);
    }

    /// The stations filled by hand (the helper at level 1 does not refill them) and settled.
    void fill_both() {
        garlic_->fill_Itme();
        grill_->fill_Itme();
        // The last garlic leaves at 0.5 s and lands at 1.0 s, so 1.2 s covers the whole load.
        // Sun-shrooms have landed by then but are still growing.
        run(1.2f);
    }

    Zombie_Base& customer(Vec3 at, food_type wanted) {
        GameObject& object = world_->create_object("customer");
        object.set_layer("zombie");
        object.set_position(at);
        object.add_component<engine::CircleCollider2D>().radius = 0.5f;
        auto& zombie = object.add_component<Zombie_Base>();
        // A shawarma still to come keeps the customer waiting after the side item.
        zombie.order_menu.emplace_back(food_type::沙威玛, nullptr, creat_Item::Null, water_type::caco);
        // The wanted item has to stay second in the list, because `drop_on` reads entry 1 to see
        // whether it was served.
        zombie.order_menu.emplace_back(wanted, nullptr, creat_Item::Null, water_type::caco);
        return zombie;
    }

    /// Drops `item` on `zombie`, as the end of a drag does; true when the customer took it.
    static bool drop_on(Food_Info& item, const Zombie_Base& zombie) {
        // The offset puts the item about 0.14 from the customer's centre, well inside the
        // collider's radius of 0.5.
        item.game_object().set_position(zombie.game_object().position() + Vec3{0.1f, 0.1f, 0});
        item.Find_Zombie();
        // A served order is blanked to NUll rather than removed, so the index still holds after
        // the sale.
        return zombie.order_menu[1].food_name == food_type::NUll;
    }

    // Compares x and y but not z. A null item fails the assertion and returns before it is read.
    static void expect_at(const Food_Info* item, Vec3 at) {
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->game_object().position().x, at.x, 1e-4f);
        EXPECT_NEAR(item->game_object().position().y, at.y, 1e-4f);
    }

    std::unique_ptr<World> world_;
    Equipment_Manager* equipment_ = nullptr;
    Spawn_Manager* spawner_ = nullptr;
    Equipt_Bromm* helper_ = nullptr;
    Dashuan_Contain* garlic_ = nullptr;
    Equipt_Sume_Cook* grill_ = nullptr;
    Announcements heard_;
    // One entry per request, in order, holding the number of items missing: 6 for an empty
    // container, 1 after a single sale.
    std::vector<int> garlic_requests_;
    std::vector<int> grill_requests_;
};

TEST_F(SideStationTest, SetUpAnnouncesEachStationSizesItsPlacesAndAsksForAFullLoad) {
    place(1);
    EXPECT_EQ(heard_.garlic, 1);
    EXPECT_EQ(heard_.sunshroom, 1);
    EXPECT_EQ(garlic_->dasuans.size(), 6u);
    EXPECT_EQ(grill_->sumer_list.size(), 3u);
    EXPECT_EQ(garlic_requests_, std::vector<int>{6});
    EXPECT_EQ(grill_requests_, std::vector<int>{3});
    // A second is enough for a helper that answered to have delivered, as the first garlic would
    // come at once and the rest a tenth of a second apart.
    run(1);
    EXPECT_EQ(garlic_->item_count, 0) << "the helper below level 3 refills only on orders";

    // Set up again, each station still hears its own event once.
    garlic_->Inite_equipt({E::大蒜, 1});
    fill_both();
    bus().InvokEvent<int>(event_names::Pop_dashuan, 0);
    EXPECT_EQ(garlic_->item_count, 5);
}

TEST_F(SideStationTest, AGarlicRefillFillsPlacesZeroToFiveOneEveryTenthEachFlyingHalfASecond) {
    place(1);
    std::array<float, 6> filled_at{}, ready_at{};
    // -1 means not seen yet; 0 would not do, because place 0 really is filled at time 0.
    filled_at.fill(-1);
    ready_at.fill(-1);
    garlic_->fill_Itme();
    // The first garlic is taken from the pool inside the call itself, so it is already in the
    // list, still at the helper, before any frame has run.
    ASSERT_TRUE(garlic_->dasuans[0]);
    expect_at(garlic_->dasuans[0].get(), kHelper);
    EXPECT_EQ(garlic_->dasuans[0]->game_object().parent(), &garlic_->game_object());
    EXPECT_EQ(garlic_->item_count, 1);

    // Each pass looks before it steps, so frame 0 shows the state right after the call. The last
    // garlic should be ready at 0.5 + 0.5 = 1.0 s, inside the 1.2 s window.
    for (int frame = 0; frame * kFrame < 1.2f; ++frame) {
        for (std::size_t i = 0; i < 6; ++i) {
            const Food_Info* item = garlic_->dasuans[i].get();
            if (item && filled_at[i] < 0) filled_at[i] = frame * kFrame;
            if (draggable(item) && ready_at[i] < 0) ready_at[i] = frame * kFrame;
        }
        world_->step(kFrame);
    }
    const std::array<Vec3, 6> offsets{Vec3{0, 0, 0},      {kWidthGap, 0, 0},          {2 * kWidthGap, 0, 0},
                                      {0, kHeightGap, 0}, {kWidthGap, kHeightGap, 0}, {2 * kWidthGap, kHeightGap, 0}};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Food_Info* item = garlic_->dasuans[i].get();
        // Things happen on whole frames, hence two frames of slack, about 0.022 s against a step
        // of 0.1 s between garlics.
        EXPECT_NEAR(filled_at[i], 0.1f * static_cast<float>(i), 2 * kFrame);
        EXPECT_NEAR(ready_at[i] - filled_at[i], kFlight, 2 * kFrame);
        expect_at(item, kGarlic + offsets[i]);
        EXPECT_EQ(item->food_id, static_cast<int>(i));
        // `Orignal` is the home a refused item flies back to, so it must be the landing place and
        // not the helper's position.
        EXPECT_EQ(item->Orignal, item->game_object().position());
    }
    EXPECT_EQ(garlic_->item_count, 6);

    garlic_->fill_Itme();
    // Time for several more refill steps at one every tenth. Counting the children also finds a
    // garlic that was taken out without getting a place.
    run(0.3f);
    EXPECT_EQ(garlic_->game_object().get_components_in_children<Food_Info>().size(), 6u) << "a full container takes no more";
}

TEST_F(SideStationTest, AGarlicIsTakenByACustomerWhoOrderedItAndRefusedByOneWhoDidNot) {
    place(1);
    fill_both();
    // Place 4 counting from zero, the middle of the second row. Taking one from the middle shows
    // that the later refill fills the gap and does not add at the end.
    Food_Info* fourth = garlic_->dasuans[4].get();
    const Vec3 home = fourth->Orignal;
    Zombie_Base& wants_sunshroom = customer({-2, 2, 0}, food_type::阳光菇);
    Zombie_Base& wants_garlic = customer({2, 2, 0}, food_type::大蒜);
    // Drops the request for 6 made at set-up, so that what is left at the end came from the sale.
    garlic_requests_.clear();

    EXPECT_FALSE(drop_on(*fourth, wants_sunshroom));
    EXPECT_EQ(wants_sunshroom.Sum_cost, 0);
    run(0.7f);  // its no where it was let go, then the flight home
    EXPECT_EQ(fourth->game_object().position(), home) << "refused, it goes home";
    EXPECT_EQ(garlic_->item_count, 6);

    EXPECT_TRUE(drop_on(*fourth, wants_garlic));
    EXPECT_GT(wants_garlic.Sum_cost, 0);
    EXPECT_FALSE(garlic_->dasuans[4]);
    EXPECT_EQ(garlic_->item_count, 5);
    EXPECT_FALSE(fourth->game_object().active_self()) << "sold, the garlic is back in its pool";
    EXPECT_EQ(garlic_requests_, std::vector<int>{1});

    // A second event for the same, now empty, place changes nothing.
    bus().InvokEvent<int>(event_names::Pop_dashuan, 4);
    EXPECT_EQ(garlic_->item_count, 5);
    EXPECT_EQ(garlic_requests_.size(), 1u);

    // The helper is at level 1, so the refill has to be started by hand.
    garlic_->fill_Itme();
    ASSERT_TRUE(garlic_->dasuans[4]);
    // The id must match the place again, since it is the index by which the pop event finds a
    // garlic.
    EXPECT_EQ(garlic_->dasuans[4]->food_id, 4);
    run(0.6f);
    expect_at(garlic_->dasuans[4].get(), kGarlic + Vec3{kWidthGap, kHeightGap, 0});
}

TEST_F(SideStationTest, AFireTickTakesTheLowestGarlicAndOnePressPutsTheFireOut) {
    place(1);
    fill_both();
    // Leaves garlics at places 2 and 5, so "lowest" means the lowest filled place and not place 0.
    for (int sold : {0, 1, 3, 4}) bus().InvokEvent<int>(event_names::Pop_dashuan, sold);
    ASSERT_EQ(garlic_->item_count, 2);
    Food_Info* second = garlic_->dasuans[2].get();
    Food_Info* fifth = garlic_->dasuans[5].get();

    garlic_->Fire_Item();
    EXPECT_EQ(garlic_->game_object().layer(), world_->layers().id("equip")) << "presses now reach the container";
    run(3.1f);
    EXPECT_FALSE(garlic_->dasuans[2]);
    EXPECT_FALSE(second->game_object().active_self());
    EXPECT_EQ(garlic_->dasuans[5], fifth);
    EXPECT_EQ(garlic_->item_count, 1);

    garlic_->press();
    EXPECT_FALSE(garlic_->is_fire);
    EXPECT_EQ(garlic_->game_object().layer(), world_->layers().id("Default"));
    // Longer than the Burst_time of 2 s, so a container still burning would have lost its last
    // garlic here.
    run(2.5f);
    EXPECT_EQ(garlic_->dasuans[5], fifth);
}

// Taken back while it still flies in (the last of each refill, so that none comes out again),
// an item goes to its pool and stays there: it neither becomes draggable nor starts to grow.
TEST_F(SideStationTest, AnItemTakenBackOnItsWayInDoesNotLandFromThePool) {
    place(1);
    garlic_->fill_Itme();
    grill_->fill_Itme();
    // The last garlic left the helper at 0.5 s and lands at 1.0 s, so at 0.65 s it is about 0.15 s
    // into its flight.
    run(0.65f);
    Food_Info* garlic = garlic_->dasuans[5].get();
    Food_Info* sunshroom = grill_->sumer_list[2].get();
    ASSERT_TRUE(garlic && sunshroom);
    ASSERT_FALSE(draggable(garlic)) << "still in flight";
    bus().InvokEvent<int>(event_names::Pop_dashuan, 5);
    bus().InvokEvent<int>(event_names::Pop_Sumer, 2);

    // Runs to about 1.65 s, past the moment both would have landed, so a flight that went on from
    // the pool would show.
    run(1);
    EXPECT_FALSE(garlic->game_object().active_self());
    EXPECT_FALSE(draggable(garlic));
    EXPECT_FALSE(sunshroom->game_object().active_self());
    EXPECT_FALSE(sunshroom->Sumer_obj->is_inite);
}

TEST_F(SideStationTest, FrostFreezesTheGarlicsStopsClearsAndRefillsAndEightPressesThawIt) {
    place(1);
    fill_both();
    garlic_requests_.clear();

    garlic_->frezon_state();
    EXPECT_EQ(garlic_->game_object().layer(), world_->layers().id("equip"));
    EXPECT_TRUE(garlic_->effect_obj->active_self());
    // The frost reaches each garlic as well as the container; the grill's sun-shrooms are treated
    // differently.
    for (const auto& item : garlic_->dasuans) {
        EXPECT_TRUE(item->isfrezon);
        EXPECT_FALSE(draggable(item.get()));
    }
    garlic_->Clear_Item();
    EXPECT_EQ(garlic_->item_count, 6) << "a frozen container keeps its garlics";
    bus().InvokEvent<int>(event_names::Pop_dashuan, 0);
    // Frost blocks clearing and refilling, but a pop event still empties its place.
    EXPECT_EQ(garlic_->item_count, 5);
    EXPECT_TRUE(garlic_requests_.empty()) << "no refill is asked for while frozen";
    garlic_->fill_Itme();
    run(0.3f);
    EXPECT_FALSE(garlic_->dasuans[0]);

    for (int press = 1; press <= 8; ++press) {
        // Checked before each press, so a container that thaws on the seventh or earlier fails as
        // surely as one that needs a ninth.
        EXPECT_TRUE(garlic_->is_Frezon) << "press " << press;
        garlic_->press();
    }
    EXPECT_FALSE(garlic_->is_Frezon);
    EXPECT_EQ(garlic_->game_object().layer(), world_->layers().id("Default"));
    EXPECT_FALSE(garlic_->effect_obj->active_self());
    // Asks about place 5 because place 0 was emptied above and could not be refilled under the
    // frost.
    EXPECT_TRUE(draggable(garlic_->dasuans[5].get()));

    // Fire thaws a frozen container and sets it burning.
    garlic_->frezon_state();
    garlic_->Fire_Item();
    EXPECT_FALSE(garlic_->is_Frezon);
    EXPECT_TRUE(garlic_->is_fire);
    EXPECT_FALSE(garlic_->effect_obj->active_self());
    EXPECT_EQ(garlic_->game_object().layer(), world_->layers().id("equip"));
}

// At level 3 the helper answers every refill request by itself; the requests overlap, and the
// container still ends with exactly one garlic per place.
TEST_F(SideStationTest, AtHelperLevelThreeClearedStationsRefillThemselvesWithoutOverfilling) {
    place(3);
    run(2);
    EXPECT_EQ(garlic_->item_count, 6);
    EXPECT_EQ(grill_->item_count, 3);

    // The pointers are copied first, because clearing empties the list they are read from.
    std::vector<Food_Info*> thrown;
    for (const auto& item : garlic_->dasuans) thrown.push_back(item.get());
    garlic_->Clear_Item();
    grill_->Clear_Item();
    // The last entry is the one to look at; the lists already hold the requests sent since set-up.
    EXPECT_EQ(garlic_requests_.back(), 6);
    EXPECT_EQ(grill_requests_.back(), 3);
    // Checked before any frame runs: a thrown garlic must lose its place and its handle at once,
    // or it could be sold while it is being thrown away.
    for (const Food_Info* item : thrown) {
        EXPECT_FALSE(draggable(item));
        for (const auto& place : garlic_->dasuans) EXPECT_NE(place, item) << "a thrown garlic still holds a place";
    }

    run(3);
    EXPECT_EQ(garlic_->item_count, 6);
    EXPECT_EQ(grill_->item_count, 3);
    // The children are counted as well as `item_count`, so an extra garlic from overlapping
    // refills cannot hide behind a correct counter.
    EXPECT_EQ(garlic_->game_object().get_components_in_children<Food_Info>().size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(garlic_->dasuans[static_cast<std::size_t>(i)]->food_id, i);
}

TEST_F(SideStationTest, SunshroomsGrowEightSecondsOrThreeAtLevelTwoBeforeTheyCanBeDragged) {
    struct Case {
        int level;
        float cook;
        bool level_2_picture;
    };
    for (const Case& c : {Case{1, 8, false}, Case{2, 3, true}}) {
        SCOPED_TRACE(c.level);
        // The test framework has already run this once. Running it again gives each level a new
        // kitchen, so the second case does not start with the first one's sun-shrooms.
        SetUp();
        place(1, c.level);
        EXPECT_EQ(grill_->cook_Time, c.cook);
        EXPECT_EQ(grill_->lv_1_image->active_self(), !c.level_2_picture);
        EXPECT_EQ(grill_->lv_2_image->active_self(), c.level_2_picture);

        grill_->fill_Itme();
        Food_Info* first = grill_->sumer_list[0].get();
        ASSERT_NE(first, nullptr);
        int frames = 0;
        // The longest expected wait is 8.5 s; the limit of 12 s ends the loop for an item that
        // never ripens, and the time check below then fails.
        while (!draggable(first) && frames * kFrame < 12) {
            world_->step(kFrame);
            ++frames;
        }
        // Flight and growth come one after the other: 0.5 + 8 = 8.5 s at level 1, 0.5 + 3 = 3.5 s
        // at level 2.
        EXPECT_NEAR(frames * kFrame, kFlight + c.cook, 3 * kFrame);
        EXPECT_TRUE(first->Sumer_obj->is_Cook);
        EXPECT_EQ(first->Orignal, first->game_object().position());
        for (int i = 0; i < 3; ++i)
            expect_at(grill_->sumer_list[static_cast<std::size_t>(i)].get(),
                      kGrill + Vec3{0.1f + static_cast<float>(i - 1) * kGrillGap, 0, 0});
    }
}

TEST_F(SideStationTest, AGrownSunshroomIsTakenByACustomerWhoOrderedOneAndRefusedByOneWhoDidNot) {
    place(1, 2);
    grill_->fill_Itme();
    // 3.8 s: flight and growth take 3.5 s at level 2, and the rest allows for the middle one
    // setting out after the first.
    run(kFlight + 3.3f);
    Food_Info* middle = grill_->sumer_list[1].get();
    ASSERT_TRUE(draggable(middle));
    const Vec3 home = middle->Orignal;
    Zombie_Base& wants_garlic = customer({-2, 2, 0}, food_type::大蒜);
    Zombie_Base& wants_sunshroom = customer({2, 2, 0}, food_type::阳光菇);
    grill_requests_.clear();

    EXPECT_FALSE(drop_on(*middle, wants_garlic));
    run(0.7f);  // its no where it was let go, then the flight home
    EXPECT_EQ(middle->game_object().position(), home) << "refused, it goes home";

    EXPECT_TRUE(drop_on(*middle, wants_sunshroom));
    EXPECT_GT(wants_sunshroom.Sum_cost, 0);
    EXPECT_FALSE(grill_->sumer_list[1]);
    EXPECT_EQ(grill_->item_count, 2);
    EXPECT_FALSE(middle->game_object().active_self()) << "sold, the sun-shroom is back in its pool";
    EXPECT_FALSE(middle->Sumer_obj->is_inite) << "it starts growing afresh when next used";
    EXPECT_EQ(grill_requests_, std::vector<int>{1});

    // Sold items go back to a pool, so anything left over from the first use would show here: a
    // sun-shroom still marked as grown could be dragged straight away.
    grill_->fill_Itme();
    ASSERT_TRUE(grill_->sumer_list[1]);
    EXPECT_EQ(grill_->sumer_list[1].get(), middle) << "the pool hands the same sun-shroom out again";
    EXPECT_EQ(grill_->sumer_list[1]->food_id, 1);
    EXPECT_FALSE(draggable(grill_->sumer_list[1].get()));
    run(kFlight + 3.3f);
    EXPECT_TRUE(draggable(middle)) << "grown again, it can be dragged again";
}

TEST_F(SideStationTest, AFrozenGrillKeepsItsSunshroomsGrowingButStillsAndRefillsNothing) {
    place(1, 1);
    grill_->fill_Itme();
    // At 0.8 s the first sun-shroom has landed and has been growing for about 0.3 s, so the frost
    // catches it midway.
    run(kFlight + 0.3f);
    Food_Info* first = grill_->sumer_list[0].get();
    engine::Animator& first_an = *first->Sumer_obj->an;

    grill_->frezon_state();
    EXPECT_EQ(grill_->game_object().layer(), world_->layers().id("equip"));
    EXPECT_EQ(first_an.speed, 0);
    EXPECT_FALSE(first->isfrezon) << "the sun-shrooms themselves do not freeze";
    grill_->Clear_Item();
    EXPECT_EQ(grill_->item_count, 3);
    bus().InvokEvent<int>(event_names::Pop_Sumer, 2);
    EXPECT_EQ(grill_->item_count, 2);
    EXPECT_FALSE(grill_->fill_Sumer()) << "no refill step while frozen";

    // Brings the total to 8.8 s, just past the 8.5 s of flight and growth. Had the frost paused
    // the growth, the item would not be ready yet.
    run(8);
    EXPECT_TRUE(draggable(first)) << "growth went on under the frost";

    for (int press = 0; press < 8; ++press) grill_->press();
    EXPECT_FALSE(grill_->is_Frezon);
    EXPECT_EQ(grill_->game_object().layer(), world_->layers().id("Default"));
    // Thawing has to restart the animator too, or the sun-shroom would stay still for good.
    EXPECT_EQ(first_an.speed, 1);

    // Fire takes the lowest sun-shroom, reset for its next use.
    grill_->Fire_Item();
    run(3.1f);
    EXPECT_FALSE(grill_->sumer_list[0]);
    // Cleared on the way to the pool, so that the next use does not begin already cooked.
    EXPECT_FALSE(first->Sumer_obj->is_Cook);
    grill_->press();
    EXPECT_EQ(grill_->game_object().layer(), world_->layers().id("Default"));
}

}  // namespace
