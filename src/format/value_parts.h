// The value being formatted, as the engine derives it and every directive reads it.
// Each part is asked of the host once per call, on first use, so a pattern asks only
// for what its directives show: '%Y' never asks for the hour, '%H' never for the date.
#pragma once

#include <cmath>
#include <cstdint>

#include "format/format_pattern.h"
#include "frame/calendar_facts.h"
#include "frame/host_bridge.h"
#include "frame/missing_value.h"
#include "kloc/records.h"
#include "kloc/status.h"

namespace kloc {

class value_parts {
public:
    // Parts given as they are (any of them missing).
    value_parts(void* locale, double date, double hour, double minute, double second, std::int32_t flags);
    // A date (slot 1): no time of day. Inline, as of_datetime.
    static value_parts of_date(void* locale, double date) { return value_parts(locale, date, date_only{}); }
    // A datetime in seconds from 1 January 1960 (slot 2), already rounded. Inline: the
    // record is built in the caller's frame, and only the fields read before they are
    // fetched are set.
    static value_parts of_datetime(void* locale, double datetime, std::int32_t flags) {
        return value_parts(locale, datetime, flags);
    }
    // A time of day in seconds, hours past 24 kept (slot 3), already rounded; no date.
    static value_parts of_time(void* locale, double time, std::int32_t flags);

    void* locale() const { return locale_; }
    double date() {
        if ((known_ & DATE) == 0) fetch(DATE);
        return date_;
    }
    double hour() {
        if ((known_ & HOUR) == 0) fetch(HOUR);
        return hour_;
    }
    double minute() {
        if ((known_ & MINUTE) == 0) fetch(MINUTE);
        return minute_;
    }
    double second() {
        if ((known_ & SECOND) == 0) fetch(SECOND);
        return second_;
    }
    // 0 .. 12 (0 when the hour is missing); computed where a directive asks for it.
    double hour12() {
        const double h = hour();
        if (is_missing(h)) return 0;
        if (h <= 12) return h;
        // Below 24 the remainder is the exact difference: no call needed.
        return h < 24 ? h - 12 : std::fmod(h, 12.0);
    }
    std::int32_t decimals() const { return decimals_; }  // fraction digits of seconds, 0 .. 31
    bool unrounded() const { return unrounded_; }        // the caller has not rounded to `decimals`

    // 0 Sunday .. 6 Saturday; -1 without a date.
    std::int32_t weekday() {
        if ((known_ & WEEKDAY) == 0) {
            known_ |= WEEKDAY;
            weekday_ = -1;
            const double d = date();
            if (!is_missing(d)) {
                // The host's 1 Sunday .. 7 Saturday truncated at once; any other
                // answer truncated and saturated (a missing one as 0), and kept above
                // the lowest 32-bit number so that the step to 0 .. 6 cannot overflow:
                // every answer below 1 is no weekday alike.
                const double w = host_weekday(d);
                weekday_ = (w >= 1 && w < 8 ? static_cast<std::int32_t>(w) : weekday_outside_range(w)) - 1;
            }
        }
        return weekday_;
    }
    // The host's Julian form, year * 1000 + day of the year; 0 without a date.
    double julian() {
        if ((known_ & JULIAN) == 0) {
            known_ |= JULIAN;
            const double d = date();
            julian_ = is_missing(d) ? 0 : host_date_to_julian(d);
        }
        return julian_;
    }
    // Calendar year, month 1 .. 12 and day 1 .. 31; missing without a date.
    [[gnu::always_inline]] double year() {
        if ((known_ & MONTH_DAY) != 0) return year_;
        // The Julian form holds the year: no split is needed when it is well formed.
        std::int32_t julian_year = 0;
        std::int32_t day_of_year = 0;
        const double j = julian();  // the date is known from here on
        if (!is_missing(date_) && split_julian(j, &julian_year, &day_of_year)) return julian_year;
        fetch_month_day();
        return year_;
    }
    double month() {
        if ((known_ & MONTH_DAY) == 0) fetch_month_day();
        return month_;
    }
    double day() {
        if ((known_ & MONTH_DAY) == 0) fetch_month_day();
        return day_;
    }

    // The locale's item record `item`, or null when the host cannot supply it. The
    // last record supplied is kept for the rest of the call (a pattern often shows the
    // same run of names, or the same item, more than once). Inline in each name
    // writer: the item number is a constant there.
    [[gnu::always_inline]] const locale_item* item(std::int32_t number) {
        if (kept_item_ != nullptr && number == kept_item_number_) return kept_item_;
        const locale_item* record = nullptr;
        if (host_get_item(locale_, number, &record) != 0 || record == nullptr) return nullptr;
        kept_item_number_ = number;
        kept_item_ = record;
        return record;
    }

private:
    // A host weekday outside 1 .. 7, truncated and saturated to -2^31 + 1 .. 2^31 - 1.
    static std::int32_t weekday_outside_range(double w) {
        const std::int32_t truncated = truncate_to_int32_saturating(w);
        return truncated == -2147483647 - 1 ? -2147483647 : truncated;
    }

    // What has been derived so far.
    enum known_bit : std::uint8_t {
        DATE = 1,
        HOUR = 2,
        MINUTE = 4,
        SECOND = 8,
        WEEKDAY = 16,
        JULIAN = 32,
        MONTH_DAY = 64,  // year, month and day as the host splits the Julian form
    };
    struct date_only {};
    // A date's record: every part given, no time of day; nothing is asked of a source.
    value_parts(void* locale, double date, date_only)
        : locale_(locale),
          known_(DATE | HOUR | MINUTE | SECOND),
          date_(date),
          hour_(MISSING_VALUE),
          minute_(MISSING_VALUE),
          second_(MISSING_VALUE) {}
    struct time_of_day {};
    // A time's record: no date, and its whole hours.
    value_parts(void* locale, double time, std::int32_t flags, time_of_day);
    // Parts not yet known are asked of the host from `source`, a datetime or a time.
    value_parts(void* locale, double source, std::int32_t flags)
        : locale_(locale), unrounded_((flags & FLAG_UNROUNDED) != 0), decimals_(decimals_of(flags)), source_(source) {}
    // The fraction digits of seconds in a decimals word, held to 0 .. 31.
    static constexpr std::int32_t decimals_of(std::int32_t flags) {
        constexpr std::int32_t MAX_DECIMALS = 31;
        const std::int32_t decimals = flags & ~FLAG_UNROUNDED;
        if (decimals < 0) return 0;
        return decimals > MAX_DECIMALS ? MAX_DECIMALS : decimals;
    }
    // Inline: each accessor asks for one constant part, and the choice folds away.
    [[gnu::always_inline]] void fetch(known_bit part) {
        known_ |= part;
        // Parts given whole, and a time's date and hour, are known from the start.
        switch (part) {
            case DATE: date_ = host_datetime_to_date(source_); break;
            case HOUR: hour_ = host_hour(source_); break;
            case MINUTE: minute_ = host_minute(source_); break;
            case SECOND: second_ = host_second(source_); break;
            default: break;
        }
    }
    void fetch_month_day();
    // fetch_month_day for a record whose Julian form is not yet known.
    [[gnu::noinline]] void fetch_julian_and_month_day();

    void* locale_;
    std::uint8_t known_ = 0;
    bool unrounded_ = false;
    std::int32_t decimals_ = 0;
    double source_;  // set by the records that ask a source for parts; a date's does not
    // The parts below are set where their bit of `known_` is (or, for the kept item
    // number, where `kept_item_` is), not when the record is built: a datetime's call
    // then pays only for the parts its pattern shows.
    std::int32_t weekday_;
    double date_, hour_, minute_, second_;
    double julian_;
    double year_, month_, day_;
    std::int32_t kept_item_number_;
    const locale_item* kept_item_ = nullptr;
};

}  // namespace kloc
