// `Save_Notice`: tells the player, in the scene that is up, what went wrong with the save file,
// once per trouble (a change that could not be written, a file that could not be read or had to be
// mended), and asks before the game quits while a change is still unwritten.
//
// Every scene holds one; the panels and their texts are scene data. The menu's exit button and
// the window's close both go through `ask_quit`.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/text/text_table.h"
#include "game/core/singleton.h"

namespace engine {
class Fields;
}
namespace engine::ui {
class Text;
}

class Save_Notice final : public SigleManger_Mono<Save_Notice> {
    ENGINE_COMPONENT(Save_Notice, SigleManger_Mono<Save_Notice>)

    /// Shows `notice_text`; its button calls `close_notice`.
    engine::Ref<engine::GameObject> notice_panel;
    engine::Ref<engine::ui::Text> notice_text;
    /// The texts for each trouble; "{file}" stands for the name the old save is kept under.
    engine::TextId unsaved_message;
    engine::TextId unreadable_message;
    engine::TextId mended_message;
    /// Follows either of the two above in place of its "{file}" line when the old save could not
    /// be kept aside yet.
    engine::TextId not_kept_message;
    /// Asks whether to quit with a change unwritten: `quit_anyway` or `cancel_quit`.
    engine::Ref<engine::GameObject> quit_panel;

    /// A new scene is a fresh chance for the pending save.
    void start() override;
    /// Looks for trouble the player has not been told of (unscaled: also on a paused day).
    void update() override;
    /// The notice up says it again in the new language.
    void on_language_changed() override;
    void fields(engine::Fields& f) override;

    void close_notice();
    /// The back key's first answer: closes the notice or the quit question, whichever is open;
    /// false when neither is.
    bool close_open_panel();
    /// Quits now when every change is written; else shows the quit panel and returns false.
    bool ask_quit();
    /// One last try at the save, then quits whatever came of it.
    void quit_anyway();
    void cancel_quit();

private:
    void word_notice();

    // The trouble the notice tells of (none yet, unsaved, unreadable, mended), and the name the old
    // save is kept under.
    enum class Told { nothing, unsaved, unreadable, mended };
    Told told_ = Told::nothing;
    std::string told_file_;
};
