// Conversion of ICU date/time patterns to '%' patterns, driven by one table of fields.
#include "host/icu_pattern.h"

#include <algorithm>
#include <vector>

#include "host/fitted_text.h"
#include "host/host_text.h"

namespace kloc::refhost {
namespace {

// Where a field's width comes from: a fixed count of bytes, or the longest name of a run.
enum class width_from {
    fixed,
    month_full,
    month_abbrev,
    sa_month_full,
    sa_month_abbrev,
    weekday_full,
    weekday_abbrev,
    sa_weekday_full,
    sa_weekday_abbrev,
    quarter_full,
    quarter_abbrev,
    sa_quarter_full,
    sa_quarter_abbrev,
    designator,
    era,
};

// One row: a run of `letter` repeated at most `up_to` times (and more than the row
// before for the same letter) becomes `directive`. An empty directive drops the field;
// the era alone becomes literal text.
struct field_rule {
    char letter;
    int up_to;
    const char* directive;
    width_from width;
    std::int32_t bytes;  // the width when `width` is fixed
};

constexpr int ANY = 99;

// ICU letter and count -> '%' directive. '#' selects natural digits for a number and the
// stand-alone names for a name; where '%' has no such field the nearest one stands in.
constexpr field_rule FIELD_RULES[] = {
    // Era: no directive writes it; the common era's name is kept as literal text.
    {'G', ANY, "", width_from::era, 0},
    // Years: two letters give the two-digit year, any other count the whole year.
    {'y', 1, "%Y", width_from::fixed, 4},
    {'y', 2, "%y", width_from::fixed, 2},
    {'y', ANY, "%Y", width_from::fixed, 4},
    {'u', 1, "%Y", width_from::fixed, 4},  // extended year
    {'u', 2, "%y", width_from::fixed, 2},
    {'u', ANY, "%Y", width_from::fixed, 4},
    {'r', ANY, "%Y", width_from::fixed, 4},  // related calendar year
    {'U', ANY, "%Y", width_from::fixed, 4},  // cyclic year name: nearest is the year
    {'Y', 1, "%G", width_from::fixed, 4},    // year of the week
    {'Y', 2, "%g", width_from::fixed, 2},
    {'Y', ANY, "%G", width_from::fixed, 4},
    // Quarters: no number directive; the abbreviated name ("Q1") is nearest.
    {'Q', 3, "%q", width_from::quarter_abbrev, 0},
    {'Q', 4, "%Q", width_from::quarter_full, 0},
    {'Q', ANY, "%q", width_from::quarter_abbrev, 0},
    {'q', 3, "%#q", width_from::sa_quarter_abbrev, 0},
    {'q', 4, "%#Q", width_from::sa_quarter_full, 0},
    {'q', ANY, "%#q", width_from::sa_quarter_abbrev, 0},
    // Months: M in format, L stand-alone; narrow names (5 letters) become abbreviated.
    {'M', 1, "%#m", width_from::fixed, 2},
    {'M', 2, "%m", width_from::fixed, 2},
    {'M', 3, "%b", width_from::month_abbrev, 0},
    {'M', 4, "%B", width_from::month_full, 0},
    {'M', ANY, "%b", width_from::month_abbrev, 0},
    {'L', 1, "%#m", width_from::fixed, 2},
    {'L', 2, "%m", width_from::fixed, 2},
    {'L', 3, "%#b", width_from::sa_month_abbrev, 0},
    {'L', 4, "%#B", width_from::sa_month_full, 0},
    {'L', ANY, "%#b", width_from::sa_month_abbrev, 0},
    // Weeks: the week of the year becomes the ISO 8601 week; the week of the month and
    // the weekday-in-month have no equivalent and are dropped.
    {'w', 1, "%#V", width_from::fixed, 2},
    {'w', ANY, "%V", width_from::fixed, 2},
    {'W', ANY, "", width_from::fixed, 0},
    {'F', ANY, "", width_from::fixed, 0},
    // Days.
    {'d', 1, "%#d", width_from::fixed, 2},
    {'d', ANY, "%d", width_from::fixed, 2},
    {'D', 2, "%#j", width_from::fixed, 3},
    {'D', ANY, "%j", width_from::fixed, 3},
    {'g', ANY, "", width_from::fixed, 0},  // modified Julian day
    // Weekdays: E in format, c stand-alone, e either; a numeric local weekday becomes
    // the ISO weekday number 1 (Monday) to 7, narrow and short names the abbreviated.
    {'E', 3, "%a", width_from::weekday_abbrev, 0},
    {'E', 4, "%A", width_from::weekday_full, 0},
    {'E', ANY, "%a", width_from::weekday_abbrev, 0},
    {'e', 2, "%u", width_from::fixed, 1},
    {'e', 3, "%a", width_from::weekday_abbrev, 0},
    {'e', 4, "%A", width_from::weekday_full, 0},
    {'e', ANY, "%a", width_from::weekday_abbrev, 0},
    {'c', 2, "%u", width_from::fixed, 1},
    {'c', 3, "%#a", width_from::sa_weekday_abbrev, 0},
    {'c', 4, "%#A", width_from::sa_weekday_full, 0},
    {'c', ANY, "%#a", width_from::sa_weekday_abbrev, 0},
    // Day periods: AM/PM, and the noon/midnight and flexible periods, all the designator.
    {'a', ANY, "%p", width_from::designator, 0},
    {'b', ANY, "%p", width_from::designator, 0},
    {'B', ANY, "%p", width_from::designator, 0},
    // Hours: h 1-12, H 0-23, K 0-11 (nearest: the 12-hour value 0-12), k 1-24.
    {'h', 1, "%#I", width_from::fixed, 2},
    {'h', ANY, "%I", width_from::fixed, 2},
    {'H', 1, "%#H", width_from::fixed, 2},
    {'H', ANY, "%H", width_from::fixed, 2},
    {'K', 1, "%#L", width_from::fixed, 2},
    {'K', ANY, "%L", width_from::fixed, 2},
    {'k', 1, "%#K", width_from::fixed, 2},
    {'k', ANY, "%K", width_from::fixed, 2},
    // Minutes and seconds. The fraction of a second is written by '%S' itself when
    // decimals are asked for, so 'S' is dropped (with the mark before it).
    {'m', 1, "%#M", width_from::fixed, 2},
    {'m', ANY, "%M", width_from::fixed, 2},
    {'s', 1, "%#S", width_from::fixed, 2},
    {'s', ANY, "%S", width_from::fixed, 2},
    {'S', ANY, "", width_from::fixed, 0},
    {'A', ANY, "", width_from::fixed, 0},  // milliseconds in the day
    // Zones: names become the abbreviation in force, numeric forms the offset.
    {'z', ANY, "%Z", width_from::fixed, 6},
    {'v', ANY, "%Z", width_from::fixed, 6},
    {'V', ANY, "%Z", width_from::fixed, 6},
    {'Z', ANY, "%z", width_from::fixed, 5},
    {'O', ANY, "%z", width_from::fixed, 5},
    {'X', ANY, "%z", width_from::fixed, 5},
    {'x', ANY, "%z", width_from::fixed, 5},
};

bool is_pattern_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// One element of an ICU pattern: a field (letter repeated count times) or one
// character of literal text (quoted or not).
struct element {
    char letter = 0;  // 0 for literal text
    int count = 0;
    std::string_view literal;
};

// Calls visit(element) for each element of the pattern in order.
template <class Visit>
void scan_icu_pattern(std::string_view p, Visit&& visit) {
    bool quoted = false;
    std::size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == '\'') {
            if (i + 1 < p.size() && p[i + 1] == '\'') {  // '' is one apostrophe, in or out of quotes
                visit(element{0, 0, p.substr(i, 1)});
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
            continue;
        }
        if (!quoted && is_pattern_letter(c)) {
            std::size_t end = i;
            while (end < p.size() && p[end] == c) ++end;
            visit(element{c, static_cast<int>(end - i), {}});
            i = end;
            continue;
        }
        const std::size_t n = std::min<std::size_t>(utf8_sequence_length(static_cast<unsigned char>(c)), p.size() - i);
        visit(element{0, 0, p.substr(i, n)});
        i += n;
    }
}

// The numbered form of the month run a rule writes from, when it has one.
const numbered_months* numbered_run(const field_rule& rule, const pattern_names& names) {
    const numbered_months* run = nullptr;
    switch (rule.width) {
        case width_from::month_full: run = &names.month_full; break;
        case width_from::month_abbrev: run = &names.month_abbrev; break;
        case width_from::sa_month_full: run = &names.sa_month_full; break;
        case width_from::sa_month_abbrev: run = &names.sa_month_abbrev; break;
        default: break;
    }
    return run != nullptr && run->applies ? run : nullptr;
}

const field_rule* find_rule(char letter, int count) {
    for (const field_rule& rule : FIELD_RULES) {
        if (rule.letter == letter && count <= rule.up_to) return &rule;
    }
    return nullptr;
}

std::int32_t width_of(const field_rule& rule, const pattern_names& names) {
    const name_widths& w = names.widths;
    switch (rule.width) {
        case width_from::fixed: return rule.bytes;
        case width_from::month_full: return w.month_full;
        case width_from::month_abbrev: return w.month_abbrev;
        case width_from::sa_month_full: return w.sa_month_full;
        case width_from::sa_month_abbrev: return w.sa_month_abbrev;
        case width_from::weekday_full: return w.weekday_full;
        case width_from::weekday_abbrev: return w.weekday_abbrev;
        case width_from::sa_weekday_full: return w.sa_weekday_full;
        case width_from::sa_weekday_abbrev: return w.sa_weekday_abbrev;
        case width_from::quarter_full: return w.quarter_full;
        case width_from::quarter_abbrev: return w.quarter_abbrev;
        case width_from::sa_quarter_full: return w.sa_quarter_full;
        case width_from::sa_quarter_abbrev: return w.sa_quarter_abbrev;
        case width_from::designator: return w.designator;
        case width_from::era: return static_cast<std::int32_t>(names.era.size());
    }
    return 0;
}

// A piece of the '%' pattern that is never split: a directive or one literal character.
struct piece {
    std::string text;
    std::int32_t width = 0;
    bool seconds = false;
};

piece literal_piece(std::string_view character) {
    if (character == "%") return {"%%", 1, false};
    // No-break and thin spaces become plain blanks, so that patterns read the blank a
    // person types.
    if (is_space_like(character)) return {" ", 1, false};
    return {std::string(character), static_cast<std::int32_t>(character.size()), false};
}

// Literal text (an era's name, a suffix), one piece a character.
void add_literal_text(std::vector<piece>& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n =
            std::min<std::size_t>(utf8_sequence_length(static_cast<unsigned char>(text[i])), text.size() - i);
        out.push_back(literal_piece(text.substr(i, n)));
        i += n;
    }
}

// The fraction of a second goes with '%S': a '.' or ',' between the seconds and the
// dropped fraction field goes too.
void drop_fraction_mark(std::vector<piece>& out) {
    if (out.size() >= 2 && (out.back().text == "." || out.back().text == ",") && out[out.size() - 2].seconds) {
        out.pop_back();
    }
}

bool is_name_directive(std::string_view d) {
    return d.size() >= 2 && d[0] == '%' && std::string_view("aAbB").find(d.back()) != std::string_view::npos;
}

bool is_date_letter(char c) { return c == 'd' || c == 'M' || c == 'L' || c == 'y' || c == 'u' || c == 'r'; }

}  // namespace

numbered_months numbered_month_names(const std::string (&names)[12]) {
    for (const bool padded : {false, true}) {
        numbered_months numbered{true, padded, ""};
        for (int month = 1; month <= 12 && numbered.applies; ++month) {
            std::string number = std::to_string(month);
            if (padded && number.size() < 2) number = "0" + number;
            const std::string& name = names[month - 1];
            const bool starts = name.size() > number.size() && name.compare(0, number.size(), number) == 0 &&
                                !(name[number.size()] >= '0' && name[number.size()] <= '9');
            const std::string suffix = starts ? name.substr(number.size()) : std::string();
            if (!starts || (month > 1 && suffix != numbered.suffix)) numbered.applies = false;
            numbered.suffix = suffix;
        }
        if (numbered.applies) return numbered;
    }
    return {};
}

converted_pattern convert_icu_pattern(std::string_view icu_pattern, const pattern_names& names,
                                      std::size_t max_length) {
    std::vector<piece> pieces;
    scan_icu_pattern(icu_pattern, [&](const element& e) {
        if (e.letter == 0) {
            pieces.push_back(literal_piece(e.literal));
            return;
        }
        const field_rule* rule = find_rule(e.letter, e.count);
        if (rule == nullptr) return;  // a letter ICU reserves but does not use
        if (rule->width == width_from::era) {
            add_literal_text(pieces, names.era);
        } else if (rule->letter == 'S') {
            drop_fraction_mark(pieces);
        } else if (const numbered_months* numbered = numbered_run(*rule, names)) {
            pieces.push_back({numbered->padded ? "%m" : "%#m", 2, false});
            add_literal_text(pieces, numbered->suffix);
        } else if (rule->directive[0] != '\0') {
            // A name written against the designator ("星期四上午") would be one token,
            // which the reader takes for neither: a blank sets them apart.
            const bool designator = std::string_view(rule->directive) == "%p";
            if (designator && !pieces.empty() && is_name_directive(pieces.back().text)) pieces.push_back(literal_piece(" "));
            pieces.push_back({rule->directive, width_of(*rule, names), rule->letter == 's'});
        }
    });
    // A time of day on the 12-hour clock without its designator writes the same text in
    // the morning and in the afternoon (ICU gives some locales such patterns, es_AR's
    // "hh:mm:ss"): the designator goes at the end.
    const auto has = [&](std::string_view directive) {
        return std::any_of(pieces.begin(), pieces.end(), [&](const piece& p) { return p.text == directive; });
    };
    const bool twelve_hours = has("%I") || has("%#I") || has("%L") || has("%#L");
    if (twelve_hours && (has("%M") || has("%#M")) && !has("%p")) {
        pieces.push_back(literal_piece(" "));
        pieces.push_back({"%p", names.widths.designator, false});
    }
    converted_pattern result;
    for (const piece& p : pieces) {
        if (result.text.size() + p.text.size() > max_length) break;
        result.text += p.text;
        result.width += p.width;
    }
    return result;
}

std::string date_order(std::string_view icu_pattern) {
    std::string order;
    scan_icu_pattern(icu_pattern, [&](const element& e) {
        char part = 0;
        if (e.letter == 'd') part = 'D';
        if (e.letter == 'M' || e.letter == 'L') part = 'M';
        if (e.letter == 'y' || e.letter == 'u' || e.letter == 'r') part = 'Y';
        if (part != 0 && order.find(part) == std::string::npos) order += part;
    });
    return order.size() == 3 ? order : std::string();
}

char date_separator(std::string_view icu_pattern) {
    int fields_seen = 0;
    char punctuation = 0;
    bool blank = false;
    scan_icu_pattern(icu_pattern, [&](const element& e) {
        if (is_date_letter(e.letter)) {
            ++fields_seen;
            return;
        }
        if (fields_seen != 1 || punctuation != 0 || e.letter != 0) return;
        if (literal_piece(e.literal).text == " ") {
            blank = true;
        } else if (e.literal.size() == 1) {  // ASCII; direction marks and other letters are passed over
            const char c = e.literal[0];
            if (c > ' ' && c < 0x7F && !is_pattern_letter(c) && !(c >= '0' && c <= '9')) punctuation = c;
        }
    });
    if (fields_seen < 2) return '\0';
    if (punctuation != 0) return punctuation;
    return blank ? ' ' : '\0';
}

}  // namespace kloc::refhost
