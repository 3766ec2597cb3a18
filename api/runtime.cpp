/*
 * Finds the module's file, loads it and shares one runtime among everyone who asks. The
 * process-wide record is a weak pointer, so the callers own the runtime: when the last lets go,
 * the module is unloaded and a later open() loads afresh under a new id. g_open_mutex guards that
 * record, while the runtime's own mutex guards its host and locales.
 */
#include "api/runtime.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "kloc/status.h"

namespace kloc::api {
namespace {

std::mutex g_open_mutex;
std::atomic<std::uint64_t> g_next_id{1};
std::weak_ptr<runtime> g_open;

// Lets two spellings of one file, such as "a/../m.so" and "m.so", compare equal in open(). A path
// that cannot be resolved is used as given.
std::string canonical_or_same(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : canonical.string();
}

}  // namespace

std::string default_module_path() {
    // A variable set to an empty text counts as unset. A path given here is returned without a
    // look at whether the file exists.
    if (const char* env = std::getenv("KLOC_MODULE"); env != nullptr && *env != '\0') return env;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&default_module_path), &info) != 0 && info.dli_fname != nullptr) {
        const std::filesystem::path dir = std::filesystem::path(info.dli_fname).parent_path();
        for (const char* relative : {"zubxkloc.so", "kloc/zubxkloc.so"}) {
            // With an error code the check answers false for an unreadable place instead of
            // throwing, and the search goes on.
            std::error_code ec;
            if (std::filesystem::is_regular_file(dir / relative, ec)) return (dir / relative).string();
        }
    }
    return KLOC_DEFAULT_MODULE_PATH;
}

runtime::runtime() : id(g_next_id.fetch_add(1)) {}

// Takes the runtime's lock itself, so the caller must not hold it: the mutex is not recursive.
// Zoned locales are searched by handle, and the name is cut from the key, so "de\nUTC" gives "de".
runtime::locale_spec runtime::spec_of(void* locale) {
    const runtime_lock lock(*this);
    locale_spec spec;
    for (const auto& [key, handle] : zoned_locales) {
        if (handle != locale) continue;
        spec.name = key.substr(0, key.find('\n'));
        spec.zoned = true;
        spec.settings = host.settings(locale);
        return spec;
    }
    spec.name = host.data(locale).name;
    return spec;
}

std::shared_ptr<runtime> runtime::open(const std::string& path) {
    const std::string wanted = canonical_or_same(path.empty() ? default_module_path() : path);
    // Held through the load, so that two threads opening at once cannot both load a module.
    const std::lock_guard<std::mutex> lock(g_open_mutex);
    if (std::shared_ptr<runtime> open = g_open.lock()) {
        // An empty path accepts whichever module is open, even one that is not the default.
        if (path.empty() || open->path == wanted) return open;
        throw error(KLOC_BAD_ARGUMENT, "the module '" + open->path + "' is open; '" + wanted +
                                           "' cannot be opened beside it in the same process");
    }
    std::shared_ptr<runtime> rt(new runtime());
    std::string message;
    rt->module = refhost::loaded_module::load(wanted, rt->host, &message);
    if (!rt->module) throw error(KLOC_FAILED, message);
    rt->path = wanted;
    // Recorded only after the load succeeded; a failed one leaves no trace and can be tried again.
    g_open = rt;
    return rt;
}

}  // namespace kloc::api
