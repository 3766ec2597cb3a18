// What the benchmark files share: their naming rule, one reference host with the module
// attached, and the C library's locales.
//
// Names: "kloc/<case>" times the module and "libc/<case>" the C library on the same
// inputs, so that scripts/bench_table.py pairs them by <case>. A "kloc/<case>" without a
// partner is listed on its own; any other side ("host/<case>", "kloc_no_descriptor/<case>")
// is a supporting measurement. The kloc side of a pair states its goal as the counter
// "goal_ratio" (kloc's time over the C library's).
#pragma once

#include <benchmark/benchmark.h>
#include <locale.h>

#include <string>
#include <string_view>

#include "host/loader.h"
#include "host/reference_host.h"

namespace kloc::bench {

inline constexpr std::string_view KLOC_SIDE = "kloc";
inline constexpr std::string_view LIBC_SIDE = "libc";
inline constexpr std::string_view HOST_SIDE = "host";
// Another library's reader or writer on kloc's inputs, compared in instructions and time.
inline constexpr std::string_view PEER_SIDE = "peer";

// "<side>/<case>".
std::string bench_name(std::string_view side, std::string_view case_name);

// Records the goal of a kloc benchmark that has a C library partner.
void set_goal_ratio(benchmark::State& state, double ratio);

// The one reference host of the run, active for every benchmark, with the module's
// static library attached.
refhost::reference_host& shared_host();

// The built module loaded through the loader into the shared host, as a host runtime
// loads it. Exits with a message when it cannot be loaded.
const refhost::loaded_module& loaded_module();

// Sets the shared host's encoding for one benchmark and restores the default after it.
class encoding_scope {
public:
    explicit encoding_scope(refhost::encoding e);
    ~encoding_scope();
    encoding_scope(const encoding_scope&) = delete;
    encoding_scope& operator=(const encoding_scope&) = delete;

private:
    refhost::encoding previous_;
};

// The C library's "C" locale.
locale_t c_locale();

// en_US.UTF-8 when the system (or LOCPATH) has it, else C.UTF-8; null when neither
// exists. `name` says which.
struct c_library_locale {
    locale_t locale;
    const char* name;
};
const c_library_locale& en_us_or_fallback();

// The C library's locale `name` ("C" included) when the system has it, else C.UTF-8.
// Looked up once per name.
const c_library_locale& named_or_fallback(const char* name);

}  // namespace kloc::bench
