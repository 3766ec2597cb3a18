// The front doors' date preparation in a host built without ICU: the other scripts'
// digits and blanks are ICU's data, so texts go to the reading slots as they are.
#include "host/date_input.h"

namespace kloc::refhost {

std::string prepare_date_input(std::string_view text) { return std::string(text); }

}  // namespace kloc::refhost
