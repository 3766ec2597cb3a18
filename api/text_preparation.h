// The two places where a text is prepared before the module reads it. Each is identity
// for now; each is the one call through which its kind of text passes.
#pragma once

#include <string>
#include <string_view>

#include "kloc/kloc.hpp"

namespace kloc::api {

// Prepares a pattern item's text for reading (the host's patterns carry formatting-only
// modifiers, such as '%#d', that the reader would take as literal text). Identity for
// now: the host's own preparation is wired in here.
std::string prepare_item_pattern_for_reading(void* locale, std::string_view item_pattern);

// Prepares a number, money or percent text for the reading slots (for instance the
// locale's own spaces and signs as the reader expects them). Returns `text` itself or a
// view of `storage`. Identity for now: the host's own preparation is wired in here.
std::string_view prepare_number_text(void* locale, locale::number_kind kind, std::string_view text,
                                     std::string& storage);

}  // namespace kloc::api
