// kloc read date|datetime|time TEXT [PATTERN] [--item N|KEY]: slots 4, 5 and 6.
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>

#include "host/date_reading.h"
#include "host/reading_pattern.h"
#include "kloc/item_catalog.h"
#include "kloc/status.h"
#include "tools/kloc/tool.h"
#include "tools/kloc/values.h"

namespace kloc::tool {
namespace {

// Reads a date, datetime or time text through the module's read slots and prints the value in ISO
// form and as the host's number. A table row per kind joins the command word, the slot, the
// default pattern item and the output form, so run_read itself has no branch on the kind. It picks
// the row, settles the pattern, and passes both to read_written_text, which gets the slot to call.
// The returned status decides between a refusal, a full read and a read in part.
struct read_kind {
    const char* name;
    kloc_read_fn (refhost::loaded_module::*slot)() const;
    std::int32_t default_item;  // the locale's pattern when none is given
    std::string (*iso_form)(double value);
    refhost::written_kind written;
};

// kind_named returns a reference into this table, which lives as long as the program. The order of
// values in a row follows the fields of read_kind.
const read_kind READ_KINDS[] = {
    {"date", &refhost::loaded_module::read_date, ITEM_DATE_FORMAT, iso_date, refhost::written_kind::date},
    {"datetime", &refhost::loaded_module::read_datetime, ITEM_DATETIME_FORMAT, iso_datetime, refhost::written_kind::datetime},
    {"time", &refhost::loaded_module::read_time, ITEM_TIME_FORMAT, iso_time, refhost::written_kind::time},
};

const read_kind& kind_named(const std::string& name) {
    for (const read_kind& kind : READ_KINDS) {
        if (name == kind.name) return kind;
    }
    throw usage_error("read needs date, datetime or time, not " + quote_input(name));
}

}  // namespace

int run_read(session& s, arguments& args) {
    const std::optional<std::string> item_option = take_option(args, "--item");
    end_options(args);
    if (args.size() < 2) throw usage_error("read needs date|datetime|time and a TEXT");
    expect_no_more(args, 3);
    const read_kind& kind = kind_named(args[0]);
    const std::string& text = args[1];
    if (args.size() == 3 && item_option) throw usage_error("give a PATTERN or --item, not both");
    if (text.size() > MAX_TEXT_BYTES || (args.size() == 3 && args[2].size() > MAX_TEXT_BYTES)) {
        throw usage_error("the TEXT and PATTERN are at most " + std::to_string(MAX_TEXT_BYTES) + " bytes");
    }

    const char* pattern = nullptr;
    // Holds an item number while pattern is null, and a byte count once pattern is set; the two
    // must change together.
    std::int32_t pattern_length = kind.default_item;
    // Declared outside the branch because pattern may point into this string until the slot has
    // been called.
    std::optional<std::string> item_pattern;
    if (args.size() == 3) {
        pattern = args[2].data();
        pattern_length = static_cast<std::int32_t>(args[2].size());
    } else {
        if (item_option) pattern_length = parse_item(*item_option);
        // A pattern item is read by the reading form of what it writes; an item the host
        // lacks (and a number that names none) is left to the slot, which refuses it.
        if (pattern_length > 0) item_pattern = refhost::item_reading_pattern(s.host, s.locale, pattern_length);
        if (item_pattern) {
            pattern = item_pattern->data();
            pattern_length = static_cast<std::int32_t>(item_pattern->size());
        }
    }

    // Starts as NaN, so that a call that stores nothing leaves no believable number to print.
    double value = std::nan("");
    // The member pointer yields the accessor, and calling that yields the slot. The inner
    // parentheses are needed because a call binds tighter than .* does.
    const kloc_read_fn slot = ((*s.module).*kind.slot)();
    bool own_calendar = false;
    const std::int32_t status = refhost::read_written_text(s.host, s.locale, kind.written, slot, text, pattern,
                                                           pattern_length, &value, &own_calendar);
    const std::string read_value =
        is_missing(value) ? std::string(kind.name) + " not read"
                          : std::string(kind.name) + " " + kind.iso_form(value) + " = " + host_number(value);
    // KLOC_PARTIAL and KLOC_CUT still carry a value, so they go on to the normal output; other
    // failures print to stderr alone and exit with 1.
    if (status != KLOC_OK && status != KLOC_PARTIAL && status != KLOC_CUT) {
        const std::string why = own_calendar ? std::string(api::OWN_CALENDAR_REFUSAL) : status_meaning(status);
        std::cerr << "kloc: " << read_value << ": status " << status << ": " << why << "\n";
        return 1;
    }
    std::cout << read_value << "\n"
              << "status " << status << ": " << status_meaning(status) << "\n";
    // A read in part (status 1 or 2) exits with its status, so that a script tells it.
    if (status != KLOC_OK) {
        std::cerr << "kloc: read in part: status " << status << ": " << status_meaning(status) << "\n";
    }
    return status;
}

}  // namespace kloc::tool
