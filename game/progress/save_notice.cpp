/*
 * Turns save trouble held by the progress record into a notice, and holds back a quit while a
 * change is unwritten. `update` polls the record and keeps the trouble's kind and file name in
 * `told_` and `told_file_`; `word_notice` builds the text from those two, so a language change can
 * word it again after the record has handed the trouble over. Both ways to quit retry the pending
 * save before the world is told to quit.
 */
#include "game/progress/save_notice.h"

#include "engine/core/fields.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/core/handles.h"
#include "game/progress/progress_accessor.h"

namespace {

/// `message` with the kept file's name for "{file}"; without a name, the line that would hold it
/// gives way to `not_kept`.
std::string with_file(std::string message, const std::string& file, const std::string& not_kept) {
    constexpr std::string_view placeholder = "{file}";
    const std::size_t at = message.find(placeholder);
    if (at == std::string::npos) return message;
    if (!file.empty()) return message.replace(at, placeholder.size(), file);
    // Searching back from the placeholder finds where its line starts: "Saved.\nKept as {file}"
    // without a file becomes "Saved.\n" plus `not_kept`. Whatever follows the placeholder goes
    // too, and a message of one line is replaced whole.
    const std::size_t line = message.rfind('\n', at);
    return message.substr(0, line == std::string::npos ? 0 : line + 1) + not_kept;
}

}  // namespace

void Save_Notice::start() {
    if (System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance()) record->retry_pending_save();
}

void Save_Notice::update() {
    System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    if (!record) return;
    std::optional<System_ArchiveData_StoreData::Save_Trouble> trouble = record->take_trouble();
    if (!trouble) return;
    using Kind = System_ArchiveData_StoreData::Save_Trouble::Kind;
    told_ = trouble->kind == Kind::Unsaved ? Told::unsaved : trouble->kind == Kind::Unreadable ? Told::unreadable : Told::mended;
    told_file_ = trouble->kept_as;
    word_notice();
    set_active(notice_panel, true);
}

void Save_Notice::word_notice() {
    if (told_ == Told::nothing) return;
    const engine::TextId& message = told_ == Told::unsaved      ? unsaved_message
                                    : told_ == Told::unreadable ? unreadable_message
                                                                : mended_message;
    const engine::TextTable& texts = world().texts();
    if (engine::ui::Text* text = notice_text.get())
        text->text = with_file(texts.text(message), told_file_, texts.text(not_kept_message));
}

void Save_Notice::on_language_changed() { word_notice(); }

void Save_Notice::close_notice() { set_active(notice_panel, false); }

bool Save_Notice::close_open_panel() {
    // The quit question goes first: with both panels open, one call closes it and leaves the
    // notice for the next.
    if (is_active(quit_panel)) {
        cancel_quit();
        return true;
    }
    if (is_active(notice_panel)) {
        close_notice();
        return true;
    }
    return false;
}

bool Save_Notice::ask_quit() {
    System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance();
    // The retry is also true when nothing was pending, so this one test covers a game already
    // saved and a write that works now.
    if (!record || record->retry_pending_save()) {
        world().quit();
        return true;
    }
    set_active(quit_panel, true);
    return false;
}

void Save_Notice::quit_anyway() {
    if (System_ArchiveData_StoreData* record = System_ArchiveData_StoreData::Instance()) record->retry_pending_save();
    world().quit();
}

void Save_Notice::cancel_quit() { set_active(quit_panel, false); }

void Save_Notice::fields(engine::Fields& f) {
    f("notice_panel", notice_panel)("notice_text", notice_text)("unsaved_message", unsaved_message)(
        "unreadable_message", unreadable_message)("mended_message", mended_message)("not_kept_message", not_kept_message)(
        "quit_panel", quit_panel);
}
