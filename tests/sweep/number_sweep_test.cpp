// Every locale ICU knows: numbers, percentages and money written by ICU (with the
// locale's own digits and with Latin digits) and money written by slot 10, prepared as
// the front doors prepare them and read back by slots 9, 11 and 12. Prints the rate by
// kind and the failures by cause; fails on a failure that the list below does not
// expect, and, over every locale, on a listed failure that reads again.
//
// KLOC_SWEEP_STRIDE (a compile definition, 1 when absent) reads every n-th locale only:
// the sanitizer build takes a sample.
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/numsys.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/icu_locale.h"
#include "host/number_input.h"
#include "kloc/caller_requests.h"
#include "kloc/item_catalog.h"
#include "numeric/number_core.h"
#include "support/host_fixture.h"

#ifndef KLOC_SWEEP_STRIDE
#define KLOC_SWEEP_STRIDE 1
#endif

namespace kloc::testing {
namespace {

// ---- What is written.

constexpr double NUMBERS[] = {1234567.891, -1234.5, 0.75, -987654321.125};
constexpr double PERCENTAGES[] = {0.12, -0.5, 12.34, -1234.5};
constexpr double ICU_AMOUNTS[] = {1234.56, -1234.56, 0.25, -123456789.5};
constexpr double KLOC_AMOUNTS[] = {1234.5, -1234.5, 0.5, 1234567.89, -0.01};
constexpr std::int32_t KLOC_DECIMALS = 2;
constexpr std::int32_t TIGHTEST = 0;  // the narrowest width that shows everything
constexpr std::int32_t KLOC_WIDTHS[] = {32, TIGHTEST, 16, 12};
constexpr std::int32_t MAX_EXPONENT_PRECISION = 16;

enum class kind {
    number_latin,
    number_own,
    percent_latin,
    percent_own,
    icu_money_latin,
    icu_money_own,
    icu_iso_money_latin,
    icu_iso_money_own,
    kloc_money_local,
    kloc_money_international,
};

constexpr const char* KIND_NAMES[] = {
    "number by ICU, Latin digits",    "number by ICU, own digits",
    "percent by ICU, Latin digits",   "percent by ICU, own digits",
    "money by ICU, Latin digits",     "money by ICU, own digits",
    "ISO money by ICU, Latin digits", "ISO money by ICU, own digits",
    "money by kloc, item 170",        "money by kloc, item 171",
};

// ---- Why a text did not read back. Each cause is one that the reader's rules make
// impossible to read; every failure of the full sweep is listed below with its cause.

enum class cause {
    longer_than_32,      // the prepared text is cut to its first 32 bytes
    symbol_not_records,  // the text's currency symbol is not the conventions record's
    other,               // not explained: always a regression
};

constexpr const char* CAUSE_NAMES[] = {
    "prepared text longer than the 32 bytes the readers take",
    "the text's currency symbol is not the one the conventions record holds",
    "not explained",
};

struct failure {
    kind which;
    std::string locale;
    double value;
    std::int32_t width;  // slot 10's field width; 0 for ICU's texts
    std::string written;
    std::string prepared;
    std::int32_t status;
    double got;
    cause why;
};

// Texts of a kind and locale that fail, all for one cause.
struct expected_failure {
    kind which;
    const char* locale;
    cause why;
};

// Every failure of the full sweep. Locales of a region without a currency of its own
// (the world, Europe, Latin America, and languages ICU gives no territory): ICU's ISO
// format writes the code "XXX" where the host's record holds no international symbol
// (INT_CURRENCY_SYMBOL is empty for them).
constexpr expected_failure EXPECTED_FAILURES[] = {
    {kind::icu_iso_money_latin, "ar_001", cause::symbol_not_records},
    {kind::icu_iso_money_own, "ar_001", cause::symbol_not_records},
    {kind::icu_iso_money_latin, "en_001", cause::symbol_not_records},
    {kind::icu_iso_money_latin, "en_150", cause::symbol_not_records},
    {kind::icu_iso_money_latin, "eo", cause::symbol_not_records},
    {kind::icu_iso_money_latin, "eo_001", cause::symbol_not_records},
    {kind::icu_iso_money_latin, "es_419", cause::symbol_not_records},
    {kind::icu_iso_money_latin, "ia", cause::symbol_not_records},
    {kind::icu_iso_money_latin, "ia_001", cause::symbol_not_records},
    {kind::icu_iso_money_latin, "yi", cause::symbol_not_records},
    {kind::icu_iso_money_latin, "yi_001", cause::symbol_not_records},
};

using failure_key = std::pair<kind, std::string>;

// ---- Helpers.

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// `value` rounded to `decimals` places from its binary value, as ICU and the host
// round it (an exact half to even: ICU's rounding).
double rounded(double value, std::int32_t decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(decimals), value);
    return std::strtod(text, nullptr);
}

// `value` in E-notation with `precision` digits after the point, as the host writes it.
double in_exponent_form(double value, std::int32_t precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*E", static_cast<int>(precision), value);
    return std::strtod(text, nullptr);
}

// The amount as slot 10 shows it at `decimals`: an exact half goes away from zero.
double shown_amount(double amount, std::int32_t decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = amount * scale;
    if (std::fma(amount, scale, -scaled) == 0 && std::fabs(scaled - std::trunc(scaled)) == 0.5) {
        amount = std::nextafter(amount, amount > 0 ? HUGE_VAL : -HUGE_VAL);
    }
    return rounded(amount, decimals);
}

using slot_function = std::int32_t (*)(void*, void*, std::int32_t, std::int32_t, format_request*);

// The slot that reads texts of the item's kind.
slot_function reading_slot(std::int32_t item) {
    switch (refhost::number_input_kind_of_item(item)) {
        case refhost::number_input_kind::money: return kloc_read_money;
        case refhost::number_input_kind::percent: return kloc_read_percent;
        case refhost::number_input_kind::number: break;
    }
    return kloc_read_number;
}

struct read_outcome {
    std::string prepared;
    std::int32_t status;
    double value;
};

class number_sweep : public host_fixture {
protected:
    struct tally {
        int tried = 0;
        int read = 0;
    };

    void run_locale(const std::string& name);
    void report();

    std::map<kind, tally> tallies;
    std::vector<failure> failures;
    int locales = 0;
    int own_digit_locales = 0;

private:
    read_outcome read(void* handle, std::int32_t item, const std::string& text);
    // Counts one text; `accepted` holds the values a correct reading may give.
    void check(kind which, const std::string& locale_name, void* handle, std::int32_t item, double value,
               std::int32_t width, const std::string& written, const std::vector<double>& accepted);
    void sweep_icu(const std::string& name, void* handle, const icu::Locale& locale, bool own_digits);
    void sweep_kloc_money(const std::string& name, void* handle, std::int32_t item);
};

read_outcome number_sweep::read(void* handle, std::int32_t item, const std::string& text) {
    read_outcome out{refhost::prepare_number_input(host, handle, item, text), 0, 0};
    format_request req =
        text_request(out.prepared.data(), static_cast<std::int32_t>(out.prepared.size()), &out.value, handle);
    out.status = reading_slot(item)(nullptr, nullptr, 0, item, &req);
    return out;
}

cause cause_of(const read_outcome& r, const numeric_conventions* record, std::int32_t item) {
    if (r.prepared.size() > static_cast<std::size_t>(NUMBER_TEXT_LIMIT)) return cause::longer_than_32;
    if (record != nullptr && refhost::number_input_kind_of_item(item) == refhost::number_input_kind::money) {
        const std::string_view symbol(record->currency_symbol,
                                      strnlen(record->currency_symbol, sizeof record->currency_symbol));
        if (symbol.empty() || r.prepared.find(symbol) == std::string::npos) return cause::symbol_not_records;
    }
    return cause::other;
}

void number_sweep::check(kind which, const std::string& locale_name, void* handle, std::int32_t item, double value,
                         std::int32_t width, const std::string& written, const std::vector<double>& accepted) {
    const read_outcome r = read(handle, item, written);
    tally& t = tallies[which];
    ++t.tried;
    bool good = false;
    for (const double a : accepted) good = good || (r.status == KLOC_OK && r.value == a);
    if (good) {
        ++t.read;
        return;
    }
    const numeric_conventions* record = host.data(handle).items[static_cast<std::size_t>(item)].conventions;
    failures.push_back(
        {which, locale_name, value, width, written, r.prepared, r.status, r.value, cause_of(r, record, item)});
}

void number_sweep::sweep_icu(const std::string& name, void* handle, const icu::Locale& locale, bool own_digits) {
    struct style {
        UNumberFormatStyle icu_style;
        std::int32_t item;
        kind latin;
        kind own;
        const double* values;
        std::size_t count;
        double scale;  // the value written is value * scale
    };
    const style styles[] = {
        {UNUM_DECIMAL, ITEM_DEC_FMT_L, kind::number_latin, kind::number_own, NUMBERS, std::size(NUMBERS), 1},
        {UNUM_PERCENT, ITEM_PCT_FMT_L, kind::percent_latin, kind::percent_own, PERCENTAGES, std::size(PERCENTAGES),
         100},
        {UNUM_CURRENCY, ITEM_CURR_FMT_L, kind::icu_money_latin, kind::icu_money_own, ICU_AMOUNTS,
         std::size(ICU_AMOUNTS), 1},
        {UNUM_CURRENCY_ISO, ITEM_CURR_FMT_I, kind::icu_iso_money_latin, kind::icu_iso_money_own, ICU_AMOUNTS,
         std::size(ICU_AMOUNTS), 1},
    };
    for (const style& st : styles) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, st.icu_style, status));
        ASSERT_TRUE(U_SUCCESS(status)) << name;
        const std::int32_t decimals = format->getMaximumFractionDigits();
        for (std::size_t i = 0; i < st.count; ++i) {
            const double value = st.values[i];
            icu::UnicodeString text;
            format->format(value, text);
            const double expected = rounded(value * st.scale, decimals) / st.scale;
            check(own_digits ? st.own : st.latin, name, handle, st.item, value, 0, utf8(text), {expected});
        }
    }
}

void number_sweep::sweep_kloc_money(const std::string& name, void* handle, std::int32_t item) {
    const kind which = item == ITEM_CURR_FMT_L ? kind::kloc_money_local : kind::kloc_money_international;
    for (const double amount : KLOC_AMOUNTS) {
        std::string wide;
        for (const std::int32_t requested : KLOC_WIDTHS) {
            std::int32_t width = requested;
            if (width == TIGHTEST) {
                width = static_cast<std::int32_t>(wide.size() - wide.find_first_not_of(' '));
            }
            char field[64];
            format_request req = amount_request(amount, width, KLOC_DECIMALS, field, sizeof field, handle);
            ASSERT_EQ(kloc_format_money(nullptr, nullptr, 0, item, &req), KLOC_OK) << name;
            const std::string text(field, static_cast<std::size_t>(width));
            if (requested == 32) wide = text;
            if (text.find('*') != std::string::npos) continue;  // nothing to read back
            // A narrow field may have given up decimals or taken E-notation; the wide and the
            // tightest show every decimal.
            std::vector<double> accepted{shown_amount(amount, KLOC_DECIMALS)};
            if (requested != 32 && requested != TIGHTEST) {
                for (std::int32_t d = 0; d < KLOC_DECIMALS; ++d) accepted.push_back(shown_amount(amount, d));
                for (std::int32_t p = 0; p < MAX_EXPONENT_PRECISION; ++p) accepted.push_back(in_exponent_form(amount, p));
            }
            check(which, name, handle, item, amount, width, text, accepted);
        }
    }
}

void number_sweep::run_locale(const std::string& name) {
    void* handle = host.locale(name);
    // The locale as the host fills it: with its likely script and territory.
    icu::Locale full(name.c_str());
    UErrorCode status = U_ZERO_ERROR;
    full.addLikelySubtags(status);
    ASSERT_TRUE(U_SUCCESS(status)) << name;
    icu::Locale latin(full);
    latin.setKeywordValue("numbers", "latn", status);
    std::unique_ptr<icu::NumberingSystem> digits(icu::NumberingSystem::createInstance(full, status));
    ASSERT_TRUE(U_SUCCESS(status)) << name;

    ++locales;
    sweep_icu(name, handle, latin, false);
    if (std::string_view(digits->getName()) != "latn") {
        ++own_digit_locales;
        sweep_icu(name, handle, full, true);
    }
    sweep_kloc_money(name, handle, ITEM_CURR_FMT_L);
    sweep_kloc_money(name, handle, ITEM_CURR_FMT_I);
}

void number_sweep::report() {
    std::printf("%d locales (one in %d of the %zu ICU knows), %d of them with digits of their own\n", locales,
                KLOC_SWEEP_STRIDE, refhost::icu_locale_names().size(), own_digit_locales);
    std::printf("%-34s %8s %8s %8s\n", "kind", "written", "read", "rate");
    for (const auto& [which, t] : tallies) {
        std::printf("%-34s %8d %8d %7.2f%%\n", KIND_NAMES[static_cast<int>(which)], t.tried, t.read,
                    t.tried == 0 ? 100.0 : 100.0 * t.read / t.tried);
    }
    std::map<cause, std::vector<const failure*>> by_cause;
    for (const failure& f : failures) by_cause[f.why].push_back(&f);
    for (const auto& [why, list] : by_cause) {
        std::printf("%zu failures: %s\n", list.size(), CAUSE_NAMES[static_cast<int>(why)]);
        constexpr std::size_t SHOWN = 80;
        for (std::size_t i = 0; i < list.size() && i < SHOWN; ++i) {
            const failure& f = *list[i];
            std::printf("  %-28s %-12s %12.10g %2d \"%s\" -> \"%s\": status %d, %.17g\n",
                        KIND_NAMES[static_cast<int>(f.which)], f.locale.c_str(), f.value, f.width, f.written.c_str(),
                        f.prepared.c_str(), f.status, f.got);
        }
        if (list.size() > SHOWN) std::printf("  ... and %zu more\n", list.size() - SHOWN);
    }
}

TEST_F(number_sweep, every_locale_reads_back_what_it_writes) {
    const std::vector<std::string>& names = refhost::icu_locale_names();
    for (std::size_t i = 0; i < names.size(); i += KLOC_SWEEP_STRIDE) {
        run_locale(names[i]);
        if (HasFatalFailure()) return;
    }
    report();

    std::map<failure_key, cause> expected;
    for (const expected_failure& e : EXPECTED_FAILURES) expected[{e.which, e.locale}] = e.why;
    std::set<failure_key> seen;
    for (const failure& f : failures) {
        const failure_key key{f.which, f.locale};
        seen.insert(key);
        const auto found = expected.find(key);
        EXPECT_TRUE(found != expected.end() && found->second == f.why && f.why != cause::other)
            << "unexpected failure: " << KIND_NAMES[static_cast<int>(f.which)] << ' ' << f.locale << ' ' << f.value
            << " width " << f.width << " \"" << f.written << "\" -> \"" << f.prepared << "\": "
            << CAUSE_NAMES[static_cast<int>(f.why)];
    }
    if (KLOC_SWEEP_STRIDE == 1) {
        for (const auto& [key, why] : expected) {
            EXPECT_TRUE(seen.count(key) == 1) << "an expected failure no longer fails (take it off the list): "
                                              << KIND_NAMES[static_cast<int>(key.first)] << ' ' << key.second;
        }
    }
}

}  // namespace
}  // namespace kloc::testing
