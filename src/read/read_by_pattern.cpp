#include "read/read_by_pattern.h"

#include "kloc/status.h"
#include "read/value_assembly.h"
#include "read/field_walk.h"
#include "read/input_tokens.h"
#include "read/match_nocase.h"
#include "read/one_pass_reader.h"
#include "read/pattern_tokens.h"
#include "read/reading_mode.h"
#include "read/token_names.h"

namespace kloc::reader {

// Kept out of line, so that a call the one-pass walk answers does not set up its tables.
[[gnu::noinline]] std::int32_t read_by_tokens(void* locale, const char* input, std::int32_t input_length,
                                              const char* pattern, std::int32_t pattern_length, double* out_date,
                                              double* out_time) {
    pattern_tokens pattern_table;
    split_pattern(pattern, pattern_length, pattern_table);
    const nocase_matcher matcher;
    const reading_mode mode = choose_reading_mode(locale, pattern_table, matcher);
    input_tokens input_table;
    split_input(input, input_length, pattern, pattern_table, mode, matcher, input_table);

    const token_input tokens{input, input_length, input_table, matcher};
    field_values fields{};
    const designator_finding designator = scan_designator(locale, tokens);
    fields.designator_found = designator.found;
    fields.afternoon = designator.afternoon;
    if (walk_fields(locale, pattern_table, mode, tokens, fields) != KLOC_OK) return KLOC_FAILED;
    return assemble_values(fields, out_date, out_time);
}

std::int32_t read_by_pattern(void* locale, const char* input, std::int32_t input_length, const char* pattern,
                             std::int32_t pattern_length, double* out_date, double* out_time) {
    if (input == nullptr || input_length < 0) input_length = 0;
    if (pattern == nullptr || pattern_length < 0) pattern_length = 0;
    if (pattern_length > MAX_READ_PATTERN_BYTES) return KLOC_FAILED;
    if (input_length > 0 && pattern_length > 0) {
        const one_pass_outcome fast =
            read_in_one_pass(locale, input, input_length, pattern, pattern_length, out_date, out_time);
        if (fast.answered) return fast.status;
    }
    return read_by_tokens(locale, input, input_length, pattern, pattern_length, out_date, out_time);
}

}  // namespace kloc::reader
