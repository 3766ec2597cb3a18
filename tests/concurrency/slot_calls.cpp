/*
 * Calls the module's functions in eight fixed groups and writes down what they hand back, so that
 * two runs can be compared as plain text. Each group takes a call_target, goes through fixed
 * inputs and returns one string built by the answers class; slot_calls() lists the groups in
 * order. Nothing here judges whether an answer is right: concurrency_test.cpp runs the list on one
 * thread, then on several at once, and compares string by string. So an answer may depend only on
 * the target and on the order of calls within its group.
 */
#include "concurrency/slot_calls.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "host/calendar.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

constexpr double MISSING = std::bit_cast<double>(MISSING_VALUE_BITS);

// One call's answers, appended in order: every status, text and value (values by their
// bits, so that a sign of zero or a missing value counts too).
class answers {
public:
    answers& status(std::int32_t s) { return word("s", static_cast<std::int64_t>(s)); }
    // The length test keeps a negative length from turning into a huge size. The length is
    // otherwise taken as given, so data must hold that many characters.
    answers& text(const char* data, std::int32_t length) {
        out_ += '"';
        if (length > 0) out_.append(data, static_cast<std::size_t>(length));
        out_ += "\" ";
        return *this;
    }
    // 0.0 is recorded as v0 and -0.0 as v-8000000000000000, although they compare equal as
    // doubles: the sign bit makes the signed 64-bit number negative.
    answers& value(double v) { return word("v", static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(v))); }
    answers& count(std::int64_t n) { return word("n", n); }
    // Moves the text out, so this must be the last call on the object.
    std::string done() { return std::move(out_); }

private:
    // Writes the number in base 16, so count(10) gives "na ". The longest number is a minus and 16
    // digits, which fit in the 24 characters.
    answers& word(const char* tag, std::int64_t n) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n, 16).ptr;
        out_.append(tag).append(digits, end).push_back(' ');
        return *this;
    }
    std::string out_;
};

std::int32_t length_of(std::string_view text) { return static_cast<std::int32_t>(text.size()); }

constexpr double DATES[] = {20632, -1000, 23405, 14610, MISSING};  // 2016-06-27, 1957, 2024-01-30, 2000-01-01

std::string format_dates(const call_target& t) {
    answers a;
    char field[128] = {};  // a call that fails may leave it unwritten
    // An item list goes in the pattern's place with -1 as its length; the 0 marks its end, as no
    // count goes with it.
    const std::int32_t items[] = {ITEM_DATE_FULL_AB_FORMAT, 31, 30, 29, 0};
    for (const double date : DATES) {
        for (const std::string_view pattern : {"%A %d %B %Y %j %U %V %a %b", "%x|%E|%J|%+Y|%#d"}) {
            // Goes in as the room in the field and is then used as the text's length, so it is set
            // afresh before each call; a short text would otherwise leave the next call too little
            // room.
            std::int32_t width = sizeof field;
            a.status(t.module.format_date()(t.locale, field, &width, pattern.data(), length_of(pattern), date));
            a.text(field, width);
        }
        for (const std::int32_t width_given : {12, 64}) {
            std::int32_t width = width_given;
            a.status(t.module.format_date()(t.locale, field, &width, items, -1, date));
            a.text(field, width);
        }
    }
    return a.done();
}

std::string format_datetimes(const call_target& t) {
    answers a;
    char field[160] = {};
    // 2710.25 s is 45 min 10.25 s, so the first instant is 13:45:10.25 and has a fraction to
    // format. June and January lie on either side of the clock change in zones such as New York's.
    for (const double datetime : {host_datetime(2016, 6, 27, 13) + 2710.25, host_datetime(2016, 1, 15, 2), MISSING}) {
        std::int32_t width = sizeof field;
        const std::string_view pattern = "%c %Z %z %p %I:%M:%S";
        a.status(t.module.format_datetime()(t.locale, field, &width, pattern.data(), length_of(pattern), datetime));
        a.text(field, width);
        width = sizeof field;
        // With no pattern text, the length argument carries the item number, here joined with a
        // flag. The %S call below joins a flag with the text length 2 in the same way.
        a.status(t.module.format_datetime()(t.locale, field, &width, nullptr,
                                            SELECTOR_ZONE_OFFSET | ITEM_DATETIME_FORMAT, datetime));
        a.text(field, width);
        width = sizeof field;
        a.status(t.module.format_datetime()(t.locale, field, &width, "%S", SELECTOR_HAS_DECIMALS | 2, datetime, 3));
        a.text(field, width);
        width = sizeof field;
        // 90061.5 s is 25:01:01.5, past the end of a day.
        a.status(t.module.format_time()(t.locale, field, &width, nullptr, SELECTOR_HAS_DECIMALS | ITEM_TIME_FORMAT,
                                        90061.5, DECIMALS_UNROUNDED | 2));
        a.text(field, width);
        // 45296 s is 12:34:56, eight characters with its colons, one more than this width.
        width = 7;  // too narrow for most
        a.status(t.module.format_time()(t.locale, field, &width, "%X", 2, 45296.0));
        a.text(field, width);
    }
    return a.done();
}

// Each locale's own datetime, date and time texts read back by its items.
std::string read_back(const call_target& t) {
    answers a;
    char field[160] = {};
    struct kind {
        kloc_read_fn read;
        std::int32_t item;
        double value;
    };
    // The values are 2020-03-15 10:30, 2020-03-15 and 22:30.
    const kind kinds[] = {
        {t.module.read_datetime(), ITEM_DATETIME_FORMAT, host_datetime(2020, 3, 15, 10) + 1800},
        {t.module.read_date(), ITEM_DATE_FORMAT, 21989},
        {t.module.read_time(), ITEM_TIME_FORMAT, 81000},
    };
    for (const kind& k : kinds) {
        std::int32_t width = sizeof field;
        // Dates count days and datetimes seconds: format_datetime would take 21989 as 06:06:29 on
        // day 0. The time value can go through it, since 81000 s is 22:30 on that day.
        if (k.item == ITEM_DATE_FORMAT) {
            const std::int32_t list[] = {k.item, 0};
            a.status(t.module.format_date()(t.locale, field, &width, list, -1, k.value));
        } else {
            a.status(t.module.format_datetime()(t.locale, field, &width, nullptr, k.item, k.value));
        }
        double out = 0;
        a.status(k.read(t.locale, field, width, nullptr, k.item, &out)).value(out);
    }
    // Each input meets each pattern in both readers, 40 reads in all, so mismatches such as a time
    // text under %F are recorded too.
    for (const std::string_view input : {"03/15/2020", "15.03.2020", "2020-03-15", "10:30 pm", "nonsense"}) {
        for (const std::string_view pattern : {"%m/%d/%Y", "%d.%m.%Y", "%F", "%I:%M %p"}) {
            double out = 0;
            a.status(t.module.read_date()(t.locale, input.data(), length_of(input), pattern.data(), length_of(pattern),
                                          &out))
                .value(out);
            a.status(t.module.read_time()(t.locale, input.data(), length_of(input), pattern.data(), length_of(pattern),
                                          &out))
                .value(out);
        }
    }
    return a.done();
}

std::string get_items(const call_target& t) {
    answers a;
    char buffer[160] = {};
    // Steps through -1, 2, 5 and so on: the first lies below the items, which start at 0, and the
    // rest are a sample of every third one.
    for (std::int32_t item = -1; item <= ITEM_COUNT; item += 3) {
        std::int32_t length = sizeof buffer;
        a.status(t.module.get_item()(t.locale, item, buffer, &length, "default", 7));
        a.text(buffer, length);
    }
    return a.done();
}

// Changes items of the thread's own locale and puts them back.
std::string set_items(const call_target& t) {
    answers a;
    char original[160];
    char buffer[160] = {};
    for (const std::int32_t item :
         {std::int32_t{ITEM_DATE_SEP}, std::int32_t{ITEM_HEIGHT}, std::int32_t{ITEM_MON01 + 2}}) {
        std::int32_t original_length = sizeof original;
        // Works on the own locale because other workers may be reading t.locale on a shared host,
        // and a change there would alter their answers.
        a.status(t.module.get_item()(t.own_locale, item, original, &original_length, nullptr, 0));
        for (const std::string_view text : {"-", "290", "Maerz", "2970"}) {
            a.status(t.module.set_item()(t.own_locale, item, text.data(), length_of(text)));
            std::int32_t length = sizeof buffer;
            a.status(t.module.get_item()(t.own_locale, item, buffer, &length, nullptr, 0));
            a.text(buffer, length);
        }
        // worker_answers runs this group again with the same own locale for its next locale and in
        // each round, so every run must start from the same texts.
        a.status(t.module.set_item()(t.own_locale, item, original, original_length));
    }
    return a.done();
}

// The caller fills in the direction: writing has a double as source and text as target, reading
// has them swapped.
format_request number_request(void* locale) {
    format_request req{};
    req.locale = locale;
    return req;
}

// Money written in each layout and read back; numbers and percentages read.
std::string numbers(const call_target& t) {
    answers a;
    for (const std::int32_t item : {ITEM_CURR_FMT_L, ITEM_CURR_FMT_I}) {
        // 0.125 lies exactly halfway between two amounts of 2 decimals. 98765432.10 takes 11
        // characters even without grouping, more than the width of 8.
        for (const double amount : {-1234.5, 0.125, 98765432.1, MISSING}) {
            for (const std::int32_t width : {8, 20}) {
                char field[64] = {};
                format_request req = number_request(t.locale);
                req.width = width;
                req.decimals = 2;
                req.source = &amount;
                req.source_size = sizeof amount;
                req.target = field;
                req.capacity = sizeof field;
                a.status(t.module.format_money()(nullptr, nullptr, 0, item, &req));
                // Records the full width whatever the status. The field is zeroed for each case,
                // so places left unwritten show as zero bytes, not as leftovers.
                a.text(field, width);
                double back = 0;
                format_request read = number_request(t.locale);
                read.width = width;
                read.source = field;
                read.source_size = width;
                read.target = &back;
                a.status(t.module.read_money()(nullptr, nullptr, 0, item, &read)).value(back);
            }
        }
    }
    for (const std::string_view text : {"1234.5", "1.234,5-", "1 234,5", "12.5%", "12,5 %", "-0", ""}) {
        for (const auto& [slot, item] :
             {std::pair{t.module.read_number(), ITEM_DEC_FMT_L}, std::pair{t.module.read_number(), ITEM_DEC_FMT_I},
              std::pair{t.module.read_percent(), ITEM_PCT_FMT_L}}) {
            double out = 0;
            format_request req = number_request(t.locale);
            req.width = length_of(text);
            req.source = text.data();
            req.source_size = req.width;
            req.target = &out;
            a.status(slot(nullptr, nullptr, 0, item, &req)).value(out);
        }
    }
    return a.done();
}

// No call here takes a locale, so the group uses only the target's module.
std::string weeks(const call_target& t) {
    answers a;
    char field[32] = {};
    for (const std::string_view convention : {"V", "U", "W"}) {
        const std::int32_t n = length_of(convention);
        for (const double date : DATES) {
            std::int32_t width = sizeof field;
            a.status(t.module.format_week()(field, &width, convention.data(), n, date));
            a.text(field, width);
            double week = 0;
            a.status(t.module.week_number()(&week, nullptr, convention.data(), n, date)).value(week);
        }
        // The forms differ in dashes, century, year and day. Week 54 is out of range, as week
        // numbers stop at 53.
        for (const std::string_view input : {"2024-W05-2", "24W05-3", "W05", "2024W54"}) {
            double date = 0;
            a.status(t.module.read_week()(input.data(), length_of(input), convention.data(), n, &date)).value(date);
        }
    }
    return a.done();
}

// The zone in force, zone texts resolved at instants by every basis, and the clock.
std::string zones(const call_target& t) {
    answers a;
    char buffer[64] = {};
    // These variables are shared by the calls below and not reset, so a call that stores nothing
    // records the values left by an earlier one. That is still repeatable, because the order of
    // calls is fixed.
    std::int32_t length = 0;
    double offset = 0;
    double shift = 0;
    a.value(t.module.tz_active_offset()(t.locale));
    a.status(t.module.tz_active_name()(t.locale, buffer, sizeof buffer, &length, &offset)).text(buffer, length);
    a.value(offset);
    a.status(t.module.tz_active_abbrev()(t.locale, buffer, sizeof buffer, &length, &offset)).text(buffer, length);
    a.value(offset);
    for (const double instant : {host_datetime(2024, 1, 15, 12), host_datetime(2024, 7, 15, 12), MISSING}) {
        for (std::int32_t basis = -1; basis <= 4; ++basis) {
            a.value(t.module.tz_active_offset_at()(t.locale, instant, basis));
            a.value(t.module.tz_active_dst_shift()(t.locale, instant, basis));
            for (const std::string_view text :
                 {"AMERICA/NEW_YORK", "europe/paris", "EST", "IST", "GMT+05", "nowhere"}) {
                a.status(t.module.tz_lookup()(t.locale, text.data(), length_of(text), instant, buffer, sizeof buffer,
                                              &length, &offset, &shift, basis));
                a.text(buffer, length).value(offset).value(shift);
            }
        }
    }
    for (const std::string_view text : {"asia/kolkata", "CEST", "ETC/GMT+3", "MARS/OLYMPUS"}) {
        a.status(t.module.tz_offset_for_name()(t.locale, text.data(), length_of(text), &offset)).value(offset);
        a.status(t.module.tz_name_known()(text.data(), length_of(text)));
    }
    // 19800 s is +5:30 and -34200 s is -9:30; 360000 s is 100 hours, too many for two digits.
    for (const double seconds : {0.0, 19800.0, -34200.0, 360000.0, MISSING}) {
        a.status(t.module.format_utc_offset()(seconds, buffer, sizeof buffer, &length)).text(buffer, length);
    }
    double now = 0;
    double second = 0;
    std::int32_t parts[5] = {};
    // Comparable only because host_state fixes its host's clock; a running clock would change the
    // answer from round to round.
    a.status(t.module.now_parts()(nullptr, &now, &parts[0], &parts[1], &parts[2], &parts[3], &parts[4], &second));
    a.value(now).value(second);
    for (const std::int32_t part : parts) a.count(part);
    return a.done();
}

}  // namespace

// Day 21989 at hour 10 gives 21989 * 86400 + 36000 = 1899885600. The day becomes a double before
// the product, which would pass the signed 32-bit range from day 24856 on.
double host_datetime(int year, int month, int day, int hour) {
    return static_cast<double>(refhost::host_date_from_civil(year, month, day)) * 86400 + hour * 3600.0;
}

// check_rounds names the call behind answer i by i % size, so each entry must give exactly one
// string and the order must stay fixed: with 8 entries, answer 10 is "read back" for the second
// locale.
const std::vector<slot_call>& slot_calls() {
    // A function-local static is built once even if several threads get here first together, and
    // the list is only read afterwards, so it needs no lock.
    static const std::vector<slot_call> all = {
        {"format dates", format_dates},
        {"format datetimes and times", format_datetimes},
        {"read back", read_back},
        {"get items", get_items},
        {"set items", set_items},
        {"numbers and money", numbers},
        {"weeks", weeks},
        {"zones and clock", zones},
    };
    return all;
}

}  // namespace kloc::testing
