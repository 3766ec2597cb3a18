// Cutting UTF-8 texts and fitting locale marks into the host's fixed places.
#include "host/fitted_text.h"

#include <algorithm>

#include "host/host_text.h"

namespace kloc::refhost {
namespace {

struct stand_in {
    std::string_view character;  // UTF-8
    std::string_view plain;
};

constexpr std::string_view SPACE_LIKE[] = {
    "\xC2\xA0",      // U+00A0 no-break space
    "\xE2\x80\xAF",  // U+202F narrow no-break space
    "\xE2\x80\x89",  // U+2009 thin space
    "\xE2\x80\x87",  // U+2007 figure space
    "\xE2\x80\x8A",  // U+200A hair space
};

// Direction marks: they steer how text is shown and carry nothing the reader of a
// number needs, so marks never keep them.
constexpr std::string_view DIRECTION_MARKS[] = {
    "\xE2\x80\x8E",  // U+200E left-to-right mark
    "\xE2\x80\x8F",  // U+200F right-to-left mark
    "\xD8\x9C",      // U+061C Arabic letter mark
};

// Stand-ins used only when a mark does not fit its place.
constexpr stand_in ASCII_STAND_INS[] = {
    {"\xE2\x88\x92", "-"},  // U+2212 minus sign
    {"\xE2\x80\x90", "-"},  // U+2010 hyphen
    {"\xE2\x80\x93", "-"},  // U+2013 en dash
    {"\xD9\xAB", "."},      // U+066B Arabic decimal separator
    {"\xD9\xAC", ","},      // U+066C Arabic thousands separator
    {"\xD8\x8C", ","},      // U+060C Arabic comma
    {"\xD9\xAA", "%"},      // U+066A Arabic percent sign
    {"\xE2\x80\x99", "'"},  // U+2019 right single quotation mark
};

template <class Each>
void for_each_character(std::string_view text, Each&& each) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n =
            std::min<std::size_t>(utf8_sequence_length(static_cast<unsigned char>(text[i])), text.size() - i);
        each(text.substr(i, n));
        i += n;
    }
}

}  // namespace

std::string cut_utf8(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return std::string(text);
    std::size_t end = max_bytes;
    // Back off over continuation bytes (10xxxxxx) to the start of the cut character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

bool is_space_like(std::string_view character) {
    return std::find(std::begin(SPACE_LIKE), std::end(SPACE_LIKE), character) != std::end(SPACE_LIKE);
}

std::string fit_mark(std::string_view text, std::size_t max_bytes, std::string_view fallback) {
    std::string plain;
    for_each_character(text, [&](std::string_view c) {
        if (std::find(std::begin(DIRECTION_MARKS), std::end(DIRECTION_MARKS), c) != std::end(DIRECTION_MARKS)) return;
        plain += is_space_like(c) ? std::string_view(" ") : c;
    });
    if (plain.size() > max_bytes) {
        std::string replaced;
        for_each_character(plain, [&](std::string_view c) {
            const auto found = std::find_if(std::begin(ASCII_STAND_INS), std::end(ASCII_STAND_INS),
                                            [&](const stand_in& s) { return s.character == c; });
            replaced += found != std::end(ASCII_STAND_INS) ? found->plain : c;
        });
        plain = cut_utf8(replaced, max_bytes);
    }
    if (plain.empty() && !text.empty()) return cut_utf8(fallback, max_bytes);
    return plain;
}

}  // namespace kloc::refhost
