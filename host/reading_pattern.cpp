// Formatter patterns made into reading patterns, directive by directive, from one table.
#include "host/reading_pattern.h"

#include <cstddef>

#include "host/reference_host.h"
#include "kloc/item_catalog.h"

namespace kloc::refhost {
namespace {

// One directive letter of the formatter (upper case) and what the reader reads its two
// forms by. The reader takes every date field in token order, so a directive whose text
// it cannot use is read over by a directive that skips one token (%j, %U, %G, %Z, ...),
// and one that writes nothing becomes nothing.
struct reading_rule {
    char letter;
    const char* normal;
    const char* alternate;
};

constexpr reading_rule READING_RULES[] = {
    {'A', "%A", "%a"},        // weekday name, full and abbreviated
    {'B', "%B", "%b"},        // month name
    {'C', "%C", "%C"},        // month name padded with blanks
    {'D', "%d", "%d"},        // day, padded with zeros
    {'E', "%e", "%e"},        // day, padded with a blank
    {'F', "%F", "%F"},        // weekday name padded with blanks
    {'G', "%G", "%G"},        // ISO week-based year: read over
    {'H', "%H", "%H"},        // hour 0-23
    {'I', "%I", "%I"},        // hour 1-12
    {'J', "%j", "%j"},        // day of the year: read over
    {'K', "%H", "%H"},        // hour with 24 for 0
    {'L', "%I", "%I"},        // hour 0-12: the designator sets the half of the day
    {'M', "%M", "%m"},        // minute; its alternate form is the month number
    {'N', "%m", "%m"},        // month number
    {'O', "%o", "%o"},        // month number padded with a blank
    {'P', "%p", "%p"},        // designator
    {'Q', "%Q", "%q"},        // quarter name: read over
    {'S', "%S", "%S"},        // second
    {'T', "%H:%M:%S", ""},    // the clock; the alternate form writes nothing
    {'U', "%U", "%U"},        // week from Sunday, or the weekday 1-7: read over
    {'V', "%V", ""},          // ISO week: read over; the alternate form writes nothing
    {'W', "%W", "%W"},        // week from Monday, or the weekday 0-6: read over
    {'Y', "%Y", "%y"},        // year, four or two digits
    {'Z', "%Z", "%Z"},        // zone abbreviation or offset: read over
};

// The letter n itself writes whole days, which a time's hours already hold: read over.
constexpr const char* WHOLE_DAYS = "%j";

const reading_rule* rule_for(char upper) {
    for (const reading_rule& rule : READING_RULES) {
        if (rule.letter == upper) return &rule;
    }
    return nullptr;
}

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

// Appends the reading form of the directive at p[i] (a '%') and returns the index after
// it. Modifiers are read in the formatter's order: '#' or '0', one digit 1-9, '+', '?'.
std::size_t add_directive(std::string& out, std::string_view p, std::size_t i) {
    const std::size_t start = i++;
    if (i < p.size() && (p[i] == '#' || p[i] == '0')) ++i;
    if (i < p.size() && p[i] >= '1' && p[i] <= '9') ++i;
    if (i < p.size() && p[i] == '+') ++i;
    bool alternate = false;
    if (i < p.size() && p[i] == '?') {
        alternate = true;
        ++i;
    }
    if (i >= p.size()) {  // cut off: copied as it is
        out.append(p.substr(start));
        return p.size();
    }
    const char letter = p[i];
    if (letter == '%') {
        out += "%%";
        return i + 1;
    }
    const char upper = is_lower(letter) ? static_cast<char>(letter - 'a' + 'A') : letter;
    const reading_rule* rule = is_upper(upper) ? rule_for(upper) : nullptr;
    if (rule == nullptr) {  // the formatter refuses it; the reader keeps it as literal text
        out.append(p.substr(start, i + 1 - start));
        return i + 1;
    }
    if (letter == 'n') {
        out += WHOLE_DAYS;
    } else {
        out += (alternate || is_lower(letter)) ? rule->alternate : rule->normal;
    }
    return i + 1;
}

void add_prepared(std::string& out, std::string_view p, const composite_patterns* composites) {
    std::size_t i = 0;
    while (i < p.size()) {
        if (p[i] != '%') {
            out += p[i++];
            continue;
        }
        // The formatter puts DATE_FORMAT and TIME_FORMAT in place of %x and %X before it
        // reads any directive, and does not expand what it inserted.
        if (composites != nullptr && i + 1 < p.size() && (p[i + 1] == 'x' || p[i + 1] == 'X')) {
            add_prepared(out, p[i + 1] == 'x' ? composites->date : composites->time, nullptr);
            i += 2;
            continue;
        }
        i = add_directive(out, p, i);
    }
}

}  // namespace

std::string reading_pattern(std::string_view written, const composite_patterns& composites) {
    std::string out;
    out.reserve(written.size());
    add_prepared(out, written, &composites);
    return out;
}

std::optional<std::string> item_reading_pattern(const reference_host& host, void* locale, int item) {
    const std::optional<std::string> written = host.item(locale, item);
    if (!written) return std::nullopt;
    const std::string date = host.item(locale, ITEM_DATE_FORMAT).value_or("");
    const std::string time = host.item(locale, ITEM_TIME_FORMAT).value_or("");
    return reading_pattern(*written, {date, time});
}

}  // namespace kloc::refhost
