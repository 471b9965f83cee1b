/*
 * Keeps a map of texts for each language and finds an id's words in the language shown.
 * add_language fills a map under keys from key_of; lookups build the same key and fall back to the
 * id's source. The version rises when the shown language changes or has its texts replaced.
 * fill_text puts values into the words found.
 */
#include "engine/text/text_table.h"

#include "engine/core/fields.h"

namespace engine {

void TextId::fields(Fields& f) { f("context", context)("source", source); }

void TextArg::fields(Fields& f) { f("name", name)("value", value); }

std::string fill_text(std::string_view pattern, const TextArgs& args) {
    if (args.empty()) return std::string(pattern);
    std::string out;
    out.reserve(pattern.size());
    std::size_t from = 0;
    while (from < pattern.size()) {
        const std::size_t open = pattern.find('{', from);
        if (open == std::string_view::npos) break;
        // The name runs to the next '}', so in "{a{b}" it is "a{b".
        const std::size_t close = pattern.find('}', open + 1);
        if (close == std::string_view::npos) break;
        out.append(pattern, from, open - from);
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const TextArg* arg = nullptr;
        // The loop runs to the end, so the last of several args with the same name wins.
        for (const TextArg& a : args)
            if (a.name == name) arg = &a;
        if (arg) {
            out += arg->value;
        } else {
            out.append(pattern, open, close - open + 1);
        }
        // The scan goes on in the pattern, not in the output, so braces inside a value are never
        // filled.
        from = close + 1;
    }
    // Also copies an unclosed '{' and what follows it.
    out.append(pattern, from, std::string_view::npos);
    return out;
}

// gettext's own key for a text with a context: the context, EOT, the source.
std::string TextTable::key_of(const TextId& id) { return id.context + '\x04' + id.source; }

void TextTable::add_language(std::string code, const std::vector<std::pair<TextId, std::string>>& texts) {
    Texts table;
    for (const auto& [id, words] : texts)
        if (id.translatable()) table[key_of(id)] = words;
    // The first language alone sets the id list, and adding it again rebuilds that list.
    if (order_.empty() || order_.front() == code) {
        ids_.clear();
        for (const auto& [id, words] : texts)
            if (id.translatable()) ids_.push_back(id);
    }
    // Must come before the assignment below, which creates the entry and would make has_language
    // true.
    if (!has_language(code)) order_.push_back(code);
    languages_[code] = std::move(table);
    if (current_.empty()) {
        current_ = std::move(code);
        ++version_;
    } else if (code == current_) {
        ++version_;
    }
}

bool TextTable::has_language(std::string_view code) const { return languages_.find(code) != languages_.end(); }

bool TextTable::set_language(std::string_view code) {
    if (!has_language(code)) return false;
    if (code != current_) {
        current_ = std::string(code);
        ++version_;
    }
    return true;
}

const TextTable::Texts* TextTable::texts_of(std::string_view code) const {
    auto it = languages_.find(code);
    return it == languages_.end() ? nullptr : &it->second;
}

// The reference points into the table or into `id` itself, so it must not outlive `id` or a
// replacement of that language's texts.
const std::string& TextTable::text_in(std::string_view code, const TextId& id) const {
    if (!id.translatable()) return id.source;
    const Texts* texts = texts_of(code);
    if (!texts) return id.source;
    auto it = texts->find(key_of(id));
    return it == texts->end() ? id.source : it->second;
}

const std::string& TextTable::text(const TextId& id) const { return text_in(current_, id); }

bool TextTable::has(const TextId& id) const {
    const Texts* texts = texts_of(current_);
    return texts && id.translatable() && texts->find(key_of(id)) != texts->end();
}

}  // namespace engine
