// The active reference host of the calling thread, as every host operation reads it.
#pragma once

namespace kloc::refhost {

class reference_host;

namespace active_host_detail {

// Initial-exec: one load relative to the thread pointer, also where the host library is
// compiled position-independent and linked into a shared library (where the default
// model would call __tls_get_addr on every host operation).
extern constinit thread_local reference_host* t_active __attribute__((tls_model("initial-exec")));

[[noreturn]] void throw_no_active_host();

}  // namespace active_host_detail

// The calling thread's active host; throws std::logic_error when there is none.
inline reference_host& active_host() {
    reference_host* host = active_host_detail::t_active;
    if (host == nullptr) [[unlikely]] active_host_detail::throw_no_active_host();
    return *host;
}

}  // namespace kloc::refhost
