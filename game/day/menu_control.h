// `menu_control`: the main menu. It shows the stored progress (the day to play, that day's length
// and the coin balance), offers new game or continue, the store and the boss run, the volumes, the
// clearing of all progress and leaving the game.
//
// Nothing is cached: every refresh reads the save file anew, so the menu always shows what is
// stored, also after the bonus panel has paid out (it announces "update_info"). Clearing progress
// sits behind a confirmation panel, one press away from losing every day played otherwise: the
// clear button calls `ask_clear_data`, the panel's confirm button `clear_archivedata` and then
// `cancel_clear_data`, its cancel button `cancel_clear_data` alone. Every refresh also puts the
// stored volumes on the sliders.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace engine {
class Fields;
}

class System_ArchiveData_StoreData;
class sanlian_panel;

class menu_control final : public engine::Component {
    ENGINE_COMPONENT(menu_control, engine::Component)

    /// The record's `isnewgame` as last shown.
    bool isnewgame = false;
    /// Exactly one of the two is shown.
    engine::Ref<engine::GameObject> newgame_btn;
    engine::Ref<engine::GameObject> continue_btn;
    engine::Ref<engine::ui::Text> day_text;
    /// The next day's length, mm:ss.
    engine::Ref<engine::ui::Text> time_text;
    engine::Ref<engine::ui::Text> coin_text;
    /// Volumes, 0..1.
    engine::Ref<engine::ui::Slider> bgm_slider;
    engine::Ref<engine::ui::Slider> sxf_slider;
    /// The title; the logic never touches it.
    engine::Ref<engine::ui::Widget> title_rect;
    /// Asks before all progress is deleted; hidden until the clear button is pressed.
    engine::Ref<engine::GameObject> clear_confirm_panel;
    /// Asks before the game quits, on the exit button and the back key; its buttons call
    /// `exit_game` and `cancel_quit`.
    engine::Ref<engine::GameObject> quit_confirm_panel;
    /// The starter gift's panel, which the back key closes like its own close button.
    engine::Ref<sanlian_panel> gift_panel;

    /// Shows the buttons and texts for the record as it is stored now.
    void update_info();
    /// Starts (or continues) the run in "game_play"; a new record stops being new here, and a boss
    /// run begun from the menu ends.
    void load_scene_normal();
    /// Loads "Store" once the video advert "升级" has answered, whatever it answered.
    void load_scene_store();
    /// Loads "game_play" as a boss run once a video advert has answered, whatever it answered; the
    /// rest of the application run plays boss days.
    void load_scene_zombieking();
    /// Deletes the save and every preference but the language the player chose, then shows the new
    /// game the next read makes.
    void clear_archivedata();
    /// Shows the confirmation panel for `clear_archivedata`.
    void ask_clear_data();
    /// Hides the confirmation panel, clearing nothing.
    void cancel_clear_data();
    /// Puts the stored volumes on the sliders, without reporting them back as changes.
    void updeta_audio_slider();
    void save_bgm_value();
    void save_sfx_value();
    void exit_game();
    /// The back key: closes the dialog on top (a save notice, the quit question, the clearing
    /// question, the gift), or with none open asks whether to quit.
    void answer_back();
    /// Shows the quit question, whose leave button calls `exit_game`.
    void ask_quit();
    void cancel_quit();

    void start() override;
    void update() override;
    void on_destroy() override;
    void fields(engine::Fields& f) override;

private:
    /// The progress accessor; null when the scenes hold none (nothing is read then).
    System_ArchiveData_StoreData* record() const;
};
