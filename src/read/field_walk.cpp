#include "read/field_walk.h"

#include "kloc/item_catalog.h"
#include "kloc/status.h"
#include "read/field_limits.h"

namespace kloc::reader {
namespace {

// The value that n bytes spell, each counting as its code minus the code of '0'.
std::int32_t digits_value(const char* digits, std::int32_t n) {
    std::int32_t value = 0;
    for (std::int32_t i = 0; i < n; ++i) value = value * 10 + (static_cast<unsigned char>(digits[i]) - '0');
    return value;
}

// Adds the value of a whole digit run to a time field; false when the sum would leave
// -TIME_FIELD_LIMIT to TIME_FIELD_LIMIT.
bool add_time_digits(const char* digits, std::int32_t n, std::int32_t& field) {
    std::int64_t sum = field;
    std::int64_t value = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        value = value * 10 + (static_cast<unsigned char>(digits[i]) - '0');
        if (value > TIME_FIELD_LIMIT || value < -TIME_FIELD_LIMIT) return false;
    }
    sum += value;
    if (sum > TIME_FIELD_LIMIT || sum < -TIME_FIELD_LIMIT) return false;
    field = static_cast<std::int32_t>(sum);
    return true;
}

// The walk: J is the current token (-1 before the first), L the bytes of the current
// digit run already used by year, month and day directives.
class field_walker {
public:
    field_walker(void* locale, reading_mode mode, const token_input& input, field_values& fields)
        : locale_(locale), strict_(mode == reading_mode::strict), input_(input), tokens_(input.tokens),
          fields_(fields) {}

    std::int32_t run(const pattern_tokens& pattern) {
        for (std::int32_t i = 0; i < pattern.count; ++i) {
            const field_kind kind = pattern.tokens[i].kind;
            if (kind == field_kind::literal) continue;
            if (!advance()) break;
            if (read(kind) != KLOC_OK) return KLOC_FAILED;
        }
        return used_ != 0 ? KLOC_FAILED : KLOC_OK;  // digits left over in a partly read run
    }

private:
    // Moves to the token the next directive reads, passing over one designator token.
    // False when no token remains. A designator or second directive may have stepped J
    // back before the first token while a digit run was partly read; there is no token
    // to read there, so the walk ends.
    bool advance() {
        if (used_ == 0) ++j_;
        if (j_ < 0) return false;
        if (j_ < tokens_.count && tokens_.tokens[j_].designator) ++j_;
        return j_ < tokens_.count;
    }

    const input_token& token() const { return tokens_.tokens[j_]; }
    bool is_digits() const { return token().kind == token_class::digits; }
    const char* token_bytes() const { return input_.text + token().start; }

    // Digits of the current run not yet used; negative when J was stepped back onto a
    // shorter token, in which case nothing is read.
    std::int32_t rest() const { return token().length - used_; }

    // Reads n digits of the current run from L. L moves on by n, or back to 0 when the
    // directive finishes the run.
    std::int32_t take_digits(std::int32_t n, bool finishes_run) {
        const std::int32_t from = used_;
        used_ = finishes_run ? 0 : used_ + n;
        return n > 0 ? digits_value(token_bytes() + from, n) : 0;
    }

    // Month and day: two digits of a longer run, else all that is left of it.
    std::int32_t take_month_day_digits() {
        const std::int32_t left = rest();
        return left > MONTH_DAY_DIGITS ? take_digits(MONTH_DAY_DIGITS, false) : take_digits(left, true);
    }

    std::int32_t read(field_kind kind) {
        switch (kind) {
            case field_kind::short_year: return read_year(SHORT_YEAR_DIGITS, true);
            case field_kind::full_year: return read_year(FULL_YEAR_DIGITS, false);
            case field_kind::month: return read_month();
            case field_kind::day: return read_day();
            case field_kind::hour: return read_time_field(fields_.hours, fields_.hour_read);
            case field_kind::minute: return read_time_field(fields_.minutes, fields_.minute_read);
            case field_kind::second:
                if (is_digits()) return read_time_field(fields_.seconds, fields_.second_read);
                --j_;  // leave the token for the next directive
                return KLOC_OK;
            case field_kind::designator:
                --j_;  // with the advance, consumes the next token only when it is the designator
                return KLOC_OK;
            case field_kind::weekday: return read_weekday();
            case field_kind::quarter:
            case field_kind::skipped:
            case field_kind::literal: return KLOC_OK;
        }
        return KLOC_OK;
    }

    // A run of more than four digits gives %y two and %Y four of them; a shorter run is
    // taken whole.
    std::int32_t read_year(std::int32_t long_run_digits, bool short_year) {
        if (!is_digits()) return KLOC_FAILED;
        const std::int32_t left = rest();
        fields_.year += left > FULL_YEAR_DIGITS ? take_digits(long_run_digits, false) : take_digits(left, true);
        if (!strict_) return KLOC_OK;
        const bool fits = short_year ? fields_.year < STRICT_SHORT_YEAR_END : fields_.year >= STRICT_FULL_YEAR_FIRST;
        return fits ? KLOC_OK : KLOC_FAILED;
    }

    std::int32_t read_month() {
        if (is_digits()) fields_.month += take_month_day_digits();
        if (fields_.month == 0) {
            name_list names{};
            if (!fetch_name_list(locale_, ITEM_ABMON01, MONTHS, names)) return KLOC_FAILED;
            name_match found = match_names(input_, j_, names);
            if (!found.matched) {
                if (!fetch_name_list(locale_, ITEM_MON01, MONTHS, names)) return KLOC_FAILED;
                if (token().length > MONTH_DAY_DIGITS) found = match_names(input_, j_, names);
            }
            if (found.matched) {
                fields_.month = found.value;
                j_ += found.extent;
            }
        }
        return fields_.month >= 1 && fields_.month <= MONTHS ? KLOC_OK : KLOC_FAILED;
    }

    std::int32_t read_day() {
        if (!is_digits()) return KLOC_FAILED;
        fields_.day += take_month_day_digits();
        return fields_.day >= 1 && fields_.day <= LAST_DAY ? KLOC_OK : KLOC_FAILED;
    }

    // Hours, minutes and seconds read the whole run, whatever L is, and leave L alone.
    std::int32_t read_time_field(std::int32_t& field, bool& read_flag) {
        if (!is_digits()) return KLOC_FAILED;
        if (!add_time_digits(token_bytes(), token().length, field)) return KLOC_FAILED;
        read_flag = true;
        return KLOC_OK;
    }

    std::int32_t read_weekday() {
        if (is_digits()) return KLOC_FAILED;
        if (fields_.weekday_matched) return KLOC_OK;
        name_list names{};
        if (!fetch_name_list(locale_, ITEM_ABDAY1, WEEKDAYS, names)) return KLOC_FAILED;
        name_match found = match_names(input_, j_, names);
        if (!found.matched) {
            if (!fetch_name_list(locale_, ITEM_DAY1, WEEKDAYS, names)) return KLOC_FAILED;
            found = match_names(input_, j_, names);
            if (!found.matched) return KLOC_FAILED;
        }
        fields_.weekday_matched = true;
        j_ += found.extent;
        return KLOC_OK;
    }

    void* locale_;
    bool strict_;
    const token_input& input_;
    const input_tokens& tokens_;
    field_values& fields_;
    std::int32_t j_ = -1;
    std::int32_t used_ = 0;
};

}  // namespace

std::int32_t walk_fields(void* locale, const pattern_tokens& pattern, reading_mode mode, const token_input& input,
                         field_values& fields) {
    return field_walker(locale, mode, input, fields).run(pattern);
}

}  // namespace kloc::reader
