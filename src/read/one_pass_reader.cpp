#include "read/one_pass_reader.h"

#include <array>
#include <cstring>
#include <string_view>

#include "frame/host_bridge.h"
#include "kloc/item_catalog.h"
#include "kloc/records.h"
#include "kloc/status.h"
#include "read/field_limits.h"
#include "read/field_walk.h"
#include "read/input_tokens.h"
#include "read/match_nocase.h"
#include "read/pattern_tokens.h"
#include "read/reading_mode.h"
#include "read/token_names.h"
#include "read/value_assembly.h"

namespace kloc::reader {
namespace {

// The longest pattern taken. Each step of the walk takes at least one byte of the pattern
// and each directive two, so each of the general reader's token tables keeps every token
// the walk makes, and the directives fit the 32-bit token masks.
constexpr std::int32_t MAX_PATTERN_BYTES = MAX_READ_TOKENS - 1;
static_assert(MAX_PATTERN_BYTES / 2 < 32);

// A longer run of a time field is left to the general reader, so a run's value fits.
constexpr std::int32_t TIME_DIGITS = 9;

// What one byte of the pattern begins.
enum class pattern_byte : std::uint8_t { other, blank, percent, punctuation };

// ASCII punctuation but '%' stands alone as a one-byte literal; every other byte outside
// a directive declines the pattern.
constexpr std::array<pattern_byte, 256> PATTERN_BYTES = [] {
    std::array<pattern_byte, 256> table{};
    for (unsigned char c : std::string_view("!\"#$&'()*+,-./:;<=>?@[\\]^_`{|}~")) table[c] = pattern_byte::punctuation;
    table[' '] = pattern_byte::blank;
    table['%'] = pattern_byte::percent;
    return table;
}();

// What a step of the walk reads: a literal byte, a run of '0' to '9', a run of ASCII
// letters (%p), or either run (a month: a number or a name); none for a directive the
// walk does not take.
enum class step_kind : std::uint8_t { none, literal, digits, letters, digits_or_letters };

// Four bytes, so that a step is loaded whole.
struct alignas(4) directive_step {
    step_kind kind;
    std::uint8_t field;  // a field_kind
    char date_letter;
};

// The walk's step for each letter after '%'.
constexpr std::array<directive_step, 256> STEP_BY_LETTER = [] {
    std::array<directive_step, 256> table{};
    for (auto& entry : table) entry = {step_kind::none, static_cast<std::uint8_t>(field_kind::literal), 0};
    for (const directive_letter& d : DIRECTIVE_LETTERS) {
        step_kind kind = step_kind::none;
        switch (d.kind) {
            case field_kind::month: kind = step_kind::digits_or_letters; break;
            case field_kind::short_year:
            case field_kind::full_year:
            case field_kind::day:
            case field_kind::hour:
            case field_kind::minute:
            case field_kind::second: kind = step_kind::digits; break;
            case field_kind::designator: kind = step_kind::letters; break;
            default: break;
        }
        table[static_cast<unsigned char>(d.letter)] = {kind, static_cast<std::uint8_t>(d.kind), d.date_letter};
    }
    return table;
}();

constexpr bool is_ascii_letter(unsigned char byte) { return static_cast<unsigned char>((byte | 0x20) - 'a') < 26; }
constexpr bool is_ascii_digit(unsigned char byte) { return static_cast<unsigned char>(byte - '0') < 10; }

// The host's tables as the walk needs them: '0' to '9' are digits that fold to
// themselves. Each literal is checked to fold to itself and to be no digit, and each
// letter to fold to a letter and to be no digit, so no literal can match where a digit
// or a letter stands, and a run ends where the general reader's token ends.
bool digits_are_plain(const std::uint8_t* fold, const std::uint8_t* classes) {
    constexpr char DIGITS[] = "0123456789";
    constexpr std::size_t ZERO = '0';
    constexpr std::size_t EIGHT = '8';
    constexpr std::uint64_t DIGIT_BITS = 0x0101010101010101ull * CLASS_DIGIT;
    std::uint64_t first_eight = 0;
    std::uint16_t last_two = 0;
    std::memcpy(&first_eight, classes + ZERO, sizeof first_eight);
    std::memcpy(&last_two, classes + EIGHT, sizeof last_two);
    return (first_eight & DIGIT_BITS) == DIGIT_BITS && (last_two & DIGIT_BITS) == (DIGIT_BITS & 0xFFFF) &&
           std::memcmp(fold + ZERO, DIGITS, 10) == 0;
}

// What the walk read, and the tokens the general reader would make of the input: one
// run for each directive.
struct walk_result {
    field_values fields;
    input_tokens tokens;
    std::uint32_t letter_tokens;      // bit t: token t is a run of letters
    std::uint32_t designator_tokens;  // bit t: token t is the run of a %p
    std::int32_t name_token;          // the run of letters a month reads as a name, or -1
    bool fault_before_name;           // range_fault as the month name was reached
    bool strict_year_fault_before_name;
    bool range_fault;        // a directive's check fails in any reading mode
    bool strict_year_fault;  // a year's check fails in strict reading
};

// What a directive makes of its whole run of n digits worth `value`, as the general walk
// reads it; false for a run that the general walk would read only in part, and for a
// month of 0, which it would look up among the month names.
bool apply_digits(field_kind field, std::int32_t value, std::int32_t n, walk_result& out) {
    field_values& f = out.fields;
    switch (field) {
        case field_kind::day:
            if (n > MONTH_DAY_DIGITS) return false;
            f.day += value;
            out.range_fault |= f.day < 1 || f.day > LAST_DAY;
            return true;
        case field_kind::month:
            if (n > MONTH_DAY_DIGITS) return false;
            f.month += value;
            if (f.month == 0) return false;
            out.range_fault |= f.month > MONTHS;
            return true;
        case field_kind::short_year:
            if (n > FULL_YEAR_DIGITS) return false;
            f.year += value;
            out.strict_year_fault |= f.year >= STRICT_SHORT_YEAR_END;
            return true;
        case field_kind::full_year:
            if (n > FULL_YEAR_DIGITS) return false;
            f.year += value;
            out.strict_year_fault |= f.year < STRICT_FULL_YEAR_FIRST;
            return true;
        default: break;
    }
    // Hours, minutes and seconds add the whole run, within the time field limit; a run
    // of at most TIME_DIGITS digits is itself within it.
    std::int32_t* field_value = &f.hours;
    bool* read_flag = &f.hour_read;
    if (field == field_kind::minute) {
        field_value = &f.minutes;
        read_flag = &f.minute_read;
    } else if (field == field_kind::second) {
        field_value = &f.seconds;
        read_flag = &f.second_read;
    }
    if (*field_value > TIME_FIELD_LIMIT - value) {
        out.range_fault = true;
    } else {
        *field_value += value;
        *read_flag = true;
    }
    return true;
}

// The end of the run of digits at `in`, its value in `value`; null when there is no
// digit there or the run is longer than TIME_DIGITS. A run of two digits, the common
// case, is read at once.
const unsigned char* read_digit_run(const unsigned char* in, const unsigned char* end, std::int32_t& value) {
    constexpr std::int32_t TWO = 2;
    if (end - in > TWO && is_ascii_digit(in[0]) && is_ascii_digit(in[1]) && !is_ascii_digit(in[TWO])) {
        value = (in[0] - '0') * 10 + (in[1] - '0');
        return in + TWO;
    }
    const unsigned char* const start = in;
    const unsigned char* const limit = end - in > TIME_DIGITS ? in + TIME_DIGITS : end;
    value = 0;
    while (in != limit && is_ascii_digit(*in)) value = value * 10 + (*in++ - '0');
    if (in == start || (in != end && is_ascii_digit(*in))) return nullptr;
    return in;
}

// One walk over pattern and input together. False when either is not of the shapes
// taken: directives that read digits, a month name or %p, each literal one punctuation
// byte with blanks or directives around it; in the input each literal at its place, each
// directive's run whole (digits, or ASCII letters for a name or %p), blanks only between
// them and nothing after.
bool walk(const char* pattern, std::int32_t pattern_length, const char* input, std::int32_t input_length,
          const std::uint8_t* fold, const std::uint8_t* classes, walk_result& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(pattern);
    const auto* in = reinterpret_cast<const unsigned char*>(input);
    const unsigned char* const pattern_end = p + pattern_length;
    const unsigned char* const input_end = in + input_length;
    std::int32_t directives = 0;
    std::uint32_t letter_tokens = 0;
    std::uint32_t designator_tokens = 0;
    bool after_literal = false;  // the step just before is a literal, with no blank between
    while (p != pattern_end) {
        const unsigned char byte = *p;
        const pattern_byte role = PATTERN_BYTES[byte];
        if (role == pattern_byte::blank) {
            after_literal = false;
            ++p;
            continue;
        }
        if (role == pattern_byte::other) return false;
        while (in != input_end && *in == ' ') ++in;
        if (role == pattern_byte::punctuation) {
            // Two punctuation bytes side by side make one longer literal.
            if (after_literal || fold[byte] != byte || (classes[byte] & CLASS_DIGIT) != 0) return false;
            if (in == input_end || *in != byte) return false;
            ++in;
            after_literal = true;
            ++p;
            continue;
        }
        if (pattern_end - p < 2) return false;
        const directive_step d = STEP_BY_LETTER[p[1]];
        // Two directives side by side need no check: a run is read whole, so the second of
        // two runs of one class finds none and declines.
        if (d.kind == step_kind::none) return false;
        after_literal = false;
        const bool month = static_cast<field_kind>(d.field) == field_kind::month;
        // A month after a month name would add to a value known only once the name is found.
        if (month && out.name_token >= 0) return false;
        step_kind run = d.kind;
        if (run == step_kind::digits_or_letters) {
            run = in != input_end && is_ascii_letter(*in) ? step_kind::letters : step_kind::digits;
        }
        const unsigned char* const start = in;
        const auto n_before = static_cast<std::int32_t>(start - reinterpret_cast<const unsigned char*>(input));
        if (run == step_kind::digits) {
            std::int32_t value = 0;
            in = read_digit_run(in, input_end, value);
            if (in == nullptr) return false;
            const auto n = static_cast<std::int32_t>(in - start);
            if (!apply_digits(static_cast<field_kind>(d.field), value, n, out)) return false;
            out.tokens.tokens[directives] = {n_before, n, token_class::digits, false};
        } else {
            while (in != input_end && is_ascii_letter(*in)) {
                if (!is_ascii_letter(fold[*in]) || (classes[*in] & CLASS_DIGIT) != 0) return false;
                ++in;
            }
            if (in == start) return false;
            out.tokens.tokens[directives] = {n_before, static_cast<std::int32_t>(in - start), token_class::other, false};
            letter_tokens |= std::uint32_t{1} << directives;
            if (month) {
                // A month read so far is not looked up by name.
                if (out.fields.month != 0) return false;
                out.name_token = directives;
                out.fault_before_name = out.range_fault;
                out.strict_year_fault_before_name = out.strict_year_fault;
            } else {
                designator_tokens |= std::uint32_t{1} << directives;
            }
        }
        ++directives;
        p += 2;
    }
    while (in != input_end && *in == ' ') ++in;
    out.tokens.count = directives;
    out.letter_tokens = letter_tokens;
    out.designator_tokens = designator_tokens;
    return in == input_end && directives > 0;
}

// A month name at token j, looked up as the general walk looks it up: the abbreviations,
// then (for a run longer than two bytes) the full names. A name that covers further
// tokens declines, since the walk would then read past them.
one_pass_outcome read_month_name(void* locale, const token_input& input, std::int32_t j, field_values& fields) {
    name_list names{};
    if (!fetch_name_list(locale, ITEM_ABMON01, MONTHS, names)) return {true, KLOC_FAILED};
    name_match found = match_names(input, j, names);
    if (!found.matched) {
        if (!fetch_name_list(locale, ITEM_MON01, MONTHS, names)) return {true, KLOC_FAILED};
        if (input.tokens.tokens[j].length > MONTH_DAY_DIGITS) found = match_names(input, j, names);
    }
    if (!found.matched) return {true, KLOC_FAILED};
    if (found.extent != 0) return {false, KLOC_OK};
    fields.month = found.value;
    return {true, KLOC_OK};
}

// The date order of a pattern the walk has taken whole (blanks, one-byte literals and
// directives the walk knows): its first three date letters, blank-filled.
struct date_order {
    char letters[3] = {' ', ' ', ' '};
    std::int32_t count = 0;
};

date_order date_order_of(const char* pattern, std::int32_t pattern_length) {
    date_order order;
    for (std::int32_t i = 0; i < pattern_length && order.count < 3; ++i) {
        if (pattern[i] != '%') continue;
        const char letter = STEP_BY_LETTER[static_cast<unsigned char>(pattern[++i])].date_letter;
        if (letter != 0) order.letters[order.count++] = letter;
    }
    return order;
}

// The rest of a walk that read a year failing its strict check, or a run of letters: the
// host is asked what the general reader asks, in its order: DATESTYLE, then the
// designator texts over the tokens, then the month names. Strict reading differs from
// lenient here only in the year checks (literals and runs are read alike in both), so
// DATESTYLE is fetched only when a year read fails its strict check.
[[gnu::noinline]] one_pass_outcome finish_with_host_texts(void* locale, const char* input, std::int32_t input_length,
                                                          const char* pattern, std::int32_t pattern_length,
                                                          walk_result& walked, double* out_date, double* out_time) {
    constexpr one_pass_outcome declined{false, KLOC_OK};
    const nocase_matcher matcher;
    bool strict = false;
    if (walked.strict_year_fault) {
        const date_order order = date_order_of(pattern, pattern_length);
        strict = choose_reading_mode(locale, order.letters, order.count, matcher) == reading_mode::strict;
    }
    field_values& fields = walked.fields;
    if (walked.letter_tokens != 0) {
        const token_input tokens{input, input_length, walked.tokens, matcher};
        const designator_finding designator = scan_designator(locale, tokens);
        // Each %p must pass over its own run and nothing else.
        for (std::int32_t t = 0; t < walked.tokens.count; ++t) {
            if (walked.tokens.tokens[t].designator != (((walked.designator_tokens >> t) & 1) != 0)) return declined;
        }
        fields.designator_found = designator.found;
        fields.afternoon = designator.afternoon;
    }
    if (walked.name_token >= 0) {
        // The general walk stops at a failed check before it looks the name up.
        if (walked.fault_before_name || (strict && walked.strict_year_fault_before_name)) return {true, KLOC_FAILED};
        const one_pass_outcome name = read_month_name(locale, {input, input_length, walked.tokens, matcher},
                                                      walked.name_token, fields);
        if (!name.answered || name.status != KLOC_OK) return name;
    }
    if (walked.range_fault || (strict && walked.strict_year_fault)) return {true, KLOC_FAILED};
    return {true, assemble_values(fields, out_date, out_time)};
}

}  // namespace

one_pass_outcome read_single_byte_in_one_pass(void* locale, const char* input, std::int32_t input_length,
                                              const char* pattern, std::int32_t pattern_length, double* out_date,
                                              double* out_time) {
    constexpr one_pass_outcome declined{false, KLOC_OK};
    if (pattern_length > MAX_PATTERN_BYTES) return declined;
    const std::uint8_t* fold = host_case_fold_table();
    const std::uint8_t* classes = host_char_class_table();
    if (!digits_are_plain(fold, classes)) return declined;
    walk_result walked;
    walked.fields = {};
    walked.range_fault = false;
    walked.strict_year_fault = false;
    walked.name_token = -1;
    if (!walk(pattern, pattern_length, input, input_length, fold, classes, walked)) return declined;

    if (walked.strict_year_fault || walked.letter_tokens != 0) {
        return finish_with_host_texts(locale, input, input_length, pattern, pattern_length, walked, out_date,
                                      out_time);
    }
    if (walked.range_fault) return {true, KLOC_FAILED};
    return {true, assemble_values(walked.fields, out_date, out_time)};
}

}  // namespace kloc::reader
