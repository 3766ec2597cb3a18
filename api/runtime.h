// The process's reference host with the module loaded into it, where locales are opened
// and zones resolved under a lock. The calls themselves run on a host of the calling
// thread's own (api/thread_host.h), which copies its locales from this one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "host/loader.h"
#include "host/reference_host.h"
#include "kloc/kloc.hpp"

namespace kloc::api {

class runtime {
public:
    // The open runtime of `path` (empty: the default module), opened when none is.
    static std::shared_ptr<runtime> open(const std::string& path);

    runtime(const runtime&) = delete;
    runtime& operator=(const runtime&) = delete;
    // Unloads the module with the host active on this thread: the last owner may be any
    // thread, and unloading calls the host.
    ~runtime() {
        const refhost::active_host_scope active(host);
        module.reset();
    }

    std::mutex mutex;
    const std::uint64_t id;  // unique in the process, also across runtimes opened one after another
    refhost::reference_host host;
    std::unique_ptr<refhost::loaded_module> module;  // declared after the host: unloaded first
    std::string path;
    // Locales with a zone of their own, by "name\nzone": copies of the named locale, so
    // that the zone in force is theirs alone.
    std::map<std::string, void*, std::less<>> zoned_locales;

    // What a thread's host needs to make the same locale as `locale` of this host.
    struct locale_spec {
        std::string name;
        bool zoned = false;
        context_settings settings{};  // of a zoned locale: its zone in force
    };
    locale_spec spec_of(void* locale);

    // Makes `locale` and `text_encoding` the host's for the call; the caller holds the lock.
    void enter(void* locale, encoding text_encoding) {
        host.set_current_locale(locale);
        host.set_encoding(text_encoding == encoding::utf8 ? refhost::encoding::utf8 : refhost::encoding::single_byte);
    }

private:
    runtime();
};

// The runtime's lock, held with the runtime's host made the calling thread's active host:
// the reference host answers the module on the thread that is bound to it.
class runtime_lock {
public:
    explicit runtime_lock(runtime& rt) : lock_(rt.mutex), active_(rt.host) {}

private:
    std::lock_guard<std::mutex> lock_;
    refhost::active_host_scope active_;
};

// Where the default module is: $KLOC_MODULE, else beside the binary that holds this code
// (zubxkloc.so or kloc/zubxkloc.so), else the build's.
std::string default_module_path();

}  // namespace kloc::api
