// How the front doors (the tool, the C++ and Python libraries) read a written date,
// datetime or time: the text is prepared (host/date_input.h), read by a slot, and a
// reading that could stand for another value than the one written is refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kloc/slots.h"

namespace kloc::refhost {

class reference_host;

enum class written_kind { date, datetime, time };

// Reads texts by one pattern through `slot` (4, 5 or 6, reading a `kind`) for `locale`:
// `pattern` is a '%' pattern of `pattern_length` bytes or, when null, the item numbered
// `pattern_length`. What the pattern and the locale decide is worked out once; the
// object holds a copy of the pattern. Before the slot:
// - the text is prepared by prepare_date_input, and a designator of the locale written
//   without a blank after a word ("星期五下午") is set off by one;
// - when the pattern ends with its time (or date) fields, what follows the text's last
//   digits is cut, but for the locale's designator there: a zone name the pattern reads
//   over ("Am Uilíoch Lárnach") is never taken for one;
// - a full month or weekday name the reader cannot take whole (its first word has one
//   or two bytes, "de gener", or is the name's abbreviation, "sexta" of "sexta-feira")
//   becomes the abbreviation, where that is the name's alone and the pattern reads the
//   name by a name directive;
// - for a pattern with a zone directive and no sign, a zone written as an offset glued
//   to its word ("GMT+9") loses the sign and digits, so that the zone is one token; a
//   ", " after a number is dropped where the pattern has no comma.
// Around the slot:
// - a zone directive before other fields ("%Z %H:%M:%S") is also read as missing (it
//   writes nothing without a zone in force) and as a name of up to six words; another
//   reading wins when it reads more of the time and the text's digits show its day,
//   year, hour and minute, and two as good that read different values are refused;
// - by a pattern of the 12-hour clock with its designator (%I and %p), a text that
//   holds no designator (the locale's AM or PM, or "am", "pm") is refused;
// - in a locale whose own calendar is not the Gregorian (th, fa, ar_SA, ...), a date
//   is refused unless its year is written whole and is not one of that calendar's
//   year numbers of the Gregorian years 1800 to 2300 (1999 is read, 2542 and 42 are not).
// A refused text gives KLOC_FAILED and the missing value.
class written_text_reader {
public:
    written_text_reader(const reference_host& host, void* locale, written_kind kind, kloc_read_fn slot,
                        const char* pattern, std::int32_t pattern_length);

    // The slot's status for `text`, the value in `*value` (the missing value unless read).
    std::int32_t read(std::string_view text, double* value) const;
    // Whether read() refuses `text` only because its year may be one of the locale's own
    // calendar (the text reads otherwise): what a message tells the user.
    bool refused_for_own_calendar(std::string_view text) const;

private:
    std::int32_t read_any_calendar(std::string_view text, double* value) const;
    bool has_any_name(std::string_view text) const;
    std::int32_t call(const std::string_view text, const char* pattern, std::int32_t length, double* value) const;

    void* locale_;
    written_kind kind_;
    kloc_read_fn slot_;
    bool has_pattern_;
    std::string pattern_;
    std::int32_t item_;
    std::string am_;
    std::string pm_;
    std::string letters_;          // the pattern's directive letters in order
    bool drops_offsets_ = false;   // zone offsets glued to a word become the word
    bool drops_commas_ = false;    // ", " after a number is glue
    bool cuts_after_last_field_ = false;
    bool needs_designator_ = false;  // the pattern reads a 12-hour time and its designator
    std::vector<std::string> zone_variants_;
    std::vector<std::pair<std::string, std::string>> abbreviated_;  // full name, its abbreviation
    bool gregorian_ = true;
    std::int32_t own_first_year_ = 0;
    std::int32_t own_last_year_ = 0;
};

// One text read by a written_text_reader made for it; with `own_calendar` also whether a
// refusal was for a year that may be of the locale's own calendar.
std::int32_t read_written_text(const reference_host& host, void* locale, written_kind kind, kloc_read_fn slot,
                               std::string_view text, const char* pattern, std::int32_t pattern_length,
                               double* value, bool* own_calendar = nullptr);

}  // namespace kloc::refhost
