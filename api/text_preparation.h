// The two places where a text is prepared before the module reads it: the host's own
// preparations, each the one call through which its kind of text passes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/reference_host.h"
#include "api/slot_calls.h"
#include "host/date_reading.h"
#include "kloc/kloc.hpp"

namespace kloc::api {

// The reading form of a pattern item: the host's patterns carry formatting-only modifiers,
// such as '%#d', and directives the reader lacks, so the item is prepared for reading.
// Empty when the host has no such item.
std::string prepare_item_pattern_for_reading(const refhost::reference_host& host, void* locale, std::int32_t item);

// Prepares a number, money or percent text for the reading slots that read it by `item`:
// the locale's own spaces, signs, marks and digits as the reader expects them. Returns a
// view of `storage`.
std::string_view prepare_number_text(refhost::reference_host& host, void* locale, std::int32_t item,
                                     std::string_view text, std::string& storage);

// The reader of written dates, datetimes or times through `slot` by one pattern that
// every front door reads with (refhost::written_text_reader): the text prepared, and a
// reading that could stand for another value than the one written refused.
refhost::written_text_reader make_written_text_reader(const refhost::reference_host& host, void* locale,
                                                      value_kind kind, kloc_read_fn slot, const char* pattern,
                                                      std::int32_t pattern_length);

}  // namespace kloc::api
