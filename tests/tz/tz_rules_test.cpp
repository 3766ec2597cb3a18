// Daylight-saving rules: transition instants under TZ_LOCAL and TZ_UTC, rules over the
// new year, every rule kind, and the edges of the host's calendar.
#include <cstring>

#include "calendar_override.h"
#include "host/calendar.h"
#include "support/host_fixture.h"
#include "tz/tz_instant.h"
#include "tz/tz_rules.h"
#include "tz_test_support.h"

namespace kloc::testing {
namespace {

// Checks tz_rule_in_effect, which answers 1 while an instant lies in a zone's daylight period and
// 0 otherwise. Zones come from the main table through a lookup by name, or from with_rule, which
// wraps a bare rule in a made-up entry. The first tests run rows of instants against the reference
// calendar. The later ones swap single calendar operations through calendar_override, or count
// calls, to pin down what the rule code asks the host and how it takes a useless answer. Counts
// run on until reset, so a test that reads them resets them first.
class tz_rules : public host_fixture {
protected:
    // A misspelt name records a failure but does not stop the test, so the lookup still has to
    // return a valid reference. The fallback entry serves only that purpose, and results computed
    // from it mean nothing.
    static const tz_entry& zone(const char* name) {
        const tz_entry* e = tz_find_name(name, static_cast<std::int32_t>(std::strlen(name)));
        if (e == nullptr) ADD_FAILURE() << "no zone " << name;
        return e != nullptr ? *e : tz_main_table[529];
    }
};

// The basis says on which scale the instant is read, local time or UTC. The daylight field is the
// exact return value expected, 1 or 0.
struct transition_case {
    const char* zone;
    double instant;
    std::int32_t basis;
    std::int32_t daylight;
    const char* what;
};

TEST_F(tz_rules, transition_instants_of_the_table_rules) {
    // Most rows come in pairs one second apart, which pins both the instant of the change and the
    // side it belongs to: a start is already daylight, an end is already standard. Under TZ_UTC
    // both changes are read with the standard offset. New York at -5 hours therefore starts at
    // 02:00 + 5 = 07:00 UTC and also ends at 07:00 UTC. Lord Howe's 02:00 on 4 October at +10:30
    // falls on 3 October in UTC, so the shift can change the day.
    const transition_case cases[] = {
        {"AMERICA/NEW_YORK", at(2015, 3, 8, 1, 59, 59), TZ_LOCAL, 0, "before the spring change"},
        {"AMERICA/NEW_YORK", at(2015, 3, 8, 2, 0, 0), TZ_LOCAL, 1, "the start instant is daylight"},
        {"AMERICA/NEW_YORK", at(2015, 3, 8, 2, 30, 0), TZ_LOCAL, 1, "the skipped hour counts as daylight"},
        {"AMERICA/NEW_YORK", at(2015, 11, 1, 1, 59, 59), TZ_LOCAL, 1, "the repeated hour is daylight until 02:00"},
        {"AMERICA/NEW_YORK", at(2015, 11, 1, 2, 0, 0), TZ_LOCAL, 0, "the end instant is standard"},
        {"AMERICA/NEW_YORK", at(2015, 3, 8, 6, 59, 59), TZ_UTC, 0, "07:00 UTC starts daylight"},
        {"AMERICA/NEW_YORK", at(2015, 3, 8, 7, 0, 0), TZ_UTC, 1, "07:00 UTC starts daylight"},
        {"AMERICA/NEW_YORK", at(2015, 11, 1, 6, 59, 59), TZ_UTC, 1, "read on the standard scale"},
        {"AMERICA/NEW_YORK", at(2015, 11, 1, 7, 0, 0), TZ_UTC, 0, "read on the standard scale"},
        {"EUROPE/LONDON", at(2015, 3, 29, 0, 59, 59), TZ_LOCAL, 0, "last Sunday of March"},
        {"EUROPE/LONDON", at(2015, 3, 29, 1, 0, 0), TZ_LOCAL, 1, "last Sunday of March"},
        {"EUROPE/LONDON", at(2015, 10, 25, 0, 59, 59), TZ_LOCAL, 1, "last Sunday of October"},
        {"EUROPE/LONDON", at(2015, 10, 25, 1, 0, 0), TZ_LOCAL, 0, "last Sunday of October"},
        {"EUROPE/BERLIN", at(2015, 3, 28, 23, 59, 59), TZ_UTC, 0, "00:00 UTC is 01:00 standard time"},
        {"EUROPE/BERLIN", at(2015, 3, 29, 0, 0, 0), TZ_UTC, 1, "00:00 UTC is 01:00 standard time"},
        {"EUROPE/BERLIN", at(2015, 3, 29, 0, 0, 0) + 0.5, TZ_LOCAL, 0, "fractions of a second"},
        {"PACIFIC/AUCKLAND", at(2015, 1, 15, 12), TZ_LOCAL, 1, "the period that began the year before"},
        {"PACIFIC/AUCKLAND", at(2015, 6, 15, 12), TZ_LOCAL, 0, "southern winter"},
        {"PACIFIC/AUCKLAND", at(2014, 9, 28, 1, 59, 59), TZ_LOCAL, 0, "last Sunday of September"},
        {"PACIFIC/AUCKLAND", at(2014, 9, 28, 2, 0, 0), TZ_LOCAL, 1, "last Sunday of September"},
        {"PACIFIC/AUCKLAND", at(2015, 4, 5, 1, 59, 59), TZ_LOCAL, 1, "ends in the next year"},
        {"PACIFIC/AUCKLAND", at(2015, 4, 5, 2, 0, 0), TZ_LOCAL, 0, "ends in the next year"},
        {"PACIFIC/AUCKLAND", at(2015, 12, 31, 23, 59, 59), TZ_LOCAL, 1, "the period that began this year"},
        {"PACIFIC/AUCKLAND", at(2015, 1, 1, 0, 0, 0), TZ_LOCAL, 1, "new year's midnight"},
        {"PACIFIC/FIJI", at(2015, 1, 18, 1, 59, 59), TZ_LOCAL, 1, "rule J ends in January"},
        {"PACIFIC/FIJI", at(2015, 1, 18, 2, 0, 0), TZ_LOCAL, 0, "rule J ends in January"},
        {"PACIFIC/FIJI", at(2014, 10, 26, 2, 0, 0), TZ_LOCAL, 1, "first Sunday on or after 21 October"},
        {"AFRICA/CAIRO", at(2015, 9, 24, 23, 59, 59), TZ_LOCAL, 1, "24:00 of the last Thursday"},
        {"AFRICA/CAIRO", at(2015, 9, 25, 0, 0, 0), TZ_LOCAL, 0, "24:00 of the last Thursday"},
        {"AFRICA/CAIRO", at(2015, 4, 23, 23, 59, 59), TZ_LOCAL, 0, "last Friday of April"},
        {"AFRICA/CAIRO", at(2015, 4, 24, 0, 0, 0), TZ_LOCAL, 1, "last Friday of April"},
        {"ASIA/AMMAN", at(2015, 3, 26, 23, 59, 59), TZ_LOCAL, 0, "24:00 of the last Thursday of March"},
        {"ASIA/AMMAN", at(2015, 3, 27, 0, 0, 0), TZ_LOCAL, 1, "24:00 of the last Thursday of March"},
        {"ASIA/JERUSALEM", at(2015, 3, 27, 1, 59, 59), TZ_LOCAL, 0, "first Friday on or after 23 March"},
        {"ASIA/JERUSALEM", at(2015, 3, 27, 2, 0, 0), TZ_LOCAL, 1, "first Friday on or after 23 March"},
        {"PACIFIC/CHATHAM", at(2015, 9, 27, 2, 44, 59), TZ_LOCAL, 0, "02:45"},
        {"PACIFIC/CHATHAM", at(2015, 9, 27, 2, 45, 0), TZ_LOCAL, 1, "02:45"},
        {"AMERICA/SAO_PAULO", at(2016, 2, 21, 0, 0, 0), TZ_LOCAL, 0, "first Sunday on or after 15 February"},
        {"AMERICA/SAO_PAULO", at(2016, 2, 20, 23, 59, 59), TZ_LOCAL, 1, "first Sunday on or after 15 February"},
        {"AUSTRALIA/LORD_HOWE", at(2015, 10, 3, 15, 29, 59), TZ_UTC, 0, "02:00 at +10:30 is 15:30 UTC"},
        {"AUSTRALIA/LORD_HOWE", at(2015, 10, 3, 15, 30, 0), TZ_UTC, 1, "02:00 at +10:30 is 15:30 UTC"},
        {"ASIA/TOKYO", at(2015, 7, 1), TZ_LOCAL, 0, "no daylight saving"},
        {"AMERICA/NEW_YORK", at(1583, 7, 1), TZ_LOCAL, 1, "early years"},
        {"AMERICA/NEW_YORK", at(20000, 7, 1), TZ_LOCAL, 1, "late years"},
    };
    for (const transition_case& c : cases) {
        // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row, with
        // its zone and note.
        EXPECT_EQ(tz_rule_in_effect(c.instant, zone(c.zone), c.basis), c.daylight) << c.zone << ": " << c.what;
    }
}

// RULE_A only fills the constructor's slot and is overwritten at once. The entry is returned by
// value, so a temporary one lives until the call that uses it has finished.
tz_entry with_rule(dst_rule rule) {
    tz_entry e = tz_rows::zone("TEST/ZONE", "ZZ", "TST", 0, "TDT", 3600, RULE_A);
    e.rule = rule;
    return e;
}

struct kind_case {
    dst_rule rule;
    double instant;
    std::int32_t daylight;
    const char* what;
};

TEST_F(tz_rules, every_rule_kind) {
    // The fields are the kind, then month, day, weekday and seconds after midnight for the start,
    // and the same four for the end. Here 7200 seconds is 02:00, and the day -10 means the same as
    // 10. Kind 1 leaves the weekday unused, so 0 is acceptable in it.
    const dst_rule fixed{1, 3, -10, 0, 7200, 10, 5, 0, 0};        // 10 March 02:00 to 5 October
    // Weekday 1 is Sunday. Both 14 March and 31 October 2015 are Saturdays, so the search goes
    // back six days, to 8 March and 25 October.
    const dst_rule before{4, 3, 14, 1, 0, 10, 31, 1, 0};          // Sunday on or before 14 March / 31 October
    const dst_rule fixed_over_new_year{1, 11, 1, 0, 0, 2, 1, 0, 0};
    // For January 2015 the start is taken from the year before: 7 November 2014 is a Friday, which
    // gives Sunday 2 November 2014. The end is 1 February 2015, and midnight of that day is
    // already standard time.
    const dst_rule before_over_new_year{4, 11, 7, 1, 0, 2, 7, 1, 0};
    const dst_rule kind2_a{2, 3, 8, 1, 7200, 11, 1, 1, 7200};     // rule A as kind 2
    // The rows with an unusable kind or weekday ask about 1 July, which lies between their March
    // start and November end. A 0 there must come from refusing the rule, not from the season. In
    // kind 2 the day -1 means the last such weekday of the month, as the two December rows show
    // from either side of the 27th.
    const kind_case cases[] = {
        {fixed, at(2015, 3, 10, 1, 59, 59), 0, "fixed: the absolute day"},
        {fixed, at(2015, 3, 10, 2, 0, 0), 1, "fixed: the absolute day"},
        {fixed, at(2015, 10, 4, 23, 59, 59), 1, "fixed: weekdays are not used"},
        {fixed, at(2015, 10, 5, 0, 0, 0), 0, "fixed: end"},
        {before, at(2015, 3, 7, 23, 59, 59), 0, "on or before: 14 March 2015 is a Saturday"},
        {before, at(2015, 3, 8, 0, 0, 0), 1, "on or before: Sunday 8 March"},
        {before, at(2015, 10, 24, 23, 59, 59), 1, "on or before 31 October: the 25th"},
        {before, at(2015, 10, 25, 0, 0, 0), 0, "on or before 31 October: the 25th"},
        {fixed_over_new_year, at(2015, 12, 15), 1, "fixed over the new year, this year's period"},
        {fixed_over_new_year, at(2015, 1, 15), 1, "fixed over the new year, last year's period"},
        {fixed_over_new_year, at(2015, 6, 15), 0, "fixed over the new year, summer"},
        {before_over_new_year, at(2015, 1, 15), 1, "on or before over the new year"},
        {before_over_new_year, at(2015, 2, 1), 0, "Sunday on or before 7 February 2015 is the 1st"},
        {kind2_a, at(2015, 3, 8, 2, 0, 0), 1, "kinds 2 and 3 alike"},
        {kind2_a, at(2015, 3, 8, 1, 59, 59), 0, "kinds 2 and 3 alike"},
        {{5, 3, 8, 1, 0, 11, 1, 1, 0}, at(2015, 7, 1), 0, "kind 5 is never in force"},
        {{0, 3, 8, 1, 0, 11, 1, 1, 0}, at(2015, 7, 1), 0, "kind 0 is never in force"},
        {{-7, 3, 8, 1, 0, 11, 1, 1, 0}, at(2015, 7, 1), 0, "negative kinds are never in force"},
        {{3, 3, 8, 0, 0, 11, 1, 1, 0}, at(2015, 7, 1), 0, "weekday 0"},
        {{3, 3, 8, 1, 0, 11, 1, 8, 0}, at(2015, 7, 1), 0, "weekday 8"},
        {{4, 3, 8, 1, 0, 11, 1, 8, 0}, at(2015, 7, 1), 0, "weekday 8, kind 4"},
        {{3, 4, 31, 1, 0, 11, 1, 1, 0}, at(2015, 7, 1), 0, "31 April does not exist"},
        {{3, 13, 1, 1, 0, 11, 1, 1, 0}, at(2015, 7, 1), 0, "month 13"},
        {{2, 0, -1, 1, 0, 11, 1, 1, 0}, at(2015, 7, 1), 0, "the last day of month 0"},
        {{2, 3, -1, 1, 0, 12, -1, 1, 0}, at(2015, 12, 30), 0, "last Sunday of December 2015 is the 27th"},
        {{2, 3, -1, 1, 0, 12, -1, 1, 0}, at(2015, 12, 26), 1, "last Sunday of December"},
    };
    for (const kind_case& c : cases) {
        EXPECT_EQ(tz_rule_in_effect(c.instant, with_rule(c.rule), TZ_LOCAL), c.daylight) << c.what;
    }
}

TEST_F(tz_rules, rules_never_in_force_ask_nothing_of_the_host) {
    // Clears whatever was counted before, so the zeros below speak for these two evaluations. A
    // rule that can never apply has to be dismissed before the instant is even turned into a date.
    host.reset_calls();
    EXPECT_EQ(tz_rule_in_effect(at(2015, 7, 1), with_rule({5, 3, 8, 1, 0, 11, 1, 1, 0}), TZ_LOCAL), 0);
    EXPECT_EQ(tz_rule_in_effect(at(2015, 7, 1), zone("ASIA/TOKYO"), TZ_UTC), 0);
    EXPECT_EQ(host.calls(OP_MDY_TO_DATE), 0u);
    EXPECT_EQ(host.calls(OP_DATETIME_TO_DATE), 0u);
}

TEST_F(tz_rules, the_edges_of_the_hosts_calendar_give_standard_time) {
    const double first = FIRST_DATETIME;
    // The last second the calendar covers, in the year 20000.
    const double last = END_DATETIME - 1;
    // Year 1581 (the previous year's period, or the year itself under TZ_UTC west of
    // Greenwich) and year 20001 (the end of a period over the new year) have no days.
    EXPECT_EQ(tz_rule_in_effect(first, zone("PACIFIC/AUCKLAND"), TZ_UTC), 0);
    // Santiago's negative standard offset moves this instant back into 1581, whereas Auckland's
    // positive one leaves it in 1582 but needs a period that began in 1581.
    EXPECT_EQ(tz_rule_in_effect(first, zone("AMERICA/SANTIAGO"), TZ_UTC), 0);
    EXPECT_EQ(tz_rule_in_effect(first, zone("AMERICA/NEW_YORK"), TZ_UTC), 0);
    // The same second of 2015 is daylight in the table above. Here the period would end in April
    // 20001, a day the host cannot give, so the whole period is dropped and its start alone does
    // not count.
    EXPECT_EQ(tz_rule_in_effect(last, zone("PACIFIC/AUCKLAND"), TZ_LOCAL), 0);
    EXPECT_EQ(tz_rule_in_effect(last, zone("PACIFIC/AUCKLAND"), TZ_UTC), 0);
    EXPECT_EQ(tz_rule_in_effect(last, zone("AMERICA/NEW_YORK"), TZ_LOCAL), 0);
    EXPECT_EQ(tz_rule_in_effect(MISSING_VALUE, zone("AMERICA/NEW_YORK"), TZ_LOCAL), 0);
    // Converting a double of this size to a 64-bit integer is undefined in C++, so such instants
    // have to be turned away before any conversion of that sort.
    EXPECT_EQ(tz_rule_in_effect(1e300, zone("AMERICA/NEW_YORK"), TZ_UTC), 0);
    EXPECT_EQ(tz_rule_in_effect(-1e300, zone("PACIFIC/AUCKLAND"), TZ_LOCAL), 0);
}

// The replacement operation is a plain function pointer and cannot capture anything, so its answer
// and its count are kept at namespace scope. The test sets both before each evaluation.
std::uint64_t g_weekday_calls = 0;
double g_weekday_answer = 0;

extern "C" double counted_weekday(double) {
    ++g_weekday_calls;
    return g_weekday_answer;
}

extern "C" double no_day(double, double, double) { return MISSING_VALUE; }

// A host that never names the wanted weekday must not keep the search running. The bound allows
// two periods of two transitions with seven probes each, 28 calls in all. The lower bound proves
// that the replacement was really asked.
TEST_F(tz_rules, the_weekday_search_ends_within_seven_probes_per_transition) {
    calendar_override calendar(host.handle());
    calendar.replace(OP_WEEKDAY, &counted_weekday);
    // None of these can equal a weekday from 1 to 7: a missing value, one number on either side of
    // the range, and infinity. Each must end in standard time.
    const double weekdays[] = {MISSING_VALUE, 0, 9, std::numeric_limits<double>::infinity()};
    const tz_entry zones[] = {zone("AMERICA/NEW_YORK"), zone("PACIFIC/AUCKLAND"), zone("EUROPE/LONDON"),
                              with_rule({4, 11, 7, 1, 0, 2, 7, 1, 0})};
    for (const double answer : weekdays) {
        for (const tz_entry& z : zones) {
            g_weekday_answer = answer;
            g_weekday_calls = 0;
            EXPECT_EQ(tz_rule_in_effect(at(2015, 1, 15), z, TZ_LOCAL), 0) << z.name;
            EXPECT_LE(g_weekday_calls, 2u * 2u * 7u) << z.name;
            EXPECT_GT(g_weekday_calls, 0u) << z.name;
        }
    }
}

// Weekdays of a host whose week runs a day ahead of the reference host's: its Sundays are
// the reference Saturdays.
extern "C" double weekday_a_day_ahead(double date) {
    // Dates are whole day numbers, so the answer for a day is the reference weekday of the next
    // one: Saturday 14 March 2015 is reported as the Sunday that the 15th is.
    return refhost::host_weekday_of_near(static_cast<std::int64_t>(date) + 1);
}

// The reference host's weekdays, except that 8 March 2015 (a Sunday) has none.
extern "C" double no_weekday_on_8_march_2015(double date) {
    const auto day = static_cast<std::int64_t>(date);
    // The answer 0 names no weekday. The next Sunday, 15 March, is outside the seven days from the
    // 8th, so a search from there finds nothing.
    return day == refhost::host_date_from_civil(2015, 3, 8) ? 0 : refhost::host_weekday_of_near(day);
}

// The zone is held by value, so rows can mix table entries with entries made by with_rule.
struct weekday_host_case {
    double (*weekday)(double);
    tz_entry zone;
    double instant;
    std::int32_t daylight;
    const char* what;
};

// Code that worked out weekdays from the day number itself would still place New York's start on 8
// March and fail here. With the shifted week the search from 8 March reaches its 'Sunday' on the
// 14th, and the search from 1 November on the 7th.
TEST_F(tz_rules, transitions_fall_on_the_weekdays_the_host_names) {
    const auto ahead = &weekday_a_day_ahead;
    const tz_entry new_york = zone("AMERICA/NEW_YORK");
    const tz_entry london = zone("EUROPE/LONDON");
    const tz_entry cairo = zone("AFRICA/CAIRO");
    const tz_entry before = with_rule({4, 3, 8, 1, 0, 11, 1, 1, 0});
    const weekday_host_case cases[] = {
        {ahead, new_york, at(2015, 3, 14, 1, 59, 59), 0, "second 'Sunday' of March is the 14th"},
        {ahead, new_york, at(2015, 3, 14, 2, 0, 0), 1, "second 'Sunday' of March is the 14th"},
        {ahead, new_york, at(2015, 11, 7, 1, 59, 59), 1, "first 'Sunday' of November is the 7th"},
        {ahead, new_york, at(2015, 11, 7, 2, 0, 0), 0, "first 'Sunday' of November is the 7th"},
        {ahead, london, at(2015, 3, 28, 0, 59, 59), 0, "last 'Sunday' of March is the 28th"},
        {ahead, london, at(2015, 3, 28, 1, 0, 0), 1, "last 'Sunday' of March is the 28th"},
        {ahead, london, at(2015, 10, 31, 0, 59, 59), 1, "last 'Sunday' of October is the 31st"},
        {ahead, london, at(2015, 10, 31, 1, 0, 0), 0, "last 'Sunday' of October is the 31st"},
        {ahead, cairo, at(2015, 4, 29, 23, 59, 59), 0, "last 'Friday' of April is the 30th"},
        {ahead, cairo, at(2015, 4, 30, 0, 0, 0), 1, "last 'Friday' of April is the 30th"},
        {ahead, before, at(2015, 3, 6, 23, 59, 59), 0, "'Sunday' on or before 8 March is the 7th"},
        {ahead, before, at(2015, 3, 7, 0, 0, 0), 1, "'Sunday' on or before 8 March is the 7th"},
        {ahead, before, at(2015, 10, 31, 0, 0, 0), 0, "'Sunday' on or before 1 November is 31 October"},
        {&no_weekday_on_8_march_2015, new_york, at(2015, 7, 1), 0,
         "no 'Sunday' from 8 to 14 March: the start cannot be placed"},
        {&no_weekday_on_8_march_2015, new_york, at(2016, 7, 1), 1, "other years keep their weekdays"},
    };
    for (const weekday_host_case& c : cases) {
        // Built anew for each row, because the rows do not share one weekday function.
        calendar_override calendar(host.handle());
        calendar.replace(OP_WEEKDAY, c.weekday);
        EXPECT_EQ(tz_rule_in_effect(c.instant, c.zone, TZ_LOCAL), c.daylight) << c.zone.name << ": " << c.what;
    }
}

TEST_F(tz_rules, a_weekday_the_host_names_is_asked_once_per_transition) {
    // 8 March 2016 is a Tuesday and 1 November 2016 a Tuesday: day by day, six probes each.
    host.reset_calls();
    EXPECT_EQ(tz_rule_in_effect(at(2016, 7, 1), zone("AMERICA/NEW_YORK"), TZ_LOCAL), 1);
    // One answer is enough to compute the rest: from Tuesday the next Sunday is five days on,
    // giving 13 March and 6 November. In July only this year's start and end are needed, hence two
    // calls.
    EXPECT_EQ(host.calls(OP_WEEKDAY), 2u);
}

// With no date for a transition there is nothing to take a weekday of, so the weekday operation
// must stay untouched. The instants lie in July for the north and on 1 January for the periods
// over the new year, where a placed rule would give daylight.
TEST_F(tz_rules, a_transition_day_the_host_cannot_give_holds_no_daylight) {
    calendar_override calendar(host.handle());
    calendar.replace(OP_MDY_TO_DATE, &no_day);
    host.reset_calls();
    EXPECT_EQ(tz_rule_in_effect(at(2015, 7, 1), zone("AMERICA/NEW_YORK"), TZ_LOCAL), 0);
    EXPECT_EQ(tz_rule_in_effect(at(2015, 1, 1), zone("PACIFIC/AUCKLAND"), TZ_LOCAL), 0);
    EXPECT_EQ(tz_rule_in_effect(at(2015, 1, 1), with_rule({1, 11, 1, 0, 0, 2, 1, 0, 0}), TZ_UTC), 0);
    EXPECT_EQ(host.calls(OP_WEEKDAY), 0u);
}

}  // namespace
}  // namespace kloc::testing
