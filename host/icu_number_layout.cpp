// Reading symbol position, blank and sign position from the affixes of ICU number patterns.
#include "host/icu_number_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/fitted_text.h"
#include "host/host_text.h"

namespace kloc::refhost {
namespace {

// What the characters of a pattern's prefix or suffix are to the layout.
enum class atom { symbol, sign, open, close, blank, other };

bool is_number_body(char c) { return (c >= '0' && c <= '9') || c == '#' || c == ',' || c == '.' || c == '@'; }

// The atoms of an affix. Quoted text and characters that mean nothing to the layout are
// `other`; direction marks are left out, as they take no place on the line.
std::vector<atom> atoms_of(std::string_view affix, std::string_view symbol) {
    std::vector<atom> atoms;
    bool quoted = false;
    std::size_t i = 0;
    while (i < affix.size()) {
        if (affix[i] == '\'') {
            quoted = !quoted;
            ++i;
            continue;
        }
        const std::size_t n =
            std::min<std::size_t>(utf8_sequence_length(static_cast<unsigned char>(affix[i])), affix.size() - i);
        const std::string_view c = affix.substr(i, n);
        i += n;
        if (c == "\xE2\x80\x8E" || c == "\xE2\x80\x8F" || c == "\xD8\x9C") continue;  // direction marks
        if (quoted) {
            atoms.push_back(c == " " || is_space_like(c) ? atom::blank : atom::other);
        } else if (!symbol.empty() && c == symbol) {
            // A repeated currency sign (the ISO code, the long name) is still one symbol.
            if (atoms.empty() || atoms.back() != atom::symbol) atoms.push_back(atom::symbol);
        } else if (c == "-") {
            atoms.push_back(atom::sign);
        } else if (c == "(") {
            atoms.push_back(atom::open);
        } else if (c == ")") {
            atoms.push_back(atom::close);
        } else if (c == " " || is_space_like(c)) {
            atoms.push_back(atom::blank);
        } else {
            atoms.push_back(atom::other);
        }
    }
    return atoms;
}

bool has(const std::vector<atom>& atoms, atom a) { return std::find(atoms.begin(), atoms.end(), a) != atoms.end(); }

// Position of the first `a` in atoms, or -1.
long position(const std::vector<atom>& atoms, atom a) {
    const auto found = std::find(atoms.begin(), atoms.end(), a);
    return found == atoms.end() ? -1 : found - atoms.begin();
}

// Whether a blank lies between the symbol and the value: after the symbol in a prefix,
// before it in a suffix.
bool blank_next_to_value(const std::vector<atom>& atoms, bool prefix) {
    const long at = position(atoms, atom::symbol);
    if (at < 0) return false;
    if (prefix) return std::find(atoms.begin() + at + 1, atoms.end(), atom::blank) != atoms.end();
    return std::find(atoms.begin(), atoms.begin() + at, atom::blank) != atoms.begin() + at;
}

sign_layout layout_of_subpattern(std::string_view subpattern, std::string_view symbol) {
    std::size_t first = 0;
    while (first < subpattern.size() && !is_number_body(subpattern[first])) {
        if (subpattern[first] == '\'') {  // skip quoted text whole: it may hold digits
            const std::size_t close = subpattern.find('\'', first + 1);
            first = close == std::string_view::npos ? subpattern.size() : close + 1;
        } else {
            ++first;
        }
    }
    std::size_t last = first;
    while (last < subpattern.size() && is_number_body(subpattern[last])) ++last;
    const std::vector<atom> prefix = atoms_of(subpattern.substr(0, first), symbol);
    const std::vector<atom> suffix = atoms_of(subpattern.substr(last), symbol);

    sign_layout layout;
    const bool symbol_first = has(prefix, atom::symbol);
    layout.cs_precedes = symbol_first ? 1 : 0;
    layout.sep_by_space = blank_next_to_value(symbol_first ? prefix : suffix, symbol_first) ? 1 : 0;
    if (has(prefix, atom::open) && has(suffix, atom::close)) {
        layout.sign_posn = 0;
    } else if (has(prefix, atom::sign)) {
        const long sign = position(prefix, atom::sign);
        const long sym = position(prefix, atom::symbol);
        layout.sign_posn = sym >= 0 && sign > sym ? 4 : 1;
    } else if (has(suffix, atom::sign)) {
        const long sign = position(suffix, atom::sign);
        const long sym = position(suffix, atom::symbol);
        layout.sign_posn = sym >= 0 && sign < sym ? 3 : 2;
    }
    return layout;
}

// The position of the ';' that separates the positive and negative subpatterns, outside quotes.
std::size_t subpattern_split(std::string_view pattern) {
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\'') quoted = !quoted;
        if (pattern[i] == ';' && !quoted) return i;
    }
    return std::string_view::npos;
}

}  // namespace

number_layout layout_of_number_pattern(std::string_view pattern, std::string_view symbol) {
    const std::size_t split = subpattern_split(pattern);
    const std::string_view positive = pattern.substr(0, split);
    number_layout layout;
    layout.positive = layout_of_subpattern(positive, symbol);
    layout.positive.sign_posn = 1;  // values not below zero show no sign of their own
    if (split != std::string_view::npos) {
        layout.negative = layout_of_subpattern(pattern.substr(split + 1), symbol);
    } else {
        layout.negative = layout_of_subpattern("-" + std::string(positive), symbol);
    }
    return layout;
}

}  // namespace kloc::refhost
