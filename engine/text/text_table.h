// The texts a program shows, in each of its languages, and the language it shows them in now.
//
// A text is known by its id: its words in the program's first language (the source, gettext's
// msgid) and the place it shows at (its context, gettext's msgctxt), which keeps apart two texts
// that read alike in the first language but not in every other. Each language maps ids to its own
// words; a text may hold places "{name}" that are filled when it is shown (a count, a file name).
//
// Programs mark every text they show with `tr(context, source)`, which is also what the build's
// extraction looks for, so that a text and its table entry cannot drift apart. An id without a
// context is no table entry: it stands for its source as it is, in every language (a number, a
// name). A language that lacks an id shows the id's source.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Fields;

struct TextId {
    std::string context;
    std::string source;

    TextId() = default;
    /// A literal: shown as it stands in every language.
    TextId(std::string literal) : source(std::move(literal)) {}
    TextId(const char* literal) : source(literal) {}
    TextId(std::string context_, std::string source_) : context(std::move(context_)), source(std::move(source_)) {}

    /// A table entry, not a literal.
    bool translatable() const { return !context.empty(); }
    bool empty() const { return source.empty(); }
    bool operator==(const TextId&) const = default;
    void fields(Fields& f);
};

/// The text `source` that shows at `context`, looked up in the tables. The build finds every call
/// (its first two arguments are the msgctxt and the msgid), so write both as string literals.
inline TextId tr(std::string context, std::string source) { return TextId(std::move(context), std::move(source)); }

/// A value for a place "{name}" of a text.
struct TextArg {
    std::string name;
    std::string value;
    bool operator==(const TextArg&) const = default;
    void fields(Fields& f);
};
using TextArgs = std::vector<TextArg>;

/// `pattern` with each "{name}" that `args` names replaced by its value; other braces stay.
std::string fill_text(std::string_view pattern, const TextArgs& args);

class TextTable {
public:
    /// Adds `code` ("en") with its texts, or replaces that language's texts. The first language
    /// added is shown until another is chosen.
    void add_language(std::string code, const std::vector<std::pair<TextId, std::string>>& texts);
    /// The codes, in the order they were added.
    const std::vector<std::string>& languages() const { return order_; }
    /// Every id of the first language, in the order it was given them.
    const std::vector<TextId>& ids() const { return ids_; }
    bool has_language(std::string_view code) const;

    /// Shows `code` from now on; false, and nothing changes, for a language it does not have.
    bool set_language(std::string_view code);
    /// The language shown; empty while the table has none (every text shows its source).
    const std::string& language() const { return current_; }
    /// Changes at every change of language: a text shown compares it to know when to look again.
    std::uint64_t version() const { return version_; }

    /// `id` in the language shown: its source when it is a literal or the language lacks it.
    const std::string& text(const TextId& id) const;
    /// The same in `code`.
    const std::string& text_in(std::string_view code, const TextId& id) const;
    /// The same with its places filled.
    std::string text(const TextId& id, const TextArgs& args) const { return fill_text(text(id), args); }
    /// The language shown has its own words for `id`.
    bool has(const TextId& id) const;

private:
    using Texts = std::map<std::string, std::string, std::less<>>;
    static std::string key_of(const TextId& id);
    const Texts* texts_of(std::string_view code) const;

    std::map<std::string, Texts, std::less<>> languages_;
    std::vector<std::string> order_;
    std::vector<TextId> ids_;
    std::string current_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
