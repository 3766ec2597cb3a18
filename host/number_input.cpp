// Preparing a locale's written number for the reading slots.
#include "host/number_input.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "host/fitted_text.h"
#include "host/host_text.h"
#include "kloc/item_catalog.h"

namespace kloc::refhost {
namespace {

// Characters that steer how text is shown and carry nothing a reader needs: the
// left-to-right, right-to-left and Arabic letter marks, and the embedding, override and
// isolate controls.
bool is_bidi_control(UChar32 c) {
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

constexpr UChar32 MINUS_SIGN = 0x2212;

// The first character of a non-empty `text` and its bytes; a byte that does not begin a
// well-formed UTF-8 character comes alone, with the code point -1.
std::string_view first_character(std::string_view text, UChar32& c) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::int32_t used = 0;
    U8_NEXT(bytes, used, static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX)), c);
    if (c < 0) used = 1;
    return text.substr(0, static_cast<std::size_t>(used));
}

std::string without_bidi_controls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        UChar32 c = 0;
        const std::string_view character = first_character(text, c);
        if (!is_bidi_control(c)) out += character;
        text.remove_prefix(character.size());
    }
    return out;
}

// One numbering system's marks as ICU writes them, bidirectional controls dropped.
struct written_marks {
    std::string decimal;
    std::string group;
    std::string money_decimal;
    std::string money_group;
    std::string minus;
    std::string percent;
};

std::string symbol_text(const icu::DecimalFormatSymbols& symbols, icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
    std::string out;
    symbols.getSymbol(which).toUTF8String(out);
    return without_bidi_controls(out);
}

bool marks_of(const icu::Locale& locale, written_marks& out) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return false;
    using S = icu::DecimalFormatSymbols;
    out = {symbol_text(symbols, S::kDecimalSeparatorSymbol),
           symbol_text(symbols, S::kGroupingSeparatorSymbol),
           symbol_text(symbols, S::kMonetarySeparatorSymbol),
           symbol_text(symbols, S::kMonetaryGroupingSeparatorSymbol),
           symbol_text(symbols, S::kMinusSignSymbol),
           symbol_text(symbols, S::kPercentSymbol)};
    return true;
}

// The marks of the locale's Latin digits (which its conventions records are built from)
// and of its default digits, for the locale with its likely script and territory, as
// the host fills its locales.
std::vector<written_marks> written_marks_of(std::string_view name) {
    std::vector<written_marks> systems;
    const icu::Locale requested(std::string(name).c_str());
    if (requested.isBogus()) return systems;
    icu::Locale full(requested);
    UErrorCode status = U_ZERO_ERROR;
    full.addLikelySubtags(status);
    if (U_FAILURE(status)) full = requested;
    icu::Locale latin(full);
    status = U_ZERO_ERROR;
    latin.setKeywordValue("numbers", "latn", status);
    for (const icu::Locale* locale : {&latin, &full}) {
        written_marks marks;
        if (U_SUCCESS(status) && marks_of(*locale, marks)) systems.push_back(std::move(marks));
    }
    return systems;
}

// ICU's symbols take tens of microseconds to load: each locale's are loaded once.
std::shared_ptr<const std::vector<written_marks>> cached_marks(std::string_view name) {
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const std::vector<written_marks>>, std::less<>> cache;
    const std::lock_guard<std::mutex> lock(guard);
    const auto found = cache.find(name);
    if (found != cache.end()) return found->second;
    auto marks = std::make_shared<const std::vector<written_marks>>(written_marks_of(name));
    cache.emplace(std::string(name), marks);
    return marks;
}

std::string mark_text(const char (&mark)[2]) {
    std::string out;
    for (const char c : mark) {
        if (c != '\0') out += c;
    }
    return out;
}

struct replacement {
    std::string from;
    std::string to;
    bool ambiguous = false;
};

// The locale's own marks that the record holds otherwise (or not at all), each with
// what the record holds. ASCII marks are left to the module; a character that would
// stand for two different marks is left alone.
std::vector<replacement> locale_replacements(const std::vector<written_marks>& systems, number_input_kind kind,
                                             const numeric_conventions& c) {
    std::vector<replacement> list;
    auto add = [&](const std::string& from, const std::string& to) {
        if (from.empty() || to.empty() || from == to || ascii_text(from)) return;
        const auto same = std::find_if(list.begin(), list.end(), [&](const replacement& r) { return r.from == from; });
        if (same == list.end()) {
            list.push_back({from, to});
        } else if (same->to != to) {
            same->ambiguous = true;
        }
    };
    const bool money = kind == number_input_kind::money;
    const std::string negative = mark_text(c.negative_sign);
    for (const written_marks& m : systems) {
        add(money ? m.money_decimal : m.decimal, mark_text(c.decimal_mark));
        add(money ? m.money_group : m.group, mark_text(c.group_mark));
        add(m.minus, negative.empty() ? "-" : negative);
        add(m.percent, "%");
    }
    std::erase_if(list, [](const replacement& r) { return r.ambiguous; });
    // Longer marks first, so that a mark is never taken for a shorter one it begins with.
    std::stable_sort(list.begin(), list.end(),
                     [](const replacement& a, const replacement& b) { return a.from.size() > b.from.size(); });
    return list;
}

// The locale-independent rules for one character.
void append_plain(std::string& out, UChar32 c, std::string_view bytes) {
    if (c >= 0x80 && u_isdigit(c)) {
        out += static_cast<char>('0' + u_charDigitValue(c));
    } else if (c == MINUS_SIGN) {
        out += '-';
    } else if (is_space_like(bytes)) {
        out += ' ';
    } else {
        out += bytes;
    }
}

std::string prepare(std::string_view text, const std::vector<replacement>& replacements) {
    const std::string visible = without_bidi_controls(text);
    std::string out;
    out.reserve(visible.size());
    std::string_view rest = visible;
    while (!rest.empty()) {
        const auto mark = std::find_if(replacements.begin(), replacements.end(),
                                       [&](const replacement& r) { return rest.starts_with(r.from); });
        if (mark != replacements.end()) {
            out += mark->to;
            rest.remove_prefix(mark->from.size());
            continue;
        }
        UChar32 c = 0;
        const std::string_view character = first_character(rest, c);
        append_plain(out, c, character);
        rest.remove_prefix(character.size());
    }
    return out;
}

}  // namespace

std::string prepare_number_input(std::string_view text, std::string_view locale_name, number_input_kind kind,
                                 const numeric_conventions& conventions) {
    const auto systems = cached_marks(locale_name);
    return prepare(text, locale_replacements(*systems, kind, conventions));
}

std::string prepare_number_input(reference_host& host, void* locale, std::int32_t item, std::string_view text) {
    const locale_data& data = host.data(locale);
    const bool has_record = item >= 0 && item < static_cast<std::int32_t>(data.items.size()) &&
                            data.present[static_cast<std::size_t>(item)] &&
                            data.items[static_cast<std::size_t>(item)].conventions != nullptr;
    if (!has_record) return prepare(text, {});
    return prepare_number_input(text, data.name, number_input_kind_of_item(item),
                                *data.items[static_cast<std::size_t>(item)].conventions);
}

}  // namespace kloc::refhost
