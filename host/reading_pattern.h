// A locale's date, datetime and time pattern items are written for the formatter, whose
// '%' language is richer than the reader's: modifiers ('#', '0', a digit, '+', '?'),
// the composite directives %x and %X and letters the reader does not know (%E, %L, %K,
// %T, %u, %z, ...). These functions turn such a pattern into one the reader reads the
// formatter's text by, without changing the reader's rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kloc::refhost {

class reference_host;

// The texts the formatter puts in place of %x and %X (items DATE_FORMAT and TIME_FORMAT).
struct composite_patterns {
    std::string_view date;
    std::string_view time;
};

// The reading pattern for a pattern the formatter writes by: every directive becomes the
// reader's directive for what it writes (its modifiers dropped, %x and %X expanded once,
// as the formatter does), a directive that writes nothing disappears, and everything
// else is copied unchanged. Directives the formatter does not know are copied as they
// are, so that the reader treats them as it always has.
std::string reading_pattern(std::string_view written, const composite_patterns& composites = {});

// The reading pattern of a locale's pattern item: the item's text fetched from the host
// and prepared by reading_pattern (with the locale's DATE_FORMAT and TIME_FORMAT for %x
// and %X). Empty when the host has no such item.
std::optional<std::string> item_reading_pattern(const reference_host& host, void* locale, int item);

}  // namespace kloc::refhost
