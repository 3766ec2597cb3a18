// The walk from a locale handle through the host's chain of contexts to its settings.
#include "frame/context_settings.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

class context_walk : public host_fixture {};

TEST_F(context_walk, finds_the_innermost_record) {
    context_settings& s = host.settings(locale);
    EXPECT_EQ(find_context_settings(locale), &s);
}

TEST_F(context_walk, passes_over_contexts_without_a_record) {
    context_settings& outer = host.settings(locale);
    // Two empty contexts, not one, sit inside the recorded one, so the walk has to repeat its step
    // outward and cannot pass by looking at the immediate parent alone.
    host.push_context_without_settings(locale);
    host.push_context_without_settings(locale);
    EXPECT_EQ(find_context_settings(locale), &outer);
}

TEST_F(context_walk, ends_without_a_record_when_none_is_on_the_chain) {
    host.push_context_without_settings(locale);
    host.clear_settings_chain(locale);
    EXPECT_EQ(find_context_settings(locale), nullptr);
    // With no record on the chain the finder gives null, while this accessor still gives a
    // reference. Its lengths and numbers are all zero, so a reader gets empty names and no shift
    // without testing for null.
    const context_settings& empty = context_settings_or_empty(locale);
    EXPECT_EQ(empty.upcase_output, 0.0);
    EXPECT_EQ(empty.abbrev_len, 0);
    EXPECT_EQ(empty.zone_name_len, 0);
    EXPECT_EQ(empty.offset, 0.0);
    EXPECT_EQ(empty.dst_shift, 0.0);
}

TEST_F(context_walk, handles_a_null_handle_and_a_node_without_context) {
    EXPECT_EQ(find_context_settings(nullptr), nullptr);
    // Value initialization leaves the node's pointers null, so the walk meets a node with nothing
    // behind it and nothing further out.
    context_node lone{};
    locale_handle handle{};
    handle.innermost = &lone;
    EXPECT_EQ(find_context_settings(&handle), nullptr);
    handle.innermost = nullptr;
    EXPECT_EQ(find_context_settings(&handle), nullptr);
}

TEST_F(context_walk, reads_the_fields_the_host_wrote) {
    host.set_zone(locale, "Europe/Paris", "CET", 3600, false, 3600);
    host.set_upcase_output(locale, true);
    const context_settings* s = find_context_settings(locale);
    ASSERT_NE(s, nullptr);
    // The names are compared through their recorded lengths, so the test does not rely on a
    // terminating zero in the record.
    EXPECT_EQ(std::string(s->zone_name, static_cast<std::size_t>(s->zone_name_len)), "Europe/Paris");
    EXPECT_EQ(std::string(s->abbrev, static_cast<std::size_t>(s->abbrev_len)), "CET");
    EXPECT_EQ(s->offset, 3600);
    EXPECT_EQ(s->dst_shift, 3600);
    EXPECT_NE(s->upcase_output, 0.0);
}

}  // namespace
}  // namespace kloc::testing
