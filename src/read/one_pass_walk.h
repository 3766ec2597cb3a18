// The one-pass walk over pattern and input, inline so that a slot's entry calls it
// without a call of its own; the host-text steps after the walk are out of line.
#pragma once

#include <array>
#include <bit>
#include <cstring>
#include <emmintrin.h>
#include <string_view>

#include "frame/host_bridge.h"
#include "kloc/records.h"
#include "kloc/status.h"
#include "read/designator_texts.h"
#include "read/field_limits.h"
#include "read/field_walk.h"
#include "read/input_tokens.h"
#include "read/one_pass_reader.h"
#include "read/pattern_tokens.h"
#include "read/value_assembly.h"

namespace kloc::reader::one_pass {

// What the walk's steps return where they decline the call, beside the statuses of
// read_by_pattern: no status of reading.
inline constexpr std::int32_t DECLINED = 0x7FFFFFFF;

// The longest pattern taken. Each step of the walk takes at least one byte of the pattern
// and each directive two, so each of the general reader's token tables keeps every token
// the walk makes, and the directives fit the 32-bit token masks.
inline constexpr std::int32_t MAX_PATTERN_BYTES = MAX_READ_TOKENS - 1;
static_assert(MAX_PATTERN_BYTES / 2 < 32);

// A longer run of a time field is left to the general reader, so a run's value fits.
inline constexpr std::size_t TIME_DIGITS = 9;

// What one byte of the pattern begins; the two roles below percent are told apart only
// after one test passes over both.
enum class pattern_byte : std::uint8_t { other, blank, percent, punctuation, beyond_ascii };

// ASCII punctuation but '%' stands alone as a one-byte literal; a byte beyond ASCII
// begins a literal of such bytes; every other byte outside a directive declines the
// pattern.
inline constexpr std::array<pattern_byte, 256> PATTERN_BYTES = [] {
    std::array<pattern_byte, 256> table{};
    for (unsigned char c : std::string_view("!\"#$&'()*+,-./:;<=>?@[\\]^_`{|}~")) table[c] = pattern_byte::punctuation;
    for (std::size_t c = 0x80; c < table.size(); ++c) table[c] = pattern_byte::beyond_ascii;
    table[' '] = pattern_byte::blank;
    table['%'] = pattern_byte::percent;
    return table;
}();

// What a letter after '%' makes of a step of the walk: the field it reads (a field_kind;
// a directive the walk does not take declines) and its date letter.
struct directive_step {
    std::uint8_t field;
    char date_letter;
};

// The walk's step for each letter after '%'.
inline constexpr std::array<directive_step, 256> STEP_BY_LETTER = [] {
    std::array<directive_step, 256> table{};
    for (auto& entry : table) entry = {static_cast<std::uint8_t>(field_kind::literal), 0};
    for (const directive_letter& d : DIRECTIVE_LETTERS) {
        table[static_cast<unsigned char>(d.letter)] = {static_cast<std::uint8_t>(d.kind), d.date_letter};
    }
    return table;
}();

constexpr bool is_ascii_letter(unsigned char byte) { return static_cast<unsigned char>((byte | 0x20) - 'a') < 26; }
constexpr bool is_ascii_digit(unsigned char byte) { return static_cast<unsigned char>(byte - '0') < 10; }

// The host's tables as the walk needs them: '0' to '9' are digits that fold to
// themselves. Each literal is checked to fold to itself and to be no digit, and each
// letter to fold to a letter and to be no digit, so no literal can match where a digit
// or a letter stands, and a run ends where the general reader's token ends. The sixteen
// entries from '0' of each 256-entry table are compared in one load each.
inline bool digits_are_plain(const std::uint8_t* fold, const std::uint8_t* classes) {
    constexpr std::size_t ZERO = '0';
    constexpr int TEN_DIGITS = (1 << 10) - 1;
    const __m128i class_bits = _mm_set1_epi8(static_cast<char>(CLASS_DIGIT));
    const __m128i digits = _mm_setr_epi8('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0, 0, 0, 0, 0, 0);
    const __m128i class_row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(classes + ZERO));
    const __m128i fold_row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fold + ZERO));
    const int classes_match = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(class_row, class_bits), class_bits));
    const int fold_match = _mm_movemask_epi8(_mm_cmpeq_epi8(fold_row, digits));
    return (classes_match & fold_match & TEN_DIGITS) == TEN_DIGITS;
}

// One call as the walk sees it.
struct walk_call {
    void* locale;
    const char* input;
    std::int32_t input_length;
    const char* pattern;
    std::int32_t pattern_length;
};

// The host's tables that the walk reads.
struct byte_tables {
    const std::uint8_t* fold;
    const std::uint8_t* classes;
};

// One walk serves every encoding: it needs no character boundaries from the host. It
// takes a '%', the letter after it or a blank only where the byte is ASCII, and an ASCII
// byte is a character of its own in every multi-byte encoding (no trail byte is a '%' or
// a blank); a byte beyond ASCII after '%' names no directive the walk takes, so the walk
// declines there whatever the character's length. Literals beyond ASCII are compared only
// under an encoding descriptor (a multi-byte encoding always has one).

// What the walk read.
struct walk_result {
    field_values fields;
    std::int32_t name_token;         // the directive whose run of letters a month reads as a name, or -1
    std::int32_t designator_runs;    // runs of letters read by %p
    std::int32_t designator_start;   // the last of them
    std::int32_t designator_length;
    bool fault_before_name;          // range_fault as the month name was reached
    bool strict_year_fault_before_name;
    bool range_fault;        // a directive's check fails in any reading mode
    bool strict_year_fault;  // a year's check fails in strict reading
};

inline void start_walk(walk_result& out) {
    out.fields = {};
    out.name_token = -1;
    out.designator_runs = 0;
    out.range_fault = false;
    out.strict_year_fault = false;
}

// The designator of a walk that read one %p, put into its fields; false when the walk
// cannot answer it.
[[gnu::always_inline]] inline bool take_designator(const walk_call& call, const std::uint8_t* fold,
                                                   walk_result& walked) {
    const designator_reading designator =
        read_designator(call.locale, call.input + walked.designator_start, walked.designator_length,
                        call.input_length - walked.designator_start, fold);
    if (designator == designator_reading::declined) return false;
    walked.fields.designator_found = true;
    walked.fields.afternoon = designator == designator_reading::afternoon;
    return true;
}

// The tokens the general reader would make of the input: one run for each directive.
// Written by a recording walk, for the name and designator scans of the general reader.
struct token_record {
    input_tokens tokens;
    std::uint32_t letter_tokens;      // bit t: token t is a run of letters
    std::uint32_t designator_tokens;  // bit t: token t is the run of a %p
};

// The value of n = 2 or 4 bytes loaded whole (the first byte lowest), or -1 when one of
// them is not a digit. Each byte less '0' is a digit's value when below 10; a byte of 10
// or more shows in the high bit of itself or of itself plus 0x76, and a borrow or carry
// between bytes starts only at a byte that shows already.
[[gnu::always_inline]] inline std::int32_t digits_value(const unsigned char* in, std::size_t n) {
    if (n == 2) {
        std::uint16_t bytes = 0;
        std::memcpy(&bytes, in, sizeof bytes);
        const auto v = static_cast<std::uint32_t>(bytes) - 0x3030u;
        if (((v + 0x7676u) | v) & 0x8080u) return -1;
        return static_cast<std::int32_t>((v & 0xFFu) * 10 + ((v >> 8) & 0xFFu));
    }
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, in, sizeof bytes);
    std::uint32_t v = bytes - 0x30303030u;
    if (((v + 0x76767676u) | v) & 0x80808080u) return -1;
    v = v * 10 + (v >> 8);  // bytes 0 and 2: the first and the last two digits
    v &= 0x00FF00FFu;
    return static_cast<std::int32_t>((v * (1 + (100u << 16))) >> 16);
}

// True when the n bytes at `in` are digits and the run ends after them; their value in
// `value`. The common widths of a run, tried before the general loop.
template <std::size_t N>
[[gnu::always_inline]] inline bool whole_run_of(const unsigned char* in, const unsigned char* end,
                                                std::int32_t& value) {
    static_assert(N == 2 || N == 4);
    static_assert(std::endian::native == std::endian::little);
    const auto room = static_cast<std::size_t>(end - in);
    if constexpr (N == 2) {
        // With four bytes to load, the two digits and the byte after them are tested in
        // one word, as digits_value tests its bytes: once the first two are digits, no
        // borrow or carry reaches the third, which then shows exactly whether it is one.
        if (room >= 4) {
            std::uint32_t bytes = 0;
            std::memcpy(&bytes, in, sizeof bytes);
            const std::uint32_t v = bytes - 0x30303030u;
            constexpr std::uint32_t THREE_BYTES_HIGH = 0x00808080u;
            constexpr std::uint32_t THIRD_BYTE_HIGH = 0x00800000u;
            if ((((v + 0x76767676u) | v) & THREE_BYTES_HIGH) != THIRD_BYTE_HIGH) return false;
            value = static_cast<std::int32_t>((v & 0xFFu) * 10 + ((v >> 8) & 0xFFu));
            return true;
        }
    }
    if (room < N || (room > N && is_ascii_digit(in[N]))) return false;
    const std::int32_t sum = digits_value(in, N);
    if (sum < 0) return false;
    value = sum;
    return true;
}

// Reads the run of digits at `in`, at most max_digits of them, two at a step; false when
// there is no digit there or the run goes on past max_digits. A run of `usual` digits is
// read at once.
template <std::size_t usual>
[[gnu::always_inline]] inline bool read_digit_run(const unsigned char*& in, const unsigned char* end,
                                                  std::size_t max_digits, std::int32_t& value) {
    if (whole_run_of<usual>(in, end, value)) {
        in += usual;
        return true;
    }
    const unsigned char* const start = in;
    const unsigned char* const limit = static_cast<std::size_t>(end - in) > max_digits ? in + max_digits : end;
    std::uint32_t sum = 0;
    for (;;) {
        if (limit - in >= 2) {
            const std::uint32_t high = in[0] - std::uint32_t{'0'};
            const std::uint32_t low = in[1] - std::uint32_t{'0'};
            if (high <= 9 && low <= 9) {
                sum = sum * 100 + high * 10 + low;
                in += 2;
                continue;
            }
            if (high <= 9) {
                sum = sum * 10 + high;
                ++in;
            }
        } else if (in != limit && is_ascii_digit(*in)) {
            sum = sum * 10 + (*in - std::uint32_t{'0'});
            ++in;
        }
        break;
    }
    value = static_cast<std::int32_t>(sum);
    return in != start && (in == end || !is_ascii_digit(*in));
}

// The same for a run of one or two digits, a day's or a month's.
[[gnu::always_inline]] inline bool read_one_or_two_digits(const unsigned char*& in, const unsigned char* end,
                                                          std::int32_t& value) {
    if (in == end) return false;
    std::uint32_t sum = *in - std::uint32_t{'0'};
    if (sum > 9) return false;
    ++in;
    if (in != end) {
        const std::uint32_t next = *in - std::uint32_t{'0'};
        if (next <= 9) {
            sum = sum * 10 + next;
            ++in;
            if (in != end && is_ascii_digit(*in)) return false;
        }
    }
    value = static_cast<std::int32_t>(sum);
    return true;
}

// Hours, minutes and seconds add the whole run, within the time field limit; a run of at
// most TIME_DIGITS digits is itself within it.
[[gnu::always_inline]] inline bool read_time_digits(const unsigned char*& in, const unsigned char* end,
                                                    std::int32_t& field, bool& read_flag, walk_result& out) {
    std::int32_t value = 0;
    if (!read_digit_run<2>(in, end, TIME_DIGITS, value)) return false;
    // Both the field and the run are within the limit, so their sum fits 32 bits.
    const std::int32_t sum = field + value;
    if (sum > TIME_FIELD_LIMIT) {
        out.range_fault = true;
    } else {
        field = sum;
        read_flag = true;
    }
    return true;
}

// What a directive makes of the whole run of digits at `in`, as the general walk reads
// it; false for a run the general walk would read only in part, and for a month of 0,
// which it would look up among the month names.
[[gnu::always_inline]] inline bool read_digits(field_kind field, const unsigned char*& in, const unsigned char* end,
                                               walk_result& out) {
    field_values& f = out.fields;
    std::int32_t value = 0;
    switch (field) {
        case field_kind::day:
            if (!read_one_or_two_digits(in, end, value)) return false;
            f.day += value;
            out.range_fault |= f.day < 1 || f.day > LAST_DAY;
            return true;
        case field_kind::month:
            if (!read_one_or_two_digits(in, end, value)) return false;
            f.month += value;
            if (f.month == 0) return false;
            out.range_fault |= f.month > MONTHS;
            return true;
        case field_kind::short_year:
            if (!read_digit_run<2>(in, end, FULL_YEAR_DIGITS, value)) return false;
            f.year += value;
            out.strict_year_fault |= f.year >= STRICT_SHORT_YEAR_END;
            return true;
        case field_kind::full_year:
            if (!read_digit_run<FULL_YEAR_DIGITS>(in, end, FULL_YEAR_DIGITS, value)) return false;
            f.year += value;
            out.strict_year_fault |= f.year < STRICT_FULL_YEAR_FIRST;
            return true;
        case field_kind::hour: return read_time_digits(in, end, f.hours, f.hour_read, out);
        case field_kind::minute: return read_time_digits(in, end, f.minutes, f.minute_read, out);
        case field_kind::second: return read_time_digits(in, end, f.seconds, f.second_read, out);
        default: return false;
    }
}

// Passes over the blanks at `in`; false when there are none. A blank ends the token of a
// run just read, which the walk counts where it skips blanks before a literal; before a
// directive the count is the same with the blanks or without them.
[[gnu::always_inline]] inline bool skip_blanks(const unsigned char*& in, const unsigned char* end) {
    if (in == end || *in != ' ') return false;
    do ++in;
    while (in != end && *in == ' ');
    return true;
}

// The run of digits of one directive, read at `in` or, when it is not found there, after
// the blanks there (read_digits fails at a blank without a trace); `start` is where the
// run begins.
template <field_kind Field>
[[gnu::always_inline]] inline bool read_run_after_blanks(const unsigned char*& in, const unsigned char*& start,
                                                         const unsigned char* end, walk_result& out) {
    while (!read_digits(Field, in, end, out)) {
        if (!skip_blanks(in, end)) return false;
        start = in;
    }
    return true;
}

// Passes over the run of ASCII letters at `in`; false when there is none, or when one of
// its letters folds to no letter or is a digit by the host's tables.
[[gnu::always_inline]] inline bool read_letter_run(const unsigned char*& in, const unsigned char* end,
                                                   byte_tables tables) {
    const unsigned char* const start = in;
    while (in != end && is_ascii_letter(*in)) {
        if (!is_ascii_letter(tables.fold[*in]) || (tables.classes[*in] & CLASS_DIGIT) != 0) return false;
        ++in;
    }
    return in != start;
}

// How a walk ends. A walk that records no tokens stops where they would be needed.
enum class walk_end : std::uint8_t { declined, finished, needs_tokens };

// One walk over pattern and input together. Declined when either is not of the shapes
// taken: directives that read digits, a month name or %p; literals of one punctuation
// byte, or of bytes beyond ASCII (under an encoding descriptor), with blanks or
// directives around each; in the input each literal at its place and byte for byte, each
// directive's run whole (digits, or ASCII letters for a name or %p), blanks only between
// them and nothing after.
//
// The general reader tries the pattern's literals at an input position in pattern order,
// within a window of token ends around the directives read so far. A one-byte literal
// that matches consumes one byte whichever it is; a literal beyond ASCII matches no ASCII
// byte and no literal with an ASCII first byte matches beyond ASCII, so only an earlier
// literal beyond ASCII within the window could match where a later one stands: such a
// pattern is declined. The walk knows that window by the token ends the general reader
// counts (a blank after a run, and two runs side by side), counted from what changes less
// often: each run read ends at a token end but where a literal follows it at once, or
// where it is still open, so the directives read less the token ends are the literals
// that closed a run at once, and one more while a run is open. A run is open while the
// input has not moved past its end.
template <bool Record>
[[gnu::always_inline]] inline walk_end walk(const walk_call& call, byte_tables tables,
                                        walk_result& out, token_record* record) {
    const auto* const pattern = reinterpret_cast<const unsigned char*>(call.pattern);
    const auto* const input = reinterpret_cast<const unsigned char*>(call.input);
    const unsigned char* const pattern_end = pattern + call.pattern_length;
    const unsigned char* const input_end = input + call.input_length;
    const unsigned char* p = pattern;
    const unsigned char* in = input;
    std::int32_t directives = 0;
    std::int32_t literals_closing_runs = 0;
    const unsigned char* run_end = nullptr;  // where the last run read ends
    std::int32_t last_wide_literal = -MAX_PATTERN_BYTES;  // directives before the last literal beyond ASCII
    bool after_literal = false;  // the step just before is a literal, with no blank between
    while (p != pattern_end) {
        const unsigned char byte = *p;
        // Blanks in the input before a step are passed over where the step does not find
        // its first byte at once (see skip_blanks).
        if (byte == '%') {
            // The pattern does not end in '%' (see read below): a letter follows.
            const auto field = static_cast<field_kind>(STEP_BY_LETTER[p[1]].field);
            p += 2;
            after_literal = false;
            // Two directives side by side need no check: a run is read whole, so the second
            // of two runs of one class finds none and declines.
            const unsigned char* start = in;
            bool letters = false;
            bool read = true;
            // One dispatch by the directive: a run of digits, read where the directive names
            // it; a month's digits or name, or the letters of %p, after blanks. Each run of
            // letters is read in its own case, so that %p needs no test for a month.
            switch (field) {
                case field_kind::day: read = read_run_after_blanks<field_kind::day>(in, start, input_end, out); break;
                case field_kind::short_year:
                    read = read_run_after_blanks<field_kind::short_year>(in, start, input_end, out);
                    break;
                case field_kind::full_year:
                    read = read_run_after_blanks<field_kind::full_year>(in, start, input_end, out);
                    break;
                case field_kind::hour: read = read_run_after_blanks<field_kind::hour>(in, start, input_end, out); break;
                case field_kind::minute: read = read_run_after_blanks<field_kind::minute>(in, start, input_end, out); break;
                case field_kind::second: read = read_run_after_blanks<field_kind::second>(in, start, input_end, out); break;
                case field_kind::month:
                    // A month after a month name would add to a value known only once the name is found.
                    if (out.name_token >= 0) return walk_end::declined;
                    skip_blanks(in, input_end);
                    start = in;
                    if (in == input_end || !is_ascii_letter(*in)) {
                        read = read_digits(field_kind::month, in, input_end, out);
                        break;
                    }
                    if (!read_letter_run(in, input_end, tables)) return walk_end::declined;
                    // A month name is looked up over the tokens: they are recorded by a
                    // second walk.
                    if constexpr (!Record) return walk_end::needs_tokens;
                    letters = true;
                    // A month read so far is not looked up by name.
                    if (out.fields.month != 0) return walk_end::declined;
                    out.name_token = directives;
                    out.fault_before_name = out.range_fault;
                    out.strict_year_fault_before_name = out.strict_year_fault;
                    break;
                case field_kind::designator:
                    skip_blanks(in, input_end);
                    start = in;
                    if (!read_letter_run(in, input_end, tables)) return walk_end::declined;
                    // A second %p is looked up over the tokens, as a month name is.
                    if constexpr (!Record) {
                        if (out.designator_runs != 0) return walk_end::needs_tokens;
                    }
                    letters = true;
                    if constexpr (Record) record->designator_tokens |= std::uint32_t{1} << directives;
                    ++out.designator_runs;
                    out.designator_start = static_cast<std::int32_t>(start - input);
                    out.designator_length = static_cast<std::int32_t>(in - start);
                    break;
                default: return walk_end::declined;
            }
            if (!read) return walk_end::declined;
            if constexpr (Record) {
                record->tokens.tokens[directives] = {static_cast<std::int32_t>(start - input),
                                                     static_cast<std::int32_t>(in - start),
                                                     letters ? token_class::other : token_class::digits, false};
                if (letters) record->letter_tokens |= std::uint32_t{1} << directives;
            }
            ++directives;
            run_end = in;
            continue;
        }
        const pattern_byte role = PATTERN_BYTES[byte];
        if (role == pattern_byte::punctuation) {
            // Two punctuation bytes side by side make one longer literal.
            if (after_literal || tables.fold[byte] != byte || (tables.classes[byte] & CLASS_DIGIT) != 0) return walk_end::declined;
            if (in == input_end || *in != byte) {
                if (!skip_blanks(in, input_end)) return walk_end::declined;
                if (in == input_end || *in != byte) return walk_end::declined;
            } else {
                literals_closing_runs += in == run_end ? 1 : 0;
            }
            ++in;
            ++p;
            after_literal = true;
            continue;
        }
        if (role < pattern_byte::percent) {  // a blank, or a byte the walk does not take
            if (role == pattern_byte::other) return walk_end::declined;
            // The input's blanks here are those the next step would pass over.
            skip_blanks(in, input_end);
            after_literal = false;
            ++p;
            continue;
        }
        // A literal of bytes beyond ASCII, compared by the host's upper-casing: without a
        // descriptor the case table's entries beyond ASCII could fold onto ASCII bytes.
        if (after_literal || !host_has_encoding_descriptor()) return walk_end::declined;
        skip_blanks(in, input_end);
        const std::int32_t run_open = in == run_end ? 1 : 0;
        // The directives read less the token ends, as above.
        if (last_wide_literal >= literals_closing_runs + run_open) return walk_end::declined;
        literals_closing_runs += run_open;
        // The literal's bytes, each the same in the input, to the next blank or '%'. A
        // literal of one to three bytes (most characters beyond ASCII) with four bytes
        // to load on both sides is compared in one load: its bytes are the leading bytes
        // of the pattern's word with the high bit set.
        if (pattern_end - p >= 4 && input_end - in >= 4) {
            std::uint32_t pattern_word = 0;
            std::uint32_t input_word = 0;
            std::memcpy(&pattern_word, p, sizeof pattern_word);
            std::memcpy(&input_word, in, sizeof input_word);
            const auto bytes = static_cast<std::ptrdiff_t>(std::countr_one(((pattern_word >> 7) & 0x01010101u) | 0xFEFEFEFEu) / 8);
            if (bytes < 4) {
                const std::uint32_t literal_bits = (std::uint32_t{1} << (8 * bytes)) - 1;
                if (((pattern_word ^ input_word) & literal_bits) != 0) return walk_end::declined;
                p += bytes;
                in += bytes;
            }
        }
        while (p != pattern_end && *p >= 0x80) {
            if (in == input_end || *in != *p) return walk_end::declined;
            ++in;
            ++p;
        }
        if (p != pattern_end && PATTERN_BYTES[*p] != pattern_byte::blank && PATTERN_BYTES[*p] != pattern_byte::percent) {
            return walk_end::declined;
        }
        last_wide_literal = directives;
        after_literal = true;
    }
    while (in != input_end && *in == ' ') ++in;
    if constexpr (Record) record->tokens.count = directives;
    return in == input_end && directives > 0 ? walk_end::finished : walk_end::declined;
}

// The rest of a walk that read a year failing its strict check; and a second walk that
// records the tokens, then the rest. Both take the call's parts one by one and read the
// host's tables again (the same, since no host call came between), so that the walk
// keeps no copy of the call in memory for them.
std::int32_t finish_strict_walk(void* locale, const char* input, std::int32_t input_length, const char* pattern,
                                std::int32_t pattern_length, walk_result& walked, double* out_date, double* out_time);
std::int32_t read_with_tokens(void* locale, const char* input, std::int32_t input_length, const char* pattern,
                              std::int32_t pattern_length, double* out_date, double* out_time);

[[gnu::always_inline]] inline std::int32_t read_walked(const walk_call& call, byte_tables tables, double* out_date,
                                                       double* out_time) {
    walk_result walked;
    start_walk(walked);
    switch (walk<false>(call, tables, walked, nullptr)) {
        case walk_end::declined: return DECLINED;
        case walk_end::needs_tokens:
            return read_with_tokens(call.locale, call.input, call.input_length, call.pattern, call.pattern_length,
                                    out_date, out_time);
        case walk_end::finished: break;
    }
    if (walked.strict_year_fault) {
        return finish_strict_walk(call.locale, call.input, call.input_length, call.pattern, call.pattern_length, walked,
                                  out_date, out_time);
    }
    // One %p and no month name (a walk that records no tokens reads no more): its
    // designator read here, as finish_strict_walk reads it.
    if (walked.designator_runs != 0 && !take_designator(call, tables.fold, walked)) return DECLINED;
    if (walked.range_fault) return KLOC_FAILED;
    return assemble_values(walked.fields, out_date, out_time);
}

// As read_by_pattern for an input and pattern of positive lengths, or DECLINED.
[[gnu::always_inline]] inline std::int32_t read(void* locale, const char* input, std::int32_t input_length,
                                                const char* pattern, std::int32_t pattern_length, double* out_date,
                                                double* out_time) {
    // A pattern that ends in '%' is declined: that '%' begins a directive without a letter,
    // or is the letter of "%%", which the walk does not take.
    static_assert(STEP_BY_LETTER['%'].field == static_cast<std::uint8_t>(field_kind::literal));
    if (pattern_length > MAX_PATTERN_BYTES || pattern[pattern_length - 1] == '%') return DECLINED;
    const byte_tables tables{host_case_fold_table(), host_char_class_table()};
    if (!digits_are_plain(tables.fold, tables.classes)) return DECLINED;
    const walk_call call{locale, input, input_length, pattern, pattern_length};
    return read_walked(call, tables, out_date, out_time);
}

}  // namespace kloc::reader::one_pass
