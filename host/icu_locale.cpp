// Filling a locale's items and number conventions from ICU.
//
// Dates use the Gregorian calendar whatever the locale's own calendar is, because the
// host's calendar is Gregorian; numbers use the locale's Latin-digit marks, because the
// host writes and reads Latin digits. A name without a territory ("de") takes the
// territory ICU finds most likely for it (Germany) for money, paper and the country.
#include "host/icu_locale.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>
#include <unicode/ulocdata.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/fitted_text.h"
#include "host/icu_number_layout.h"
#include "host/icu_pattern.h"
#include "kloc/item_catalog.h"

namespace kloc::refhost {
namespace {

using icu::DateFormat;
using icu::DateFormatSymbols;
using icu::UnicodeString;

// ICU holds its strings in UTF-16. Names, symbols and patterns pass through here before they are
// measured or stored, because the items hold UTF-8. toUTF8String appends to its target, so the
// string must start empty.
std::string utf8(const UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Turns a failing ICU status into an exception that names the data and the locale. U_FAILURE is
// false for ICU's warning codes, such as the one for data inherited from a parent locale, so
// inherited data is accepted.
void check(UErrorCode status, std::string_view what, std::string_view name) {
    if (U_FAILURE(status)) {
        throw std::runtime_error("ICU could not supply the " + std::string(what) + " of locale '" + std::string(name) +
                                 "': " + u_errorName(status));
    }
}

// A name or designator as the readers compare it: ICU's no-break and thin spaces (es
// "p.\u00a0m.") plain blanks and its digits of any script ASCII digits (bo "ཟླ་༡༢"), as
// the front doors make them in the texts they read, and bidirectional marks dropped.
std::string plain_name(const UnicodeString& name) {
    UnicodeString out;
    for (std::int32_t i = 0; i < name.length(); i = name.moveIndex32(i, 1)) {
        const UChar32 c = name.char32At(i);
        if (u_charType(c) == U_SPACE_SEPARATOR) {
            out.append(static_cast<UChar>(' '));
        } else if (u_charType(c) == U_DECIMAL_DIGIT_NUMBER) {
            out.append(static_cast<UChar>('0' + u_charDigitValue(c)));
        } else if (!(c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
                     (c >= 0x2066 && c <= 0x2069))) {
            out.append(c);
        }
    }
    return utf8(out);
}

// ---- Writing items within the catalogue's limits.

// The number of the item with this key, found at compile time.
consteval int item(std::string_view key) {
    const std::int32_t n = item_number_of_key(key);
    // A throw cannot be part of a constant expression, so a misspelt key stops the build here
    // instead of giving a negative index at run time.
    if (n < 0) throw "no item has this key";
    return n;
}

// The longest value the catalogue allows item n.
std::size_t limit_of(int n) { return static_cast<std::size_t>(std::abs(item_catalog[n].max_length)); }

// For display text, which stays useful when shortened. Codes go through put_code instead, where a
// shortened value would mean something else.
void put_text(locale_data& d, int n, std::string_view text) { put_item(d, n, cut_utf8(text, limit_of(n))); }

// The fallback is handed to fit_mark along with the item's limit. Separators and minus signs come
// with a plain ASCII fallback; the currency symbol has none, since no other text could stand for
// it.
void put_mark(locale_data& d, int n, std::string_view mark, std::string_view fallback = "") {
    put_item(d, n, fit_mark(mark, limit_of(n), fallback));
}

// An integer item, kept within the range the catalogue accepts for it.
void put_integer(locale_data& d, int n, std::int32_t value) {
    // std::clamp requires min_value to be no greater than max_value, so use this only for items
    // whose catalogue entry has a numeric range. A value outside the range is stored as the
    // nearest bound, not refused.
    const item_def& def = item_catalog[n];
    put_item(d, n, std::to_string(std::clamp(value, def.min_value, def.max_value)));
}

// A code (language, territory) that fits whole, or nothing: a cut code would name
// another language or territory.
void put_code(locale_data& d, int n, std::string_view code) {
    // A code exactly as long as the limit still fits. One that is too long stores the empty text,
    // which replaces the earlier value of the item rather than leaving it in place.
    put_item(d, n, code.size() <= limit_of(n) ? code : std::string_view(""));
}

// ---- Names.

enum class name_kind { months, weekdays, quarters };

// One run covers consecutive item numbers: fill_names writes name k to first_item + k, so the
// catalogue must keep the names of a run together and in calendar order. The member pointer says
// which field of name_widths receives the run's longest length.
struct name_run {
    int first_item;
    name_kind kind;
    DateFormatSymbols::DtContextType context;
    DateFormatSymbols::DtWidthType width;
    std::int32_t name_widths::*longest;
};

// Format names are the forms used inside a date, stand-alone names those used by themselves. They
// differ in languages that inflect month names: Russian January is "января" in a date and "январь"
// alone.
constexpr auto FORMAT = DateFormatSymbols::FORMAT;
constexpr auto STAND_ALONE = DateFormatSymbols::STANDALONE;
constexpr auto ABBREVIATED = DateFormatSymbols::ABBREVIATED;
constexpr auto WIDE = DateFormatSymbols::WIDE;

// Each run of name items and the ICU names that fill it.
constexpr name_run NAME_RUNS[] = {
    {item("ABMON01"), name_kind::months, FORMAT, ABBREVIATED, &name_widths::month_abbrev},
    {item("MON01"), name_kind::months, FORMAT, WIDE, &name_widths::month_full},
    {item("SA_ABMON01"), name_kind::months, STAND_ALONE, ABBREVIATED, &name_widths::sa_month_abbrev},
    {item("SA_MON01"), name_kind::months, STAND_ALONE, WIDE, &name_widths::sa_month_full},
    {item("ABDAY1"), name_kind::weekdays, FORMAT, ABBREVIATED, &name_widths::weekday_abbrev},
    {item("DAY1"), name_kind::weekdays, FORMAT, WIDE, &name_widths::weekday_full},
    {item("SA_ABDAY1"), name_kind::weekdays, STAND_ALONE, ABBREVIATED, &name_widths::sa_weekday_abbrev},
    {item("SA_DAY1"), name_kind::weekdays, STAND_ALONE, WIDE, &name_widths::sa_weekday_full},
    {item("ABQTR1"), name_kind::quarters, FORMAT, ABBREVIATED, &name_widths::quarter_abbrev},
    {item("QTR1"), name_kind::quarters, FORMAT, WIDE, &name_widths::quarter_full},
    {item("SA_ABQTR1"), name_kind::quarters, STAND_ALONE, ABBREVIATED, &name_widths::sa_quarter_abbrev},
    {item("SA_QTR1"), name_kind::quarters, STAND_ALONE, WIDE, &name_widths::sa_quarter_full},
};

// Fills the name items and returns the byte length of the longest name of each run.
name_widths fill_names(locale_data& d, const DateFormatSymbols& symbols) {
    name_widths widths;
    for (const name_run& run : NAME_RUNS) {
        std::int32_t count = 0;
        const UnicodeString* names = nullptr;
        std::int32_t first = 0;  // ICU's weekdays start at index 1 (Sunday)
        std::int32_t wanted = 12;
        switch (run.kind) {
            case name_kind::months: names = symbols.getMonths(count, run.context, run.width); break;
            case name_kind::weekdays:
                names = symbols.getWeekdays(count, run.context, run.width);
                first = 1;
                wanted = 7;
                break;
            case name_kind::quarters:
                names = symbols.getQuarters(count, run.context, run.width);
                wanted = 4;
                break;
        }
        const bool complete = names != nullptr && count >= first + wanted;  // else the defaults stay
        std::int32_t longest = 0;
        for (std::int32_t k = 0; k < wanted; ++k) {
            if (complete) put_text(d, run.first_item + k, plain_name(names[first + k]));
            longest = std::max(longest, d.items[static_cast<std::size_t>(run.first_item + k)].length);
        }
        widths.*run.longest = longest;
    }
    std::int32_t count = 0;
    const UnicodeString* am_pm = symbols.getAmPmStrings(count);
    if (am_pm != nullptr && count >= 2) {
        put_text(d, item("AM"), plain_name(am_pm[0]));
        put_text(d, item("PM"), plain_name(am_pm[1]));
    }
    widths.designator = std::max(d.items[item("AM")].length, d.items[item("PM")].length);
    return widths;
}

// The numbered form of the run of month names from first_item (see numbered_months).
numbered_months numbered_run(const locale_data& d, int first_item) {
    std::string names[12];
    for (int k = 0; k < 12; ++k) {
        const locale_item& record = d.items[static_cast<std::size_t>(first_item + k)];
        // The length is raised to at least 0 before the cast, because a negative one would become
        // a huge size_t. The explicit length also means the copy does not depend on a terminator.
        names[k].assign(record.text, static_cast<std::size_t>(std::max(record.length, 0)));
    }
    return numbered_month_names(names);
}

// Must run after fill_names, because it works on the month names as stored in the items, not on
// ICU's own.
void find_numbered_months(pattern_names& names, const locale_data& d) {
    names.month_full = numbered_run(d, item("MON01"));
    names.month_abbrev = numbered_run(d, item("ABMON01"));
    names.sa_month_full = numbered_run(d, item("SA_MON01"));
    names.sa_month_abbrev = numbered_run(d, item("SA_ABMON01"));
}

// ---- Patterns.

enum class pattern_kind { date_style, time_style, datetime_style, skeleton, week };

// The kind decides which of the other fields counts. The style kinds read only style, and skeleton
// rows read only the skeleton text; a week row may have a null skeleton, which selects the ISO
// form.
struct pattern_source {
    int item_number;
    pattern_kind kind;
    DateFormat::EStyle style;  // for the two style kinds
    const char* skeleton;      // for skeletons; for `week` the pattern after the word for week
};

// A filler for rows whose kind is not a style. It must not reach pattern_of_style, which would
// build a format from it.
constexpr auto NONE = DateFormat::kNone;

// Where each pattern item comes from: one of ICU's four lengths of date or time, the
// datetime of the same length (ICU's date and time of that length joined by the locale's
// own glue, "{1}, {0}" or "{1} 'à' {0}", on the locale's own clock), or the locale's best
// pattern for a skeleton of fields. The skeleton items whose name says AMPM take the
// 12-hour clock, the other skeleton datetimes and times the 24-hour clock.
constexpr pattern_source PATTERN_SOURCES[] = {
    {item("DATE_FORMAT"), pattern_kind::skeleton, NONE, "yMMdd"},
    {item("DATE_SHORT_FORMAT"), pattern_kind::date_style, DateFormat::kShort, ""},
    {item("DATE_MEDIUM_FORMAT"), pattern_kind::date_style, DateFormat::kMedium, ""},
    {item("DATE_LONG_FORMAT"), pattern_kind::date_style, DateFormat::kLong, ""},
    {item("DATE_FULL_FORMAT"), pattern_kind::date_style, DateFormat::kFull, ""},
    {item("DATE_FULL_AB_FORMAT"), pattern_kind::skeleton, NONE, "yMMMEd"},
    {item("DATE_YYMM_FORMAT"), pattern_kind::skeleton, NONE, "yMMMM"},
    {item("DATE_YYMM_SHORT_FORMAT"), pattern_kind::skeleton, NONE, "yMM"},
    {item("DATE_MMDD_FORMAT"), pattern_kind::skeleton, NONE, "MMMMd"},
    {item("DATE_MMDD_SHORT_FORMAT"), pattern_kind::skeleton, NONE, "MMdd"},
    {item("DATE_YEAR_FORMAT"), pattern_kind::skeleton, NONE, "y"},
    {item("DATE_YEAR_SHORT_FORMAT"), pattern_kind::skeleton, NONE, "yy"},
    {item("DATE_YYQQ_FORMAT"), pattern_kind::skeleton, NONE, "yQQQQ"},
    {item("DATE_YYQQ_SHORT_FORMAT"), pattern_kind::skeleton, NONE, "yQQQ"},
    {item("DATE_YYWW_FORMAT"), pattern_kind::week, NONE, " ww, Y"},  // "<week> 26, 2016"
    {item("DATE_YYWW_SHORT_FORMAT"), pattern_kind::week, NONE, nullptr},  // ISO "16-W26"
    {item("DATETIME_AMPM_FORMAT"), pattern_kind::skeleton, NONE, "yMMddhhmmss"},
    {item("DATETIME_AMPM_AB_FORMAT"), pattern_kind::skeleton, NONE, "yyMMddhhmm"},
    {item("DATETIME_FORMAT"), pattern_kind::skeleton, NONE, "yMMddHHmmss"},
    {item("DATETIME_SHORT_FORMAT"), pattern_kind::datetime_style, DateFormat::kShort, ""},
    {item("DATETIME_MEDIUM_FORMAT"), pattern_kind::datetime_style, DateFormat::kMedium, ""},
    {item("DATETIME_LONG_FORMAT"), pattern_kind::datetime_style, DateFormat::kLong, ""},
    {item("DATETIME_FULL_FORMAT"), pattern_kind::datetime_style, DateFormat::kFull, ""},
    {item("DATETIME_FULL_AB_FORMAT"), pattern_kind::skeleton, NONE, "yMMMEdHHmmss"},
    {item("TIME_AMPM_FORMAT"), pattern_kind::skeleton, NONE, "hhmmss"},
    {item("TIME_FORMAT"), pattern_kind::skeleton, NONE, "HHmmss"},
    {item("TIME_SHORT_FORMAT"), pattern_kind::skeleton, NONE, "HHmm"},
    {item("TIME_MEDIUM_FORMAT"), pattern_kind::skeleton, NONE, "HHmmss"},
    {item("TIME_LONG_FORMAT"), pattern_kind::time_style, DateFormat::kLong, ""},
    {item("TIME_FULL_FORMAT"), pattern_kind::time_style, DateFormat::kFull, ""},
    {item("DATETIME_PATTERN"), pattern_kind::skeleton, NONE, "yMMddHHmmss"},
};

// Capital Y is the year the week belongs to, which can differ from the calendar year around New
// Year. By ISO rules 1 January 2016 falls in week 53 of 2015, so it reads 15-W53; with a small y
// the year would be 16. The quotes keep W from being read as a pattern field.
constexpr char ISO_WEEK_PATTERN[] = "YY-'W'ww";

std::string pattern_of_style(const icu::Locale& locale, const pattern_source& source, std::string_view name) {
    std::unique_ptr<DateFormat> format(
        source.kind == pattern_kind::date_style   ? DateFormat::createDateInstance(source.style, locale)
        : source.kind == pattern_kind::time_style ? DateFormat::createTimeInstance(source.style, locale)
                                                  : DateFormat::createDateTimeInstance(source.style, source.style, locale));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
    if (simple == nullptr) check(U_UNSUPPORTED_ERROR, "date and time patterns", name);
    UnicodeString pattern;
    simple->toPattern(pattern);
    return utf8(pattern);
}

// The ICU pattern of a week item: the locale's word for week quoted as literal text.
std::string week_pattern(icu::DateTimePatternGenerator& generator, const pattern_source& source) {
    // This test must come first, since the lines below add to the skeleton pointer.
    if (source.skeleton == nullptr) return ISO_WEEK_PATTERN;
    const std::string word = utf8(generator.getFieldDisplayName(UDATPG_WEEK_OF_YEAR_FIELD, UDATPG_WIDE));
    // Without a word the leading blank is skipped as well: " ww, Y" becomes "ww, Y".
    if (word.empty()) return std::string(source.skeleton + 1);
    std::string quoted = "'";
    // Inside quoted text an apostrophe is written twice. The word "week" gives "'week' ww, Y";
    // unquoted, its letters would be read as pattern fields.
    for (char c : word) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'" + source.skeleton;
}

// Uses the same ICU style as the DATE_SHORT_FORMAT row, so the date order and separator are
// derived from the pattern that fills that item.
std::string short_date_pattern(const icu::Locale& locale, std::string_view name) {
    return pattern_of_style(locale, {item("DATE_SHORT_FORMAT"), pattern_kind::date_style, DateFormat::kShort, ""}, name);
}

// A two-digit year in a locale whose own calendar is not the Gregorian is as likely a
// year of that calendar ("31/12/42" in th is 2542 of the Buddhist era): its items write
// the whole year, and the front doors refuse two-digit years there.
void write_whole_years(std::string& pattern, std::int32_t& width) {
    for (std::size_t at = pattern.find("%y"); at != std::string::npos; at = pattern.find("%y", at + 2)) {
        if (at > 0 && pattern[at - 1] == '%' && (at < 2 || pattern[at - 2] != '%')) continue;  // "%%y" is text
        pattern[at + 1] = 'Y';
        width += 2;
    }
}

void fill_patterns(locale_data& d, const icu::Locale& locale, const pattern_names& names, std::string_view name,
                   bool gregorian) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    check(status, "date pattern generator", name);
    for (const pattern_source& source : PATTERN_SOURCES) {
        std::string icu_pattern;
        switch (source.kind) {
            case pattern_kind::date_style:
            case pattern_kind::time_style:
            case pattern_kind::datetime_style: icu_pattern = pattern_of_style(locale, source, name); break;
            case pattern_kind::week: icu_pattern = week_pattern(*generator, source); break;
            case pattern_kind::skeleton: {
                status = U_ZERO_ERROR;
                const UnicodeString best = generator->getBestPattern(
                    UnicodeString::fromUTF8(source.skeleton), UDATPG_MATCH_ALL_FIELDS_LENGTH, status);
                check(status, "date patterns", name);
                icu_pattern = utf8(best);
                break;
            }
        }
        if (icu_pattern.empty()) continue;  // ICU has no such pattern: keep the default
        converted_pattern converted = convert_icu_pattern(icu_pattern, names, limit_of(source.item_number));
        if (!gregorian) write_whole_years(converted.text, converted.width);
        put_item(d, source.item_number, converted.text, converted.width);
    }
}

// ---- Calendar facts: date order, date separator, first day of the week.

void fill_calendar_facts(locale_data& d, const icu::Locale& locale, std::string_view name) {
    // An empty order or a '\0' separator means nothing usable was found in the pattern, and the
    // item then keeps its earlier value.
    const std::string short_date = short_date_pattern(locale, name);
    const std::string order = date_order(short_date);
    if (!order.empty()) put_item(d, item("DATESTYLE"), order);
    const char separator = date_separator(short_date);
    if (separator != '\0') put_item(d, item("DATE_SEP"), std::string(1, separator));

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
    check(status, "calendar", name);
    const UCalendarDaysOfWeek first = calendar->getFirstDayOfWeek(status);
    check(status, "first day of the week", name);
    // ICU numbers the days from UCAL_SUNDAY = 1, the item from 0. A week starting on Monday is 2
    // in ICU and is stored as 2 - 1 = 1.
    put_integer(d, item("FIRST_DAY_OF_WEEK"), static_cast<std::int32_t>(first) - UCAL_SUNDAY);  // 0 = Sunday
}

// ---- Numbers, money and percentages.

struct number_format_facts {
    number_layout layout;
    std::int32_t group_size = 0;
    std::int32_t fraction_digits = 0;
};

// The symbol argument is the text that marks the currency or percent sign in the ICU pattern, and
// is empty for plain numbers. The style picks the pattern, so each of the three kinds of number
// gets its own layout.
number_format_facts facts_of(const icu::Locale& locale, UNumberFormatStyle style, std::string_view symbol,
                             std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, style, status));
    check(status, "number formats", name);
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
    if (decimal == nullptr) check(U_UNSUPPORTED_ERROR, "number formats", name);
    UnicodeString pattern;
    decimal->toPattern(pattern);
    number_format_facts facts;
    facts.layout = layout_of_number_pattern(utf8(pattern), symbol);
    // A size of 0 stands for no grouping. Only the primary group is read: the pattern #,##,##0
    // gives 3, and its second group of 2 is not recorded. A size of 4 would be stored as 3.
    facts.group_size = decimal->isGroupingUsed() ? std::clamp(decimal->getGroupingSize(), 0, 3) : 0;
    // For the currency style ICU takes this from the currency of the territory, for instance 2 for
    // the euro and 0 for the yen.
    facts.fraction_digits = decimal->getMaximumFractionDigits();
    return facts;
}

// The six layout items from first_item (MON_P_CS_PRECEDES or NUM_P_CS_PRECEDES) on.
void put_layout(locale_data& d, int first_item, const number_layout& layout) {
    // The layout is first spread over conventions fields and then copied out in the order of
    // LAYOUT_ITEM_FIELDS. That order must match the consecutive item numbers from first_item on,
    // because n simply counts up.
    conventions_fields fields;
    set_layout(fields, layout);
    int n = first_item;
    for (std::int32_t conventions_fields::*field : LAYOUT_ITEM_FIELDS) put_integer(d, n++, fields.*field);
}

void fill_numbers(locale_data& d, const icu::Locale& locale, std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    check(status, "number symbols", name);
    auto symbol = [&](icu::DecimalFormatSymbols::ENumberFormatSymbol which) { return utf8(symbols.getSymbol(which)); };
    using S = icu::DecimalFormatSymbols;

    // The money and plain number facts fill items. Of the percent facts only the layout is used,
    // and it goes to the conventions record at the end.
    const number_format_facts money = facts_of(locale, UNUM_CURRENCY, ICU_CURRENCY_SIGN, name);
    const number_format_facts number = facts_of(locale, UNUM_DECIMAL, "", name);
    const number_format_facts percent = facts_of(locale, UNUM_PERCENT, "%", name);
    const std::string minus = symbol(S::kMinusSignSymbol);

    // Money items 155 to 169.
    put_code(d, item("INT_CURRENCY_SYMBOL"), symbol(S::kIntlCurrencySymbol));
    put_mark(d, item("CURRENCY_SYMBOL"), symbol(S::kCurrencySymbol));
    put_mark(d, item("MON_DECIMAL_POINT"), symbol(S::kMonetarySeparatorSymbol), ".");
    // Many locales group digits with a no-break space, which takes two or three bytes in UTF-8, so
    // a plain blank is given as the fallback. The minus sign is similar: U+2212 takes three bytes,
    // and "-" stands ready for it.
    put_mark(d, item("MON_THOUSANDS_SEP"), symbol(S::kMonetaryGroupingSeparatorSymbol), " ");
    put_integer(d, item("MON_GROUPING"), money.group_size);
    put_item(d, item("MON_POSITIVE_SIGN"), "");
    put_mark(d, item("MON_NEGATIVE_SIGN"), minus, "-");
    // This item holds the number of digits and the next one a yes or no. A currency with two
    // digits gives 2 and 1, one without a fraction 0 and 0, each subject to the item's range.
    put_integer(d, item("MON_INT_FRAC_DIGITS"), money.fraction_digits);
    put_integer(d, item("MON_FRAC_DIGITS"), money.fraction_digits > 0 ? 1 : 0);  // whether amounts show a fraction
    put_layout(d, item("MON_P_CS_PRECEDES"), money.layout);
    // Number items 172 to 182.
    put_mark(d, item("NUM_DECIMAL_POINT"), symbol(S::kDecimalSeparatorSymbol), ".");
    put_mark(d, item("NUM_THOUSANDS_SEP"), symbol(S::kGroupingSeparatorSymbol), " ");
    put_integer(d, item("NUM_GROUPING"), number.group_size);
    put_item(d, item("NUM_POSITIVE_SIGN"), "");
    put_mark(d, item("NUM_NEGATIVE_SIGN"), minus, "-");
    put_layout(d, item("NUM_P_CS_PRECEDES"), number.layout);

    // The records behind items 170, 171 and 183 to 186 follow the items; the rest: the
    // international symbol is a code of letters, always set off from the amount by a
    // blank, and percentages have their own symbol and layout.
    conventions_facts record_facts;
    record_facts.international_p_sep_by_space = 1;
    record_facts.international_n_sep_by_space = 1;
    record_facts.percent_symbol = symbol(S::kPercentSymbol);
    record_facts.percent_layout = percent.layout;
    set_conventions_facts(d, record_facts);
}

// ---- Identity and paper.

void fill_identity(locale_data& d, const icu::Locale& requested, const icu::Locale& full, std::string_view name) {
    // ICU writes the display names into these buffers and returns references to them, so they must
    // outlive the conversion to UTF-8.
    UnicodeString language;
    UnicodeString territory;
    put_text(d, item("LOCALE"), name);
    // The language comes from the locale as requested and the territory from the completed one:
    // "de" gives German and Germany. Both names are in English, whatever the locale.
    put_text(d, item("LANGUAGE"), utf8(requested.getDisplayLanguage(icu::Locale::getEnglish(), language)));
    put_item(d, item("LANGUAGE_SCRIPT"), "");  // scripts have four letters; the item holds two
    put_text(d, item("TERRITORY"), utf8(full.getDisplayCountry(icu::Locale::getEnglish(), territory)));
    put_code(d, item("LANGID"), requested.getLanguage());
    const std::string_view country = full.getCountry();
    // ICU also has regions with three-digit codes, such as 419 in es_419. These have no two-letter
    // code, so LOCID is stored empty and the record keeps its zeros.
    const bool two_letters = country.size() == 2;
    put_code(d, item("LOCID"), two_letters ? country : "");
    // Cleared before the test, so that no letters of a previously filled locale remain when this
    // one has no two-letter country.
    d.record = {};
    if (two_letters) {
        d.record[7] = static_cast<std::uint8_t>(country[0]);
        d.record[8] = static_cast<std::uint8_t>(country[1]);
    }
}

// Sizes are in millimetres, as ICU reports them.
struct paper {
    std::int32_t height;
    std::int32_t width;
    const char* name;
};

// The two paper sizes the PAPERSIZE, HEIGHT and WIDTH items can hold.
constexpr paper PAPERS[] = {{297, 210, "A4"}, {279, 216, "LETTER"}};

// Unlike the other steps, a failure here is not an error: the paper items keep their earlier
// values. The same happens when the size matches neither row of PAPERS.
void fill_paper(locale_data& d, const icu::Locale& full) {
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t height = 0;
    std::int32_t width = 0;
    ulocdata_getPaperSize(full.getName(), &height, &width, &status);
    if (U_FAILURE(status)) return;
    for (const paper& p : PAPERS) {
        // Both sides must match exactly, and the three items are then written together, so the
        // name and the dimensions stay in agreement.
        if (p.height == height && p.width == width) {
            put_item(d, item("PAPERSIZE"), p.name);
            put_integer(d, item("HEIGHT"), height);
            put_integer(d, item("WIDTH"), width);
        }
    }
}

// Works on a copy and leaves the base as it was, so several variants can be made from one locale.
// For de_Latn_DE the calendar variant is de_Latn_DE@calendar=gregorian.
icu::Locale with_keyword(const icu::Locale& base, const char* key, const char* value, std::string_view name) {
    icu::Locale locale(base);
    UErrorCode status = U_ZERO_ERROR;
    locale.setKeywordValue(key, value, status);
    check(status, "locale keywords", name);
    return locale;
}

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Initialization of a local static is thread-safe.
const std::vector<std::string>& icu_locale_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        std::int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        for (std::int32_t i = 0; i < count; ++i) list.emplace_back(locales[i].getName());
        // icu_knows_locale searches this list by bisection, which needs it sorted by the same
        // plain string comparison.
        std::sort(list.begin(), list.end());
        return list;
    }();
    return names;
}

// The name must match ICU's spelling exactly, including case and underscore: "de_DE" can be found,
// "de-DE" cannot. The test matters because the icu::Locale constructor also accepts names ICU has
// no data for. std::less<> compares a string with a string_view without a temporary copy.
bool icu_knows_locale(std::string_view name) {
    const std::vector<std::string>& names = icu_locale_names();
    return std::binary_search(names.begin(), names.end(), name, std::less<>());
}

namespace {

// The year of the calendar `calendar` on 1 January of the Gregorian year `year`.
std::int32_t year_in(icu::Calendar& calendar, std::int32_t year) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> gregorian(icu::Calendar::createInstance(icu::Locale("en@calendar=gregorian"), status));
    if (U_FAILURE(status)) return 0;
    gregorian->setTimeZone(calendar.getTimeZone());
    gregorian->clear();
    gregorian->set(year, UCAL_JANUARY, 1);
    calendar.setTime(gregorian->getTime(status), status);
    const std::int32_t own = calendar.get(UCAL_YEAR, status);
    return U_SUCCESS(status) ? own : 0;
}

own_calendar find_own_calendar(std::string_view name) {
    if (!icu_knows_locale(name)) return {};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icu::Locale(std::string(name).c_str()), status));
    if (U_FAILURE(status) || std::string_view(calendar->getType()) == "gregorian") return {};
    return {false, year_in(*calendar, 1800), year_in(*calendar, 2300)};
}

}  // namespace

own_calendar own_calendar_of(std::string_view name) {
    static std::mutex guard;
    static std::map<std::string, own_calendar, std::less<>> known;
    const std::lock_guard<std::mutex> lock(guard);
    const auto found = known.find(name);
    if (found != known.end()) return found->second;
    const own_calendar calendar = find_own_calendar(name);
    known.emplace(std::string(name), calendar);
    return calendar;
}

bool own_calendar_is_gregorian(std::string_view name) { return own_calendar_of(name).gregorian; }

void fill_locale_from_icu(locale_data& data, std::string_view name) {
    if (!icu_knows_locale(name)) throw std::invalid_argument("unknown locale '" + std::string(name) + "'");
    const icu::Locale requested(std::string(name).c_str());
    icu::Locale full(requested);
    UErrorCode status = U_ZERO_ERROR;
    full.addLikelySubtags(status);
    check(status, "territory", name);
    const icu::Locale dates = with_keyword(full, "calendar", "gregorian", name);
    const icu::Locale numbers = with_keyword(full, "numbers", "latn", name);

    status = U_ZERO_ERROR;
    const DateFormatSymbols symbols(dates, status);
    check(status, "date names", name);
    pattern_names names;
    names.widths = fill_names(data, symbols);
    find_numbered_months(names, data);
    std::int32_t era_count = 0;
    const UnicodeString* eras = symbols.getEras(era_count);
    if (eras != nullptr && era_count >= 2) names.era = utf8(eras[1]);  // the common era

    fill_patterns(data, dates, names, name, own_calendar_is_gregorian(name));
    fill_calendar_facts(data, dates, name);
    fill_numbers(data, numbers, name);
    fill_identity(data, requested, full, name);
    fill_paper(data, full);
}

std::unique_ptr<locale_data> make_icu_locale(std::string_view name) {
    if (!icu_knows_locale(name)) throw std::invalid_argument("unknown locale '" + std::string(name) + "'");
    auto data = std::make_unique<locale_data>();
    data->name = std::string(name);
    fill_en_us(*data);
    // The en_US values must go in before the ICU step, which leaves items alone where ICU has
    // nothing to offer. In the reverse order they would overwrite the locale's own values. If the
    // ICU step throws, the unique_ptr frees the unfinished data.
    fill_locale_from_icu(*data, name);
    return data;
}

}  // namespace kloc::refhost
