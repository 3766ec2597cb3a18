// Slots 4, 5 and 6: patterns given or named by item, the range checks, the statuses, and
// any bytes and lengths of input and pattern.
#include <cmath>
#include <string>
#include <vector>

#include "read_test_support.h"

namespace kloc::testing {
namespace {

// Drives the three date and time readers through one helper and checks both the returned status
// and the double left in the output. That double starts at UNTOUCHED before each call, so a test
// can tell a stored value from one left alone. Texts are copied into blocks of exactly their size
// before being passed on, and a null pattern turns the pattern length into an item number. Google
// Test builds a new fixture for each test, so a changed DATESTYLE, encoding or item ends with the
// test that changed it.
constexpr double SECONDS_PER_DAY = 86400;

// The order matters: failure messages compute the slot number as 4 plus the enumerator's value, so
// date is 4, datetime 5 and time 6.
enum class slot { date, datetime, time };

class read_slots_test : public read_fixture {
protected:
    struct result {
        std::int32_t status;
        double value;
    };

    result call(slot which, const char* input, std::int32_t input_len, const char* pattern, std::int32_t pattern_len) {
        result r{0, UNTOUCHED};
        switch (which) {
            case slot::date: r.status = kloc_read_date(locale, input, input_len, pattern, pattern_len, &r.value); break;
            case slot::datetime: r.status = kloc_read_datetime(locale, input, input_len, pattern, pattern_len, &r.value); break;
            case slot::time: r.status = kloc_read_time(locale, input, input_len, pattern, pattern_len, &r.value); break;
        }
        return r;
    }

    // Both copies are locals that outlive the call, so the pointers stay valid while the reader
    // runs.
    result read(slot which, const std::string& input, const std::string& pattern) {
        const exact_text in(input);
        const exact_text p(pattern);
        return call(which, in.data(), in.size(), p.data(), p.size());
    }

    // With a null pattern the last argument is no longer a length but the number of the locale
    // item that holds the pattern.
    result read_by_item(slot which, const std::string& input, std::int32_t item) {
        const exact_text in(input);
        return call(which, in.data(), in.size(), nullptr, item);
    }
};

struct slot_case {
    slot which;
    const char* input;
    const char* pattern;
    std::int32_t status;
    double value;  // UNTOUCHED: nothing stored
};

TEST_F(read_slots_test, read_and_check_the_value_each_slot_needs) {
    set_datestyle("DMY");
    // The same text can end differently by slot: 30.02.2020 with a time gives -3 from the date
    // slot but -1 from the time slot, which still stores 36000. Repeated %Y fields add up: 9999 +
    // 9999 + 2 is year 20000, where 26 December is the last day accepted.
    const slot_case cases[] = {
        {slot::date, "15.03.2020", "%d.%m.%Y", 0, MARCH_15_2020},
        {slot::date, "03.2020", "%m.%Y", -3, UNTOUCHED},                      // no day: no date
        {slot::date, "15.03.2020 10:30", "%d.%m.%Y %H:%M", 2, MARCH_15_2020},  // the time read in part
        {slot::date, "xx.03.2020", "%d.%m.%Y", -3, UNTOUCHED},                // the walk failed
        {slot::date, "30.02.2020", "%d.%m.%Y", -3, UNTOUCHED},                // the host rejected it
        {slot::date, "01.01.1582", "%d.%m.%Y", 0, -138061},
        {slot::date, "26.12.9999 9999 2", "%d.%m.%Y %Y %Y", 0, 6589335},      // 26 December 20000
        {slot::date, "27.12.9999 9999 2", "%d.%m.%Y %Y %Y", -3, UNTOUCHED},   // 27 December 20000
        {slot::date, "", "%d.%m.%Y", -3, UNTOUCHED},
        {slot::datetime, "01.01.1960 00:00:01", "%d.%m.%Y %H:%M:%S", 0, 1},
        {slot::datetime, "01.01.1960 24:00:00", "%d.%m.%Y %H:%M:%S", 0, 86400},
        {slot::datetime, "15.03.2020 10:30", "%d.%m.%Y %H:%M", 2, MARCH_15_2020 * SECONDS_PER_DAY + 37800},
        {slot::datetime, "01.01.1960", "%d.%m.%Y", -3, UNTOUCHED},            // no time
        {slot::datetime, "10:30:00", "%H:%M:%S", -3, UNTOUCHED},              // no date
        {slot::datetime, "31.12.1581 10:00:00", "%d.%m.%Y %H:%M:%S", -3, UNTOUCHED},
        {slot::time, "25:00:00", "%H:%M:%S", 0, 90000},
        {slot::time, "10:30", "%H:%M", 2, 37800},
        {slot::time, "15.03.2020", "%d.%m.%Y", -3, UNTOUCHED},                // no time
        {slot::time, "30.02.2020 10:00:00", "%d.%m.%Y %H:%M:%S", -1, 36000},  // date rejected, time kept
        {slot::time, "15.03.2020 10:00:00", "%d.%m.%Y %H:%M:%S", 0, 36000},
    };
    for (const slot_case& c : cases) {
        const result r = read(c.which, c.input, c.pattern);
        EXPECT_EQ(r.status, c.status) << "'" << c.input << "' by '" << c.pattern << "' (slot " << 4 + static_cast<int>(c.which) << ")";
        // Exact comparison works because the expected results are whole numbers and UNTOUCHED ends
        // in .5, which a double holds exactly.
        EXPECT_EQ(r.value, c.value) << "'" << c.input << "' by '" << c.pattern << "' (slot " << 4 + static_cast<int>(c.which) << ")";
    }
}

TEST_F(read_slots_test, a_null_pattern_names_the_locale_item_that_holds_it) {
    EXPECT_EQ(read_by_item(slot::date, "03/15/2020", ITEM_DATE_FORMAT).value, MARCH_15_2020);
    EXPECT_EQ(read_by_item(slot::date, "Mar 15, 2020", 30).value, MARCH_15_2020);  // DATE_MEDIUM_FORMAT
    const result dt = read_by_item(slot::datetime, "03/15/2020 10:30:00", ITEM_DATETIME_FORMAT);
    EXPECT_EQ(dt.status, 0);
    EXPECT_EQ(dt.value, MARCH_15_2020 * SECONDS_PER_DAY + 37800);
    const result t = read_by_item(slot::time, "10:30:15 PM", ITEM_TIME_AMPM_FORMAT);
    EXPECT_EQ(t.status, 0);
    // 10:30:15 PM is 22:30:15, so 22 * 3600 + 30 * 60 + 15 = 81015.
    EXPECT_EQ(t.value, 81015);

    // Must follow the reads above, which need the item. From here on the same call that succeeded
    // returns -1 and stores nothing.
    host.remove_item(locale, ITEM_DATE_FORMAT);
    const result missing_item = read_by_item(slot::date, "03/15/2020", ITEM_DATE_FORMAT);
    EXPECT_EQ(missing_item.status, -1);
    EXPECT_EQ(missing_item.value, UNTOUCHED);
    EXPECT_EQ(read_by_item(slot::date, "03/15/2020", 189).status, -1);

    const result empty = read_by_item(slot::date, "03/15/2020", 0);  // length 0: an empty pattern
    EXPECT_EQ(empty.status, -3);
    EXPECT_EQ(empty.value, UNTOUCHED);
    // A negative number with a null pattern also counts as an empty pattern, giving -3 and not the
    // -1 of an item that isn't found.
    EXPECT_EQ(read_by_item(slot::time, "10:30", -5).status, -3);
}

TEST_F(read_slots_test, a_null_output_is_not_written) {
    const exact_text in("15.03.2020");
    // The 8 is the byte length of the pattern. The status is the same as with an output, so a
    // caller can pass null just to test a text.
    EXPECT_EQ(kloc_read_date(locale, in.data(), in.size(), "%d.%m.%Y", 8, nullptr), 0);
    EXPECT_EQ(kloc_read_time(locale, in.data(), in.size(), "%d.%m.%Y", 8, nullptr), -3);
}

// Every kind of bad input gives one of the documented statuses, stores only a checked
// value, and reads nothing past the texts (they live in blocks of exactly their size).
TEST_F(read_slots_test, any_bytes_and_lengths_are_read_safely) {
    // The text with NUL bytes needs its explicit length of 10, or the string would end at the
    // first NUL. Its literal is split because "\003" would be read as one octal escape.
    std::vector<std::string> inputs = {
        "", " ", "15.03.2020", std::string(20, '9'), std::string(200, '1'), std::string("15\0" "03\0" "2020", 10),
        "\xFF\xFE\x80\xC3", "\xC3\xA9\xC3\xA9 15 \xE2\x82\xAC 2020", "pm am PM AM p.m.", "%%%%%%", std::string(5000, 'x'),
    };
    std::string many;
    // Yields 80 short numbers with alternating separators, starting "0 1.2 3.4 ".
    for (int i = 0; i < 80; ++i) many += std::to_string(i % 13) + (i % 2 ? "." : " ");
    inputs.push_back(many);

    std::vector<std::string> patterns = {
        "", "%", "%%", "%d.%m.%Y", "%Y%m%d%H%M%S", "%m%d%p%y", "%p%p%p%S%S%S%Y", std::string("%d\0%m\0%Y", 8),
        "\xFF%d\x80%m\xC3%Y", "%b %B %a %A %p", std::string(300, 'x') + "%d", "%d" + std::string(200, '.') + "%m",
    };
    std::string many_directives;
    // The three-way cycle over 70 rounds gives 93 directives: 24 %d, 23 %m, and 23 each of %y and
    // %p.
    for (int i = 0; i < 70; ++i) many_directives += (i % 3 == 0 ? "%d " : i % 3 == 1 ? "%m." : "%y%p");
    patterns.push_back(many_directives);
    // At 40000 bytes the length no longer fits a signed 16-bit integer.
    patterns.push_back(std::string(40000, '%'));

    for (const auto e : {refhost::encoding::single_byte, refhost::encoding::utf8, refhost::encoding::none}) {
        host.set_encoding(e);
        for (const std::string& input : inputs) {
            for (const std::string& pattern : patterns) {
                for (slot which : {slot::date, slot::datetime, slot::time}) {
                    const result r = read(which, input, pattern);
                    EXPECT_TRUE(r.status == 0 || r.status == 2 || r.status == -1 || r.status == -3) << r.status;
                    // Only -3 promises an untouched output. A status of -1 may come with a stored
                    // time, so the other branch checks no more than that the value is not NaN.
                    if (r.status == -3) {
                        EXPECT_EQ(r.value, UNTOUCHED);
                    } else {
                        EXPECT_FALSE(std::isnan(r.value));
                    }
                }
            }
        }
    }
}

TEST_F(read_slots_test, negative_lengths_and_null_input_read_as_empty) {
    const exact_text in("15.03.2020");
    const exact_text p("%d.%m.%Y");
    // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit an
    // int; the literal would take a wider type and the braced list would no longer have a single
    // element type.
    for (std::int32_t length : {-1, -2147483647 - 1}) {
        double value = UNTOUCHED;
        EXPECT_EQ(kloc_read_date(locale, in.data(), length, p.data(), p.size(), &value), -3);
        // The pattern pointer is not null here, so a negative length means an empty pattern and
        // not an item number.
        EXPECT_EQ(kloc_read_date(locale, in.data(), in.size(), p.data(), length, &value), -3);
        EXPECT_EQ(value, UNTOUCHED);
    }
    double value = UNTOUCHED;
    // A null input reads as empty even though the length claims 10 bytes.
    EXPECT_EQ(kloc_read_date(locale, nullptr, 10, p.data(), p.size(), &value), -3);
    EXPECT_EQ(kloc_read_time(locale, nullptr, 0, nullptr, 0, &value), -3);
    EXPECT_EQ(value, UNTOUCHED);
}

}  // namespace
}  // namespace kloc::testing
