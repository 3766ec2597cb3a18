/*
 * Holds the module's shared state, constant-initialized to null before its code runs.
 */
#include "frame/module_state.h"

namespace kloc {

constinit module_state g_module{nullptr, nullptr};

}  // namespace kloc
