// `Audio_player`: the sounds an object makes of its own (customers, coins, equipment, wraps, side
// items), played by name on the object's own source.
//
// Its volume follows the scene's `Audio_Manager`: before each play it takes up the manager's
// effects volume when that has changed. Cues the game treats as incidental (`playe_audio`) are
// heard like the others; a name the object's template does not hold plays nothing.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio/audio_manager.h"

namespace engine {
class Fields;
}

class Audio_player final : public engine::Component {
    ENGINE_COMPONENT(Audio_player, engine::Component)

    /// Named single clips; template data.
    std::vector<audio_Item> audio_lists;
    /// Named clip groups for a random choice; template data.
    std::vector<audio_list_item> audio_item_lsits;
    /// This object's source; template data.
    engine::Ref<engine::AudioSource> audipsouce;
    /// The effects volume last taken from the manager.
    float voluem = 1;
    /// Bounds of the last varied volume.
    float low_volum = 0;
    float height_volum = 0;

    /// One-shot of the named clip at the effects volume.
    void playe_audio(std::string_view audio);
    /// One-shot of the named clip, leaving the volume as it is.
    void playe_audio_test(std::string_view audio);
    /// One-shot of the named clip, unless this source is still playing something.
    void playe_audio_solo(std::string_view audio);
    /// One-shot of the named clip at a volume varied around the effects volume (within 0..1);
    /// the varied volume stays on the source until the effects volume changes.
    void playe_audio_flow_volum(std::string_view audio);
    /// One-shot of a clip of the named group, chosen at random.
    void playe_random_audio(std::string_view audio);
    void stop_cur_sxf();

    void start() override;
    void fields(engine::Fields& f) override;

private:
    void take_up_effects_volume();
    /// The named entry when it has a clip, else null.
    const audio_Item* with_clip(std::string_view audio) const;
};
