// The host operations the module calls, and the service tables that hold them.
#include <array>
#include <cmath>
#include <cstring>

#include "host/active_host.h"
#include "host/calendar.h"
#include "host/host_text.h"
#include "host/reference_host.h"
#include "host/variant_text.h"
#include "kloc/status.h"

namespace kloc::refhost {
namespace {

// The calling thread's active host, with the operation counted.
template <host_op_id ID>
inline reference_host& host() {
    reference_host& h = active_host();
    h.count_call<ID>();
    return h;
}

double missing() { return std::bit_cast<double>(MISSING_VALUE_BITS); }
bool is_missing(double v) { return !std::isfinite(v); }


// Interface registration.

extern "C" std::intptr_t op_register_interface(std::int32_t id, void* record, void* token, void* word) {
    host<OP_REGISTER_INTERFACE>().note_registration({id, record, token, word});
    return 0;
}

extern "C" std::intptr_t op_unregister_interface(std::int32_t id, void* a, void* b, void* c) {
    host<OP_UNREGISTER_INTERFACE>().note_unregistration({id, a, b, c});
    return 0;
}

// Clock.

extern "C" double op_now_utc(double* default_offset_out) {
    reference_host& h = host<OP_NOW_UTC>();
    if (default_offset_out != nullptr) *default_offset_out = h.default_offset();
    return h.now_utc();
}

extern "C" double op_now_local() {
    reference_host& h = host<OP_NOW_LOCAL>();
    return h.now_utc() + h.default_offset();
}

extern "C" double op_current_datetime() {
    reference_host& h = host<OP_CURRENT_DATETIME>();
    return h.now_utc() + h.default_offset();
}

// Items, options, locale record.

std::int32_t item_of(const locale_object& object, std::int32_t item, const locale_item** out) {
    const auto index = static_cast<std::uint32_t>(item);  // a negative item is far beyond the last
    if (index >= ITEM_COUNT || !object.data->present[index]) return HOST_NO_ITEM;
    *out = &object.data->items[index];
    return 0;
}

// A locale other than the one found last: the search, out of the common path.
[[gnu::noinline]] std::int32_t item_of_other_locale(const reference_host& h, void* locale, std::int32_t item,
                                                    const locale_item** out) {
    const locale_object* object = h.object_of(locale);
    return object == nullptr ? HOST_BAD_LOCALE : item_of(*object, item, out);
}

extern "C" std::int32_t op_get_item(void* locale, std::int32_t item, const locale_item** out) {
    const reference_host& h = host<OP_GET_ITEM>();
    const locale_object& last = h.last_found();
    if (&last.handle != locale) [[unlikely]] return item_of_other_locale(h, locale, item, out);
    return item_of(last, item, out);
}

extern "C" std::int32_t op_set_item(void* locale, std::int32_t item, const char* text, std::int32_t len) {
    reference_host& h = host<OP_SET_ITEM>();
    locale_object* object = h.object_of(locale);
    if (object == nullptr) return HOST_BAD_LOCALE;
    if (item < 0 || item >= ITEM_COUNT || len < 0 || len > 132) return HOST_NO_ITEM;
    put_item(*object->data, item, std::string_view(text, static_cast<std::size_t>(len)),
             object->data->items[static_cast<std::size_t>(item)].width);
    return 0;
}

extern "C" std::int32_t op_locale_record(void* locale, const std::uint8_t** record_out) {
    reference_host& h = host<OP_LOCALE_RECORD>();
    locale_object* object = h.object_of(locale);
    if (object == nullptr || !object->data->record_available) return HOST_BAD_LOCALE;
    *record_out = object->data->record.data();
    return 0;
}

extern "C" std::int32_t op_get_option(const char* name, void* spare_out) {
    reference_host& h = host<OP_GET_OPTION>();
    if (spare_out != nullptr) std::memset(spare_out, 0, 8);
    return name != nullptr && h.option(name) ? 1 : 0;
}

// Calendar.

// Whole seconds closer to day 0 than WHOLE_SECONDS_SHIFT (beyond the host's range,
// whichever way) are split by integer division. The double formulas give the same
// doubles for them: every quotient they round is at least 1/86400 from the next
// integer, far more than its rounding error, and every difference they take is exact.
// The truncation's round trip fails for a fraction, the missing value, the infinities
// and every value beyond 2^63 (truncated to the one integer no double in range gives
// back); the range is then one unsigned comparison of the shifted count.
inline bool whole_seconds(double v, std::uint64_t* shifted) {
    const std::int64_t s = truncate_any(v);
    *shifted = static_cast<std::uint64_t>(s) + WHOLE_SECONDS_SHIFT;
    if (*shifted >= 2 * WHOLE_SECONDS_SHIFT) return false;
    return static_cast<double>(s) == v;
}

// The seconds into the current day, hour or minute (`unit`) of shifted whole seconds.
inline std::uint32_t seconds_of(std::uint64_t shifted, std::uint32_t unit) {
    return static_cast<std::uint32_t>(shifted % unit);
}

// Whether a double is a whole number in the 32-bit range, and that number: the
// truncation's round trip fails for a fraction, a NaN and every value beyond the range.
inline bool whole_int32(double v, std::int32_t* whole) {
    *whole = truncate_any_to_int32(v);
    return static_cast<double>(*whole) == v;
}

// Floor of a value known to lie well inside the 64-bit integers, as an integer.
inline std::int64_t floor_to_integer(double v) {
    const auto truncated = static_cast<std::int64_t>(v);
    return truncated - (static_cast<double>(truncated) > v ? 1 : 0);
}

extern "C" double op_datetime_to_date(double datetime) {
    host<OP_DATETIME_TO_DATE>();
    std::uint64_t s = 0;
    if (whole_seconds(datetime, &s)) [[likely]] {
        const auto date = static_cast<std::int64_t>(s / SECONDS_PER_DAY - WHOLE_SECONDS_SHIFT_DAYS);
        // A zero date keeps the sign of the datetime, as the double formula's floor does.
        return std::copysign(static_cast<double>(date), datetime);
    }
    if (is_missing(datetime)) return missing();
    return std::floor(datetime / SECONDS_PER_DAY);
}

extern "C" double op_hour(double v) {
    host<OP_HOUR>();
    std::uint64_t s = 0;
    if (whole_seconds(v, &s)) [[likely]] return seconds_of(s, SECONDS_PER_DAY) / 3600;
    if (is_missing(v)) return missing();
    const double of_day = v - std::floor(v / SECONDS_PER_DAY) * SECONDS_PER_DAY;
    return std::floor(of_day / 3600.0);
}

extern "C" double op_minute(double v) {
    host<OP_MINUTE>();
    std::uint64_t s = 0;
    if (whole_seconds(v, &s)) [[likely]] return seconds_of(s, 3600) / 60;
    if (is_missing(v)) return missing();
    const double in_hour = v - std::floor(v / 3600.0) * 3600.0;
    return std::floor(in_hour / 60.0);
}

extern "C" double op_second(double v) {
    host<OP_SECOND>();
    std::uint64_t s = 0;
    if (whole_seconds(v, &s)) [[likely]] return seconds_of(s, 60);
    if (is_missing(v)) return missing();
    return v - std::floor(v / 60.0) * 60.0;
}

// The host's dates, as doubles; the missing value and the infinities lie outside.
constexpr std::int64_t FIRST_HOST_DAY = host_date_from_civil(HOST_FIRST_YEAR, 1, 1);
constexpr std::int64_t LAST_HOST_DAY = host_date_from_civil(HOST_LAST_YEAR, 12, 31);
constexpr double FIRST_HOST_DATE = static_cast<double>(FIRST_HOST_DAY);
constexpr double LAST_HOST_DATE = static_cast<double>(LAST_HOST_DAY);
constexpr std::int64_t FIRST_HOST_JULIAN = HOST_FIRST_YEAR * 1000 + 1;
constexpr std::int64_t LAST_HOST_JULIAN = HOST_LAST_YEAR * 1000 + 366;
constexpr std::int64_t WEEKDAY_LIMIT = 1'000'000'000'000'000;

// Whether `v` is the whole number `truncated` (its truncate_any) and lies from `first` to
// `last`: the range by one unsigned comparison, which also turns away the truncation of
// a NaN or of a value beyond 2^63, then the round trip, which turns away fractions.
inline bool whole_within(double v, std::int64_t truncated, std::int64_t first, std::int64_t last) {
    const std::uint64_t offset = static_cast<std::uint64_t>(truncated) - static_cast<std::uint64_t>(first);
    if (offset > static_cast<std::uint64_t>(last - first)) return false;
    return static_cast<double>(truncated) == v;
}

// Weekdays of the days from -WEEKDAY_LIMIT on, by the remainder of their distance from
// it by 7.
constexpr std::array<double, 7> WEEKDAY_FROM_LOWEST = [] {
    std::array<double, 7> weekdays{};
    for (std::size_t k = 0; k < 7; ++k) {
        weekdays[k] = host_weekday_of_near(-WEEKDAY_LIMIT + static_cast<std::int64_t>(k));
    }
    return weekdays;
}();

extern "C" double op_weekday(double date) {
    host<OP_WEEKDAY>();
    const std::int64_t whole = truncate_any(date);
    if (whole_within(date, whole, -WEEKDAY_LIMIT, WEEKDAY_LIMIT)) [[likely]] {
        return WEEKDAY_FROM_LOWEST[remainder_by_7(static_cast<std::uint64_t>(whole + WEEKDAY_LIMIT))];
    }
    if (!(std::fabs(date) <= static_cast<double>(WEEKDAY_LIMIT))) return missing();
    return host_weekday_of_near(floor_to_integer(date));
}

extern "C" double op_date_to_julian(double date) {
    host<OP_DATE_TO_JULIAN>();
    const std::int64_t whole = truncate_any(date);
    if (whole_within(date, whole, FIRST_HOST_DAY, LAST_HOST_DAY)) [[likely]] {
        return static_cast<double>(julian_of_host_date(whole));
    }
    if (!(date >= FIRST_HOST_DATE && date <= LAST_HOST_DATE)) return missing();
    return static_cast<double>(julian_of_host_date(floor_to_integer(date)));
}

// Year·1000 + day of the year: whole, in the host's years, and a day that year has.
extern "C" void op_julian_to_ymd(double* year, double* month, double* day, double julian) {
    host<OP_JULIAN_TO_YMD>();
    const std::int64_t whole = truncate_any(julian);
    if (whole_within(julian, whole, FIRST_HOST_JULIAN, LAST_HOST_JULIAN)) [[likely]] {
        const auto j = static_cast<std::uint32_t>(whole);
        const std::uint32_t y = j / 1000;
        const std::uint32_t doy = j - y * 1000;
        const bool leap = is_leap_year(y);
        if (doy - 1 < 365u + (leap ? 1 : 0)) [[likely]] {
            const month_day_doubles& md = MONTH_DAY_OF_YEAR[leap ? 1 : 0][doy];
            *year = static_cast<double>(y);
            *month = md.month;
            *day = md.day;
            return;
        }
    }
    *year = *month = *day = missing();
}

// A date from whole month, day and year numbers of a real date of the host's range; a
// year from 0 to 99 is taken in the hundred years from the host's cutoff on.
extern "C" double op_mdy_to_date(double month, double day, double year) {
    reference_host& h = host<OP_MDY_TO_DATE>();
    // Whole numbers inside these bounds, which every date keeps (a day of at most the
    // most days its month has); the missing value and the infinities are no whole numbers.
    std::int32_t m = 0;
    std::int32_t d = 0;
    std::int32_t y = 0;
    if (!whole_int32(month, &m) || !whole_int32(day, &d) || !whole_int32(year, &y)) [[unlikely]] return missing();
    const bool within_bounds =
        static_cast<std::uint32_t>(m) - 1 < 12 && static_cast<std::uint32_t>(y) <= HOST_LAST_YEAR;
    if (!within_bounds) [[unlikely]] return missing();
    const auto most_days = static_cast<std::uint32_t>(MOST_DAYS_IN_MONTH[m]);
    if (static_cast<std::uint32_t>(d) - 1 >= most_days) [[unlikely]] return missing();
    if (y < HOST_FIRST_YEAR) [[unlikely]] {
        if (y > 99) return missing();
        // Two digits: the century of the cutoff (rounded down) plus the two digits, or
        // the next century when that falls before the cutoff.
        const std::int64_t cutoff = h.year_cutoff();
        const std::int64_t century = (cutoff >= 0 ? cutoff : cutoff - 99) / 100 * 100;
        std::int64_t full = century + y;
        if (full < cutoff) full += 100;
        if (full < HOST_FIRST_YEAR || full > HOST_LAST_YEAR) return missing();
        y = static_cast<int>(full);
    }
    if (m == 2 && d == 29 && !is_leap_year(y)) [[unlikely]] return missing();
    return static_cast<double>(host_date_of_valid_civil(y, m, d));
}

// Text and number services, implemented in host_text.cpp and number_text.cpp.

extern "C" std::int32_t op_char_length(host_text_cursor* cursor, std::int32_t position) {
    return text_char_length_inline(host<OP_CHAR_LENGTH>().current_encoding(), cursor, position);
}

extern "C" std::int32_t op_copy_text_fit(host_text_cursor* src, std::int32_t, host_text_cursor* dst) {
    return text_copy_fit(host<OP_COPY_TEXT_FIT>().current_encoding(), src, dst);
}

extern "C" void op_upcase(char* text, std::int32_t len) {
    text_upcase_inline(host<OP_UPCASE>().current_encoding(), text, len);
}

extern "C" std::int32_t op_equal_nocase(const char* a, std::int32_t alen, const char* b, std::int32_t blen) {
    const encoding e = host<OP_EQUAL_NOCASE>().current_encoding();
    // Two texts whose first characters are ASCII bytes that differ in any case: unequal in
    // both encodings, answered here.
    if (alen != blen) return 0;
    if (alen > 0) {
        const auto x = static_cast<unsigned char>(a[0]);
        const auto y = static_cast<unsigned char>(b[0]);
        if ((x | y) < 0x80 && CASE_FOLD_TABLE[x] != CASE_FOLD_TABLE[y]) return 0;
    }
    return text_equal_nocase(e, a, alen, b, blen) ? 1 : 0;
}

// The same services of a host variant: the variant's rules where it has its own.

extern "C" std::int32_t op_variant_char_length(host_text_cursor* cursor, std::int32_t position) {
    const reference_host& h = host<OP_CHAR_LENGTH>();
    return variant_char_length(h.variant(), h.current_encoding(), cursor, position);
}

extern "C" std::int32_t op_variant_copy_text_fit(host_text_cursor* src, std::int32_t, host_text_cursor* dst) {
    const reference_host& h = host<OP_COPY_TEXT_FIT>();
    return variant_copy_fit(h.variant(), h.current_encoding(), src, dst);
}

extern "C" void op_variant_upcase(char* text, std::int32_t len) {
    const reference_host& h = host<OP_UPCASE>();
    variant_upcase(h.variant(), h.current_encoding(), text, len);
}

extern "C" std::int32_t op_variant_equal_nocase(const char* a, std::int32_t alen, const char* b, std::int32_t blen) {
    const reference_host& h = host<OP_EQUAL_NOCASE>();
    return variant_equal_nocase(h.variant(), h.current_encoding(), a, alen, b, blen) ? 1 : 0;
}

extern "C" std::int32_t op_text_to_int(const char* text, std::int32_t len, std::int32_t, std::int32_t* aux_out,
                                       std::int32_t* value_out) {
    host<OP_TEXT_TO_INT>();
    return number_text_to_int(text, len, aux_out, value_out);
}

extern "C" std::int32_t op_read_number(format_request* req) {
    host<OP_READ_NUMBER>();
    return number_read(req);
}

extern "C" std::int32_t op_format_number(format_request* req, char* buffer256) {
    host<OP_FORMAT_NUMBER>();
    return number_format(req, buffer256);
}

extern "C" std::int32_t op_format_missing(format_request* req) {
    host<OP_FORMAT_MISSING>();
    return number_format_missing(req);
}

extern "C" std::int32_t op_format_print(void*, char* buffer, std::int32_t size, const char* format, std::int32_t,
                                        std::int32_t value) {
    host<OP_FORMAT_PRINT>();
    return number_format_print(buffer, size, format, value);
}

// Service tables: entry k of table s is operation s/k; every other entry is null.
template <std::size_t N>
struct table {
    std::array<void*, N> entries{};
    table& put(host_op_id id, void* fn) {
        entries[static_cast<std::size_t>(id.op)] = fn;
        return *this;
    }
};

template <typename Fn>
void* fn(Fn f) {
    return reinterpret_cast<void*>(f);
}

const auto SERVICE0_TABLE = table<HOST_SERVICE0_OPS>{}
                           .put(OP_REGISTER_INTERFACE, fn(&op_register_interface))
                           .put(OP_UNREGISTER_INTERFACE, fn(&op_unregister_interface))
                           .put(OP_NOW_UTC, fn(&op_now_utc))
                           .put(OP_CURRENT_DATETIME, fn(&op_current_datetime))
                           .put(OP_READ_NUMBER, fn(&op_read_number))
                           .put(OP_TEXT_TO_INT, fn(&op_text_to_int))
                           .put(OP_UPCASE, fn(&op_upcase));
const auto SERVICE4_TABLE = table<HOST_SERVICE4_OPS>{}
                           .put(OP_COPY_TEXT_FIT, fn(&op_copy_text_fit))
                           .put(OP_CHAR_LENGTH, fn(&op_char_length))
                           .put(OP_EQUAL_NOCASE, fn(&op_equal_nocase))
                           .put(OP_GET_ITEM, fn(&op_get_item))
                           .put(OP_SET_ITEM, fn(&op_set_item));
// A variant host's tables: the standard ones with the text services its rules change.
const auto VARIANT_SERVICE0_TABLE = table<HOST_SERVICE0_OPS>{SERVICE0_TABLE}.put(OP_UPCASE, fn(&op_variant_upcase));
const auto VARIANT_SERVICE4_TABLE = table<HOST_SERVICE4_OPS>{SERVICE4_TABLE}
                                   .put(OP_COPY_TEXT_FIT, fn(&op_variant_copy_text_fit))
                                   .put(OP_CHAR_LENGTH, fn(&op_variant_char_length))
                                   .put(OP_EQUAL_NOCASE, fn(&op_variant_equal_nocase));
const auto SERVICE21_TABLE = table<HOST_SERVICE21_OPS>{}.put(OP_LOCALE_RECORD, fn(&op_locale_record));
const auto SERVICE30_TABLE = table<HOST_SERVICE30_OPS>{}
                            .put(OP_GET_OPTION, fn(&op_get_option))
                            .put(OP_FORMAT_PRINT, fn(&op_format_print))
                            .put(OP_FORMAT_NUMBER, fn(&op_format_number))
                            .put(OP_FORMAT_MISSING, fn(&op_format_missing));
const auto SERVICE155_TABLE = table<HOST_SERVICE155_OPS>{}
                             .put(OP_DATETIME_TO_DATE, fn(&op_datetime_to_date))
                             .put(OP_NOW_LOCAL, fn(&op_now_local))
                             .put(OP_HOUR, fn(&op_hour))
                             .put(OP_DATE_TO_JULIAN, fn(&op_date_to_julian))
                             .put(OP_MDY_TO_DATE, fn(&op_mdy_to_date))
                             .put(OP_MINUTE, fn(&op_minute))
                             .put(OP_SECOND, fn(&op_second))
                             .put(OP_WEEKDAY, fn(&op_weekday))
                             .put(OP_JULIAN_TO_YMD, fn(&op_julian_to_ymd));

}  // namespace

void* const* variant_service_table(int service) {
    switch (service) {
        case 0: return VARIANT_SERVICE0_TABLE.entries.data();
        case 4: return VARIANT_SERVICE4_TABLE.entries.data();
        default: return service_table(service);
    }
}

void* const* service_table(int service) {
    switch (service) {
        case 0: return SERVICE0_TABLE.entries.data();
        case 4: return SERVICE4_TABLE.entries.data();
        case 21: return SERVICE21_TABLE.entries.data();
        case 30: return SERVICE30_TABLE.entries.data();
        case 155: return SERVICE155_TABLE.entries.data();
        default: return nullptr;
    }
}

}  // namespace kloc::refhost
