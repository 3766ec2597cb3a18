// The front doors' preparation of a written number: the locale's own spaces, signs,
// marks and digits become what the reading slots take, and the slots then read them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/number_input.h"
#include "kloc/item_catalog.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

using refhost::number_input_kind;
using refhost::prepare_number_input;

// Each test starts from a written number and sends it through prepared(), which looks the locale
// up in the fixture's host and runs prepare_number_input for one item. read() goes a step further
// and hands the prepared bytes to a reading slot, so a case there fails if preparation and slot
// disagree about a mark.
class number_input : public host_fixture {
protected:
    std::string prepared(std::string_view locale_name, std::int32_t item, std::string_view text) {
        return prepare_number_input(host, host.locale(locale_name), item, text);
    }

    // Slot 9, 11 or 12 (by the item) on the prepared text.
    double read(std::string_view locale_name, std::int32_t item, std::string_view text) {
        // The request only points at these bytes, so the string needs a name that lives past the
        // slot call.
        const std::string input = prepared(locale_name, item, text);
        double value = 0;
        format_request req{};
        // Width and source size are both the byte count of the prepared text, not its character
        // count, so the slot sees all of it.
        req.width = static_cast<std::int32_t>(input.size());
        req.source = input.data();
        req.source_size = req.width;
        req.target = &value;
        req.locale = host.locale(locale_name);
        // Both currency items go to the money reader and the percent item to the percent reader;
        // any other item falls through to the number reader.
        const auto slot = item == ITEM_CURR_FMT_L || item == ITEM_CURR_FMT_I ? kloc_read_money
                          : item == ITEM_PCT_FMT_L                           ? kloc_read_percent
                                                                             : kloc_read_number;
        EXPECT_EQ(slot(nullptr, nullptr, 0, item, &req), KLOC_OK) << '"' << input << '"';
        return value;
    }
};

struct prepare_case {
    const char* locale;
    std::int32_t item;
    std::string_view text;
    std::string_view expected;
};

TEST_F(number_input, locale_independent_rules) {
    // One rule per row, compared byte for byte. The digit row takes one digit from each of several
    // scripts, 1 2 3 1 8 9 0, and must give "1231890". In the row that is not UTF-8 the literal is
    // split after \xFF because a hex escape would otherwise swallow the following "1".
    const prepare_case cases[] = {
        {"en_US", ITEM_DEC_FMT_L, "-1,234.5", "-1,234.5"},                           // ASCII as it is
        {"en_US", ITEM_DEC_FMT_L, "1\u00A0234\u202F567\u2009" "8", "1 234 567 8"},   // spaces
        {"en_US", ITEM_DEC_FMT_L, "1\u2007" "2\u200A" "3", "1 2 3"},
        {"en_US", ITEM_DEC_FMT_L, "\u2212" "5", "-5"},                               // minus sign
        {"en_US", ITEM_DEC_FMT_L, "\u200E-\u200F" "5\u061C\u202B\u202C\u2066\u2069", "-5"},  // bidi controls
        {"en_US", ITEM_DEC_FMT_L, "\u0661\u0662\u06F3\u0967\u0E58\uFF19\U0001D7D8", "1231890"},  // digits
        {"en_US", ITEM_DEC_FMT_L, "\xFF" "1\xC3", "\xFF" "1\xC3"},                   // not UTF-8: kept
        {"en_US", ITEM_DEC_FMT_L, "\u00BD\u2155", "\u00BD\u2155"},                   // not decimal digits
        {"en_US", ITEM_DEC_FMT_L, "", ""},
    };
    for (const prepare_case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(prepared(c.locale, c.item, c.text), c.expected);
    }
}

TEST_F(number_input, the_locales_own_marks_become_the_records_marks) {
    // The expected marks are those of the item's record, not those in the text: U+066B becomes '.'
    // for ar_EG but ',' for ar_LB. In the ar_EG currency row the bidi marks vanish and U+00A0
    // becomes a blank, while the symbol's letters and dots stay.
    const prepare_case cases[] = {
        {"de_CH", ITEM_DEC_FMT_L, "-1\u2019234.5", "-1'234.5"},                      // group U+2019 -> "'"
        {"ar_EG", ITEM_DEC_FMT_L, "\u061C-\u0661\u066C\u0662\u0663\u0664\u066B\u0665", "-1,234.5"},
        {"ar_EG", ITEM_PCT_FMT_L, "\u0661\u0662\u066A\u061C", "12%"},
        {"ar_EG", ITEM_CURR_FMT_L, "\u061C-\u200F\u0661\u066C\u0662\u0663\u0664\u066B\u0665\u0666\u00A0"
                                   "\u062C.\u0645.\u200F", "-1,234.56 \u062C.\u0645."},
        {"fa", ITEM_DEC_FMT_L, "\u200E\u2212\u06F1\u066C\u06F2\u06F3\u06F4\u066B\u06F5", "-1,234.5"},
        {"fr_FR", ITEM_DEC_FMT_L, "-1\u202F234,5", "-1 234,5"},
        {"ar_LB", ITEM_DEC_FMT_L, "\u0661\u066B\u0665", "1,5"},                       // Latin ',' decimal mark
        {"ar_SA", ITEM_PCT_FMT_L, "\u200E-12\u066A", "-12%"},                          // Latin digits, U+066A
    };
    for (const prepare_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.locale << " \"" << c.text << '"');
        EXPECT_EQ(prepared(c.locale, c.item, c.text), c.expected);
    }
}

TEST_F(number_input, prepared_texts_read_back) {
    struct read_case {
        const char* locale;
        std::int32_t item;
        std::string_view text;
        double value;
    };
    // The two de_AT rows group differently, '.' for currency and a space for plain numbers, so
    // each item must be read by its own record. The hi_IN row reads 1,23,456.7 as 123456.7, which
    // shows that groups need not have three digits. The percent row comes back as a fraction, 12%
    // as 0.12.
    const read_case cases[] = {
        {"af", ITEM_DEC_FMT_L, "1\u00A0234\u00A0567,891", 1234567.891},
        {"sv_SE", ITEM_DEC_FMT_L, "\u2212" "1\u00A0234,5", -1234.5},
        {"de_CH", ITEM_DEC_FMT_L, "1\u2019234.5", 1234.5},
        {"ar_EG", ITEM_DEC_FMT_L, "\u0661\u066C\u0662\u0663\u0664\u066B\u0665", 1234.5},
        {"ar_EG", ITEM_CURR_FMT_L, "\u200F\u200E-1,234.56\u00A0\u062C.\u0645.\u200F", -1234.56},
        {"ar_EG", ITEM_PCT_FMT_L, "12\u200E%\u200E", 0.12},
        {"hi_IN", ITEM_DEC_FMT_L, "\u0967,\u0968\u0969,\u096A\u096B\u096C.\u096D", 123456.7},
        {"th_TH", ITEM_DEC_FMT_L, "-\u0E51,\u0E52\u0E53\u0E54", -1234},
        {"de_AT", ITEM_CURR_FMT_L, "-\u20AC\u00A0" "1.234,56", -1234.56},
        {"de_AT", ITEM_DEC_FMT_L, "-1\u00A0" "234,56", -1234.56},
    };
    for (const read_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.locale << " \"" << c.text << '"');
        // Exact comparison: the slot must return the very double the compiler makes of the
        // literal.
        EXPECT_EQ(read(c.locale, c.item, c.text), c.value);
    }
}

TEST_F(number_input, marks_follow_the_record_the_slot_reads) {
    // A record whose group mark was changed: de_CH's own group mark now stands for it.
    refhost::locale_data& d = host.data(host.locale("de_CH"));
    // Overwriting the first byte is enough, as de_CH's group mark in this record is the single
    // byte "'". The reference reaches the host's own data, so the next call already sees the
    // blank.
    d.decimal.group_mark[0] = ' ';
    EXPECT_EQ(prepared("de_CH", ITEM_DEC_FMT_L, "1\u2019234.5"), "1 234.5");
    // Without a record only the locale-independent rules apply.
    EXPECT_EQ(prepared("de_CH", ITEM_DATE_FORMAT, "\u2212" "1\u2019234"), "-1\u2019234");
    // A name ICU does not know has no marks of its own.
    const numeric_conventions plain{};
    // This overload takes the locale name and the record directly, without a host. The minus sign
    // is still mapped, since that rule needs neither of them.
    EXPECT_EQ(prepare_number_input("\u2212" "1\u2019" "2", "xx_NOWHERE", number_input_kind::number, plain),
              "-1\u2019" "2");
}

}  // namespace
}  // namespace kloc::testing
