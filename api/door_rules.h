// The rules every front door (the kloc tool, the C++ API, the Python package) follows
// before and after a slot call: how input is quoted in a message, how a text is cut and
// shown on one line, what a number reader refuses, which decimals money takes, how a
// locale name is found. The doors call these; none keeps a rule of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/loader.h"
#include "host/reference_host.h"

namespace kloc::api {

// A message quotes at most this many bytes of the input it names.
inline constexpr std::size_t QUOTED_INPUT_BYTES = 60;
// The number readers (slots 9, 11, 12) read a field of at most this many bytes; the doors
// refuse a longer text instead of handing the slot its start.
inline constexpr std::size_t NUMBER_TEXT_BYTES = 32;
// Why a date is refused in a locale whose own calendar is not the Gregorian (th, fa, ...)
// when its year may be one of that calendar's ("31/12/42", "2542"): every door says it so.
inline constexpr std::string_view OWN_CALENDAR_REFUSAL =
    "its year may be one of the locale's own calendar, and a date is read only with its Gregorian year "
    "written whole (1999, not 42 or 2542)";
// The longest year a week-date text may carry: the week reader takes four digits.
inline constexpr std::size_t WEEK_YEAR_DIGITS = 4;

// The longest prefix of `text` of at most `max_bytes` bytes that ends on a UTF-8 character
// boundary (a byte that is no continuation byte starts a character).
std::size_t utf8_prefix_length(std::string_view text, std::size_t max_bytes);

// The text on one line: a backslash, newline, tab and carriage return as \\, \n, \t and
// \r, other control bytes as \xNN, every other byte as it is.
std::string one_line(std::string_view text);

// The input as a message quotes it: in single quotes, on one line, at most
// QUOTED_INPUT_BYTES of it (cut on a character boundary, "..." telling the cut).
std::string quoted_input(std::string_view text);

// What a status returned by a slot means, in a few plain words.
std::string status_meaning(std::int32_t status);

// What the number readers refuse before the slot: a text longer (without its trailing
// blanks) than NUMBER_TEXT_BYTES. KLOC_OK, or KLOC_BAD_ARGUMENT.
std::int32_t check_number_text(std::string_view prepared);

// Reads a number, money or percent text by `item` (183, 170, 171, 185) through `slot`:
// prepared as the locale writes it, refused when too long, and a read that gives no value
// (an empty text, a lone sign or symbol) refused as KLOC_OUT_OF_RANGE. The caller holds
// the host for the call. `value` gets NaN unless the status is KLOC_OK.
std::int32_t read_number_text(refhost::reference_host& host, kloc_number_fn slot, void* locale, std::int32_t item,
                              std::string_view text, std::string& storage, double* value);

// Whether a week-date text may go to the week reader: its leading year holds at most
// WEEK_YEAR_DIGITS digits.
bool week_text_readable(std::string_view text);

// The currency's own decimals for money: item 162 (MON_INT_FRAC_DIGITS); 2 when the
// locale has no usable value.
std::int32_t currency_decimals(const refhost::loaded_module& module, void* locale);

// The host's name for a locale as people write it: the name itself when the host knows it,
// else its BCP 47 form (de-DE), its POSIX form without the UTF-8 codeset or the euro
// modifier (de_DE.UTF-8, de_DE@euro) and its likely-subtags forms (zh_CN: zh_Hans_CN),
// as ICU canonicalises them. Empty when the host knows none of them.
std::string known_locale_name(const refhost::reference_host& host, std::string_view name);

// One amount of money through slot 10 in a field of `width` bytes. The text is the field
// without its padding; `whole` tells whether it shows the whole amount (the slot drops
// separators, decimals, then digits to fit a narrow field).
struct money_text {
    std::int32_t status = 0;
    std::string field;  // as the slot wrote it
    std::string text;   // without the padding
    std::int32_t width = 0;  // the width the slot used (a width above 32 is lowered)
    bool whole = true;
};
money_text write_money(const refhost::loaded_module& module, void* locale, double amount, std::int32_t width,
                       std::int32_t decimals, std::int32_t item);

// The widest money field the slot writes.
inline constexpr std::int32_t MONEY_FIELD_WIDTH = 32;

}  // namespace kloc::api
