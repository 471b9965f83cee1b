#include "content/text/texts.h"

#include <iterator>
#include <utility>
#include <vector>

#include "engine/world/world.h"

namespace content {

namespace {

struct TextEntry {
    const char* context;
    const char* source;
    const char* words;
};

struct TextLanguage {
    const char* code;
    const TextEntry* entries;
    std::size_t count;
};

// texts.inc holds kLanguages: every table, made and checked by the build from the PO files
// (cmake/texts.cmake): a table that lacks a text the game shows stops the build.
#include "content/text/texts.inc"

}  // namespace

void install_texts(engine::World& world) {
    for (const TextLanguage& language : kLanguages) {
        std::vector<std::pair<engine::TextId, std::string>> texts;
        texts.reserve(language.count);
        for (std::size_t i = 0; i < language.count; ++i) {
            const TextEntry& e = language.entries[i];
            texts.emplace_back(engine::tr(e.context, e.source), e.words);
        }
        world.texts().add_language(language.code, texts);
    }
}

}  // namespace content
