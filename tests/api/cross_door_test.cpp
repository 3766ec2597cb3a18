// The cross-door table (cross_door_cases.tsv) through the C++ API and the kloc tool: both
// give the table's answer, as the Python package does (tests/python/test_cross_door.py).
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kloc/kloc.hpp"

namespace {

using namespace std::chrono;

// Reads a tab-separated table of calls with their expected answers, and puts each row to the C++
// API and to the command-line tool. table() makes the rows, and api_answer and tool_answer bring
// each side's result into the table's spelling. An expected text starting with '!' means that the
// call must fail, and digits after it give the status. In the input "(empty)" stands for an empty
// text and "." for a missing value; "-" as the argument means no pattern.
struct row {
    std::string call, locale, input, argument, expected;
};

// A line without exactly five fields is reported as a failure and left out, while the remaining
// rows still run.
std::vector<row> table() {
    std::ifstream in(KLOC_CROSS_DOOR_CASES);
    std::vector<row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        // std::getline gives no field after a closing tab: "a", tab, "b", tab splits into two
        // fields, and the empty third is added here. Without it, a row that expects an empty
        // answer would count as four fields.
        if (line.back() == '\t') fields.emplace_back();  // an empty last field
        if (fields.size() != 5) ADD_FAILURE() << "a row of five fields: " << line;
        if (fields.size() == 5) rows.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
    }
    return rows;
}

std::string input_of(const row& r) { return r.input == "(empty)" ? std::string() : r.input; }

kloc::date iso_date(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d);
    return sys_days{year{y} / month{m} / day{d}};
}

std::string iso_text(kloc::date d) {
    const year_month_day ymd{d};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

// std::to_chars without a precision writes the shortest text that reads back to the same double,
// with a point in any locale, so 1234.5 gives "1234.5". It adds no terminating zero, hence the
// string is built up to done.ptr.
std::string number_text(double value) {
    char text[32];
    const auto done = std::to_chars(text, text + sizeof text, value);
    return std::string(text, done.ptr);
}

// The C++ API's answer to a row.
std::string api_answer(const row& r) {
    const std::string text = input_of(r);
    // Answered before a locale is built, because weeks are read through the module and the row's
    // locale plays no part.
    if (r.call == "read_week") return iso_text(kloc::module::open().read_week_date(text));
    const kloc::locale loc(r.locale);
    const bool no_pattern = r.argument == "-";
    if (r.call == "format_date") {
        if (text == ".") return "";  // no missing date in the C++ types: the column form's empty text
        return no_pattern ? loc.format(iso_date(text)) : loc.format(iso_date(text), r.argument);
    }
    if (r.call == "format_datetime") {
        int h = 0, mi = 0, s = 0;
        // The date takes ten characters and a separator one, so the time starts at offset 11:
        // "2026-03-14 01:02:03" gives 1, 2 and 3.
        std::sscanf(text.c_str() + 11, "%d:%d:%d", &h, &mi, &s);
        const kloc::datetime value = time_point_cast<microseconds>(sys_days{iso_date(text.substr(0, 10))} + hours{h} +
                                                                   minutes{mi} + seconds{s});
        return no_pattern ? loc.format(value) : loc.format(value, r.argument);
    }
    if (r.call == "read_date") return iso_text(no_pattern ? loc.read_date(text) : loc.read_date(text, r.argument));
    if (r.call == "money") return loc.money(text == "." ? std::numeric_limits<double>::quiet_NaN() : std::stod(text));
    if (r.call == "read_number") return number_text(loc.read_number(text));
    if (r.call == "read_money") return number_text(loc.read_money(text));
    if (r.call == "read_percent") return number_text(loc.read_percent(text));
    if (r.call == "item") return loc.item_text(std::stoi(text)).value_or("");
    ADD_FAILURE() << "no such call " << r.call;
    return {};
}

TEST(CrossDoor, TheCppApiGivesTheTablesAnswer) {
    const std::vector<row> rows = table();
    ASSERT_GT(rows.size(), 20u);
    for (const row& r : rows) {
        // Item keys are the tool's and Python's: the C++ API names items by number.
        if (r.call == "item" && !(std::isdigit(static_cast<unsigned char>(r.input[0])) || r.input[0] == '-')) continue;
        const std::string where = r.call + " " + r.locale + " '" + r.input + "' " + r.argument;
        if (r.expected.empty() || r.expected[0] != '!') {
            EXPECT_EQ(api_answer(r), r.expected) << where;
            continue;
        }
        try {
            const std::string answer = api_answer(r);
            ADD_FAILURE() << where << ": expected a failure, got '" << answer << "'";
        } catch (const kloc::error& e) {
            // A bare "!" accepts any status. An exception of another type is not caught here and
            // fails the test.
            if (r.expected.size() > 1) {
                EXPECT_EQ(e.status(), std::stoi(r.expected.substr(1))) << where;
            }
        }
    }
}

// The tool's words for a row, each quoted for the shell.
std::string quoted(const std::string& word) {
    // Inside single quotes the shell takes everything literally except the quote itself, so each
    // one closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The words go into the command unquoted, so "format date" reaches the tool as two arguments. The
// lookup uses at(), which throws for a call not listed, so a new kind of row needs an entry here.
const std::map<std::string, std::string> TOOL_COMMANDS = {
    {"format_date", "format date"}, {"format_datetime", "format datetime"}, {"read_date", "read date"},
    {"money", "money"}, {"read_number", "read-number"}, {"read_money", "read-money"},
    {"read_percent", "read-percent"}, {"read_week", "read-week"}, {"item", "item"},
};

// The answer in the tool's first line of output.
std::string tool_answer(const std::string& call, const std::string& out) {
    const std::string line = out.substr(0, out.find('\n'));
    if (call == "read_date") return line.substr(line.find(' ') + 1, 10);
    if (call == "read_week") return line.substr(0, line.find(' '));
    // Takes what lies between the first and the last double quote of the line, so quotes within
    // the text are kept.
    if (call == "item") return line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1);
    return line;
}

TEST(CrossDoor, TheToolGivesTheTablesAnswer) {
    for (const row& r : table()) {
        // The "--" ends the options, so an input such as -5 is taken as a value. Quoting keeps an
        // empty input as a word of its own.
        std::string command = std::string(KLOC_TOOL_PATH) + " " + TOOL_COMMANDS.at(r.call) + " --locale " +
                              quoted(r.locale) + " -- " + quoted(input_of(r));
        if (r.argument != "-") command += " " + quoted(r.argument);
        command += " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[512];
        // Reads until the tool closes its output, however long that is, and only then calls
        // pclose, which waits for the tool to end.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        const int code = pclose(pipe);
        if (!r.expected.empty() && r.expected[0] == '!') {
            // pclose gives a wait status, not the module's status, so a failing row is only
            // required to be nonzero and the number after '!' is not compared.
            EXPECT_NE(code, 0) << command;
        } else {
            EXPECT_EQ(code, 0) << command;
            EXPECT_EQ(tool_answer(r.call, out), r.expected) << command;
        }
    }
}

}  // namespace
