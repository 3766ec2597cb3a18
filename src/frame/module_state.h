// The module's only state: the host handle and registration token that mcn_main stores.
#pragma once

#include "kloc/records.h"

namespace kloc {

struct module_state {
    const kloc_host* host;
    void* token;
};

// Written by mcn_main only; read everywhere else.
extern module_state g_module;

}  // namespace kloc
