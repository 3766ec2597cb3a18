#include "numeric/money_format.h"

#include <cstring>

#include "frame/host_bridge.h"
#include "kloc/status.h"
#include "numeric/byte_set.h"
#include "numeric/conventions.h"
#include "numeric/unaligned_doubles.h"
#include "numeric/money_layout.h"
#include "numeric/money_patterns.h"
#include "numeric/text_utils.h"

namespace kloc {
namespace {

// The host formats at most 31 decimals; more cannot fit a 32-byte field anyway.
constexpr std::int32_t MAX_DECIMALS = 31;

struct fitting_state {
    std::int32_t decimals;
    std::int32_t shrink = 0;          // how much narrower than the field the host writes
    bool grouping_allowed = true;
    bool grouped = false;             // the last pass wrote group marks
    bool exponent_form = false;       // the last pass localized E-notation
    bool leading_zero = false;        // a pass saw "0." (stays set)
};

struct pass_result {
    bool fitted;
    bool failed;         // nothing usable came back from the host
    std::int32_t length; // when neither: the length that did not fit
};

// Chooses what to give up after a pass that needed `needed` bytes of a `width` field;
// false when nothing is left to give up.
bool next_attempt(fitting_state& s, std::int32_t needed, std::int32_t width, std::int32_t decimal_mark_length) {
    if (s.grouping_allowed && s.grouped) {
        s.grouping_allowed = false;
        return true;
    }
    if (s.decimals > 0) {
        // "0.x" keeps its decimals one pass longer: the host is first asked for one place
        // less, which it may win by dropping the leading zero.
        if (s.leading_zero && s.shrink == 0) {
            s.shrink = 1;
        } else {
            --s.decimals;
        }
        return true;
    }
    if (s.shrink == 0) {
        s.shrink = needed - width;
        if (s.exponent_form && decimal_mark_length == 2 && s.shrink > 1) --s.shrink;
        return s.shrink > 0 && s.shrink < width;
    }
    if (width - s.shrink <= 1) return false;
    ++s.shrink;
    return true;
}

// One pass: the host's digits for the state's decimals and width, localized and laid
// out; copied right-aligned into the field when they fit.
pass_result try_pass(fitting_state& s, double value, std::string_view pattern, const numeric_conventions& c,
                     char* field, std::int32_t width) {
    char digits[MONEY_WORK_SIZE] = {};  // cleared by vector stores, cheaper than a memset call here
    format_request built{};
    built.width = width - s.shrink;
    built.decimals = s.decimals;
    built.source = &value;
    built.source_size = sizeof value;
    built.target = digits;
    built.capacity = MONEY_WORK_SIZE;
    built.flags = REQUEST_BUILT_BY_MODULE;
    host_format_number(&built, digits);

    const std::int32_t returned = built.length < 0 ? 0 : min_int(built.length, MONEY_WORK_SIZE);
    std::int32_t length = 0;
    justify_text(digits, returned, 'l', &length, nullptr);
    if (length <= 0) return {false, true, 0};
    if (s.decimals > 0 && length >= 2 && digits[0] == '0' && digits[1] == '.') s.leading_zero = true;
    s.grouped = false;
    s.exponent_form = false;
    if (length > width || holds_byte(digits, length, '*')) return {false, false, width + 1};

    localized_number number;
    localize_number(digits, length, s.decimals, s.grouping_allowed, c, number);
    s.grouped = number.grouped;
    s.exponent_form = number.exponent_form;
    if (number.point_missing) s.grouping_allowed = false;
    if (number.unshowable) return {false, false, width + 1};

    money_text laid;
    const money_span span = lay_out_money(pattern, number.text, c, value < 0, laid);
    if (number.text.overflowed || laid.overflowed) return {false, false, MONEY_WORK_SIZE + 1};
    // Amounts above zero keep a place for the ')' that negatives of the locale end with.
    const std::int32_t shown = span.length + (value > 0 && c.n_sign_posn == 0 ? 1 : 0);
    if (shown > width) return {false, false, shown};
    std::memcpy(field + width - shown, laid.data + span.start, static_cast<std::size_t>(span.length));
    return {true, false, shown};
}

void fill_stars(format_request& req, char* field, std::int32_t width) {
    std::memset(field, ' ', static_cast<std::size_t>(req.capacity));
    std::memset(field, '*', static_cast<std::size_t>(width));
}

}  // namespace

std::int32_t format_money(format_request& req, const numeric_conventions* conventions) {
    const std::int32_t width = req.width;
    if (width <= 0) return KLOC_OK;
    auto* field = static_cast<char*>(req.target);
    if (field == nullptr || req.capacity < min_int(width, MONEY_MAX_WIDTH)) return KLOC_BAD_ARGUMENT;
    if (width > MONEY_MAX_WIDTH) {
        req.width = MONEY_MAX_WIDTH;
        std::memset(field, '*', MONEY_MAX_WIDTH);
        req.length = MONEY_MAX_WIDTH;
        return KLOC_OK;
    }
    if (req.source == nullptr) return KLOC_BAD_ARGUMENT;
    const double value = load_double(req.source);

    req.length = width;
    if (is_missing(value)) {
        const std::int32_t decimals = req.decimals;
        req.decimals = 0;
        host_format_missing(&req);
        req.decimals = decimals;
        return KLOC_OK;
    }

    std::memset(field, ' ', static_cast<std::size_t>(width));
    if (conventions == nullptr) {
        fill_stars(req, field, width);
        return KLOC_OK;
    }
    const numeric_conventions& c = *conventions;
    fitting_state state{};
    state.decimals = req.decimals < 0 ? 0 : min_int(req.decimals, MAX_DECIMALS);
    if (c.decimal_mark[0] == '\0') state.decimals = 0;
    const std::string_view pattern = value < 0 ? money_pattern(c.n_sep_by_space, c.n_cs_precedes, c.n_sign_posn)
                                               : money_pattern(c.p_sep_by_space, c.p_cs_precedes, c.p_sign_posn);
    const std::int32_t decimal_mark_length = mark_of(c.decimal_mark).length;

    for (;;) {
        const pass_result pass = try_pass(state, value, pattern, c, field, width);
        if (pass.fitted) return KLOC_OK;
        if (pass.failed || !next_attempt(state, pass.length, width, decimal_mark_length)) break;
    }
    fill_stars(req, field, width);
    return KLOC_OK;
}

}  // namespace kloc
