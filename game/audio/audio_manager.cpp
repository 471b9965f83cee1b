#include "game/audio/audio_manager.h"

#include "engine/audio/audio_system.h"
#include "engine/core/fields.h"
#include "engine/world/world.h"
#include "game/progress/progress_accessor.h"

void audio_Item::fields(engine::Fields& f) { f("auidoclip", auidoclip)("auido_name", auido_name); }

void audio_list_item::fields(engine::Fields& f) { f("auidoclip_list", auidoclip_list)("auido_name", auido_name); }

void Audio_Manager::start() {
    take_stored_volumes();
    if (is_shop_scene) inite_audio();
}

void Audio_Manager::fields(engine::Fields& f) {
    f("Vxf_audio", Vxf_audio)("Bgm_aduio", Bgm_aduio)("is_pause", is_pause)("BGM_volum", BGM_volum)("SXF_volum", SXF_volum)(
        "audio_items", audio_items)("is_shop_scene", is_shop_scene)("is_menu_scene", is_menu_scene);
}

void Audio_Manager::take_stored_volumes() {
    System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    if (!record) return;
    BGM_volum = record->Get_bgm_volum();
    SXF_volum = record->Get_Vxf_volum();
    if (Bgm_aduio) Bgm_aduio->set_volume(BGM_volum);
    if (Vxf_audio) Vxf_audio->set_volume(SXF_volum);
}

void Audio_Manager::apply_stored_volumes() {
    if (System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance()) {
        BGM_volum = record->Get_bgm_volum();
        SXF_volum = record->Get_Vxf_volum();
    }
    change_BGM_Volum(BGM_volum);
    change_SXF_Volum(SXF_volum);
}

void Audio_Manager::inite_audio() {
    apply_stored_volumes();
    if (const engine::AudioClip* music = playable(is_menu_scene ? "bgm" : "商店Bgm"); music && Bgm_aduio)
        Bgm_aduio->play_one_shot(music);
}

void Audio_Manager::inite_day_audio(bool is_zombie_king) {
    apply_stored_volumes();
    play_Bgm(is_zombie_king);
}

const engine::AudioClip* Audio_Manager::playable(std::string_view name) const {
    const audio_Item* item = first_named(audio_items, name);
    return item ? world().audio().clip(item->auidoclip) : nullptr;
}

void Audio_Manager::play_Bgm(bool is_zombie_king) {
    const engine::AudioClip* music = playable(is_zombie_king ? "僵王Bgm" : "正常Bgm");
    if (!music) music = playable("商店Bgm");
    // A clip without length cannot pace a loop: it would replay every frame.
    if (!music || music->length() <= 0) return;
    stop_routine(music_loop_);
    music_loop_ = start_routine(loop_music(music));
}

// The loop replays the clip rather than looping the source, so that it waits on the game clock:
// while the game stands still (time scale 0) the next replay does too.
engine::Routine Audio_Manager::loop_music(const engine::AudioClip* clip) {
    for (;;) {
        // Replaying would resume held music; a replay that falls due during a pause waits for
        // the music to be resumed.
        if (is_pause) co_await engine::wait_until([this] { return !is_pause; });
        if (Bgm_aduio) {
            Bgm_aduio->set_clip(clip);
            Bgm_aduio->play();
        }
        co_await engine::wait_seconds(clip->length());
    }
}

void Audio_Manager::pause_bgm() {
    if (is_pause) return;
    world().log().debug("play");
    is_pause = true;
    if (Bgm_aduio) Bgm_aduio->pause();
}

void Audio_Manager::recover_bgm() {
    if (!is_pause) return;
    world().log().debug("pasue");
    is_pause = false;
    if (Bgm_aduio) Bgm_aduio->unpause();
}

void Audio_Manager::change_BGM_Volum(float value) {
    BGM_volum = value;
    if (Bgm_aduio) Bgm_aduio->set_volume(value);
    if (System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance()) record->set_bgm_volum(value);
}

void Audio_Manager::change_SXF_Volum(float value) {
    SXF_volum = value;
    if (Vxf_audio) Vxf_audio->set_volume(value);
    if (System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance()) record->set_Vxf_volum(value);
}

// Every shared cue plays at the effects volume: the source is shared, and leaving it at any other
// volume after a cue would make the effects slider stop working from the first cue on.
void Audio_Manager::play_shared(std::string_view name) {
    const audio_Item* item = first_named(audio_items, name);
    if (!item || !Vxf_audio) return;
    Vxf_audio->set_volume(SXF_volum);
    Vxf_audio->play_one_shot(item->auidoclip);
}

void Audio_Manager::play_vxf_aduio(std::string_view auido_name) { play_shared(auido_name); }

void Audio_Manager::play_solo_vxf_audio(std::string_view auido_name) {
    if (Vxf_audio && Vxf_audio->is_playing()) return;
    play_shared(auido_name);
}

void Audio_Manager::player_other_audio(std::string_view name) { play_shared(name); }
