// One call of the front door: the runtime's lock held, the locale and encoding entered.
#pragma once

#include <mutex>

#include "api/runtime.h"

namespace kloc::api {

class call_scope {
public:
    call_scope(runtime& rt, void* locale, encoding text_encoding) : lock_(rt), rt_(rt) {
        rt.enter(locale, text_encoding);
    }
    const refhost::loaded_module& module() const { return *rt_.module; }
    refhost::reference_host& host() const { return rt_.host; }

private:
    runtime_lock lock_;
    runtime& rt_;
};

}  // namespace kloc::api
