// The zone in force for a locale, resolved by the module's own zone search.
#pragma once

#include <cstdint>
#include <string_view>

#include "api/runtime.h"
#include "kloc/kloc.hpp"

namespace kloc::api {

// Resolves `zone` (slot 22, now) and records it in the locale's context settings; the
// caller holds the lock and has entered the locale.
void set_zone(runtime& rt, void* locale, std::string_view zone);

// The module's zone basis for a front-door basis.
std::int32_t module_basis(zone_basis basis);

}  // namespace kloc::api
