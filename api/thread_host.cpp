#include "api/thread_host.h"

#include <stdlib.h>

#include <algorithm>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "host/active_host.h"
#include "kloc/status.h"

namespace kloc::api {
namespace {

// Initial-exec, as the host's active-host pointer: one load relative to the thread
// pointer, where the default model in a shared library calls __tls_get_addr each call.
thread_local std::unique_ptr<thread_host> t_host __attribute__((tls_model("initial-exec")));

struct restore_active {
    refhost::reference_host* previous;
    ~restore_active() { refhost::active_host_detail::t_active = previous; }
};

// Loads a private copy of the module at `path` into `host`: dlopen gives one instance per
// file, and a module instance serves one host. The copy is made in a directory of its own
// (mode 0700) and removed once loaded; the mapping stays.
std::unique_ptr<refhost::loaded_module> load_copy(const std::string& path, refhost::reference_host& host) {
    std::error_code ec;
    std::string dir_template = (std::filesystem::temp_directory_path(ec) / "kloc-XXXXXX").string();
    if (ec || mkdtemp(dir_template.data()) == nullptr) {
        throw error(KLOC_FAILED, "no directory for a thread's copy of the module could be made");
    }
    const std::filesystem::path dir = dir_template;
    const std::filesystem::path copy = dir / "zubxkloc.so";
    std::string message;
    std::unique_ptr<refhost::loaded_module> module;
    if (std::filesystem::copy_file(path, copy, ec)) module = refhost::loaded_module::load(copy.string(), host, &message);
    else message = "the module '" + path + "' could not be copied for a thread: " + ec.message();
    std::filesystem::remove_all(dir, ec);
    if (!module) throw error(KLOC_FAILED, message);
    return module;
}

}  // namespace

thread_host& thread_host::of(runtime& rt) {
    if (t_host == nullptr || t_host->runtime_id() != rt.id) {
        t_host.reset();
        t_host = std::make_unique<thread_host>(rt);
    }
    return *t_host;
}

thread_host::thread_host(runtime& rt)
    : runtime_id_(rt.id), previous_active_(refhost::active_host_detail::t_active) {
    // A reference host makes itself the thread's active host; this one is active only
    // within its calls.
    const restore_active restore{previous_active_};
    const refhost::active_host_scope active(host_);
    module_ = load_copy(rt.path, host_);
}

thread_host::~thread_host() {
    const refhost::active_host_scope active(host_);
    module_.reset();
}

void* thread_host::find_locale(runtime& rt, void* runtime_locale) {
    void*& own = locales_[runtime_locale];
    if (own == nullptr) {
        const runtime::locale_spec spec = rt.spec_of(runtime_locale);
        if (!spec.zoned) {
            own = host_.locale(spec.name);
        } else {
            own = host_.add_locale(spec.name + "#zone" + std::to_string(locales_.size()), spec.name);
            const context_settings& z = spec.settings;
            const auto name_length = std::clamp<std::int32_t>(z.zone_name_len, 0, sizeof z.zone_name);
            const auto abbrev_length = std::clamp<std::int32_t>(z.abbrev_len, 0, sizeof z.abbrev);
            host_.set_zone(own, std::string_view(z.zone_name, static_cast<std::size_t>(name_length)),
                           std::string_view(z.abbrev, static_cast<std::size_t>(abbrev_length)), z.offset,
                           z.is_daylight != 0, z.dst_shift);
        }
    }
    last_runtime_locale_ = runtime_locale;
    last_locale_ = own;
    return own;
}

}  // namespace kloc::api
