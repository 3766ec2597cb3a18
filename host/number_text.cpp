// The reference host's number text: a classic w.d numeric format, its missing-value
// text, the plain-form number reader and the integer converter.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <locale.h>

#include "host/host_text.h"
#include "kloc/status.h"

namespace kloc::refhost {
namespace {

constexpr int MAX_NUMBER_WIDTH = 255;

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Number texts are built in fixed buffers: the host's number services allocate
// nothing, so a caller can prove that its own calls allocate nothing either.
constexpr int NUMBER_TEXT_SIZE = 512;

// Right-aligns text[0, length) in a field of `width` bytes at `out`.
void right_align(const char* text, int length, int width, char* out) {
    const int pad = width - length;
    std::memset(out, ' ', static_cast<std::size_t>(pad));
    std::memcpy(out + pad, text, static_cast<std::size_t>(length));
}

// v with `precision` digits after the point, as printf's "%.*f" or "%.*E" writes it
// (std::to_chars gives the same digits, several times faster). Returns the length, or
// NUMBER_TEXT_SIZE when the text does not fit the buffer.
double pow10_exact(int decimals) {
    static constexpr double POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10,
                                         1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21,
                                         1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31};
    return POWERS_OF_TEN[std::clamp(decimals, 0, 31)];
}

int printf_text(char* out, std::chars_format form, int precision, double v) {
    const auto [end, error] = std::to_chars(out, out + NUMBER_TEXT_SIZE, v, form, precision);
    if (error != std::errc()) return NUMBER_TEXT_SIZE;
    const auto n = static_cast<int>(end - out);
    if (form == std::chars_format::scientific) {
        char* e = std::find(out, end, 'e');
        if (e != end) *e = 'E';
    }
    return n;
}

// Fixed notation with `decimals` places, rounded exactly from the binary value, except
// that an exact half goes away from zero; a value that rounds to zero has no sign.
int fixed_text(char* out, int decimals, double v) {
    const double scaled = v * pow10_exact(decimals);
    const bool exact = std::fma(v, pow10_exact(decimals), -scaled) == 0;
    if (exact && std::fabs(scaled - std::trunc(scaled)) == 0.5) {
        v = std::nextafter(v, v > 0 ? HUGE_VAL : -HUGE_VAL);
    }
    int n = printf_text(out, std::chars_format::fixed, decimals, v);
    if (n > 1 && out[0] == '-' && std::all_of(out + 1, out + n, [](char c) { return c == '0' || c == '.'; })) {
        std::memmove(out, out + 1, static_cast<std::size_t>(n - 1));
        --n;
    }
    return n;
}

// The text of v in at most w characters: fixed with d decimals, then fewer decimals,
// then E-notation, then w '*'. Returns its length.
int classic_number(double v, int w, int d, char* out) {
    for (int decimals = d; decimals >= 0; --decimals) {
        const int n = fixed_text(out, decimals, v);
        if (n <= w) return n;
    }
    for (int precision = std::max(w, 0); precision >= 0; --precision) {
        const int n = printf_text(out, std::chars_format::scientific, precision, v);
        if (n <= w) return n;
    }
    std::memset(out, '*', static_cast<std::size_t>(w));
    return w;
}

}  // namespace

std::int32_t number_format(format_request* req, char* buffer256) {
    const int w = std::clamp(req->width, 0, MAX_NUMBER_WIDTH);
    const int d = std::clamp(req->decimals, 0, 31);
    double v = std::bit_cast<double>(MISSING_VALUE_BITS);
    if (req->source != nullptr && req->source_size == 8) std::memcpy(&v, req->source, sizeof v);
    char text[NUMBER_TEXT_SIZE];
    int length = 0;
    if (std::isfinite(v)) {
        length = classic_number(v, w, d, text);
    } else {
        length = static_cast<int>(sizeof MISSING_TEXT - 1);
        std::memcpy(text, MISSING_TEXT, sizeof MISSING_TEXT - 1);
    }
    if (length > w) {
        std::memset(text, '*', static_cast<std::size_t>(w));
        length = w;
    }
    right_align(text, length, w, buffer256);
    req->length = w;
    return 0;
}

std::int32_t number_format_missing(format_request* req) {
    int w = std::clamp(req->width, 0, MAX_NUMBER_WIDTH);
    if (req->capacity > 0) w = std::min(w, req->capacity);
    if (req->target == nullptr || w == 0) {
        req->length = 0;
        return 0;
    }
    right_align(MISSING_TEXT, static_cast<int>(sizeof MISSING_TEXT - 1), w, static_cast<char*>(req->target));
    req->length = w;
    return 0;
}

std::int32_t number_format_print(char* buffer, std::int32_t size, const char* format, std::int32_t value) {
    if (buffer == nullptr || size <= 0 || format == nullptr) return 0;
    if (std::strcmp(format, "%i") != 0 && std::strcmp(format, "%d") != 0) return 0;
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d", value);
    const int count = std::min(n, size);
    std::memcpy(buffer, text, static_cast<std::size_t>(count));
    return count;
}

std::int32_t number_text_to_int(const char* text, std::int32_t len, std::int32_t* aux_out, std::int32_t* value_out) {
    if (aux_out != nullptr) *aux_out = 0;
    if (text == nullptr || len <= 0) return HOST_BAD_NUMBER_TEXT;
    std::string_view s = trim_blanks(std::string_view(text, static_cast<std::size_t>(len)));
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return HOST_BAD_NUMBER_TEXT;
    std::int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return HOST_BAD_NUMBER_TEXT;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) return HOST_BAD_NUMBER_TEXT;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return HOST_BAD_NUMBER_TEXT;
    *value_out = static_cast<std::int32_t>(value);
    return 0;
}

// Plain form: optional '-', digits with ',' groups, optional '.' and digits, optional
// exponent; blanks around it. All blanks read as the missing value. Without a '.', d
// decimals are implied.
namespace {

// The "C" locale, whose decimal point is '.' whatever locale the process or the calling
// thread has chosen (a ',' there would end "1.5e400" after its "1").
locale_t c_numeric_locale() {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// The value of a plain number text (optional '-', digits, '.', 'E' exponent), correctly
// rounded, as strtod rounds it: std::from_chars, and strtod in the "C" locale for a value
// beyond the range of a double (its infinity or zero). Measured against fast_float's reader in this place
// (the texts that the exact division below does not take): fewer instructions and less
// time on long digit strings, a little more on exponents, and no further dependency of
// the host; the common texts never get here.
double plain_number(const char* text, std::size_t length) {
    double value = 0;
    const auto [end, error] = std::from_chars(text, text + length, value);
    if (error == std::errc() && end == text + length) return value;
    return strtod_l(text, nullptr, c_numeric_locale());
}

// The value of a number text that has passed number_read's checks: its group commas
// dropped and its exponent mark made 'E' give the plain text.
double checked_number(const char* first, const char* last) {
    char plain_text[NUMBER_TEXT_SIZE];
    std::size_t plain_length = 0;
    for (const char* p = first; p != last; ++p) {
        if (*p != ',') plain_text[plain_length++] = *p == 'e' ? 'E' : *p;
    }
    plain_text[plain_length] = '\0';
    return plain_number(plain_text, plain_length);
}

// Digits that make an integer below 2^53 are held exactly by a double, and so is a
// power of ten up to 10^22: one correctly rounded division of the one by the other gives
// the very value that a correctly rounding reader gives for the text. Up to 19 digits
// never wrap the 64-bit integer they are gathered in, and have at most 19 decimals.
constexpr std::size_t EXACT_DIGIT_LIMIT = 19;
constexpr std::uint64_t EXACT_INTEGER_LIMIT = std::uint64_t{1} << 53;
constexpr double EXACT_POWERS_OF_TEN[EXACT_DIGIT_LIMIT + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                                               1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                                               1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

constexpr bool is_digit(char c) { return static_cast<unsigned char>(c) - unsigned{'0'} <= 9; }

// The text after an exponent mark is valid: an optional sign and at least one digit,
// up to its end.
bool valid_exponent(const char* p, const char* last) {
    if (p != last && (*p == '-' || *p == '+')) ++p;
    if (p == last) return false;
    for (; p != last; ++p) {
        if (!is_digit(*p)) return false;
    }
    return true;
}

}  // namespace

std::int32_t number_read(format_request* req) {
    if (req->target == nullptr) return HOST_BAD_NUMBER_TEXT;
    std::int32_t n = req->width;
    if (req->source_size > 0) n = std::min(n, req->source_size);
    if (req->source == nullptr || n < 0) return HOST_BAD_NUMBER_TEXT;
    const char* first = static_cast<const char*>(req->source);
    const char* last = first + n;
    while (first != last && *first == ' ') ++first;
    while (last != first && last[-1] == ' ') --last;
    if (first == last) {
        const double missing = std::bit_cast<double>(MISSING_VALUE_BITS);
        std::memcpy(req->target, &missing, sizeof missing);
        return 0;
    }
    // The plain text never outgrows the text it comes from (plus the terminator).
    if (last - first >= NUMBER_TEXT_SIZE) return HOST_BAD_NUMBER_TEXT;
    const bool negative = *first == '-';
    std::uint64_t mantissa = 0;  // wraps beyond 19 digits, and is then not used
    std::size_t digits = 0;
    std::size_t digits_before_point = 0;
    bool point = false;
    bool exponent = false;
    const char* p = first + (negative ? 1 : 0);
    while (p != last) {
        // A run of digits, then the byte after it.
        const char* run = p;
        for (unsigned digit; p != last && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) {
            mantissa = mantissa * 10 + digit;
        }
        digits += static_cast<std::size_t>(p - run);
        if (p == last) break;
        const char c = *p++;
        if (c == ',' && !point && digits > 0) continue;
        if (c == '.' && !point) {
            point = true;
            digits_before_point = digits;
            continue;
        }
        // An exponent ends the text.
        if ((c != 'e' && c != 'E') || digits == 0 || !valid_exponent(p, last)) return HOST_BAD_NUMBER_TEXT;
        exponent = true;
        break;
    }
    if (digits == 0) return HOST_BAD_NUMBER_TEXT;
    const std::size_t decimals = point ? digits - digits_before_point : 0;
    double result;
    if (!exponent && digits <= EXACT_DIGIT_LIMIT && mantissa <= EXACT_INTEGER_LIMIT) {
        const double value = static_cast<double>(mantissa) / EXACT_POWERS_OF_TEN[decimals];
        result = negative ? -value : value;
    } else {
        result = checked_number(first, last);
    }
    if (!point && !exponent && req->decimals > 0) result /= std::pow(10.0, std::min(req->decimals, 31));
    std::memcpy(req->target, &result, sizeof result);
    return 0;
}

}  // namespace kloc::refhost
