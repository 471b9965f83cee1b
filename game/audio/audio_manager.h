// `Audio_Manager`: the scene's music and its shared sound effects, and the two player volumes.
//
// One per scene. It owns no sources of its own: the scene gives it a music source and a shared
// effects source, and a list of named clips. In the kitchen the music is the day's loop (the
// boss day has its own), replayed by a routine on scaled time so that it stands still while the
// game is paused; the menu and the store play their music once. The volumes live in the
// progress record; the manager keeps the last ones it took and every `Audio_player` follows its
// effects volume.
//
// A clip is referred to by its name, as the engine's audio does, so the clip lists stay
// printable and copy with their templates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/core/singleton.h"

namespace engine {
class Fields;
}

/// One named clip.
struct audio_Item {
    /// The clip's name in the engine's audio; empty is no clip.
    std::string auidoclip;
    /// The name the game asks for.
    std::string auido_name;

    void fields(engine::Fields& f);
};

/// A named group of clips, one of which is chosen at random each time.
struct audio_list_item {
    /// Clip names in the engine's audio.
    std::vector<std::string> auidoclip_list;
    std::string auido_name;

    void fields(engine::Fields& f);
};

/// The first entry named `name`, or null. Shared by the manager and the object players.
template <class Item>
const Item* first_named(const std::vector<Item>& items, std::string_view name) {
    for (const Item& item : items)
        if (item.auido_name == name) return &item;
    return nullptr;
}

class Audio_Manager final : public SigleManger_Mono<Audio_Manager> {
    ENGINE_COMPONENT(Audio_Manager, SigleManger_Mono<Audio_Manager>)

    /// Starts ahead of the other managers, so that a cue played before the day manager's set-up
    /// (the spawn manager's opening sound) already follows the player's effects volume.
    static constexpr int execution_order = -200;

    /// The shared effects source; scene data.
    engine::Ref<engine::AudioSource> Vxf_audio;
    /// The music source; scene data.
    engine::Ref<engine::AudioSource> Bgm_aduio;
    bool is_pause = false;
    /// 0..1.
    float BGM_volum = 1;
    /// 0..1; every `Audio_player` takes it up before it plays.
    float SXF_volum = 1;
    /// Music and shared effects by name; scene data.
    std::vector<audio_Item> audio_items;
    /// Sets itself up when it starts (scenes without a day manager); scene data.
    bool is_shop_scene = false;
    /// The menu: its music is "bgm"; scene data.
    bool is_menu_scene = false;

    /// Takes the stored volumes, applies them, and starts the scene's music once: "bgm" in the
    /// menu, "商店Bgm" elsewhere.
    void inite_audio();
    /// The same in the kitchen, whose music is the day's loop (`play_Bgm`).
    void inite_day_audio(bool is_zombie_king);
    /// Loops "僵王Bgm" on a boss day, else "正常Bgm", falling back to "商店Bgm" when the list has
    /// no playable clip of that name. A later call replaces the earlier loop.
    void play_Bgm(bool is_zombie_king);
    /// Holds the music; a second pause changes nothing.
    void pause_bgm();
    /// Resumes held music; without a pause it does nothing.
    void recover_bgm();
    /// Sets, applies and stores the music volume (0..1).
    void change_BGM_Volum(float value);
    /// Sets, applies and stores the effects volume (0..1).
    void change_SXF_Volum(float value);

    /// One-shot of the named clip on the effects source, at the effects volume.
    void play_vxf_aduio(std::string_view auido_name);
    /// The same, unless the effects source is still playing something.
    void play_solo_vxf_audio(std::string_view auido_name);
    /// One-shot of the named clip on the effects source.
    void player_other_audio(std::string_view name);

    /// The stored volumes onto the fields and the sources, without storing them again (after the
    /// record was cleared, say).
    void take_stored_volumes();

    void start() override;
    void fields(engine::Fields& f) override;

private:
    /// The stored volumes onto the fields and the sources, stored back.
    void apply_stored_volumes();
    /// The clip the list holds under `name` when the engine has it, else null.
    const engine::AudioClip* playable(std::string_view name) const;
    void play_shared(std::string_view name);
    engine::Routine loop_music(const engine::AudioClip* clip);

    engine::RoutineHandle music_loop_;
};
