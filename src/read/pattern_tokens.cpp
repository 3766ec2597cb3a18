#include "read/pattern_tokens.h"

#include <array>

#include "read/pattern_characters.h"

namespace kloc::reader {
namespace {

// The bytes that may end a run of literal text: a blank and a '%', where each is a
// character of its own. The host's character length of a position depends on the text
// and the position alone, so it is asked only where one of these bytes stands.
constexpr std::array<bool, 256> ENDS_PLAIN_TEXT = [] {
    std::array<bool, 256> table{};
    table[' '] = true;
    table['%'] = true;
    return table;
}();

void emit_literal(pattern_tokens& out, std::int32_t start, std::int32_t end) {
    if (out.count >= MAX_READ_TOKENS) return;
    const std::int32_t directives_before = out.count - out.literal_count;
    out.tokens[out.count++] = {start, end - start, field_kind::literal};
    out.literals[out.literal_count++] = {start, end - start, directives_before};
}

void emit_directive(pattern_tokens& out, std::int32_t letter_position, const directive_letter& d) {
    if (d.date_letter != 0 && out.date_letters < 3) out.date_order[out.date_letters++] = d.date_letter;
    if (out.count >= MAX_READ_TOKENS) return;
    out.tokens[out.count++] = {letter_position, 1, d.kind};
}

}  // namespace

void split_pattern(const char* pattern, std::int32_t length, pattern_tokens& out) {
    out.count = 0;
    out.literal_count = 0;
    out.date_order[0] = out.date_order[1] = out.date_order[2] = ' ';
    out.date_letters = 0;
    if (pattern == nullptr || length <= 0) return;
    if (length > MAX_READ_PATTERN_BYTES) length = MAX_READ_PATTERN_BYTES;  // callers refuse longer ones

    pattern_characters characters(pattern, length);
    std::int32_t literal_start = 0;
    std::int32_t i = 0;
    while (i < length) {
        // Any other byte, and a blank or '%' inside a multi-byte character, is literal text.
        while (i < length && !ENDS_PLAIN_TEXT[static_cast<unsigned char>(pattern[i])]) ++i;
        if (i >= length) break;
        if (!characters.single_byte_at(i)) {
            ++i;
            continue;
        }
        if (pattern[i] == ' ') {
            if (literal_start < i) emit_literal(out, literal_start, i);
            literal_start = i + 1;
            ++i;
            continue;
        }
        if (literal_start < i) emit_literal(out, literal_start, i);
        literal_start = i;
        const std::int32_t next = i + 1;
        if (next >= length || !characters.single_byte_at(next)) {  // a lone '%' begins literal text
            ++i;
            continue;
        }
        const char letter = pattern[next];
        if (letter == '%') {
            literal_start = next;  // "%%": the literal begins with the second '%'
        } else if (const directive_letter& d = directive_for(letter);
                   d.kind != field_kind::literal) {
            emit_directive(out, next, d);
            literal_start = i + 2;
        }
        // Any other byte: the '%' and that byte begin a literal.
        i += 2;
    }
    if (literal_start < length) emit_literal(out, literal_start, length);
}

}  // namespace kloc::reader
