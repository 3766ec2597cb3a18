// Formatter patterns made into reading patterns, directive by directive, from one table.
#include "host/reading_pattern.h"

#include <cstddef>
#include <vector>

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
// The reader's directive that reads one token over.
constexpr const char* READ_OVER = "%j";

bool is_separator(char c) { return c == '-' || c == '.' || c == '/' || c == ':'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// True when the reader takes the word (no blank in it) as one token in either reading
// mode: no digit, and separators only at its ends, around at least one other byte.
bool is_one_token(std::string_view word) {
    std::size_t first = 0;
    std::size_t last = word.size();
    while (first < last && is_separator(word[first])) ++first;
    while (last > first && is_separator(word[last - 1])) --last;
    if (first == last) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (is_digit(word[i])) return false;
        if (i >= first && i < last && is_separator(word[i])) return false;
    }
    return true;
}

const reading_rule* rule_for(char upper) {
    for (const reading_rule& rule : READING_RULES) {
        if (rule.letter == upper) return &rule;
    }
    return nullptr;
}

struct weekday_run_items {
    weekday_run run;
    int first_item;
};

constexpr weekday_run_items WEEKDAY_RUNS[] = {
    {weekday_run::full, ITEM_DAY1},
    {weekday_run::abbreviated, ITEM_ABDAY1},
    {weekday_run::stand_alone_full, ITEM_SA_DAY1},
    {weekday_run::stand_alone_abbreviated, ITEM_SA_ABDAY1},
};

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

// Appends the reading form of the directive at p[i] (a '%') and returns the index after
// it. Modifiers are read in the formatter's order: '#' or '0', one digit 1-9, '+', '?'.
std::size_t add_directive(std::string& out, std::string_view p, std::size_t i, const reading_context& context) {
    const std::size_t start = i++;
    const bool stand_alone = i < p.size() && p[i] == '#';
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
    alternate = alternate || is_lower(letter);
    if (letter == 'n') {
        out += WHOLE_DAYS;
    } else if (upper == 'A' || upper == 'F') {
        const weekday_run run = stand_alone ? (alternate ? weekday_run::stand_alone_abbreviated
                                                         : weekday_run::stand_alone_full)
                                            : (alternate ? weekday_run::abbreviated : weekday_run::full);
        const int words = context.weekday_words[static_cast<std::size_t>(run)];
        if (words <= 0) {
            out += alternate ? rule->alternate : rule->normal;
        }
        for (int w = 0; w < words; ++w) {
            if (w > 0) out += ' ';
            out += READ_OVER;
        }
    } else {
        out += alternate ? rule->alternate : rule->normal;
    }
    return i + 1;
}

void add_prepared(std::string& out, std::string_view p, const reading_context& context, bool expand) {
    std::size_t i = 0;
    while (i < p.size()) {
        if (p[i] != '%') {
            out += p[i++];
            continue;
        }
        // The formatter puts DATE_FORMAT and TIME_FORMAT in place of %x and %X before it
        // reads any directive, and does not expand what it inserted.
        if (expand && i + 1 < p.size() && (p[i + 1] == 'x' || p[i + 1] == 'X')) {
            add_prepared(out, p[i + 1] == 'x' ? context.date_pattern : context.time_pattern, context, false);
            i += 2;
            continue;
        }
        i = add_directive(out, p, i, context);
    }
}

// The blank-separated runs of a pattern.
std::vector<std::string_view> runs_of(std::string_view p) {
    std::vector<std::string_view> runs;
    std::size_t i = 0;
    while (i < p.size()) {
        if (p[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = p.find(' ', i);
        if (end == std::string_view::npos) end = p.size();
        runs.push_back(p.substr(i, end - i));
        i = end;
    }
    return runs;
}

// The literal text of a run that holds directives, each piece between two directives.
void add_literal_pieces(std::vector<std::string_view>& pieces, std::string_view run) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < run.size()) {
        if (run[i] == '%' && i + 1 < run.size()) {
            if (i > start) pieces.push_back(run.substr(start, i - start));
            i += 2;
            start = i;
            continue;
        }
        ++i;
    }
    if (start < run.size()) pieces.push_back(run.substr(start));
}

char ascii_lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// A two-letter word 'am' or 'pm' (any case) the reader's designator scan would take.
bool looks_like_designator(std::string_view word) {
    return word.size() == 2 && ascii_lower(word[1]) == 'm' && (ascii_lower(word[0]) == 'a' || ascii_lower(word[0]) == 'p');
}

// A literal word between blanks that the reader takes as one token becomes READ_OVER,
// unless the reader's other literals could take or split its token in the text, or its
// designator scan would take it.
std::string read_over_words(std::string_view p) {
    const std::vector<std::string_view> runs = runs_of(p);
    const auto is_candidate = [](std::string_view run) {
        return run.find('%') == std::string_view::npos && is_one_token(run) && !looks_like_designator(run);
    };
    std::vector<std::string_view> kept;
    for (std::string_view run : runs) {
        if (!is_candidate(run)) add_literal_pieces(kept, run);
    }
    // A kept literal that holds the whole word would take its token; one found inside
    // the word would split it in two. One at its start or end leaves one token.
    const auto meets_kept = [&](std::string_view word) {
        for (std::string_view piece : kept) {
            if (piece.find(word) != std::string_view::npos) return true;
            for (std::size_t at = word.find(piece); at != std::string_view::npos; at = word.find(piece, at + 1)) {
                if (at > 0 && at + piece.size() < word.size()) return true;
            }
        }
        return false;
    };
    std::string out;
    std::size_t i = 0;
    for (std::string_view run : runs) {
        const std::size_t at = static_cast<std::size_t>(run.data() - p.data());
        out.append(p.substr(i, at - i));  // the blanks before the run
        out += is_candidate(run) && !meets_kept(run) ? std::string_view(READ_OVER) : run;
        i = at + run.size();
    }
    out.append(p.substr(i));
    return out;
}

// Directives the reader reads one token over.
bool is_read_over(std::string_view directive) {
    for (std::string_view d : {"%j", "%Z", "%U", "%W", "%G", "%V", "%q", "%Q"}) {
        if (directive == d) return true;
    }
    return false;
}

// Two read-over directives with nothing between them (a weekday and a zone written
// together, "星期四JST") stand for one token of the text: the last of them reads it over,
// so that a zone directive stays for the front doors to see.
std::string one_read_over_per_token(std::string_view p) {
    std::string out;
    bool after_read_over = false;
    std::size_t i = 0;
    while (i < p.size()) {
        if (p[i] == '%' && i + 1 < p.size()) {
            const std::string_view directive = p.substr(i, 2);
            const bool read_over = is_read_over(directive);
            if (read_over && after_read_over) out.resize(out.size() - 2);
            out.append(directive);
            after_read_over = read_over;
            i += 2;
            continue;
        }
        out += p[i++];
        after_read_over = false;
    }
    return out;
}

}  // namespace

int words_of_name(std::string_view name) {
    int words = 0;
    std::size_t i = 0;
    while (i < name.size()) {
        if (name[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = name.find(' ', i);
        if (end == std::string_view::npos) end = name.size();
        if (!is_one_token(name.substr(i, end - i))) return 0;
        ++words;
        i = end;
    }
    return words;
}

std::string reading_pattern(std::string_view written, const reading_context& context) {
    std::string directives;
    directives.reserve(written.size());
    add_prepared(directives, written, context, true);
    return one_read_over_per_token(read_over_words(directives));
}

namespace {

// The word count the seven names of the run from first_item share, or 0.
int common_word_count(const reference_host& host, void* locale, int first_item) {
    int common = -1;
    for (int k = 0; k < 7; ++k) {
        const std::optional<std::string> name = host.item(locale, first_item + k);
        const int words = name ? words_of_name(*name) : 0;
        if (words == 0 || (common >= 0 && words != common)) return 0;
        common = words;
    }
    return common;
}

}  // namespace

std::optional<std::string> item_reading_pattern(const reference_host& host, void* locale, int item) {
    const std::optional<std::string> written = host.item(locale, item);
    if (!written) return std::nullopt;
    const std::string date = host.item(locale, ITEM_DATE_FORMAT).value_or("");
    const std::string time = host.item(locale, ITEM_TIME_FORMAT).value_or("");
    reading_context context{date, time, {}};
    for (const weekday_run_items& run : WEEKDAY_RUNS) {
        context.weekday_words[static_cast<std::size_t>(run.run)] = common_word_count(host, locale, run.first_item);
    }
    return reading_pattern(*written, context);
}

}  // namespace kloc::refhost
