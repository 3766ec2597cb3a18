// A locale's date, datetime and time pattern items are written for the formatter, whose
// '%' language is richer than the reader's: modifiers ('#', '0', a digit, '+', '?'),
// the composite directives %x and %X and letters the reader does not know (%E, %L, %K,
// %T, %u, %z, ...). These functions turn such a pattern into one the reader reads the
// formatter's text by, without changing the reader's rules.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kloc::refhost {

class reference_host;

// The runs of weekday names a weekday directive writes from.
enum class weekday_run { full, abbreviated, stand_alone_full, stand_alone_abbreviated };

// What the preparation needs to know of the locale.
struct reading_context {
    // The texts the formatter puts in place of %x and %X (DATE_FORMAT and TIME_FORMAT).
    std::string_view date_pattern;
    std::string_view time_pattern;
    // For each weekday_run, the number of words every one of its seven names has (each
    // word a run of letters the reader takes as one token), or 0 when they differ or a
    // name is not made of such words. The reader uses no weekday; a run with a count is
    // read over word by word, so that names it cannot match (stand-alone names, names
    // whose abbreviation is their first word) do not stop the reading.
    std::array<int, 4> weekday_words{};
};

// The reading pattern for a pattern the formatter writes by:
// - every directive becomes the reader's directive for what it writes: modifiers are
//   dropped, %x and %X expanded once (as the formatter does), a directive that writes
//   nothing disappears, one whose text the reader cannot use is read over (%j);
// - a literal word standing between blanks is read over as one token (%j) instead of
//   being matched, so that it cannot match the start of a name ("de" in "dezembro");
// - everything else is copied unchanged, directives the formatter refuses included.
std::string reading_pattern(std::string_view written, const reading_context& context = {});

// The words of a name as the reader splits them into tokens: the count of its words
// when each is one token (no digit, no separator between its letters), else 0.
int words_of_name(std::string_view name);

// The reading pattern of a locale's pattern item: the item's text fetched from the host
// and prepared by reading_pattern with the locale's context. Empty when the host has no
// such item.
std::optional<std::string> item_reading_pattern(const reference_host& host, void* locale, int item);

}  // namespace kloc::refhost
