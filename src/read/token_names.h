// Locale texts recognised at input tokens: month and weekday names, and the AM/PM
// designator.
#pragma once

#include <cstdint>

#include "kloc/records.h"
#include "read/input_tokens.h"
#include "read/match_nocase.h"
#include "read/read_text.h"

namespace kloc::reader {

// The input with its tokens, and how texts are compared with it.
struct token_input {
    const char* text;
    std::int32_t length;
    input_tokens& tokens;
    const nocase_matcher& matcher;
};

// A run of names in the host's item array, fetched by its first item.
struct name_list {
    const locale_item* first;
    std::int32_t count;

    counted_text name(std::int32_t index) const { return item_text(first[index]); }
};

// False when the host cannot give the first item of the run.
bool fetch_name_list(void* locale, std::int32_t first_item, std::int32_t count, name_list& out);

struct name_match {
    bool matched;
    std::int32_t value;   // the name's number, from 1
    std::int32_t extent;  // further tokens the name covers
};

// Runs a name list against token j. The last name that matches wins; a name that matches
// across tokens shuts out every later name that is not longer than it.
name_match match_names(const token_input& input, std::int32_t j, const name_list& names);

struct designator_finding {
    bool found;
    bool afternoon;
};

// Scans the other runs for the locale's AM or PM text, or a two-byte "am"/"pm", and
// marks the tokens it covers.
designator_finding scan_designator(void* locale, const token_input& input);

}  // namespace kloc::reader
