// Calls of every slot family, each turning its answers (statuses, written bytes, values)
// into one text, so that a call made on many threads can be compared with the same call
// made on one.
#pragma once

#include <string>
#include <vector>

#include "host/loader.h"
#include "host/reference_host.h"

namespace kloc::testing {

// What a call runs on: the module, a locale handle, and a locale that only the calling
// thread uses (the one whose items it may change).
struct call_target {
    const refhost::loaded_module& module;
    void* locale;
    void* own_locale;
};

struct slot_call {
    const char* name;
    std::string (*run)(const call_target& target);
};

// Every slot family but slot 0 (which unloading calls): date, datetime and time
// formatting and reading, items, numbers and money, weeks, zones and the clock.
const std::vector<slot_call>& slot_calls();

// The host's scale: seconds from 1960-01-01T00:00:00.
double host_datetime(int year, int month, int day, int hour);

}  // namespace kloc::testing
