/*
 * Turns a button press into a named cue on the shared effects source.
 */
#include "game/audio/button_sound.h"

#include "engine/core/fields.h"
#include "game/audio/audio_manager.h"

void Button_Sound::play() {
    // Without a manager, or with an unlisted name, nothing plays.
    if (Audio_Manager* audio = Audio_Manager::Instance.get()) audio->play_vxf_aduio(clip);
}

void Button_Sound::fields(engine::Fields& f) { f("clip", clip); }
