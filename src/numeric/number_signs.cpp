#include "numeric/number_signs.h"

#include <cstring>

#include "numeric/byte_set.h"

namespace kloc {
namespace {

constexpr byte_set PARENTHESES = byte_set_of("()");

// Puts the host's '-' in front; the caller removed at least one byte first.
void prepend_minus(char* text, std::int32_t& length) {
    std::memmove(text + 1, text, static_cast<std::size_t>(length));
    text[0] = '-';
    ++length;
}

// False when strip_edge_sign would surely find nothing to remove from a non-empty text.
bool may_strip_edge_sign(const char* text, std::int32_t length, bool parentheses, char sign) {
    if (parentheses) return text[0] == '(';
    return sign != '\0' && (text[0] == sign || text[length - 1] == sign);
}

// Removes one sign at the edge: "(...)" when `parentheses`, else `sign` as the first
// character or, failing that, as the last. True when something was removed.
bool strip_edge_sign(char* text, std::int32_t& length, bool parentheses, char sign) {
    if (parentheses) {
        if (length < 2 || text[0] != '(' || text[length - 1] != ')') return false;
        std::memmove(text, text + 1, static_cast<std::size_t>(length - 2));
        length -= 2;
        return true;
    }
    if (sign == '\0' || length < 1) return false;
    if (text[0] == sign) {
        std::memmove(text, text + 1, static_cast<std::size_t>(length - 1));
        --length;
        return true;
    }
    if (text[length - 1] == sign) {
        --length;
        return true;
    }
    return false;
}

// Removes every parenthesis when `parentheses`, else every `sign` byte; returns the
// length kept.
std::int32_t strip_every_sign(char* text, std::int32_t length, bool parentheses, char sign) {
    if (parentheses) return remove_bytes(text, length, PARENTHESES);
    if (sign == '\0') return length;
    return remove_byte(text, length, sign);
}

}  // namespace

void normalize_edge_sign(char* text, std::int32_t& length, const numeric_conventions& c) {
    // A leading '-' that is the negative sign is the host's form already: taking it off
    // and putting the host's '-' back would give the same text.
    const bool parentheses = c.n_sign_posn == 0;
    if (!parentheses && c.negative_sign[0] == '-' && length > 0 && text[0] == '-') return;
    // A text whose edges hold no sign is left as it is too: there is nothing to strip.
    if (length == 0 || (!may_strip_edge_sign(text, length, parentheses, c.negative_sign[0]) &&
                        !may_strip_edge_sign(text, length, c.p_sign_posn == 0, c.positive_sign[0]))) {
        return;
    }
    if (strip_edge_sign(text, length, parentheses, c.negative_sign[0])) {
        prepend_minus(text, length);
        return;
    }
    strip_edge_sign(text, length, c.p_sign_posn == 0, c.positive_sign[0]);
}

void normalize_every_sign(char* text, std::int32_t& length, const numeric_conventions& c) {
    // The common texts are left as they are: with no sign byte at all under a positive
    // sign of none, or with the negative sign '-' as the first byte and nowhere else.
    const char negative = c.negative_sign[0];
    const bool parentheses = c.n_sign_posn == 0;
    if (!parentheses && length > 0) {
        const bool leading = negative != '\0' && text[0] == negative;
        const bool elsewhere = negative != '\0' && holds_byte(text + 1, length - 1, negative);
        if (!elsewhere && (leading ? negative == '-' : c.p_sign_posn != 0 && c.positive_sign[0] == '\0')) return;
    }
    const std::int32_t kept = strip_every_sign(text, length, c.n_sign_posn == 0, c.negative_sign[0]);
    if (kept < length) {
        length = kept;
        prepend_minus(text, length);
        return;
    }
    length = strip_every_sign(text, length, c.p_sign_posn == 0, c.positive_sign[0]);
}

}  // namespace kloc
