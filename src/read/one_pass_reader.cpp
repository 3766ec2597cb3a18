#include "read/one_pass_reader.h"

#include <array>
#include <string_view>

#include "frame/host_bridge.h"
#include "kloc/records.h"
#include "kloc/status.h"
#include "read/digit_runs.h"
#include "read/field_walk.h"
#include "read/input_tokens.h"
#include "read/match_nocase.h"
#include "read/pattern_tokens.h"
#include "read/reading_mode.h"
#include "read/token_names.h"
#include "read/value_assembly.h"

namespace kloc::reader {
namespace {

// Bounds of the patterns taken: every step makes at most one token of the general
// reader's tables, far below their capacity.
constexpr std::int32_t MAX_DIRECTIVES = 16;
constexpr std::int32_t MAX_STEPS = 32;
static_assert(MAX_STEPS < MAX_READ_TOKENS);

constexpr std::int32_t MONTH_DAY_DIGITS = 2;
constexpr std::int32_t YEAR_DIGITS = 4;
constexpr std::int32_t LAST_MONTH = 12;
constexpr std::int32_t LAST_DAY = 31;
constexpr std::int32_t STRICT_SHORT_YEAR_END = 100;
constexpr std::int32_t STRICT_FULL_YEAR_FIRST = 1000;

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

// What a step reads: a literal byte, a digit run or a run of ASCII letters (%p).
enum class step_kind : std::uint8_t { none, literal, digits, letters };

// The step each directive kind makes; none declines the pattern.
constexpr step_kind step_for(field_kind kind) {
    switch (kind) {
        case field_kind::short_year:
        case field_kind::full_year:
        case field_kind::month:
        case field_kind::day:
        case field_kind::hour:
        case field_kind::minute:
        case field_kind::second: return step_kind::digits;
        case field_kind::designator: return step_kind::letters;
        default: return step_kind::none;
    }
}

struct step {
    step_kind kind;
    field_kind field;  // for a directive
    char byte;         // for a literal
};

// A set of bytes, for the folded bytes of the pattern's literals.
class byte_set {
public:
    void add(std::uint8_t byte) { bits_[byte >> 6] |= std::uint64_t{1} << (byte & 63); }
    bool has(std::uint8_t byte) const { return ((bits_[byte >> 6] >> (byte & 63)) & 1) != 0; }

private:
    std::uint64_t bits_[4] = {0, 0, 0, 0};
};

struct pattern_plan {
    step steps[MAX_STEPS];
    std::int32_t count = 0;
    char date_order[3] = {' ', ' ', ' '};
    std::int32_t date_letters = 0;
    byte_set literal_folds;
    bool designator = false;
};

// The pattern as steps, or false when it is not one of the shapes taken: directives that
// read digits or %p, each literal one punctuation byte with blanks or directives around
// it, two directives of one kind never side by side (their runs would run together).
bool plan_pattern(const char* pattern, std::int32_t length, const std::uint8_t* fold, const std::uint8_t* classes,
                  pattern_plan& plan) {
    std::int32_t directives = 0;
    step_kind previous = step_kind::none;  // the step just before, with no blank between
    std::int32_t i = 0;
    while (i < length) {
        const auto byte = static_cast<unsigned char>(pattern[i]);
        switch (PATTERN_BYTES[byte]) {
            case pattern_byte::blank:
                previous = step_kind::none;
                ++i;
                continue;
            case pattern_byte::percent: {
                if (i + 1 >= length) return false;
                const directive_letter& d = directive_for(pattern[i + 1]);
                const step_kind kind = step_for(d.kind);
                if (kind == step_kind::none || kind == previous || directives == MAX_DIRECTIVES) return false;
                if (d.date_letter != 0 && plan.date_letters < 3) plan.date_order[plan.date_letters++] = d.date_letter;
                if (kind == step_kind::letters) plan.designator = true;
                ++directives;
                if (plan.count == MAX_STEPS) return false;
                plan.steps[plan.count++] = {kind, d.kind, 0};
                previous = kind;
                i += 2;
                continue;
            }
            case pattern_byte::punctuation:
                // Two punctuation bytes side by side make one longer literal.
                if (previous == step_kind::literal || (classes[byte] & CLASS_DIGIT) != 0) return false;
                if (plan.count == MAX_STEPS) return false;
                plan.literal_folds.add(fold[byte]);
                plan.steps[plan.count++] = {step_kind::literal, field_kind::literal, static_cast<char>(byte)};
                previous = step_kind::literal;
                ++i;
                continue;
            case pattern_byte::other: return false;
        }
    }
    return directives > 0;
}

constexpr bool is_ascii_letter(unsigned char byte) { return static_cast<unsigned char>((byte | 0x20) - 'a') < 26; }

// The input read by the plan: what the directives read, and the tokens the general reader
// would make of it (one run per directive).
struct input_reading {
    field_values fields{};
    input_tokens tokens;
    bool designator_token[MAX_DIRECTIVES];
    bool range_fault = false;        // a directive's check fails in any reading mode
    bool strict_year_fault = false;  // a year's check fails in strict reading
};

class input_walk {
public:
    input_walk(const char* input, std::int32_t length, const pattern_plan& plan, const std::uint8_t* fold,
               const std::uint8_t* classes)
        : input_(input), length_(length), plan_(plan), fold_(fold), classes_(classes) {}

    // False when the input is not of the plan's shape: each literal at its place, each
    // directive's run whole, blanks only between them, no byte that a literal could match
    // anywhere else, and no run that a directive reads only in part.
    bool read(input_reading& out) {
        out.tokens.count = 0;
        for (std::int32_t s = 0; s < plan_.count; ++s) {
            skip_blanks();
            const step& st = plan_.steps[s];
            if (st.kind == step_kind::literal) {
                if (pos_ >= length_ || input_[pos_] != st.byte) return false;
                ++pos_;
                continue;
            }
            const std::int32_t start = pos_;
            if (!(st.kind == step_kind::digits ? take_digits() : take_letters())) return false;
            const std::int32_t n = pos_ - start;
            if (n == 0) return false;
            const std::int32_t t = out.tokens.count++;
            out.tokens.tokens[t] = {start, n, st.kind == step_kind::digits ? token_class::digits : token_class::other,
                                    false};
            out.designator_token[t] = st.kind == step_kind::letters;
            if (st.kind == step_kind::digits && !apply(st.field, input_ + start, n, out)) return false;
        }
        skip_blanks();
        return pos_ == length_;
    }

private:
    void skip_blanks() {
        while (pos_ < length_ && input_[pos_] == ' ') ++pos_;
    }

    // A byte that a literal of the pattern could match, by the case table.
    bool literal_may_match(unsigned char byte) const { return plan_.literal_folds.has(fold_[byte]); }
    bool digit_class(unsigned char byte) const { return (classes_[byte] & CLASS_DIGIT) != 0; }

    // The run of the host's digits; false when one of them is no '0' to '9'.
    bool take_digits() {
        while (pos_ < length_) {
            const auto byte = static_cast<unsigned char>(input_[pos_]);
            if (!digit_class(byte)) break;
            if (static_cast<unsigned char>(byte - '0') > 9 || literal_may_match(byte)) return false;
            ++pos_;
        }
        return true;
    }

    // The run of ASCII letters, which the host must class as no digits.
    bool take_letters() {
        while (pos_ < length_) {
            const auto byte = static_cast<unsigned char>(input_[pos_]);
            if (!is_ascii_letter(byte)) break;
            if (digit_class(byte) || literal_may_match(byte)) return false;
            ++pos_;
        }
        return true;
    }

    // What a directive makes of its whole run, as the general walk reads it; false for a
    // run that it would read only in part, and for a month of 0, which it would look up
    // among the month names.
    static bool apply(field_kind field, const char* digits, std::int32_t n, input_reading& out) {
        field_values& f = out.fields;
        switch (field) {
            case field_kind::day:
                if (n > MONTH_DAY_DIGITS) return false;
                f.day += digits_value(digits, n);
                if (f.day < 1 || f.day > LAST_DAY) out.range_fault = true;
                return true;
            case field_kind::month:
                if (n > MONTH_DAY_DIGITS) return false;
                f.month += digits_value(digits, n);
                if (f.month == 0) return false;
                if (f.month < 1 || f.month > LAST_MONTH) out.range_fault = true;
                return true;
            case field_kind::short_year:
            case field_kind::full_year:
                if (n > YEAR_DIGITS) return false;
                f.year += digits_value(digits, n);
                if (field == field_kind::short_year ? f.year >= STRICT_SHORT_YEAR_END : f.year < STRICT_FULL_YEAR_FIRST) {
                    out.strict_year_fault = true;
                }
                return true;
            case field_kind::hour: return add_time_field(digits, n, f.hours, f.hour_read, out);
            case field_kind::minute: return add_time_field(digits, n, f.minutes, f.minute_read, out);
            case field_kind::second: return add_time_field(digits, n, f.seconds, f.second_read, out);
            default: return false;
        }
    }

    static bool add_time_field(const char* digits, std::int32_t n, std::int32_t& field, bool& read_flag,
                               input_reading& out) {
        if (add_time_digits(digits, n, field)) {
            read_flag = true;
        } else {
            out.range_fault = true;
        }
        return true;
    }

    const char* input_;
    std::int32_t length_;
    const pattern_plan& plan_;
    const std::uint8_t* fold_;
    const std::uint8_t* classes_;
    std::int32_t pos_ = 0;
};

}  // namespace

one_pass_outcome read_in_one_pass(void* locale, const char* input, std::int32_t input_length, const char* pattern,
                                  std::int32_t pattern_length, double* out_date, double* out_time) {
    constexpr one_pass_outcome declined{false, KLOC_OK};
    // Under a multi-byte encoding the general reader asks the host where characters begin.
    if (host_encoding_is_multibyte()) return declined;
    const std::uint8_t* fold = host_case_fold_table();
    const std::uint8_t* classes = host_char_class_table();
    pattern_plan plan;
    if (!plan_pattern(pattern, pattern_length, fold, classes, plan)) return declined;
    input_reading reading;
    if (!input_walk(input, input_length, plan, fold, classes).read(reading)) return declined;

    // The host is asked what the general reader asks, in its order: DATESTYLE, then the
    // designator texts over the tokens.
    const nocase_matcher matcher;
    const reading_mode mode = choose_reading_mode(locale, plan.date_order, plan.date_letters, matcher);
    field_values& fields = reading.fields;
    if (plan.designator) {
        const token_input tokens{input, input_length, reading.tokens, matcher};
        const designator_finding designator = scan_designator(locale, tokens);
        // Each %p must pass over its own run and nothing else.
        for (std::int32_t t = 0; t < reading.tokens.count; ++t) {
            if (reading.tokens.tokens[t].designator != reading.designator_token[t]) return declined;
        }
        fields.designator_found = designator.found;
        fields.afternoon = designator.afternoon;
    }
    if (reading.range_fault || (mode == reading_mode::strict && reading.strict_year_fault)) {
        return {true, KLOC_FAILED};
    }
    return {true, assemble_values(fields, out_date, out_time)};
}

}  // namespace kloc::reader
