// The autoplayer: plays whole days the way a player does. It looks at what a player sees (the
// orders in the bubbles, the stocks in the slots, what lies on the grill and the table, the coins
// on the counter) and acts only through the pointer, by way of a Hand: it never calls a game
// operation. It opens the day from the menu, plants and cuts, makes the wrap each order needs,
// grills, hands items over, sweeps the coins, and at the day end presses next day, or, when it can
// afford the next thing on its shopping list, goes to the store first and buys through the
// store's buttons. It closes the notice of a save trouble as a player would, and stops after a
// day whose end could not be saved: the days after it would be lost with it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/hand.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

enum class Equipment_Name : int;
class Game_Manager;
class Zombie_Base;
class Zombie_Thief;
class com_shawema;
class shawema;

namespace app {

class Autoplayer {
public:
    struct Purchase {
        std::string item;  // the item's equipment name
        int level = 0;     // the stored level it was raised to
        int price = 0;
    };
    struct DayReport {
        int day = 0;
        int arrived = 0;
        int served = 0;
        int angry = 0;
        /// Of those arrived, reached the counter with no time left to take an order.
        int too_late = 0;
        /// The boss came, and was beaten (its win panel came up).
        bool boss_day = false;
        bool boss_won = false;
        /// Thieves that came, and those beaten before they got away.
        int thieves = 0;
        int thieves_beaten = 0;
        int takings = 0;
        /// After the day's takings, before anything was bought.
        int balance = 0;
        /// Bought in the store after the day, in the order bought.
        std::vector<Purchase> bought;

        /// The report as one line, without its end: "day 1: 11 customers arrived, ...".
        std::string line() const;
    };

    Autoplayer(engine::World& world, int days);

    /// Decides and sets the pointer for the frame about to run.
    void before_frame();
    /// Takes note of what the frame did: arrivals, angry exits, the day's end.
    void after_frame();
    /// Every day asked for has been played to its end panel, or it stopped after a day that
    /// could not be saved.
    bool done() const { return stopped_unsaved_ || static_cast<int>(reports_.size()) >= days_; }
    /// It stopped early: the last day's end could not be written to the save file.
    bool stopped_unsaved() const { return stopped_unsaved_; }

    const std::vector<DayReport>& reports() const { return reports_; }
    /// Called once per day: at its end panel, or after the store visit that follows it.
    std::function<void(const DayReport&)> on_day_end;
    /// Real seconds the end panel stays up before the autoplayer goes on (to the store or the
    /// next day), so that someone watching a window sees it as a player would; none headless.
    float end_panel_seconds = 0;
    /// How far the current day has run, 0..1.
    float day_progress() const;

private:
    void think();
    void think_menu();
    void think_kitchen();
    /// Taps the thief, a basketball on the glass, a jumper on a slot.
    bool beat_troublemakers();
    /// Presses a frozen or burning piece until it is free.
    bool rescue_equipment();
    void think_store();
    /// Reports the day the store visit followed, and goes back to the menu.
    void leave_store();
    /// Hands the finished day's report on.
    void report(DayReport day);
    bool sweep_coins();
    bool hand_over_ready_food();
    bool hand_over_sides();
    /// Pours a cola when one is wanted, or `ahead` of the next order when nothing else is to do.
    bool pour_drinks(bool ahead);
    bool work_on_the_wrap();
    bool start_a_wrap();
    bool restock();
    /// Shawarmas still to roll for the orders waiting (and one ahead with a grill); may be negative.
    int shawarmas_to_make() const;
    /// Opens or closes the planting menu; true when that took a gesture.
    bool set_menu_open(bool open);
    bool press_named(const char* name);
    void watch_customers();
    void watch_thieves();
    void finish_day();

    engine::World& world_;
    Hand hand_;
    int days_;
    std::vector<DayReport> reports_;
    DayReport today_;
    engine::Ref<Game_Manager> day_manager_;  // the day being played; another one means a new day
    bool day_reported_ = false;
    /// Unscaled time at which today's end was reported (the day's time stands still then).
    double reported_at_ = 0;
    bool took_boss_challenge_ = false;
    bool stopped_unsaved_ = false;
    // A day whose report waits for the store visit after it, and the step just confirmed.
    struct Confirming {
        Equipment_Name item;
        int level = 0;
        int balance_before = 0;
    };
    std::optional<DayReport> shopping_;
    // The open wrap waiting for its slots to fill, since when, and how many fillings it lacked.
    engine::Ref<shawema> waiting_wrap_;
    float waiting_since_ = 0;
    std::size_t waiting_lacks_ = 0;
    std::optional<Confirming> confirming_;
    int day_length_ = 0;
    // Customers seen waiting (their visit counted) and those seen going angry this visit.
    std::vector<engine::Ref<Zombie_Base>> waiting_;
    std::vector<engine::Ref<Zombie_Base>> angry_;
    // Thieves seen on their run, not yet beaten or gone.
    std::vector<engine::Ref<Zombie_Thief>> thieves_;
};

}  // namespace app
