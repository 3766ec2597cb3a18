// The catalogue of locale items, indexed by item number. The numbering is shared by
// the module and every host; the limits are the ones slot 8 enforces.
#pragma once

#include <cstdint>
#include <string_view>

namespace kloc {

// Describes locale items as a constant table, so code can go from an item number to its category,
// key and limits by indexing, or from a key back to its number by a linear search. A row's
// position is its item number, and the named item numbers and the font bit mask further down
// repeat those positions by hand. Inserting, removing or moving a row therefore shifts later
// numbers and means updating the names, the mask and the count together. Everything is constexpr,
// so lookups can run at compile time and no initialisation order matters.
struct item_def {
    // Test for null before comparing or printing it. Where it is set, it points to one of the
    // arrays in item_categories, and rows of one category lie together, for example TIME from 28
    // to 154.
    const char* category;     // null for items 0 to 5
    // Unique across the whole table, not just within a category, which is what lets
    // item_number_of_key work without being told the category.
    const char* key;
    // Take the absolute value before using it as a size: CURR_FMT_L has -128, meaning up to 128
    // and not settable, while DATE_SEP has 1, meaning settable and at most 1. No row has 0, so the
    // sign alone settles whether an item is read-only.
    std::int32_t max_length;  // |max_length| is the longest value; negative = read-only
    std::int32_t kind;        // ITEM_TEXT or ITEM_INTEGER
    // Meaningful for integer items only; text rows carry 0 in both bounds, which is not a range to
    // check their values against. The length limit is separate from the range: MON_GROUPING allows
    // a length of 3 although its largest value is 3, a single digit.
    std::int32_t min_value;
    std::int32_t max_value;
};
// Two 8-byte pointers and four 4-byte integers give 16 + 16 = 32 with no padding. With 4-byte
// pointers the sum would be 24 and the build would stop here, as it would after adding a field, so
// the record's layout cannot change unnoticed.
static_assert(sizeof(item_def) == 32);

// The rows below spell the kind as a bare 0 or 1 rather than by these names, so changing either
// value means changing the rows too.
inline constexpr std::int32_t ITEM_TEXT = 0;
inline constexpr std::int32_t ITEM_INTEGER = 1;
// Valid item numbers run from 0 to 188. The count must match the rows exactly: an extra row fails
// to compile, but a missing one leaves a zero-filled entry at the end whose null key would break
// the string comparison in item_number_of_key.
inline constexpr int ITEM_COUNT = 189;

namespace item_categories {
// These are inline arrays rather than literals repeated in the rows, so a category has one address
// throughout the program and rows of the same category hold equal pointers. A category name that
// comes from elsewhere must still be compared by its text.
inline constexpr char DEFAULT[] = "DEFAULT";
inline constexpr char FONT_SUBSTITUTES[] = "FONT_SUBSTITUTES";
inline constexpr char TIME[] = "TIME";
inline constexpr char MONETARY[] = "MONETARY";
inline constexpr char NUMERIC[] = "NUMERIC";
inline constexpr char PAPER[] = "PAPER";
}  // namespace item_categories

// category, key, max_length, kind, min_value, max_value
inline constexpr item_def item_catalog[ITEM_COUNT] = {
    /*   0 */ {nullptr, "LOCALE", -64, 0, 0, 0},
    /*   1 */ {nullptr, "LANGUAGE", -32, 0, 0, 0},
    /*   2 */ {nullptr, "LANGUAGE_SCRIPT", -2, 0, 0, 0},
    /*   3 */ {nullptr, "TERRITORY", -32, 0, 0, 0},
    /*   4 */ {nullptr, "LANGID", -2, 0, 0, 0},
    /*   5 */ {nullptr, "LOCID", -2, 0, 0, 0},
    /*   6 */ {item_categories::DEFAULT, "DATESTYLE", 3, 0, 0, 0},
    /*   7 */ {item_categories::DEFAULT, "PAPERSIZE", 8, 0, 0, 0},
    /*   8 */ {item_categories::DEFAULT, "FTITLE", 128, 0, 0, 0},
    /*   9 */ {item_categories::DEFAULT, "FTEXT", 128, 0, 0, 0},
    /*  10 */ {item_categories::DEFAULT, "SIMFONT", 128, 0, 0, 0},
    /*  11 */ {item_categories::DEFAULT, "SORTSEQ", 8, 0, 0, 0},
    /*  12 */ {item_categories::DEFAULT, "MESSAGES", 8, 0, 0, 0},
    /*  13 */ {item_categories::DEFAULT, "FORMATNAME_DATE", 128, 0, 0, 0},
    /*  14 */ {item_categories::DEFAULT, "FORMATNAME_DATETIME", 128, 0, 0, 0},
    /*  15 */ {item_categories::DEFAULT, "FORMATNAME_TIME", 128, 0, 0, 0},
    /*  16 */ {item_categories::DEFAULT, "FORMATNAME_NUMERIC", 128, 0, 0, 0},
    /*  17 */ {item_categories::DEFAULT, "FORMATNAME_PERCENT", 128, 0, 0, 0},
    /*  18 */ {item_categories::DEFAULT, "FONT_SERIF", 32, 0, 0, 0},
    /*  19 */ {item_categories::DEFAULT, "FONT_SANSSERIF", 32, 0, 0, 0},
    /*  20 */ {item_categories::DEFAULT, "FONT_CURSIVE", 32, 0, 0, 0},
    /*  21 */ {item_categories::DEFAULT, "FONT_FANTASY", 32, 0, 0, 0},
    /*  22 */ {item_categories::DEFAULT, "FONT_MONOSPACE", 32, 0, 0, 0},
    /*  23 */ {item_categories::FONT_SUBSTITUTES, "BRUSH", 32, 0, 0, 0},
    /*  24 */ {item_categories::FONT_SUBSTITUTES, "SIMPLEX", 32, 0, 0, 0},
    /*  25 */ {item_categories::FONT_SUBSTITUTES, "COMPLEX", 32, 0, 0, 0},
    /*  26 */ {item_categories::FONT_SUBSTITUTES, "SWISS", 32, 0, 0, 0},
    /*  27 */ {item_categories::FONT_SUBSTITUTES, "ITALIC", 32, 0, 0, 0},
    /*  28 */ {item_categories::TIME, "DATE_FORMAT", 128, 0, 0, 0},
    /*  29 */ {item_categories::TIME, "DATE_SHORT_FORMAT", 128, 0, 0, 0},
    /*  30 */ {item_categories::TIME, "DATE_MEDIUM_FORMAT", 128, 0, 0, 0},
    /*  31 */ {item_categories::TIME, "DATE_LONG_FORMAT", 128, 0, 0, 0},
    /*  32 */ {item_categories::TIME, "DATE_FULL_FORMAT", 128, 0, 0, 0},
    /*  33 */ {item_categories::TIME, "DATE_FULL_AB_FORMAT", 128, 0, 0, 0},
    /*  34 */ {item_categories::TIME, "DATE_YYMM_FORMAT", 128, 0, 0, 0},
    /*  35 */ {item_categories::TIME, "DATE_YYMM_SHORT_FORMAT", 128, 0, 0, 0},
    /*  36 */ {item_categories::TIME, "DATE_MMDD_FORMAT", 128, 0, 0, 0},
    /*  37 */ {item_categories::TIME, "DATE_MMDD_SHORT_FORMAT", 128, 0, 0, 0},
    /*  38 */ {item_categories::TIME, "DATE_YEAR_FORMAT", 128, 0, 0, 0},
    /*  39 */ {item_categories::TIME, "DATE_YEAR_SHORT_FORMAT", 128, 0, 0, 0},
    /*  40 */ {item_categories::TIME, "DATE_YYQQ_FORMAT", 128, 0, 0, 0},
    /*  41 */ {item_categories::TIME, "DATE_YYQQ_SHORT_FORMAT", 128, 0, 0, 0},
    /*  42 */ {item_categories::TIME, "DATE_YYWW_FORMAT", 128, 0, 0, 0},
    /*  43 */ {item_categories::TIME, "DATE_YYWW_SHORT_FORMAT", 128, 0, 0, 0},
    /*  44 */ {item_categories::TIME, "DATETIME_AMPM_FORMAT", 128, 0, 0, 0},
    /*  45 */ {item_categories::TIME, "DATETIME_AMPM_AB_FORMAT", 128, 0, 0, 0},
    /*  46 */ {item_categories::TIME, "DATETIME_FORMAT", 128, 0, 0, 0},
    /*  47 */ {item_categories::TIME, "DATETIME_SHORT_FORMAT", 128, 0, 0, 0},
    /*  48 */ {item_categories::TIME, "DATETIME_MEDIUM_FORMAT", 128, 0, 0, 0},
    /*  49 */ {item_categories::TIME, "DATETIME_LONG_FORMAT", 128, 0, 0, 0},
    /*  50 */ {item_categories::TIME, "DATETIME_FULL_FORMAT", 128, 0, 0, 0},
    /*  51 */ {item_categories::TIME, "DATETIME_FULL_AB_FORMAT", 128, 0, 0, 0},
    /*  52 */ {item_categories::TIME, "TIME_AMPM_FORMAT", 128, 0, 0, 0},
    /*  53 */ {item_categories::TIME, "TIME_FORMAT", 128, 0, 0, 0},
    /*  54 */ {item_categories::TIME, "TIME_SHORT_FORMAT", 128, 0, 0, 0},
    /*  55 */ {item_categories::TIME, "TIME_MEDIUM_FORMAT", 128, 0, 0, 0},
    /*  56 */ {item_categories::TIME, "TIME_LONG_FORMAT", 128, 0, 0, 0},
    /*  57 */ {item_categories::TIME, "TIME_FULL_FORMAT", 128, 0, 0, 0},
    /*  58 */ {item_categories::TIME, "DATETIME_PATTERN", 64, 0, 0, 0},
    /*  59 */ {item_categories::TIME, "ABMON01", 64, 0, 0, 0},
    /*  60 */ {item_categories::TIME, "ABMON02", 64, 0, 0, 0},
    /*  61 */ {item_categories::TIME, "ABMON03", 64, 0, 0, 0},
    /*  62 */ {item_categories::TIME, "ABMON04", 64, 0, 0, 0},
    /*  63 */ {item_categories::TIME, "ABMON05", 64, 0, 0, 0},
    /*  64 */ {item_categories::TIME, "ABMON06", 64, 0, 0, 0},
    /*  65 */ {item_categories::TIME, "ABMON07", 64, 0, 0, 0},
    /*  66 */ {item_categories::TIME, "ABMON08", 64, 0, 0, 0},
    /*  67 */ {item_categories::TIME, "ABMON09", 64, 0, 0, 0},
    /*  68 */ {item_categories::TIME, "ABMON10", 64, 0, 0, 0},
    /*  69 */ {item_categories::TIME, "ABMON11", 64, 0, 0, 0},
    /*  70 */ {item_categories::TIME, "ABMON12", 64, 0, 0, 0},
    /*  71 */ {item_categories::TIME, "MON01", 64, 0, 0, 0},
    /*  72 */ {item_categories::TIME, "MON02", 64, 0, 0, 0},
    /*  73 */ {item_categories::TIME, "MON03", 64, 0, 0, 0},
    /*  74 */ {item_categories::TIME, "MON04", 64, 0, 0, 0},
    /*  75 */ {item_categories::TIME, "MON05", 64, 0, 0, 0},
    /*  76 */ {item_categories::TIME, "MON06", 64, 0, 0, 0},
    /*  77 */ {item_categories::TIME, "MON07", 64, 0, 0, 0},
    /*  78 */ {item_categories::TIME, "MON08", 64, 0, 0, 0},
    /*  79 */ {item_categories::TIME, "MON09", 64, 0, 0, 0},
    /*  80 */ {item_categories::TIME, "MON10", 64, 0, 0, 0},
    /*  81 */ {item_categories::TIME, "MON11", 64, 0, 0, 0},
    /*  82 */ {item_categories::TIME, "MON12", 64, 0, 0, 0},
    /*  83 */ {item_categories::TIME, "SA_ABMON01", 64, 0, 0, 0},
    /*  84 */ {item_categories::TIME, "SA_ABMON02", 64, 0, 0, 0},
    /*  85 */ {item_categories::TIME, "SA_ABMON03", 64, 0, 0, 0},
    /*  86 */ {item_categories::TIME, "SA_ABMON04", 64, 0, 0, 0},
    /*  87 */ {item_categories::TIME, "SA_ABMON05", 64, 0, 0, 0},
    /*  88 */ {item_categories::TIME, "SA_ABMON06", 64, 0, 0, 0},
    /*  89 */ {item_categories::TIME, "SA_ABMON07", 64, 0, 0, 0},
    /*  90 */ {item_categories::TIME, "SA_ABMON08", 64, 0, 0, 0},
    /*  91 */ {item_categories::TIME, "SA_ABMON09", 64, 0, 0, 0},
    /*  92 */ {item_categories::TIME, "SA_ABMON10", 64, 0, 0, 0},
    /*  93 */ {item_categories::TIME, "SA_ABMON11", 64, 0, 0, 0},
    /*  94 */ {item_categories::TIME, "SA_ABMON12", 64, 0, 0, 0},
    /*  95 */ {item_categories::TIME, "SA_MON01", 64, 0, 0, 0},
    /*  96 */ {item_categories::TIME, "SA_MON02", 64, 0, 0, 0},
    /*  97 */ {item_categories::TIME, "SA_MON03", 64, 0, 0, 0},
    /*  98 */ {item_categories::TIME, "SA_MON04", 64, 0, 0, 0},
    /*  99 */ {item_categories::TIME, "SA_MON05", 64, 0, 0, 0},
    /* 100 */ {item_categories::TIME, "SA_MON06", 64, 0, 0, 0},
    /* 101 */ {item_categories::TIME, "SA_MON07", 64, 0, 0, 0},
    /* 102 */ {item_categories::TIME, "SA_MON08", 64, 0, 0, 0},
    /* 103 */ {item_categories::TIME, "SA_MON09", 64, 0, 0, 0},
    /* 104 */ {item_categories::TIME, "SA_MON10", 64, 0, 0, 0},
    /* 105 */ {item_categories::TIME, "SA_MON11", 64, 0, 0, 0},
    /* 106 */ {item_categories::TIME, "SA_MON12", 64, 0, 0, 0},
    /* 107 */ {item_categories::TIME, "ABDAY1", 64, 0, 0, 0},
    /* 108 */ {item_categories::TIME, "ABDAY2", 64, 0, 0, 0},
    /* 109 */ {item_categories::TIME, "ABDAY3", 64, 0, 0, 0},
    /* 110 */ {item_categories::TIME, "ABDAY4", 64, 0, 0, 0},
    /* 111 */ {item_categories::TIME, "ABDAY5", 64, 0, 0, 0},
    /* 112 */ {item_categories::TIME, "ABDAY6", 64, 0, 0, 0},
    /* 113 */ {item_categories::TIME, "ABDAY7", 64, 0, 0, 0},
    /* 114 */ {item_categories::TIME, "DAY1", 64, 0, 0, 0},
    /* 115 */ {item_categories::TIME, "DAY2", 64, 0, 0, 0},
    /* 116 */ {item_categories::TIME, "DAY3", 64, 0, 0, 0},
    /* 117 */ {item_categories::TIME, "DAY4", 64, 0, 0, 0},
    /* 118 */ {item_categories::TIME, "DAY5", 64, 0, 0, 0},
    /* 119 */ {item_categories::TIME, "DAY6", 64, 0, 0, 0},
    /* 120 */ {item_categories::TIME, "DAY7", 64, 0, 0, 0},
    /* 121 */ {item_categories::TIME, "SA_ABDAY1", 64, 0, 0, 0},
    /* 122 */ {item_categories::TIME, "SA_ABDAY2", 64, 0, 0, 0},
    /* 123 */ {item_categories::TIME, "SA_ABDAY3", 64, 0, 0, 0},
    /* 124 */ {item_categories::TIME, "SA_ABDAY4", 64, 0, 0, 0},
    /* 125 */ {item_categories::TIME, "SA_ABDAY5", 64, 0, 0, 0},
    /* 126 */ {item_categories::TIME, "SA_ABDAY6", 64, 0, 0, 0},
    /* 127 */ {item_categories::TIME, "SA_ABDAY7", 64, 0, 0, 0},
    /* 128 */ {item_categories::TIME, "SA_DAY1", 64, 0, 0, 0},
    /* 129 */ {item_categories::TIME, "SA_DAY2", 64, 0, 0, 0},
    /* 130 */ {item_categories::TIME, "SA_DAY3", 64, 0, 0, 0},
    /* 131 */ {item_categories::TIME, "SA_DAY4", 64, 0, 0, 0},
    /* 132 */ {item_categories::TIME, "SA_DAY5", 64, 0, 0, 0},
    /* 133 */ {item_categories::TIME, "SA_DAY6", 64, 0, 0, 0},
    /* 134 */ {item_categories::TIME, "SA_DAY7", 64, 0, 0, 0},
    /* 135 */ {item_categories::TIME, "ABQTR1", 64, 0, 0, 0},
    /* 136 */ {item_categories::TIME, "ABQTR2", 64, 0, 0, 0},
    /* 137 */ {item_categories::TIME, "ABQTR3", 64, 0, 0, 0},
    /* 138 */ {item_categories::TIME, "ABQTR4", 64, 0, 0, 0},
    /* 139 */ {item_categories::TIME, "QTR1", 64, 0, 0, 0},
    /* 140 */ {item_categories::TIME, "QTR2", 64, 0, 0, 0},
    /* 141 */ {item_categories::TIME, "QTR3", 64, 0, 0, 0},
    /* 142 */ {item_categories::TIME, "QTR4", 64, 0, 0, 0},
    /* 143 */ {item_categories::TIME, "SA_ABQTR1", 64, 0, 0, 0},
    /* 144 */ {item_categories::TIME, "SA_ABQTR2", 64, 0, 0, 0},
    /* 145 */ {item_categories::TIME, "SA_ABQTR3", 64, 0, 0, 0},
    /* 146 */ {item_categories::TIME, "SA_ABQTR4", 64, 0, 0, 0},
    /* 147 */ {item_categories::TIME, "SA_QTR1", 64, 0, 0, 0},
    /* 148 */ {item_categories::TIME, "SA_QTR2", 64, 0, 0, 0},
    /* 149 */ {item_categories::TIME, "SA_QTR3", 64, 0, 0, 0},
    /* 150 */ {item_categories::TIME, "SA_QTR4", 64, 0, 0, 0},
    /* 151 */ {item_categories::TIME, "AM", 64, 0, 0, 0},
    /* 152 */ {item_categories::TIME, "PM", 64, 0, 0, 0},
    /* 153 */ {item_categories::TIME, "DATE_SEP", 1, 0, 0, 0},
    /* 154 */ {item_categories::TIME, "FIRST_DAY_OF_WEEK", 1, 1, 0, 6},
    /* 155 */ {item_categories::MONETARY, "INT_CURRENCY_SYMBOL", 3, 0, 0, 0},
    /* 156 */ {item_categories::MONETARY, "CURRENCY_SYMBOL", 32, 0, 0, 0},
    /* 157 */ {item_categories::MONETARY, "MON_DECIMAL_POINT", 8, 0, 0, 0},
    /* 158 */ {item_categories::MONETARY, "MON_THOUSANDS_SEP", 8, 0, 0, 0},
    /* 159 */ {item_categories::MONETARY, "MON_GROUPING", 3, 1, 0, 3},
    /* 160 */ {item_categories::MONETARY, "MON_POSITIVE_SIGN", 8, 0, 0, 0},
    /* 161 */ {item_categories::MONETARY, "MON_NEGATIVE_SIGN", 8, 0, 0, 0},
    /* 162 */ {item_categories::MONETARY, "MON_INT_FRAC_DIGITS", 3, 1, 0, 4},
    /* 163 */ {item_categories::MONETARY, "MON_FRAC_DIGITS", 3, 1, 0, 1},
    /* 164 */ {item_categories::MONETARY, "MON_P_CS_PRECEDES", 3, 1, 0, 1},
    /* 165 */ {item_categories::MONETARY, "MON_P_SEP_BY_SPACE", 3, 1, 0, 7},
    /* 166 */ {item_categories::MONETARY, "MON_N_CS_PRECEDES", 3, 1, 0, 1},
    /* 167 */ {item_categories::MONETARY, "MON_N_SEP_BY_SPACE", 3, 1, 0, 7},
    /* 168 */ {item_categories::MONETARY, "MON_P_SIGN_POSN", 3, 1, 0, 4},
    /* 169 */ {item_categories::MONETARY, "MON_N_SIGN_POSN", 3, 1, 0, 4},
    /* 170 */ {item_categories::MONETARY, "CURR_FMT_L", -128, 0, 0, 0},
    /* 171 */ {item_categories::MONETARY, "CURR_FMT_I", -128, 0, 0, 0},
    /* 172 */ {item_categories::NUMERIC, "NUM_DECIMAL_POINT", 1, 0, 0, 0},
    /* 173 */ {item_categories::NUMERIC, "NUM_THOUSANDS_SEP", 1, 0, 0, 0},
    /* 174 */ {item_categories::NUMERIC, "NUM_GROUPING", 3, 1, 0, 3},
    /* 175 */ {item_categories::NUMERIC, "NUM_POSITIVE_SIGN", 8, 0, 0, 0},
    /* 176 */ {item_categories::NUMERIC, "NUM_NEGATIVE_SIGN", 8, 0, 0, 0},
    /* 177 */ {item_categories::NUMERIC, "NUM_P_CS_PRECEDES", 3, 1, 0, 1},
    /* 178 */ {item_categories::NUMERIC, "NUM_P_SEP_BY_SPACE", 3, 1, 0, 7},
    /* 179 */ {item_categories::NUMERIC, "NUM_N_CS_PRECEDES", 3, 1, 0, 1},
    /* 180 */ {item_categories::NUMERIC, "NUM_N_SEP_BY_SPACE", 3, 1, 0, 7},
    /* 181 */ {item_categories::NUMERIC, "NUM_P_SIGN_POSN", 3, 1, 0, 4},
    /* 182 */ {item_categories::NUMERIC, "NUM_N_SIGN_POSN", 3, 1, 0, 4},
    /* 183 */ {item_categories::NUMERIC, "DEC_FMT_L", -128, 0, 0, 0},
    /* 184 */ {item_categories::NUMERIC, "DEC_FMT_I", -128, 0, 0, 0},
    /* 185 */ {item_categories::NUMERIC, "PCT_FMT_L", -128, 0, 0, 0},
    /* 186 */ {item_categories::NUMERIC, "PCT_FMT_I", -128, 0, 0, 0},
    /* 187 */ {item_categories::PAPER, "HEIGHT", 3, 1, 279, 297},
    /* 188 */ {item_categories::PAPER, "WIDTH", 3, 1, 210, 216},
};

// The item number of a key, or -1.
constexpr std::int32_t item_number_of_key(std::string_view key) {
    // Scans upward from item 0, so keys near the end, such as WIDTH, cost 189 comparisons. A
    // caller with many lookups does better to keep the number.
    for (std::int32_t i = 0; i < ITEM_COUNT; ++i) {
        // The match is exact, with case and full length counting: "MON01" gives 71, passing over
        // "ABMON01" at 59 and never reaching "SA_MON01" at 95, while "mon01" matches nothing.
        if (key == item_catalog[i].key) return i;
    }
    // An unknown or empty key ends here. The result must be checked before it is used as an index
    // into item_catalog; is_font_item accepts it and answers false.
    return -1;
}

// Item numbers that the module's operations name.
enum item_number : std::int32_t {
    // The enumeration is unscoped with a 32-bit base, so its names convert to plain item numbers
    // and can index item_catalog directly. Nothing at compile time ties a name to its row, so the
    // two have to be kept in step by hand.
    ITEM_LOCALE = 0,
    ITEM_DATESTYLE = 6,
    ITEM_FTITLE = 8,
    // First of five consecutive generic font rows, 18 to 22, which are also the upper run of bits
    // in FONT_ITEM_MASK.
    ITEM_FONT_SERIF = 18,
    // The pattern that kloc::locale uses for dates when the caller gives none; items 46 and 53 do
    // the same for datetimes and times.
    ITEM_DATE_FORMAT = 28,
    ITEM_DATE_SHORT_FORMAT = 29,
    ITEM_DATE_FULL_AB_FORMAT = 33,
    // The row after this one, 45, is the AB variant, whereas the row after ITEM_TIME_AMPM_FORMAT
    // is already ITEM_TIME_FORMAT. An offset that works in one family therefore does not carry
    // over to the other.
    ITEM_DATETIME_AMPM_FORMAT = 44,
    ITEM_DATETIME_FORMAT = 46,
    ITEM_DATETIME_SHORT_FORMAT = 47,
    ITEM_TIME_AMPM_FORMAT = 52,
    ITEM_TIME_FORMAT = 53,
    ITEM_TIME_SHORT_FORMAT = 54,
    ITEM_DATETIME_PATTERN = 58,
    // Names ending in 01 or 1 mark the start of a run, and the other members are reached by adding
    // a zero-based index. Month 3 is 59 + 3 - 1 = 61, the row ABMON03. Month runs have 12 rows, so
    // an index of 12 here would land on MON01 at 71 without any error.
    ITEM_ABMON01 = 59,
    ITEM_MON01 = 71,
    ITEM_SA_ABMON01 = 83,
    ITEM_SA_MON01 = 95,
    // Day runs have 7 rows: 107 to 113 here, then 114 to 120 for the DAY names. Day 7 is 107 + 6 =
    // 113.
    ITEM_ABDAY1 = 107,
    ITEM_DAY1 = 114,
    ITEM_SA_ABDAY1 = 121,
    ITEM_SA_DAY1 = 128,
    // Quarter runs have 4 rows, so quarter 4 is 135 + 3 = 138, and one step more is already QTR1.
    ITEM_ABQTR1 = 135,
    ITEM_QTR1 = 139,
    ITEM_SA_ABQTR1 = 143,
    ITEM_SA_QTR1 = 147,
    ITEM_AM = 151,
    ITEM_PM = 152,
    ITEM_DATE_SEP = 153,
    // The only integer item in the TIME category, with bounds 0 and 6; its neighbours hold text.
    ITEM_FIRST_DAY_OF_WEEK = 154,
    ITEM_INT_CURRENCY_SYMBOL = 155,
    ITEM_CURRENCY_SYMBOL = 156,
    // Read-only, like the other CURR_FMT, DEC_FMT and PCT_FMT items. Money is written with this
    // one by default and with ITEM_CURR_FMT_I when money_options asks for the international form.
    ITEM_CURR_FMT_L = 170,
    ITEM_CURR_FMT_I = 171,
    // Limited to a length of 1, as is the thousands separator after it, while their MONETARY
    // counterparts at 157 and 158 allow 8. Code that handles both must not assume a single
    // character.
    ITEM_NUM_DECIMAL_POINT = 172,
    ITEM_NUM_THOUSANDS_SEP = 173,
    ITEM_DEC_FMT_L = 183,
    ITEM_DEC_FMT_I = 184,
    ITEM_PCT_FMT_L = 185,
    ITEM_PCT_FMT_I = 186,
    // The two PAPER items are the only ones whose lower bound is not 0: 279 to 297 here and 210 to
    // 216 for the width. Zero is thus outside the range and cannot stand for an unset size.
    ITEM_HEIGHT = 187,
    ITEM_WIDTH = 188,
};

// Items that may hold two alternatives separated by ';' (bit n set for item n).
inline constexpr std::uint64_t FONT_ITEM_MASK = 0x7C0700;

// The mask has bits 8 to 10 (0x700) and 18 to 22 (0x7C0000), so it covers FTITLE, FTEXT, SIMFONT
// and the five FONT_ rows, but not the FONT_SUBSTITUTES rows from 23 on.
constexpr bool is_font_item(std::int32_t item) {
    // The range tests must come before the shift, because shifting a 64-bit value by a negative
    // count or by 64 or more is undefined. Items from 64 up are thus false without consulting the
    // mask, and a font item numbered there would need a wider test. For item 18 the shift leaves
    // 0x1F, whose low bit is 1, so the answer is true; for item 11 it leaves 0xF80, whose low bit
    // is 0, so it is false.
    return item >= 0 && item < 64 && ((FONT_ITEM_MASK >> item) & 1u) != 0;
}

// The option that selects the second alternative of a font item.
inline constexpr char GSTYLE_OPTION[] = "GSTYLE";

}  // namespace kloc
