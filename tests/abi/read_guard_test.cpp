// Slots 4 to 6 read their inputs and patterns from against a protected page after them and
// against one before them, at every length from 0 to the whole text, in both encodings, so
// a byte read past a text, or before it, faults.
// Literals that run past the end of the input, names and designators that would reach
// beyond it and multi-byte characters cut at the end are the cases that tempt a reader.
#include <string>
#include <vector>

#include "abi/guard_page.h"
#include "abi/module_fixture.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

struct reading {
    std::string input;
    std::string pattern;
};

const std::vector<reading>& readings() {
    static const std::vector<reading> all = {
        {"15.03.2020 10:30:00", "%d.%m.%Y %H:%M:%S"},
        {"03/15/2020 10:30:00 PM", "%m/%d/%Y %I:%M:%S %p"},
        {"Sunday, 15 March 2020", "%A, %d %B %Y"},
        {"Mar15 2020 10h30", "%b%d %Y %Hh%M"},
        {"10 h.", "%H h."},
        {"12 a.m.", "%I %p"},
        {"15 M\xC3\xA4rz 2020 \xC3\xA9t\xC3\xA9", "%d %B %Y \xC3\xA9t\xC3\xA9"},
        {"100% 12", "100%% %H"},
        {std::string(200, '9'), "%Y%m%d"},
        {"2020 W05 Q1 12", "%Y %W %q %H"},
    };
    return all;
}

TEST_F(module_fixture, read_slots_read_no_byte_past_input_or_pattern) {
    host.set_item(locale, ITEM_MON01 + 2, "M\xC3\xA4rz");
    host.set_item(locale, ITEM_AM, "a.m.");
    guarded_buffer input_guard(256);
    guarded_buffer pattern_guard(256);
    const kloc_read_fn slots[] = {module->read_date(), module->read_datetime(), module->read_time()};
    for (const auto encoding : {refhost::encoding::single_byte, refhost::encoding::utf8, refhost::encoding::none}) {
        host.set_encoding(encoding);
        for (const char* style : {"DMY", "MDY"}) {
            host.set_item(locale, ITEM_DATESTYLE, style);
            for (const reading& r : readings()) {
                for (kloc_read_fn slot : slots) {
                    for (const guard_side side : BOTH_SIDES) {
                        // Every prefix of the input against the whole pattern, then every prefix
                        // of the pattern against the whole input, each text against the page
                        // after it and against the one before it.
                        const char* pattern = pattern_guard.place(side, r.pattern);
                        for (std::size_t n = 0; n <= r.input.size(); ++n) {
                            const char* input = input_guard.place(side, r.input.substr(0, n));
                            double value = 0;
                            slot(locale, input, static_cast<std::int32_t>(n), pattern,
                                 static_cast<std::int32_t>(r.pattern.size()), &value);
                        }
                        const char* input = input_guard.place(side, r.input);
                        for (std::size_t n = 0; n <= r.pattern.size(); ++n) {
                            pattern = pattern_guard.place(side, r.pattern.substr(0, n));
                            double value = 0;
                            slot(locale, input, static_cast<std::int32_t>(r.input.size()), pattern,
                                 static_cast<std::int32_t>(n), &value);
                        }
                    }
                }
            }
        }
    }
    host.set_encoding(refhost::encoding::single_byte);
}

// A pattern item as the pattern: the item's text is the host's, the input the caller's.
TEST_F(module_fixture, read_slots_with_pattern_items_read_no_byte_past_the_input) {
    guarded_buffer input_guard(64);
    const std::string text = "03/15/2020 10:30:00 PM";
    const kloc_read_fn slots[] = {module->read_date(), module->read_datetime(), module->read_time()};
    for (kloc_read_fn slot : slots) {
        for (const std::int32_t item : {ITEM_DATE_FORMAT, ITEM_DATETIME_FORMAT, ITEM_TIME_AMPM_FORMAT}) {
            for (std::size_t n = 0; n <= text.size(); ++n) {
                const char* input = input_guard.place(text.substr(0, n));
                double value = 0;
                slot(locale, input, static_cast<std::int32_t>(n), nullptr, item, &value);
            }
        }
    }
}

}  // namespace
}  // namespace kloc::testing
