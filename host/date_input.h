// A date, datetime or time as people's programs write it, made into the text that the
// module's reading slots (4, 5, 6) take: the front doors call this before they hand a
// text to those slots.
#pragma once

#include <string>
#include <string_view>

namespace kloc::refhost {

// The UTF-8 text `text` with
// - bidirectional marks and embedding controls dropped;
// - every space separator (no-break, narrow no-break, thin, figure, hair, ideographic
//   and the other Unicode blanks) made a plain blank, U+2212 '-';
// - a decimal digit of any script made its ASCII digit.
// Everything else, and bytes that are not UTF-8, are kept as they are; an ASCII text
// comes back unchanged. The result is never longer than `text`. Safe to call from
// several threads. A host built without ICU has no character data: texts are kept.
std::string prepare_date_input(std::string_view text);

}  // namespace kloc::refhost
