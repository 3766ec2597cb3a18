#include "read/one_pass_reader.h"

#include "kloc/item_catalog.h"
#include "read/designator_texts.h"
#include "read/match_nocase.h"
#include "read/one_pass_walk.h"
#include "read/reading_mode.h"
#include "read/token_names.h"

namespace kloc::reader::one_pass {
namespace {


// A month name at token j, looked up as the general walk looks it up: the abbreviations,
// then (for a run longer than two bytes) the full names. A name that covers further
// tokens declines, since the walk would then read past them.
std::int32_t read_month_name(void* locale, const token_input& input, std::int32_t j, field_values& fields) {
    name_list names{};
    if (!fetch_name_list(locale, ITEM_ABMON01, MONTHS, names)) return KLOC_FAILED;
    name_match found = match_names(input, j, names);
    if (!found.matched) {
        if (!fetch_name_list(locale, ITEM_MON01, MONTHS, names)) return KLOC_FAILED;
        if (input.tokens.tokens[j].length > MONTH_DAY_DIGITS) found = match_names(input, j, names);
    }
    if (!found.matched) return KLOC_FAILED;
    if (found.extent != 0) return DECLINED;
    fields.month = found.value;
    return KLOC_OK;
}

// The date order of a pattern the walk has taken whole (blanks, literals and directives
// the walk knows): its first three date letters, blank-filled.
struct date_order {
    char letters[3] = {' ', ' ', ' '};
    std::int32_t count = 0;
};

date_order date_order_of(const char* pattern, std::int32_t pattern_length) {
    date_order order;
    for (std::int32_t i = 0; i < pattern_length && order.count < 3; ++i) {
        if (pattern[i] != '%') continue;
        const char letter = STEP_BY_LETTER[static_cast<unsigned char>(pattern[++i])].date_letter;
        if (letter != 0) order.letters[order.count++] = letter;
    }
    return order;
}

// The designators and a month name, read through the general reader's scans over the
// tokens of a recording walk.
std::int32_t read_names_by_tokens(const walk_call& call, const walk_result& walked, token_record& record,
                                  bool strict, field_values& fields) {
    const nocase_matcher matcher;
    const token_input tokens{call.input, call.input_length, record.tokens, matcher};
    const designator_finding designator = scan_designator(call.locale, tokens);
    // Each %p must pass over its own run and nothing else.
    for (std::int32_t t = 0; t < record.tokens.count; ++t) {
        if (record.tokens.tokens[t].designator != (((record.designator_tokens >> t) & 1) != 0)) return DECLINED;
    }
    fields.designator_found = designator.found;
    fields.afternoon = designator.afternoon;
    if (walked.name_token < 0) return KLOC_OK;
    // The general walk stops at a failed check before it looks the name up.
    if (walked.fault_before_name || (strict && walked.strict_year_fault_before_name)) return KLOC_FAILED;
    return read_month_name(call.locale, tokens, walked.name_token, fields);
}

}  // namespace

bool text_equal_by_matcher(const char* text, upcased_input& letters, std::int32_t length) {
    const nocase_matcher matcher;
    return matcher.equal_at(text, letters, length);
}

namespace {

// The rest of a walk that read a year failing its strict check, or a run of letters: the
// host is asked what the general reader asks: DATESTYLE, the designator texts, the month
// names. Strict reading differs from lenient here only in the year checks (literals and
// runs are read alike in both), so DATESTYLE is fetched only when a year read fails its
// strict check. `record` holds the tokens of a recording walk, or is null when the walk
// read one %p and no month name.
std::int32_t finish_with_host_texts(const walk_call& call, byte_tables tables, walk_result& walked,
                                    token_record* record, double* out_date, double* out_time) {
    bool strict = false;
    if (walked.strict_year_fault) {
        const date_order order = date_order_of(call.pattern, call.pattern_length);
        strict = choose_reading_mode(call.locale, order.letters, order.count, nocase_matcher()) == reading_mode::strict;
    }
    field_values& fields = walked.fields;
    if (record != nullptr) {
        const std::int32_t names = read_names_by_tokens(call, walked, *record, strict, fields);
        if (names != KLOC_OK) return names;
    } else if (walked.designator_runs == 1 && !take_designator(call, tables.fold, walked)) {
        return DECLINED;
    }
    if (walked.range_fault || (strict && walked.strict_year_fault)) return KLOC_FAILED;
    return assemble_values(fields, out_date, out_time);
}

}  // namespace

std::int32_t finish_strict_walk(void* locale, const char* input, std::int32_t input_length, const char* pattern,
                                std::int32_t pattern_length, walk_result& walked, double* out_date, double* out_time) {
    const walk_call call{locale, input, input_length, pattern, pattern_length};
    const byte_tables tables{host_case_fold_table(), host_char_class_table()};
    return finish_with_host_texts(call, tables, walked, nullptr, out_date, out_time);
}

// A second walk that records the tokens, then the rest.
std::int32_t read_with_tokens(void* locale, const char* input, std::int32_t input_length, const char* pattern,
                              std::int32_t pattern_length, double* out_date, double* out_time) {
    const walk_call call{locale, input, input_length, pattern, pattern_length};
    const byte_tables tables{host_case_fold_table(), host_char_class_table()};
    token_record record;
    record.letter_tokens = 0;
    record.designator_tokens = 0;
    walk_result walked;
    start_walk(walked);
    if (walk<true>(call, tables, walked, &record) != walk_end::finished) return DECLINED;
    return finish_with_host_texts(call, tables, walked, &record, out_date, out_time);
}

}  // namespace kloc::reader::one_pass

namespace kloc::reader {

one_pass_outcome read_in_one_pass(void* locale, const char* input, std::int32_t input_length, const char* pattern,
                                  std::int32_t pattern_length, double* out_date, double* out_time) {
    const std::int32_t status = one_pass::read(locale, input, input_length, pattern, pattern_length, out_date, out_time);
    if (status == one_pass::DECLINED) return {false, KLOC_OK};
    return {true, status};
}

}  // namespace kloc::reader
