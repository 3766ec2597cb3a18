// The host's item fetch: the item record of a locale handle of this host, whichever
// locale was asked last; a refusal for anything else; each fetch counted once.
#include <cstdint>

#include "frame/host_bridge.h"
#include "kloc/item_catalog.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

// Asks one host for items through host_get_item, mixing locales, missing items and pointers that
// are no locale, and checks the status, text and call count of each request. The rows share that
// host, so their order decides which locale was asked last.
class host_item_fetch : public host_fixture {};

TEST_F(host_item_fetch, answers_by_locale_and_item_whichever_locale_came_last) {
    void* de = host.locale("de_DE");
    void* other = host.add_locale("xx_TEST");
    host.set_item(other, ITEM_DATE_FORMAT, "%d|%m");
    host.remove_item(other, ITEM_TIME_FORMAT);
    // Its address is not null, so a null check alone would not refuse it.
    int not_a_locale = 0;
    struct fetch_case {
        const char* name;
        void* locale;
        std::int32_t item;
        std::int32_t status;
        const char* text;  // expected text when found
    };
    const fetch_case cases[] = {
        {"en_US date", locale, ITEM_DATE_FORMAT, 0, nullptr},
        {"same again", locale, ITEM_DATE_FORMAT, 0, nullptr},
        {"another locale", other, ITEM_DATE_FORMAT, 0, "%d|%m"},
        {"removed item", other, ITEM_TIME_FORMAT, refhost::HOST_NO_ITEM, nullptr},
        {"back to en_US", locale, ITEM_TIME_FORMAT, 0, nullptr},
        {"item -1", locale, -1, refhost::HOST_NO_ITEM, nullptr},
        {"item past the last", locale, ITEM_COUNT, refhost::HOST_NO_ITEM, nullptr},
        {"de_DE", de, ITEM_DATE_FORMAT, 0, nullptr},
        {"not a locale", &not_a_locale, ITEM_DATE_FORMAT, refhost::HOST_BAD_LOCALE, nullptr},
        {"null", nullptr, ITEM_DATE_FORMAT, refhost::HOST_BAD_LOCALE, nullptr},
        {"the last found after a refusal", de, ITEM_DATE_FORMAT, 0, nullptr},
        {"another after a refusal", other, ITEM_DATE_FORMAT, 0, "%d|%m"},
    };
    // Counting restarts after the setup, so only the loop's fetches enter the totals.
    host.reset_calls();
    std::uint64_t fetches = 0;
    for (const fetch_case& c : cases) {
        // Null again for each row, so that a pointer from an earlier row cannot pass for an
        // answer.
        const locale_item* out = nullptr;
        EXPECT_EQ(host_get_item(c.locale, c.item, &out), c.status) << c.name;
        // Counted before the status is looked at, so refusals count too: 12 after the twelfth row.
        EXPECT_EQ(host.calls(OP_GET_ITEM), ++fetches) << c.name;
        if (c.status != 0) {
            EXPECT_EQ(out, nullptr) << c.name << ": nothing written on a refusal";
            continue;
        }
        ASSERT_NE(out, nullptr) << c.name;
        EXPECT_EQ(text_of(out->text, out->length), host.item(c.locale, c.item).value()) << c.name;
        // A row with a text is also held to the literal stored above, independently of host.item.
        if (c.text != nullptr) {
            EXPECT_EQ(text_of(out->text, out->length), c.text) << c.name;
        }
    }
}

}  // namespace
}  // namespace kloc::testing
