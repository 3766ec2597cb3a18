// How the front doors (the tool, the C++ and Python libraries) read a written date,
// datetime or time: the text is prepared (host/date_input.h), read by a slot, and a
// reading that could stand for another value than the one written is refused.
#pragma once

#include <cstdint>
#include <string_view>

#include "kloc/slots.h"

namespace kloc::refhost {

class reference_host;

enum class written_kind { date, datetime, time };

// Calls `slot` (4, 5 or 6, reading a `kind`) for `locale` on `text` by `pattern` (a '%'
// pattern of `pattern_length` bytes, or, with a null `pattern`, the item numbered
// `pattern_length`) and returns its status, the value in `*value`. Before the slot:
// - the text is prepared by prepare_date_input, and a designator of the locale written
//   without a blank after a word ("星期五下午") is set off by one;
// - when the pattern ends with its time (or date) fields, what follows the text's last
//   digits is cut, but for a designator there: a zone name the pattern reads over
//   ("Am Uilíoch Lárnach") is never taken for one.
// Around the slot:
// - a zone directive before the time ("%Z %H:%M:%S") is also read as missing, because
//   it writes nothing without a zone in force; the reading that reads more of the time
//   wins, and two that read the same amount to different values are refused;
// - in a locale whose own calendar is not the Gregorian (th, fa, ar_SA, ...), a date
//   is refused unless its year is written whole and is not one of that calendar's
//   year numbers of today (1999 is read, 2542 and 42 are not).
// A refused text gives KLOC_FAILED and the missing value.
std::int32_t read_written_text(const reference_host& host, void* locale, written_kind kind, kloc_read_fn slot,
                               std::string_view text, const char* pattern, std::int32_t pattern_length,
                               double* value);

}  // namespace kloc::refhost
