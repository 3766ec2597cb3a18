// The built-in en_US locale: every item of the catalogue as such a locale has it.
#include <iterator>

#include "host/reference_host.h"

namespace kloc::refhost {
namespace {

struct item_value {
    // Catalogue number, from 0 to ITEM_COUNT - 1; op_get_item uses the same number as its index
    // into the locale's items.
    int item;
    // Must not be null: fill_en_us passes it on without the null test that fill_example_locale
    // makes, so an item with no text holds "" here.
    const char* text;
    // Leaves room for the longest expansion: item 31, "%B %d, %Y", needs 9 for September, then 1,
    // 2, 2 and 4, which makes 18. op_set_item keeps the stored width when it replaces a text, so a
    // longer pattern does not widen it.
    std::int32_t width;  // field width a pattern needs; 0 for other items
};

// Rows are stored by their number, not their position. Items 164 to 169 (money) and 177 to 182
// (numbers) hold layouts in the order of LAYOUT_ITEM_FIELDS: symbol-first and blank flags for
// positives, the same pair for negatives, then the two sign positions. Money's 1, 0, 1, 0, 1, 1
// thus puts the symbol first with no blank and the sign ahead of it: "-$1,234.50".
constexpr item_value EN_US_ITEMS[] = {
    {0, "en_US", 0},
    {1, "English", 0},
    {2, "", 0},
    {3, "United States", 0},
    {4, "en", 0},
    {5, "US", 0},
    {6, "MDY", 0},
    {7, "LETTER", 0},
    {8, "Helvetica;Arial", 0},
    {9, "Times;Times New Roman", 0},
    {10, "Courier;Courier New", 0},
    {11, "BINARY", 0},
    {12, "en_US", 0},
    {13, "MMDDYY", 0},
    {14, "DATETIME", 0},
    {15, "TIME", 0},
    {16, "COMMA", 0},
    {17, "PERCENT", 0},
    {18, "Times New Roman;Times", 0},
    {19, "Arial;Helvetica", 0},
    {20, "Comic Sans MS", 0},
    {21, "Impact", 0},
    {22, "Courier New;Courier", 0},
    {23, "Brush Script", 0},
    {24, "Simplex", 0},
    {25, "Complex", 0},
    {26, "Swiss", 0},
    {27, "Italic", 0},
    // Date patterns.
    {28, "%m/%d/%Y", 10},
    {29, "%m/%d/%y", 8},
    {30, "%b %d, %Y", 12},
    {31, "%B %d, %Y", 18},
    {32, "%A, %B %d, %Y", 29},
    {33, "%a, %b %d, %Y", 17},
    {34, "%B %Y", 14},
    {35, "%m/%Y", 7},
    {36, "%B %d", 12},
    {37, "%m/%d", 5},
    {38, "%Y", 4},
    {39, "%y", 2},
    {40, "%Q %Y", 16},
    {41, "%q %Y", 7},
    {42, "Week %V, %G", 14},
    {43, "%g-W%V", 6},
    // Datetime patterns.
    {44, "%m/%d/%Y %I:%M:%S %p", 22},
    {45, "%m/%d/%y %I:%M %p", 17},
    {46, "%m/%d/%Y %H:%M:%S", 19},
    {47, "%m/%d/%y %H:%M", 14},
    {48, "%b %d, %Y %H:%M:%S", 21},
    {49, "%B %d, %Y %H:%M:%S", 27},
    {50, "%A, %B %d, %Y %H:%M:%S", 38},
    {51, "%a, %b %d, %Y %H:%M:%S", 26},
    // Time patterns.
    {52, "%I:%M:%S %p", 11},
    {53, "%H:%M:%S", 8},
    {54, "%H:%M", 5},
    {55, "%H:%M:%S", 8},
    {56, "%I:%M:%S %p %Z", 15},
    {57, "%I:%M:%S %p %Z", 15},
    {58, "%m/%d/%Y %H:%M:%S", 19},
    // Month names: abbreviated, full, stand-alone abbreviated, stand-alone full.
    {59, "Jan", 0}, {60, "Feb", 0}, {61, "Mar", 0}, {62, "Apr", 0}, {63, "May", 0}, {64, "Jun", 0},
    {65, "Jul", 0}, {66, "Aug", 0}, {67, "Sep", 0}, {68, "Oct", 0}, {69, "Nov", 0}, {70, "Dec", 0},
    {71, "January", 0}, {72, "February", 0}, {73, "March", 0}, {74, "April", 0}, {75, "May", 0},
    {76, "June", 0}, {77, "July", 0}, {78, "August", 0}, {79, "September", 0}, {80, "October", 0},
    {81, "November", 0}, {82, "December", 0},
    {83, "Jan", 0}, {84, "Feb", 0}, {85, "Mar", 0}, {86, "Apr", 0}, {87, "May", 0}, {88, "Jun", 0},
    {89, "Jul", 0}, {90, "Aug", 0}, {91, "Sep", 0}, {92, "Oct", 0}, {93, "Nov", 0}, {94, "Dec", 0},
    {95, "January", 0}, {96, "February", 0}, {97, "March", 0}, {98, "April", 0}, {99, "May", 0},
    {100, "June", 0}, {101, "July", 0}, {102, "August", 0}, {103, "September", 0}, {104, "October", 0},
    {105, "November", 0}, {106, "December", 0},
    // Weekday names, Sunday first.
    {107, "Sun", 0}, {108, "Mon", 0}, {109, "Tue", 0}, {110, "Wed", 0}, {111, "Thu", 0}, {112, "Fri", 0},
    {113, "Sat", 0},
    {114, "Sunday", 0}, {115, "Monday", 0}, {116, "Tuesday", 0}, {117, "Wednesday", 0}, {118, "Thursday", 0},
    {119, "Friday", 0}, {120, "Saturday", 0},
    {121, "Sun", 0}, {122, "Mon", 0}, {123, "Tue", 0}, {124, "Wed", 0}, {125, "Thu", 0}, {126, "Fri", 0},
    {127, "Sat", 0},
    {128, "Sunday", 0}, {129, "Monday", 0}, {130, "Tuesday", 0}, {131, "Wednesday", 0}, {132, "Thursday", 0},
    {133, "Friday", 0}, {134, "Saturday", 0},
    // Quarters.
    {135, "Q1", 0}, {136, "Q2", 0}, {137, "Q3", 0}, {138, "Q4", 0},
    {139, "1st quarter", 0}, {140, "2nd quarter", 0}, {141, "3rd quarter", 0}, {142, "4th quarter", 0},
    {143, "Q1", 0}, {144, "Q2", 0}, {145, "Q3", 0}, {146, "Q4", 0},
    {147, "1st quarter", 0}, {148, "2nd quarter", 0}, {149, "3rd quarter", 0}, {150, "4th quarter", 0},
    {151, "AM", 0},
    {152, "PM", 0},
    {153, "/", 0},
    {154, "0", 0},
    // Money.
    {155, "USD", 0},
    {156, "$", 0},
    {157, ".", 0},
    {158, ",", 0},
    {159, "3", 0},
    {160, "", 0},
    {161, "-", 0},
    {162, "2", 0},
    {163, "1", 0},
    {164, "1", 0},
    {165, "0", 0},
    {166, "1", 0},
    {167, "0", 0},
    {168, "1", 0},
    {169, "1", 0},
    {170, "DOLLAR", 0},
    {171, "DOLLARX", 0},
    // Numbers.
    {172, ".", 0},
    {173, ",", 0},
    {174, "3", 0},
    {175, "", 0},
    {176, "-", 0},
    {177, "0", 0},
    {178, "0", 0},
    {179, "0", 0},
    {180, "0", 0},
    {181, "1", 0},
    {182, "1", 0},
    {183, "COMMA", 0},
    {184, "COMMAX", 0},
    {185, "PERCENT", 0},
    {186, "PERCENTN", 0},
    // Paper, in millimetres.
    {187, "279", 0},
    {188, "216", 0},
};

}  // namespace

// Gives a locale the en_US content that the example locales build on: fill_example_locale replaces
// only some items, the facts and two record bytes, so it relies on the rest being there already.
void fill_en_us(locale_data& data) {
    // Checks the count alone, 189 rows for items 0 to 188; a number used twice in place of another
    // still compiles, so each must appear once.
    static_assert(std::size(EN_US_ITEMS) == ITEM_COUNT);
    for (const item_value& v : EN_US_ITEMS) put_item(data, v.item, v.text, v.width);
    // The conventions records follow the items; en_US's other facts are the defaults:
    // "USD 1,234.50" set off by a blank, percentages as "12.5%".
    set_conventions_facts(data, conventions_facts{});
    // Clears whatever the record held before, so it has to come before the two letters are stored.
    data.record = {};
    // The country as two bare letters with no NUL of their own, matching item 5, "US";
    // fill_example_locale overwrites these two positions, with 'D' and 'E' for de_DE.
    data.record[7] = 'U';
    data.record[8] = 'S';
}

}  // namespace kloc::refhost
