// The reference host's number text: a classic w.d numeric format, its missing-value
// text, the plain-form number reader and the integer converter.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

// Right-aligns `text` in a field of `width` bytes at `out`.
void right_align(const std::string& text, int width, char* out) {
    const int pad = width - static_cast<int>(text.size());
    std::memset(out, ' ', static_cast<std::size_t>(pad));
    std::memcpy(out + pad, text.data(), text.size());
}

std::string printf_text(const char* format, int precision, double v) {
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, format, precision, v);
    return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buffer) - 1)));
}

// The text of v in at most w characters: fixed with d decimals, then fewer decimals,
// then E-notation, then w '*'.
std::string classic_number(double v, int w, int d) {
    for (int decimals = d; decimals >= 0; --decimals) {
        // Halves go away from zero, and a value that rounds to zero has no sign.
        const double scale = std::pow(10.0, decimals);
        double rounded = std::round(v * scale) / scale;
        if (!std::isfinite(rounded)) rounded = v;
        if (rounded == 0) rounded = 0;
        std::string s = printf_text("%.*f", decimals, rounded);
        if (static_cast<int>(s.size()) <= w) return s;
    }
    for (int precision = std::max(w, 0); precision >= 0; --precision) {
        std::string s = printf_text("%.*E", precision, v);
        if (static_cast<int>(s.size()) <= w) return s;
    }
    return std::string(static_cast<std::size_t>(w), '*');
}

}  // namespace

std::int32_t number_format(format_request* req, char* buffer256) {
    const int w = std::clamp(req->width, 0, MAX_NUMBER_WIDTH);
    const int d = std::clamp(req->decimals, 0, 31);
    double v = std::bit_cast<double>(MISSING_VALUE_BITS);
    if (req->source != nullptr && req->source_size == 8) std::memcpy(&v, req->source, sizeof v);
    const std::string text = std::isfinite(v) ? classic_number(v, w, d) : std::string(MISSING_TEXT);
    right_align(text.size() <= static_cast<std::size_t>(w) ? text : std::string(static_cast<std::size_t>(w), '*'), w,
                buffer256);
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
    right_align(MISSING_TEXT, w, static_cast<char*>(req->target));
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
std::int32_t number_read(format_request* req) {
    if (req->target == nullptr) return HOST_BAD_NUMBER_TEXT;
    std::int32_t n = req->width;
    if (req->source_size > 0) n = std::min(n, req->source_size);
    if (req->source == nullptr || n < 0) return HOST_BAD_NUMBER_TEXT;
    std::string_view s = trim_blanks(std::string_view(static_cast<const char*>(req->source), static_cast<std::size_t>(n)));
    double result = std::bit_cast<double>(MISSING_VALUE_BITS);
    if (s.empty()) {
        std::memcpy(req->target, &result, sizeof result);
        return 0;
    }
    std::string plain;
    std::size_t i = 0;
    if (s[i] == '-') plain += s[i++];
    bool digits = false;
    bool point = false;
    bool exponent = false;
    for (; i < s.size() && !exponent; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            plain += c;
            digits = true;
        } else if (c == ',' && !point && digits) {
            continue;
        } else if (c == '.' && !point) {
            plain += c;
            point = true;
        } else if ((c == 'e' || c == 'E') && digits) {
            exponent = true;
            plain += 'E';
            if (i + 1 < s.size() && (s[i + 1] == '-' || s[i + 1] == '+')) plain += s[++i];
            const std::size_t start = i + 1;
            for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) plain += s[i];
            if (i == start || i != s.size()) return HOST_BAD_NUMBER_TEXT;
            break;
        } else {
            return HOST_BAD_NUMBER_TEXT;
        }
    }
    if (!digits) return HOST_BAD_NUMBER_TEXT;
    result = std::strtod(plain.c_str(), nullptr);
    if (!point && !exponent && req->decimals > 0) result /= std::pow(10.0, std::min(req->decimals, 31));
    std::memcpy(req->target, &result, sizeof result);
    return 0;
}

}  // namespace kloc::refhost
