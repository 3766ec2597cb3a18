// Slots 7 and 8: item reading with the font-item rule, and validated item storing.
#include <cstring>

#include "kloc/item_catalog.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

class item_access : public host_fixture {
protected:
    // Calls slot 7 with a buffer of `capacity` bytes; returns the status and the text.
    std::pair<std::int32_t, std::string> get(std::int32_t item, std::int32_t capacity,
                                             const char* default_text = nullptr, std::int32_t default_len = 0) {
        // The capacity given to get must not exceed these 256 bytes, since it is passed on as the
        // room available.
        char buffer[256];
        // The filler makes a stray write visible: after the call, every byte from the returned
        // length onward must still be '#'.
        std::memset(buffer, '#', sizeof buffer);
        // The length goes in as the capacity and comes back as the number of bytes copied, so it
        // needs a fresh variable for each call.
        std::int32_t length = capacity;
        const std::int32_t status = kloc_get_item(locale, item, buffer, &length, default_text, default_len);
        // A negative returned length is taken as 0 here, because converting it to size_t directly
        // would give a huge start index and skip the whole check.
        for (std::size_t i = static_cast<std::size_t>(length < 0 ? 0 : length); i < sizeof buffer; ++i) {
            EXPECT_EQ(buffer[i], '#') << "byte " << i << " written past the copied text";
        }
        return {status, text_of(buffer, length)};
    }
};

TEST_F(item_access, negative_item_is_refused_without_asking_the_host) {
    host.reset_calls();
    char buffer[8];
    // Starting from 8 rather than 0 shows that the refusal itself resets the length, even though a
    // default text was offered.
    std::int32_t length = 8;
    EXPECT_EQ(kloc_get_item(locale, -1, buffer, &length, "abc", 3), KLOC_BAD_ARGUMENT);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(host.calls(OP_GET_ITEM), 0u);
}

TEST_F(item_access, missing_item_gives_the_default_text_cut_to_capacity) {
    // The item is removed first so that the host has no value and the default text is used. Cut to
    // 2 bytes, "abc" gives "ab"; a null default or a negative default length counts as empty text.
    // Item 500, outside the catalogue, is treated as missing and not as a bad argument.
    host.remove_item(locale, ITEM_DATE_FORMAT);
    EXPECT_EQ(get(ITEM_DATE_FORMAT, 2, "abc", 3), std::make_pair(KLOC_OK, std::string("ab")));
    EXPECT_EQ(get(ITEM_DATE_FORMAT, 10, "abc", 3), std::make_pair(KLOC_OK, std::string("abc")));
    EXPECT_EQ(get(ITEM_DATE_FORMAT, 10, nullptr, 3), std::make_pair(KLOC_OK, std::string()));
    EXPECT_EQ(get(ITEM_DATE_FORMAT, 10, "abc", -5), std::make_pair(KLOC_OK, std::string()));
    EXPECT_EQ(get(500, 10, "xyz", 3), std::make_pair(KLOC_OK, std::string("xyz")));
}

struct font_case {
    const char* name;
    std::int32_t item;
    const char* value;
    bool gstyle;
    std::int32_t capacity;
    const char* expected;
    // True where the GSTYLE option must be read: only for a font item whose value contains a ';'.
    // In the other cases the answer cannot depend on the option, so the host must not be asked.
    bool asks_option;
};

TEST_F(item_access, font_items_choose_an_alternative_by_gstyle) {
    // With "Alpha;Beta", GSTYLE on gives the text after the ';', "Beta", and GSTYLE off gives the
    // text before it, "Alpha". An empty first alternative is the exception: ";Beta" without GSTYLE
    // comes back whole. Items 22 and 23 mark the upper edge of the font items.
    const font_case cases[] = {
        {"second with GSTYLE", ITEM_FONT_SERIF, "Alpha;Beta", true, 64, "Beta", true},
        {"first without GSTYLE", ITEM_FONT_SERIF, "Alpha;Beta", false, 64, "Alpha", true},
        {"first cut to capacity", ITEM_FONT_SERIF, "Alpha;Beta", false, 3, "Alp", true},
        {"leading ';' whole", ITEM_FONT_SERIF, ";Beta", false, 64, ";Beta", true},
        {"leading ';' second", ITEM_FONT_SERIF, ";Beta", true, 64, "Beta", true},
        {"trailing ';' second is empty", ITEM_FONT_SERIF, "Alpha;", true, 64, "", true},
        {"no ';' whole with GSTYLE", ITEM_FONT_SERIF, "Alpha", true, 64, "Alpha", false},
        {"FTITLE is a font item", ITEM_FTITLE, "A;B", true, 64, "B", true},
        {"monospace is a font item", 22, "A;B", true, 64, "B", true},
        {"font substitutes are not", 23, "A;B", true, 64, "A;B", false},
        {"pattern item is not", ITEM_DATE_FORMAT, "a;b", true, 64, "a;b", false},
        {"empty value", ITEM_FONT_SERIF, "", true, 64, "", false},
    };
    for (const auto& c : cases) {
        host.set_item(locale, c.item, c.value);
        host.set_option(GSTYLE_OPTION, c.gstyle);
        // The counters are cleared after the item and option are set, so the count below covers
        // the read alone.
        host.reset_calls();
        EXPECT_EQ(get(c.item, c.capacity), std::make_pair(KLOC_OK, std::string(c.expected))) << c.name;
        EXPECT_EQ(host.calls(OP_GET_OPTION), c.asks_option ? 1u : 0u) << c.name;
    }
}

TEST_F(item_access, zero_capacity_copies_nothing) {
    EXPECT_EQ(get(ITEM_DATE_FORMAT, 0), std::make_pair(KLOC_OK, std::string()));
}

// A missing length or buffer is refused instead of written through; a null buffer of no
// capacity, and a missing item without a default, still copy nothing as before.
TEST_F(item_access, missing_length_or_buffer_is_refused) {
    EXPECT_EQ(kloc_get_item(locale, ITEM_DATE_FORMAT, nullptr, nullptr, nullptr, 0), KLOC_BAD_ARGUMENT);
    char buffer[8];
    EXPECT_EQ(kloc_get_item(locale, ITEM_DATE_FORMAT, buffer, nullptr, "abc", 3), KLOC_BAD_ARGUMENT);
    struct null_buffer_case {
        std::int32_t item;
        std::int32_t capacity;
        const char* default_text;
        std::int32_t expected;
    };
    // The null buffer matters only when there is something to copy. A missing item with default
    // "abc" and capacity 8 is refused, but the same item without a default has no bytes to write
    // and succeeds, as does a capacity of 0.
    const null_buffer_case cases[] = {
        {ITEM_DATE_FORMAT, 8, nullptr, KLOC_BAD_ARGUMENT},
        {ITEM_COUNT + 5, 8, "abc", KLOC_BAD_ARGUMENT},
        {ITEM_DATE_FORMAT, 0, nullptr, KLOC_OK},
        {ITEM_COUNT + 5, 8, nullptr, KLOC_OK},
    };
    for (const null_buffer_case& c : cases) {
        std::int32_t length = c.capacity;
        EXPECT_EQ(kloc_get_item(locale, c.item, nullptr, &length, c.default_text, 3), c.expected) << c.item;
        // The length is 0 after both outcomes, so a caller that ignores the status still sees no
        // text.
        EXPECT_EQ(length, 0) << c.item;
    }
}

struct set_case {
    const char* name;
    std::int32_t item;
    const char* text;
    std::int32_t expected;
    bool stored;
};

TEST_F(item_access, set_item_validates_against_the_catalogue) {
    // The expected statuses show the order of the checks. "2970" is refused for its length before
    // it is converted, "abc" fits the length and fails in the host's conversion, and "298"
    // converts but lies above the maximum of 297, which gives KLOC_CUT. None of these failures
    // stores anything.
    const set_case cases[] = {
        {"read-only LOCALE, empty", ITEM_LOCALE, "", KLOC_BAD_ARGUMENT, false},
        {"read-only LOCALE", ITEM_LOCALE, "de_DE", KLOC_BAD_ARGUMENT, false},
        {"HEIGHT at maximum", ITEM_HEIGHT, "297", KLOC_OK, true},
        {"HEIGHT above maximum", ITEM_HEIGHT, "298", KLOC_CUT, false},
        {"HEIGHT below minimum", ITEM_HEIGHT, "278", KLOC_CUT, false},
        {"HEIGHT too long before conversion", ITEM_HEIGHT, "2970", KLOC_BAD_ARGUMENT, false},
        {"HEIGHT not a number", ITEM_HEIGHT, "abc", refhost::HOST_BAD_NUMBER_TEXT, false},
        {"MON_FRAC_DIGITS 1", 163, "1", KLOC_OK, true},
        {"MON_FRAC_DIGITS 2", 163, "2", KLOC_CUT, false},
        {"FIRST_DAY_OF_WEEK negative", ITEM_FIRST_DAY_OF_WEEK, "-", refhost::HOST_BAD_NUMBER_TEXT, false},
        {"DATE_SEP one byte", ITEM_DATE_SEP, "-", KLOC_OK, true},
        {"DATE_SEP two bytes", ITEM_DATE_SEP, "--", KLOC_BAD_ARGUMENT, false},
        {"CURR_FMT_L read-only", ITEM_CURR_FMT_L, "X", KLOC_BAD_ARGUMENT, false},
        {"item 189", 189, "x", KLOC_BAD_ARGUMENT, false},
        {"item -1", -1, "x", KLOC_BAD_ARGUMENT, false},
    };
    for (const auto& c : cases) {
        // Item numbers outside 0 to 188 are replaced by 0 for this lookup, so the host is not
        // asked for an item that does not exist. The value read for them is not used.
        const std::string before = host.item(locale, c.item < 0 || c.item > 188 ? 0 : c.item).value_or("");
        const auto len = static_cast<std::int32_t>(std::strlen(c.text));
        EXPECT_EQ(kloc_set_item(locale, c.item, c.text, len), c.expected) << c.name;
        // A refused text must leave the earlier value in place, so the stored value is compared
        // with the new text or with the one read before the call.
        if (c.item >= 0 && c.item <= 188) {
            EXPECT_EQ(host.item(locale, c.item).value_or(""), c.stored ? std::string(c.text) : before) << c.name;
        }
    }
}

TEST_F(item_access, set_item_returns_the_host_status) {
    EXPECT_NE(kloc_set_item(nullptr, ITEM_DATE_FORMAT, "%Y", 2), KLOC_OK);
}

TEST(item_catalog, limits_are_consistent) {
    int read_only = 0;
    int integers = 0;
    for (int i = 0; i < ITEM_COUNT; ++i) {
        const item_def& d = item_catalog[i];
        // Exactly the items 0 to 5 have no category; every later entry must name one.
        EXPECT_EQ(d.category == nullptr, i <= 5) << i;
        EXPECT_NE(d.key, nullptr);
        // A negative maximum length is the catalogue's mark for an item that cannot be set.
        if (d.max_length < 0) ++read_only;
        if (d.kind == ITEM_INTEGER) {
            ++integers;
            EXPECT_LE(d.min_value, d.max_value) << d.key;
        } else {
            // Limits have a meaning only for integer items, so the other kinds must leave both at
            // 0.
            EXPECT_EQ(d.min_value, 0) << d.key;
            EXPECT_EQ(d.max_value, 0) << d.key;
        }
        // The lookup by key must lead back to the same index. If two entries shared a key, it
        // could return only one of them and the check would fail for the other.
        EXPECT_EQ(item_number_of_key(d.key), i) << "key named twice: " << d.key;
    }
    EXPECT_EQ(read_only, 12);
    EXPECT_EQ(integers, 19);
    EXPECT_STREQ(item_catalog[ITEM_ABMON01].key, "ABMON01");
    // Adding 3 to the first quarter's number relies on the four quarter items standing next to
    // each other in order.
    EXPECT_STREQ(item_catalog[ITEM_SA_QTR1 + 3].key, "SA_QTR4");
    EXPECT_STREQ(item_catalog[ITEM_FIRST_DAY_OF_WEEK].key, "FIRST_DAY_OF_WEEK");
    EXPECT_STREQ(item_catalog[ITEM_WIDTH].key, "WIDTH");
}

}  // namespace
}  // namespace kloc::testing
