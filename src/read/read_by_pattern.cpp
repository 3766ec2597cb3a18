/*
 * Reads a text in stages that hand tables on: the pattern is split first because its tokens and
 * date order settle the reading mode, and all of these then steer how the input is split.
 */
#include "read/read_by_pattern.h"

#include "read/field_walk.h"
#include "read/input_tokens.h"
#include "read/match_nocase.h"
#include "read/reading_mode.h"
#include "read/token_names.h"
#include "read/value_assembly.h"

namespace kloc::reader {

// Out of line, so that a call the one-pass walk answers does not set up its tables.
std::int32_t read_by_tokens(void* locale, const char* input, std::int32_t input_length, const char* pattern,
                            std::int32_t pattern_length, double* out_date, double* out_time) {
    pattern_tokens pattern_table;
    split_pattern(pattern, pattern_length, pattern_table);
    const nocase_matcher matcher;
    const reading_mode mode = choose_reading_mode(locale, pattern_table, matcher);
    input_tokens input_table;
    split_input(input, input_length, pattern, pattern_table, mode, matcher, input_table);

    const token_input tokens{input, input_length, input_table, matcher};
    field_values fields{};
    // Must run before the walk: it marks the AM/PM tokens in input_table itself, which tokens
    // holds by reference.
    const designator_finding designator = scan_designator(locale, tokens);
    fields.designator_found = designator.found;
    fields.afternoon = designator.afternoon;
    // A failed walk returns before assembly, so neither output has been written.
    if (walk_fields(locale, pattern_table, mode, tokens, fields) != KLOC_OK) return KLOC_FAILED;
    return assemble_values(fields, out_date, out_time);
}

}  // namespace kloc::reader
