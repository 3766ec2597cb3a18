/*
 * Strips a currency symbol in one left-to-right pass that tries the whole symbol first and single
 * bytes second.
 */
#include "numeric/currency_symbol_removal.h"

#include <cstring>

#include "numeric/byte_set.h"
#include "numeric/conventions.h"

namespace kloc {
namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::int32_t remove_currency_symbol(char* text, std::int32_t length, const numeric_conventions& c) {
    const std::int32_t symbol_length = currency_symbol_length(c);
    // An empty symbol would match at every position and advance i by 0, so the loop would never
    // end.
    if (symbol_length == 0) return length;
    const byte_set symbol_bytes = byte_set_of(c.currency_symbol, symbol_length);
    const mark_text decimal = mark_of(c.decimal_mark);

    // Reads run ahead of writes (kept <= i), so the text is rewritten in place.
    std::int32_t kept = 0;
    std::int32_t i = 0;
    while (i < length) {
        // The length test comes first so that memcmp stays inside the text.
        if (length - i >= symbol_length &&
            std::memcmp(text + i, c.currency_symbol, static_cast<std::size_t>(symbol_length)) == 0) {
            i += symbol_length;
            continue;
        }
        const char byte = text[i];
        // With the symbol "B/." and '.' as decimal mark, "12.50" keeps its point, but "12." loses
        // it because no digit follows.
        const bool marks_decimals =
            decimal.length == 1 && byte == decimal.bytes[0] && i + 1 < length && is_digit(text[i + 1]);
        if (marks_decimals || !symbol_bytes.contains(byte)) text[kept++] = byte;
        ++i;
    }
    if (kept < length) std::memset(text + kept, ' ', static_cast<std::size_t>(length - kept));
    return kept;
}

}  // namespace kloc
