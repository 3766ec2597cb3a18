// The zone tail: the blank and five offset bytes that the last numeric zone directive
// wrote. The field assembly keeps it whole at the end of a field that is too narrow.
#pragma once

#include <cstdint>

namespace kloc {

struct zone_tail {
    static constexpr std::int32_t LENGTH = 6;
    char bytes[LENGTH];
    bool present = false;
};

}  // namespace kloc
