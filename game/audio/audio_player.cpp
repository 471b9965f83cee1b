#include "game/audio/audio_player.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/world/world.h"

namespace {
// A varied play lands up to this much below or above the effects volume; above `loud_volume`
// there is no room above, so the spread reaches `loud_spread_down` below instead.
constexpr float volume_spread = 0.1f;
constexpr float loud_volume = 0.9f;
constexpr float loud_spread_down = 0.2f;
}  // namespace

void Audio_player::start() { voluem = 1; }

void Audio_player::fields(engine::Fields& f) {
    f("audio_lists", audio_lists)("audio_item_lsits", audio_item_lsits)("audipsouce", audipsouce)("voluem", voluem)(
        "low_volum", low_volum)("height_volum", height_volum);
}

void Audio_player::take_up_effects_volume() {
    Audio_Manager* manager = Audio_Manager::Instance.get();
    if (!manager || manager->SXF_volum == voluem) return;
    voluem = manager->SXF_volum;
    if (audipsouce) audipsouce->set_volume(voluem);
}

const audio_Item* Audio_player::with_clip(std::string_view audio) const {
    const audio_Item* item = first_named(audio_lists, audio);
    return item && !item->auidoclip.empty() ? item : nullptr;
}

// The game passes these names for its small cues (a press, a drop, a fill); a kitchen that stays
// silent through them reads as broken, so they are heard like every other effect.
void Audio_player::playe_audio(std::string_view audio) {
    take_up_effects_volume();
    if (const audio_Item* item = with_clip(audio); item && audipsouce) audipsouce->play_one_shot(item->auidoclip);
}

void Audio_player::playe_audio_test(std::string_view audio) {
    if (const audio_Item* item = with_clip(audio); item && audipsouce) audipsouce->play_one_shot(item->auidoclip);
}

void Audio_player::playe_audio_solo(std::string_view audio) {
    take_up_effects_volume();
    const audio_Item* item = with_clip(audio);
    if (!item || !audipsouce || audipsouce->is_playing()) return;
    audipsouce->play_one_shot(item->auidoclip);
}

void Audio_player::playe_audio_flow_volum(std::string_view audio) {
    take_up_effects_volume();
    const audio_Item* item = with_clip(audio);
    if (!item || !audipsouce) return;
    low_volum = std::clamp(voluem > loud_volume ? voluem - loud_spread_down : voluem - volume_spread, 0.0f, 1.0f);
    height_volum = std::clamp(voluem + volume_spread, 0.0f, 1.0f);
    audipsouce->set_volume(world().random().range(low_volum, height_volum));
    audipsouce->play_one_shot(item->auidoclip);
}

void Audio_player::playe_random_audio(std::string_view audio) {
    take_up_effects_volume();
    const audio_list_item* group = first_named(audio_item_lsits, audio);
    if (!group || group->auidoclip_list.empty() || !audipsouce) return;
    const int count = static_cast<int>(group->auidoclip_list.size());
    const int pick = count == 1 ? 0 : world().random().range(0, count);
    audipsouce->play_one_shot(group->auidoclip_list[static_cast<std::size_t>(pick)]);
}

void Audio_player::stop_cur_sxf() {
    if (audipsouce) audipsouce->stop();
}
