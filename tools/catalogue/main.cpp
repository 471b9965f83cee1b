// Imports the store catalogue at build time: checks the CSV as the game will read it and writes
// it out as a C++ string literal for the program to compile in.
//
//     catalogue_import store_items.csv store_items.inc
//
// Any warning or error of the import, an import without items, or one that lacks an always-owned
// kind fails the build, each problem as "FILE:LINE: why", so a catalogue saved by a spreadsheet
// program with some setting the importer cannot read never ships as an empty kitchen. The literal
// keeps every byte (a CR LF file stays CR LF), which a raw string would not.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "game/progress/store_catalogue.h"

namespace {

std::string as_literal(const std::string& text) {
    std::string out = "\"";
    int column = 0;
    for (unsigned char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // Octal, always three digits, so that a digit after it cannot join the escape.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        }
        if (c == '\n' || ++column > 100) {
            out += "\"\n\"";
            column = 0;
        }
    }
    return out + "\"\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: catalogue_import CSV OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::vector<Catalogue_Problem> problems = catalogue_problems(text);
    for (const Catalogue_Problem& problem : problems) {
        if (problem.line > 0)
            std::fprintf(stderr, "%s:%zu: %s\n", argv[1], problem.line, problem.why.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", argv[1], problem.why.c_str());
    }
    if (!problems.empty()) return 1;
    std::ofstream out(argv[2], std::ios::binary);
    out << "// Generated from " << argv[1] << " by catalogue_import; edit the CSV file.\n" << as_literal(text);
    return out ? 0 : 1;
}
