#include "numeric/number_marks.h"

namespace kloc {
namespace {

constexpr char APOSTROPHE = '\'';

// One-byte group mark: each mark becomes ','; a ',' decimal mark becomes '.'.
void convert_single_group_mark(char* text, std::int32_t length, char group, bool comma_decimal) {
    for (std::int32_t i = 0; i < length; ++i) {
        if (comma_decimal && text[i] == ',') {
            text[i] = '.';
        } else if (text[i] == group) {
            text[i] = ',';
        }
    }
}

// Two-byte group mark: each pair becomes one ','; a ',' decimal mark becomes '.'. A last
// character left over after the pairs is kept as it is.
std::int32_t convert_double_group_mark(char* text, std::int32_t length, const char (&group)[2],
                                       bool comma_decimal) {
    std::int32_t out = 0;
    std::int32_t i = 0;
    while (i + 1 < length) {
        if (text[i] == group[0] && text[i + 1] == group[1]) {
            text[out++] = ',';
            i += 2;
        } else {
            text[out++] = comma_decimal && text[i] == ',' ? '.' : text[i];
            ++i;
        }
    }
    if (i < length) text[out++] = text[i];
    return out;
}

}  // namespace

bool normalize_marks(char* text, std::int32_t& length, const numeric_conventions& c) {
    const char decimal = c.decimal_mark[0];
    const bool comma_decimal = decimal == ',';
    if (c.group_mark[0] == ',') {
        // Already the host's group separator.
    } else if (c.group_mark[1] == '\0') {
        if (length > 0 && text[0] == APOSTROPHE && text[length - 1] == APOSTROPHE) return false;
        convert_single_group_mark(text, length, c.group_mark[0], comma_decimal);
    } else {
        length = convert_double_group_mark(text, length, c.group_mark, comma_decimal);
    }
    if (decimal != ',' && decimal != '.') {
        for (std::int32_t i = 0; i < length; ++i) {
            if (text[i] == decimal) text[i] = '.';
        }
    }
    return true;
}

}  // namespace kloc
