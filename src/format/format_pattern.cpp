// The engine's frame: expand '%x' and '%X' (most patterns are read in place), scan the
// pattern once in the host's encoding, read each directive's modifiers and letter, and
// hand the datum to the directive writers, which ask the value for the parts they show;
// then assemble the caller's field.
#include "format/format_pattern.h"

#include <array>
#include <cstring>

#include "format/character_walk.h"
#include "format/directives.h"
#include "format/field_fitting.h"
#include "frame/host_bridge.h"
#include "kloc/item_catalog.h"
#include "kloc/status.h"
#include "numeric/text_utils.h"

namespace kloc {
namespace {

void append_item_text(void* locale, std::int32_t item, text_area& out) {
    const locale_item* record = nullptr;
    if (host_get_item(locale, item, &record) != 0 || record == nullptr) return;  // nothing to insert
    std::int32_t length = record->length;
    if (length > static_cast<std::int32_t>(sizeof record->text)) length = sizeof record->text;
    out.append(record->text, length);
}

// Replaces '%x' and '%X' by the date and time patterns; every other byte pair after a
// '%' is kept as it is. Stops once the area is full.
void pre_expand(void* locale, const char* pattern, std::int32_t length, text_area& out) {
    std::int32_t i = 0;
    while (i < length && !out.cut()) {
        const void* found = std::memchr(pattern + i, '%', static_cast<std::size_t>(length - i));
        const std::int32_t percent =
            found ? static_cast<std::int32_t>(static_cast<const char*>(found) - pattern) : length;
        out.append(pattern + i, percent - i);
        if (percent >= length) return;
        if (percent + 1 >= length) {
            out.append_byte('%');
            return;
        }
        const char next = pattern[percent + 1];
        if (next == 'x') {
            append_item_text(locale, ITEM_DATE_FORMAT, out);
        } else if (next == 'X') {
            append_item_text(locale, ITEM_TIME_FORMAT, out);
        } else {
            out.append(pattern + percent, 2);
        }
        i = percent + 2;
    }
}

// What format_value asks of a pattern's bytes before it reads the pattern in place.
struct byte_survey {
    bool letter_x;  // an 'x' or an 'X': the only bytes that OR 0x20 turns into 'x'
    bool ascii;     // every byte below 0x80 (false also where not looked at)
};

// The survey of text[0, length). Sixteen bytes at a time where the text has them (the
// last block may overlap the one before), else eight: a zero byte of
// (word | 0x20..) ^ 0x78.. marks an 'x'. Only the eight-byte path, whose two words
// cover the text, tells ASCII too.
byte_survey survey_bytes(const char* text, std::int32_t length) {
    if (length >= 16) {
        using block = std::uint8_t __attribute__((vector_size(16)));
        const auto x_in_block_at = [text](std::int32_t at) {
            block bytes;
            std::memcpy(&bytes, text + at, sizeof bytes);
            const auto hits = (bytes | 0x20) == 'x';
            std::uint64_t halves[2];
            static_assert(sizeof hits == sizeof halves);
            std::memcpy(halves, &hits, sizeof halves);
            return (halves[0] | halves[1]) != 0;
        };
        std::int32_t i = 0;
        for (; i + 16 <= length; i += 16) {
            if (x_in_block_at(i)) return {true, false};
        }
        return {i < length && x_in_block_at(length - 16), false};
    }
    constexpr std::uint64_t ONES = 0x0101010101010101ull;
    constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ull;
    constexpr std::uint64_t CASE_BITS = 0x2020202020202020ull;
    constexpr std::uint64_t LETTERS_X = 0x7878787878787878ull;
    if (length >= 8) {
        const auto word_at = [text](std::int32_t at) {
            std::uint64_t word;
            std::memcpy(&word, text + at, sizeof word);
            return word;
        };
        const auto x_in = [](std::uint64_t word) {
            const std::uint64_t zero_where_x = (word | CASE_BITS) ^ LETTERS_X;
            return ((zero_where_x - ONES) & ~zero_where_x & HIGH_BITS) != 0;
        };
        const std::uint64_t first = word_at(0);
        const std::uint64_t last = word_at(length - 8);
        return {x_in(first) || x_in(last), ((first | last) & HIGH_BITS) == 0};
    }
    for (std::int32_t i = 0; i < length; ++i) {
        if ((static_cast<std::uint8_t>(text[i]) | 0x20) == 'x') return {true, false};
    }
    return {false, false};
}

// True when pre_expand would change the pattern: a '%x' or '%X' pair, read pair by pair
// as pre_expand reads it. `survey` is the pattern's.
bool needs_expansion(const char* pattern, std::int32_t length, const byte_survey& survey) {
    if (!survey.letter_x) return false;
    for (std::int32_t i = 0; i + 1 < length; ++i) {
        if (pattern[i] != '%') continue;
        if (pattern[i + 1] == 'x' || pattern[i + 1] == 'X') return true;
        ++i;
    }
    return false;
}

// The bytes that may follow a '%' before the letter, by their place in the order they
// must come in: '#' or '0' (1), a digit 1-9 (2), '+' (3), '?' (4); 0 for any other.
inline constexpr auto MODIFIER_STAGE = [] {
    std::array<std::uint8_t, 256> t{};
    t['#'] = t['0'] = 1;
    for (char c = '1'; c <= '9'; ++c) t[static_cast<std::uint8_t>(c)] = 2;
    t['+'] = 3;
    t['?'] = 4;
    return t;
}();

// The characters beyond ASCII that the engine copies itself: 2 to 4 bytes. Any other
// is appended, a single byte too (rare beyond ASCII: a test for it here would cost
// every character).
constexpr std::uint32_t SHORTEST_COPIED_CHARACTER = 2;
constexpr std::uint32_t LONGEST_COPIED_CHARACTER = 4;

// Copies from[0, bytes) to `to`, bytes 2 to 4: two two-byte copies that overlap where
// the character has three bytes (a copy call would cost more than the character).
inline void copy_short_character(char* to, const char* from, std::int32_t bytes) {
    std::memcpy(to, from, 2);
    std::memcpy(to + bytes - 2, from + bytes - 2, 2);
}

// A pattern the engine walks is at most a working area long: every position in it is
// inside a host cursor's text.
static_assert(WORK_AREA_SIZE <= CURSOR_TEXT_LIMIT);

// Writes text[0, n) (a pattern read in place or expanded; `expansion_cut` when it was
// cut at the working area's end) into `out`. KLOC_OK, or KLOC_BAD_DIRECTIVE. Under a
// multi-byte encoding `walk` tells the characters of the text; otherwise it is unused.
template <bool MULTIBYTE>
[[gnu::always_inline]] inline std::int32_t write_pattern(const char* text, std::int32_t n, bool expansion_cut, multibyte_walk* walk,
                           value_parts& parts, text_area& out, zone_tail& tail) {
    const std::uint8_t* class_table = host_char_class_table();
    const std::uint8_t* fold_table = host_case_fold_table();
    directive_style style{false, false};
    // Literal bytes are stored at `to`; out.end is brought up to date before anything
    // else writes to `out`.
    char* to = out.end;
    const char* room_end = out.room_end;
    // The walk goes by pointer: `at` is the next byte to read, `end` the text's end.
    const char* at = text;
    const char* const end = text + n;
    while (at < end) {
        const char byte = *at;
        if constexpr (MULTIBYTE) {
            // Under a multi-byte encoding a byte below 0x80 is a one-byte character (a
            // literal or a '%'); at any other byte the host tells the character, all
            // of whose bytes are text, whatever their values.
            if (static_cast<std::uint8_t>(byte) >= 0x80) {
                // The text is at most a working area long, so `at` is inside the walk's
                // text, which holds text[0, n): the rest bounds the host's answer as well.
                std::int32_t bytes = walk->asked_length_at(at);
                room_end = out.room_end;  // read again rather than kept across the call
                const auto rest = static_cast<std::int32_t>(end - at);
                if (bytes > rest) bytes = rest;
                // SHORTEST_ to LONGEST_COPIED_CHARACTER in one unsigned comparison (any
                // answer below the shortest wraps far above); such a character is copied
                // where it fits, on the path laid out straight (the common one).
                if (static_cast<std::uint32_t>(bytes) - SHORTEST_COPIED_CHARACTER <
                        LONGEST_COPIED_CHARACTER - SHORTEST_COPIED_CHARACTER + 1 &&
                    bytes <= room_end - to) [[likely]] {
                    copy_short_character(to, at, bytes);
                    to += bytes;
                } else {
                    if (bytes < 1) bytes = 1;  // a host answer below 1 counts as 1
                    out.end = to;
                    out.append(at, bytes);  // cut at a character boundary
                    to = out.end;
                    room_end = out.room_end;
                }
                at += bytes;
                continue;
            }
        }
        // A literal byte.
        if (byte != '%') {
            if (to != room_end) {
                *to++ = byte;
            } else {
                out.end = to;
                out.append_byte(byte);  // counted as left out
            }
            ++at;
            continue;
        }
        out.end = to;
        // '%' [#|0] [1-9] [+] [?] letter
        const char* letter_at = at + 1;
        style.pad_none = false;
        bool alternate = false;
        // The pattern may end inside the directive (here or after its modifiers). A
        // pattern cut at the working area's end just ends there; a whole pattern ending
        // so is in error.
        if (letter_at >= end) {
            if (expansion_cut) break;
            return KLOC_BAD_DIRECTIVE;
        }
        auto letter = static_cast<std::uint8_t>(*letter_at);
        if (std::uint8_t stage = MODIFIER_STAGE[letter]; stage != 0) {
            // A '#' alone before the letter, the modifier most patterns carry, is read
            // at once; any other run of modifiers by the stages below.
            if (letter == '#' && letter_at + 1 < end && MODIFIER_STAGE[static_cast<std::uint8_t>(letter_at[1])] == 0) {
                style.pad_none = true;
                letter = static_cast<std::uint8_t>(*++letter_at);
            } else {
                // Each modifier at most once and in its order: a byte of the same or an
                // earlier stage is the letter.
                std::uint8_t reached;
                do {
                    if (letter == '#') {
                        style.pad_none = true;
                    } else if (letter == '+') {
                        style.era = true;
                    } else if (letter == '?') {
                        alternate = true;
                    }
                    reached = stage;
                    if (++letter_at >= end) break;
                    letter = static_cast<std::uint8_t>(*letter_at);
                    stage = MODIFIER_STAGE[letter];
                } while (stage > reached);
                if (letter_at >= end) {
                    if (expansion_cut) break;
                    return KLOC_BAD_DIRECTIVE;
                }
            }
        }
        if ((class_table[letter] & CLASS_LOWER) != 0) alternate = true;
        const datum what = directive_table[fold_table[letter]].form(alternate, letter);
        if (!write_directive(what, style, parts, out, tail)) return KLOC_BAD_DIRECTIVE;
        to = out.end;
        room_end = out.room_end;
        at = letter_at + 1;
    }
    out.end = to;

    return KLOC_OK;
}

// write_pattern for a text that is not all ASCII under a multi-byte encoding. Inline
// in format_value: a call would cost more than the walk's own frame, and the common
// path keeps its registers.
[[gnu::always_inline]] inline std::int32_t write_multibyte_pattern(const char* text, std::int32_t n,
                                                                   std::int32_t text_length, bool expansion_cut,
                                                                   value_parts& parts, text_area& out,
                                                                   zone_tail& tail) {
    multibyte_walk walk(text, static_cast<std::uint16_t>(text_length));
    return write_pattern<true>(text, n, expansion_cut, &walk, parts, out, tail);
}

}  // namespace

std::int32_t format_value(value_parts& parts, const char* pattern, std::int32_t pattern_length, char* field,
                          std::int32_t* width) {
    if (width == nullptr || *width == -2147483647 - 1) return KLOC_BAD_ARGUMENT;
    const bool right_align = *width < 0;
    const std::int32_t field_width = right_align ? -*width : *width;

    // A pattern that fits the working area and has nothing to expand is read in place.
    text_area expansion;
    const char* text = expansion.bytes;
    std::int32_t text_length = 0;
    bool expansion_cut = false;
    // Found all ASCII by the survey (trailing blanks are ASCII too).
    bool known_ascii = false;
    byte_survey survey{};
    if (pattern != nullptr && pattern_length > 0 && pattern_length <= WORK_AREA_SIZE &&
        !needs_expansion(pattern, pattern_length, survey = survey_bytes(pattern, pattern_length))) {
        text = pattern;
        text_length = pattern_length;
        known_ascii = survey.ascii;
    } else if (pattern != nullptr) {
        pre_expand(parts.locale(), pattern, pattern_length, expansion);
        text_length = expansion.stored();
        expansion_cut = expansion.cut();
    }
    // Trailing blanks are not part of the pattern.
    std::int32_t n = text_length;
    if (n > 0 && text[n - 1] == ' ') n = static_cast<std::int32_t>(trimmed_length(text, static_cast<std::uint64_t>(n)));

    text_area out;
    zone_tail tail;
    std::int32_t status;
    // Under a multi-byte encoding every ASCII byte is a character of its own: a pattern
    // the survey found all ASCII is read as under a single-byte encoding. Any other is
    // walked character by character, which asks the host only beyond ASCII: a second
    // look at its bytes would cost more than it saves.
    if (host_encoding_is_multibyte() && !known_ascii) {
        status = write_multibyte_pattern(text, n, text_length, expansion_cut, parts, out, tail);
    } else {
        status = write_pattern<false>(text, n, expansion_cut, nullptr, parts, out, tail);
    }
    if (status != KLOC_OK) return status;
    if (field == nullptr) return out.total() > 2147483647 ? 2147483647 : static_cast<std::int32_t>(out.total());
    const bool complete = !out.cut() && !expansion_cut;
    return assemble_field(out, complete, tail, field, field_width, right_align, width);
}

std::int32_t format_pattern(void* locale, double date, double hour, double minute, double second,
                            const char* pattern, std::int32_t pattern_length, char* field, std::int32_t* width,
                            std::int32_t flags) {
    value_parts parts(locale, date, hour, minute, second, flags);
    return format_value(parts, pattern, pattern_length, field, width);
}

}  // namespace kloc
