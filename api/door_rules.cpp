/*
 * Prepares what goes to the module's number and money slots and judges what comes back, and turns
 * names, statuses and input bytes into forms the host or a message can use. A number text is
 * rewritten only if it holds non-ASCII characters, then checked for length, read by the slot, and
 * refused if the result is not finite. Money is written once and its digits counted against the
 * amount's own; only a shortfall costs a second call, which writes 1 to learn whether the locale
 * shows decimals. Locale names are tried from the exact spelling towards looser ones. The
 * functions keep no state between calls.
 */
#include "api/door_rules.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "api/text_preparation.h"
#include "host/host_text.h"
#include "kloc/caller_requests.h"
#include "kloc/item_catalog.h"
#include "kloc/status.h"

#if KLOC_HAS_ICU
#include <unicode/uloc.h>
#endif

namespace kloc::api {
namespace {

struct status_text {
    std::int32_t status;
    const char* meaning;
};

// Searched from the top for an equal status; one that is not listed gets a general wording from
// status_meaning.
constexpr status_text STATUS_TEXTS[] = {
    {KLOC_OK, "success"},
    {KLOC_FAILED, "failed: an item or record the host cannot supply, or input that does not fit"},
    {KLOC_BAD_DIRECTIVE, "unrecognised pattern directive"},
    {KLOC_OUT_OF_RANGE, "value out of range or missing"},
    {KLOC_CUT, "text cut to fit its field, or a value outside its range"},
    {KLOC_PARTIAL, "a time was read only in part"},
    {KLOC_BAD_ARGUMENT, "bad argument"},
    {KLOC_WIDTH_TOO_SMALL, "width below 1"},
    {KLOC_WIDTH_TOO_LARGE, "width above 32"},
    {KLOC_DECIMALS_TOO_SMALL, "decimals below 0"},
    {KLOC_DECIMALS_TOO_LARGE, "decimals above 31"},
    {KLOC_STRAY_PARENTHESIS, "malformed number: a '(' is left after the sign"},
    {KLOC_ONLY_SIGNS, "malformed number: nothing but sign characters"},
    {refhost::HOST_BAD_NUMBER_TEXT, "the host cannot read the number text"},
};

// Looked up by key at compile time; the assertion stops the build if the catalogue's numbering
// moves.
constexpr std::int32_t MONEY_DECIMALS_ITEM = item_number_of_key("MON_INT_FRAC_DIGITS");
static_assert(MONEY_DECIMALS_ITEM == 162);
constexpr std::size_t MONEY_FIELD_BYTES = 256;

// True when all exponent bits are set, so for both infinities as well as every NaN: infinity is
// 0x7FF0000000000000, while 1.0 is 0x3FF0000000000000.
bool is_missing(double value) {
    return (std::bit_cast<std::uint64_t>(value) & 0x7FF0000000000000ull) == 0x7FF0000000000000ull;
}

// Marks, signs, symbols and fill do not count: "1,234.50" gives 6.
std::size_t digit_count(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// The amount's plain digits at `decimals` places, as the slot has them before it lays
// them out.
std::string plain_amount(double amount, std::int32_t decimals) {
    char text[400];  // the largest double has 309 digits, and at most 31 decimals follow
    // The sign is dropped and the decimal mark may follow the C locale; neither matters to
    // digit_count, which sees only digits.
    const int length = std::snprintf(text, sizeof text, "%.*f", static_cast<int>(decimals), std::fabs(amount));
    // snprintf returns the length it wanted, or a negative number on failure; the clamp keeps the
    // copy within what the buffer holds.
    return std::string(text, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
}

// A view into the field, not a copy: "  12 " gives the two characters from index 2. A field of
// blanks gives an empty view.
std::string_view without_padding(std::string_view field) {
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return field.substr(field.size());
    return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

money_text one_money_call(const refhost::loaded_module& module, void* locale, double amount, std::int32_t width,
                          std::int32_t decimals, std::int32_t item) {
    char field[MONEY_FIELD_BYTES] = {};
    format_request req = amount_request(amount, width, decimals, field, MONEY_FIELD_BYTES, locale);
    money_text out;
    out.status = module.format_money()(nullptr, nullptr, 0, item, &req);
    // Taken from the request after the call, not from the argument, since a width of 0 there means
    // below that no text is taken.
    out.width = req.width;
    // The reported length is held to the buffer: a negative one would become a huge size, and a
    // larger one would read past the field.
    const std::int32_t length = req.width == 0 ? 0 : std::clamp<std::int32_t>(req.length, 0, MONEY_FIELD_BYTES);
    out.field.assign(field, static_cast<std::size_t>(length));
    out.text = std::string(without_padding(out.field));
    return out;
}

#if KLOC_HAS_ICU
// One ICU locale-name call into a fixed buffer; empty on failure.
template <typename Call>
std::string icu_name(Call call) {
    // One byte more than ICU is told of, so a name that fills the whole capacity still ends in a
    // zero.
    char buffer[ULOC_FULLNAME_CAPACITY + 1] = {};
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = call(buffer, ULOC_FULLNAME_CAPACITY, &error);
    if (U_FAILURE(error) || length <= 0 || length > ULOC_FULLNAME_CAPACITY) return {};
    return std::string(buffer, static_cast<std::size_t>(length));
}
#endif

// "UTF-8", "utf8" and "UTF_8" all come down to "utf8". The case is folded by hand, so the C locale
// has no say.
bool is_utf8_codeset(std::string_view codeset) {
    std::string lower;
    for (const char c : codeset) {
        if (c != '-' && c != '_') lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return lower == "utf8";
}

}  // namespace

std::size_t utf8_prefix_length(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return text.size();
    // text[n] is the first byte left out; if it continues a character, the cut would split that
    // character. For the bytes 61 C3 A9 and a limit of 2, A9 moves the cut back to 1, and only 61
    // is kept.
    std::size_t n = max_bytes;
    // Back over continuation bytes (10xxxxxx) to the start of the character they belong to.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

std::string one_line(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            // The backslash is doubled so that an escape made here cannot be confused with the
            // same characters in the input.
            case '\\': shown += "\\\\"; break;
            case '\n': shown += "\\n"; break;
            case '\t': shown += "\\t"; break;
            case '\r': shown += "\\r"; break;
            default:
                // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text legible; the byte 0x1B
                // becomes \x1B.
                if (byte < 0x20 || byte == 0x7F) {
                    shown += "\\x";
                    shown += HEX[byte >> 4];
                    shown += HEX[byte & 0xF];
                } else {
                    shown += c;
                }
        }
    }
    return shown;
}

std::string quoted_input(std::string_view text) {
    // Cut before escaping, so no escape is split. The limit counts input bytes, and the shown text
    // can be longer.
    const std::size_t kept = utf8_prefix_length(text, QUOTED_INPUT_BYTES);
    return "'" + one_line(text.substr(0, kept)) + (kept < text.size() ? "...'" : "'");
}

std::string status_meaning(std::int32_t status) {
    const auto found = std::find_if(std::begin(STATUS_TEXTS), std::end(STATUS_TEXTS),
                                    [status](const status_text& s) { return s.status == status; });
    return found == std::end(STATUS_TEXTS) ? "a status of the host" : found->meaning;
}

std::int32_t check_number_text(std::string_view prepared) {
    // Trailing blanks do not count towards the limit, but leading ones do; a text of blanks has
    // length 0 and passes.
    const std::size_t last = prepared.find_last_not_of(' ');
    const std::size_t length = last == std::string_view::npos ? 0 : last + 1;
    return length > NUMBER_TEXT_BYTES ? KLOC_BAD_ARGUMENT : KLOC_OK;
}

std::int32_t read_number_text(refhost::reference_host& host, kloc_number_fn slot, void* locale, std::int32_t item,
                              std::string_view text, std::string& storage, double* value) {
    *value = std::numeric_limits<double>::quiet_NaN();
    // The preparation changes only non-ASCII characters: a plain text goes as it is, and
    // one of at most NUMBER_TEXT_BYTES needs no check of its length.
    std::string_view prepared = text;
    const bool plain = refhost::ascii_text(text);
    // A long plain text skips the preparation but not the check, which it can still pass if the
    // excess is trailing blanks.
    if (text.size() > NUMBER_TEXT_BYTES || !plain) [[unlikely]] {
        if (!plain) prepared = prepare_number_text(host, locale, item, text, storage);
        if (const std::int32_t refused = check_number_text(prepared); refused != KLOC_OK) return refused;
    }
    // The slot writes here and not to the caller's value, which stays NaN on every path that does
    // not end in KLOC_OK.
    double result = 0;
    format_request req = text_request(prepared.data(), static_cast<std::int32_t>(prepared.size()), &result, locale);
    std::int32_t status = slot(nullptr, nullptr, 0, item, &req);
    // A text with no digits (empty, a lone sign, symbol or '%') reads as the missing value.
    if (status == KLOC_OK && (is_missing(result) || !std::isfinite(result))) status = KLOC_OUT_OF_RANGE;
    if (status == KLOC_OK) *value = result;
    return status;
}

bool week_text_readable(std::string_view text) {
    // With no character other than a blank, find_first_not_of gives npos; min turns that into the
    // end of the text, so no digits are counted and the text passes.
    const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
    std::size_t digits = 0;
    while (start + digits < text.size() && text[start + digits] >= '0' && text[start + digits] <= '9') ++digits;
    return digits <= WEEK_YEAR_DIGITS;
}

std::int32_t currency_decimals(const refhost::loaded_module& module, void* locale) {
    char text[16];
    // Holds the buffer's capacity going in; after the call it is used as the length of the item's
    // text.
    std::int32_t length = sizeof text;
    const std::int32_t status = module.get_item()(locale, MONEY_DECIMALS_ITEM, text, &length, nullptr, 0);
    std::int32_t decimals = 0;
    const char* end = text + std::clamp<std::int32_t>(length, 0, sizeof text);
    const auto [stop, error] = std::from_chars(text, end, decimals);
    // The whole item must be a number from 0 to 31: "2" is taken, while "2x" stops short of the
    // end and falls back to 2 decimals like any other failure.
    if (status != KLOC_OK || length <= 0 || error != std::errc() || stop != end || decimals < 0 || decimals > 31) {
        return 2;
    }
    return decimals;
}

// An empty result means that the host has no such locale. For de_DE.UTF-8@euro, when that spelling
// is unknown, the codeset is accepted and dropped, then the modifier, and de_DE is tried.
std::string known_locale_name(const refhost::reference_host& host, std::string_view name) {
    if (name.empty() || name.size() > 256) return {};
    if (host.has_locale(name)) return std::string(name);
    // POSIX: language_TERRITORY[.codeset][@modifier]; the host's texts are UTF-8, and the
    // euro modifier names the currency the eurozone locales already have.
    std::string base(name.substr(0, name.find_first_of(".@")));
    const std::size_t at = name.find('@');
    const std::size_t dot = name.find('.');
    // A dot after the '@' belongs to the modifier and starts no codeset.
    if (dot != std::string_view::npos && (at == std::string_view::npos || dot < at)) {
        const std::size_t codeset_end = at == std::string_view::npos ? name.size() : at;
        if (!is_utf8_codeset(name.substr(dot + 1, codeset_end - dot - 1))) return {};
    }
    if (at != std::string_view::npos) {
        const std::string_view modifier = name.substr(at + 1);
        // Any other modifier selects a different locale, so it is never dropped: sr_RS.UTF-8@latin
        // is tried as sr_RS@latin and then given up.
        if (modifier != "euro") {
            const std::string with_modifier = base + "@" + std::string(modifier);
            return host.has_locale(with_modifier) ? with_modifier : std::string();
        }
    }
    if (host.has_locale(base)) return base;
#if KLOC_HAS_ICU
    std::string candidate = base;
    // A hyphen marks a language tag such as de-DE, which ICU turns into de_DE; other names are
    // only brought to ICU's usual spelling.
    if (candidate.find('-') != std::string::npos) {
        candidate = icu_name([&](char* out, int32_t capacity, UErrorCode* error) {
            return uloc_forLanguageTag(base.c_str(), out, capacity, nullptr, error);
        });
    } else {
        candidate = icu_name([&](char* out, int32_t capacity, UErrorCode* error) {
            return uloc_canonicalize(base.c_str(), out, capacity, error);
        });
    }
    if (candidate.empty()) return {};
    if (host.has_locale(candidate)) return candidate;
    // The full form is tried before the shortest: de_DE becomes de_Latn_DE and then de, so a host
    // that lists only one of these is still matched.
    const std::string likely = icu_name([&](char* out, int32_t capacity, UErrorCode* error) {
        return uloc_addLikelySubtags(candidate.c_str(), out, capacity, error);
    });
    if (!likely.empty() && host.has_locale(likely)) return likely;
    const std::string shortest = icu_name([&](char* out, int32_t capacity, UErrorCode* error) {
        return uloc_minimizeSubtags(likely.c_str(), out, capacity, error);
    });
    if (!shortest.empty() && host.has_locale(shortest)) return shortest;
#endif
    return {};
}

money_text write_money(const refhost::loaded_module& module, void* locale, double amount, std::int32_t width,
                       std::int32_t decimals, std::int32_t item) {
    money_text out = one_money_call(module, locale, amount, width, decimals, item);
    if (out.status != KLOC_OK || is_missing(amount)) return out;
    // A field of nothing but asterisks shows no amount. The empty text is excluded first, because
    // the search finds no other character in it either.
    if (!out.text.empty() && out.text.find_first_not_of('*') == std::string::npos) {
        out.whole = false;
        return out;
    }
    // Lost digits show as fewer digits than the amount has at `decimals` places, or at none
    // when the locale writes no decimals (no decimal mark), which the text of 1 tells.
    if (digit_count(out.text) >= digit_count(plain_amount(amount, decimals))) return out;
    // Written at MONEY_FIELD_WIDTH, not the caller's width, so that a narrow field cannot affect
    // the answer.
    const money_text one = one_money_call(module, locale, 1, MONEY_FIELD_WIDTH, decimals, item);
    const bool no_decimals = one.status == KLOC_OK && digit_count(one.text) == 1;
    // For 1234.5 at 2 decimals, "1,235" has 4 digits against 6. If 1 is written as "1", the 4
    // digits of the amount without decimals suffice and the text is whole; if it is written as
    // "1.00", digits were lost.
    out.whole = no_decimals && digit_count(out.text) >= digit_count(plain_amount(amount, 0));
    return out;
}

}  // namespace kloc::api
