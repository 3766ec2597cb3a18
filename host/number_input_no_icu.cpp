// The front doors' number preparation in a host built without ICU: the locale's own
// characters are ICU's data, so texts go to the reading slots as they are.
#include "host/number_input.h"

namespace kloc::refhost {

std::string prepare_number_input(std::string_view text, std::string_view /*locale_name*/,
                                 number_input_kind /*kind*/, const numeric_conventions& /*conventions*/) {
    return std::string(text);
}

std::string prepare_number_input(reference_host& /*host*/, void* /*locale*/, std::int32_t /*item*/,
                                 std::string_view text) {
    return std::string(text);
}

}  // namespace kloc::refhost
