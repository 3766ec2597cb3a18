// Assembling the field: the zone tail stays whole at the end of a too-narrow field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "format/field_fitting.h"
#include "support/host_fixture.h"

namespace kloc::testing {
namespace {

class field_assembly : public host_fixture {
protected:
    std::int32_t assemble(const std::string& text, bool with_tail, std::int32_t width, std::string* field) {
        text_area area;
        area.append(text.data(), static_cast<std::int32_t>(text.size()));
        zone_tail tail;
        if (with_tail) {
            std::memcpy(tail.bytes, " -0500", zone_tail::LENGTH);
            tail.present = true;
        }
        std::string buffer(static_cast<std::size_t>(width) + 4, '~');
        std::int32_t width_variable = width;
        const std::int32_t status =
            assemble_field(area, true, tail, buffer.data(), width, false, &width_variable);
        EXPECT_EQ(buffer.substr(static_cast<std::size_t>(width)), "~~~~");
        *field = buffer.substr(0, static_cast<std::size_t>(width));
        return status;
    }
};

TEST_F(field_assembly, zone_tail_is_kept_whole_at_the_end_of_a_narrow_field) {
    const std::string text = "06/27/2016 13:45:10 -0500";
    std::string field;
    EXPECT_EQ(assemble(text, true, 12, &field), KLOC_CUT);
    EXPECT_EQ(field, "06/27/ -0500");
    EXPECT_EQ(assemble(text, true, 6, &field), KLOC_CUT);
    EXPECT_EQ(field, " -0500");
    // Narrower than the tail: the text is fitted as it is.
    EXPECT_EQ(assemble(text, true, 5, &field), KLOC_CUT);
    EXPECT_EQ(field, "06/27");
    // Without a tail, or when the whole text fits, nothing special happens.
    EXPECT_EQ(assemble(text, false, 12, &field), KLOC_CUT);
    EXPECT_EQ(field, "06/27/2016 1");
    EXPECT_EQ(assemble(text, true, 30, &field), KLOC_OK);
    EXPECT_EQ(field, text + "     ");
}

}  // namespace
}  // namespace kloc::testing
