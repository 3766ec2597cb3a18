#include "api/thread_host.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "host/active_host.h"
#include "kloc/status.h"

namespace kloc::api {
namespace {

// Hosts of threads that have ended, for the next threads: a host and its module copy take
// about a millisecond to make, and a program may start a thread for every task. Never
// destroyed: a host is given back as late as the process's exit.
constexpr std::size_t MOST_IDLE_HOSTS = 64;

struct idle_hosts {
    std::mutex mutex;
    std::vector<std::unique_ptr<thread_host>> hosts;
};

idle_hosts& idle() {
    static idle_hosts* const hosts = new idle_hosts();
    return *hosts;
}

// An idle host of runtime `id`, or null; idle hosts of runtimes since closed are dropped.
std::unique_ptr<thread_host> take_idle(std::uint64_t id) {
    std::vector<std::unique_ptr<thread_host>> stale;
    std::unique_ptr<thread_host> found;
    {
        idle_hosts& pool = idle();
        const std::lock_guard<std::mutex> lock(pool.mutex);
        while (!pool.hosts.empty() && found == nullptr) {
            std::unique_ptr<thread_host> h = std::move(pool.hosts.back());
            pool.hosts.pop_back();
            if (h->runtime_id() == id) found = std::move(h);
            else stale.push_back(std::move(h));
        }
    }
    return found;  // the stale ones are unloaded here, outside the lock
}

// The calling thread's host, given back to the idle ones when the thread ends.
struct host_holder {
    std::unique_ptr<thread_host> host;
    ~host_holder() {
        thread_host_detail::t_current = nullptr;
        if (host == nullptr) return;
        idle_hosts& pool = idle();
        const std::lock_guard<std::mutex> lock(pool.mutex);
        if (pool.hosts.size() < MOST_IDLE_HOSTS) pool.hosts.push_back(std::move(host));
    }
};

// Initial-exec, as the host's active-host pointer: one load relative to the thread
// pointer, where the default model in a shared library calls __tls_get_addr each call.
thread_local host_holder t_host __attribute__((tls_model("initial-exec")));

struct restore_active {
    refhost::reference_host* previous;
    ~restore_active() { refhost::active_host_detail::t_active = previous; }
};

// Module copies are loaded and unloaded one at a time. The dynamic loader orders its own
// work by a lock of its own, which ThreadSanitizer does not see: a copy unloaded on one
// thread and the next mapped at the same address on another would look like a race on
// the module's variables. This lock makes the order visible; it is taken only when a
// thread's host is made or ended.
std::mutex g_module_copies;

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
    if (std::filesystem::copy_file(path, copy, ec)) {
        const std::lock_guard lock(g_module_copies);
        module = refhost::loaded_module::load(copy.string(), host, &message);
    }
    else message = "the module '" + path + "' could not be copied for a thread: " + ec.message();
    std::filesystem::remove_all(dir, ec);
    if (!module) throw error(KLOC_FAILED, message);
    return module;
}

}  // namespace

constinit thread_local thread_host* thread_host_detail::t_current __attribute__((tls_model("initial-exec"))) = nullptr;

thread_host& thread_host::of_new(runtime& rt) {
    std::unique_ptr<thread_host>& mine = t_host.host;
    thread_host_detail::t_current = nullptr;
    mine.reset();
    mine = take_idle(rt.id);
    if (mine == nullptr) mine = std::make_unique<thread_host>(rt);
    thread_host_detail::t_current = mine.get();
    return *mine;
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
    scalar_reader_ = last_reader();  // it reads through the module
    const std::lock_guard lock(g_module_copies);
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
