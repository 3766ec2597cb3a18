/*
 * Carries a numeric status beside the message of a std::runtime_error.
 */
#include "kloc/kloc.hpp"

namespace kloc {

error::error(std::int32_t status, const std::string& message) : std::runtime_error(message), status_(status) {}

}  // namespace kloc
