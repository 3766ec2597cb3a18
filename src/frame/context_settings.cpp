/*
 * Defines the all-zero fallback settings, constant-initialised, so ready before dynamic
 * initialisers run.
 */
#include "frame/context_settings.h"

namespace kloc {

constinit const context_settings EMPTY_CONTEXT_SETTINGS{};

}  // namespace kloc
