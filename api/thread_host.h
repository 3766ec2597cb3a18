// A host of the calling thread's own: a reference host and a module instance loaded into
// it, so that threads call the module at once without a lock. The host's current locale
// and encoding belong to the call in progress on its thread alone.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "api/last_reader.h"
#include "api/runtime.h"
#include "host/active_host.h"
#include "host/loader.h"
#include "host/reference_host.h"

namespace kloc::api {

class thread_host;

namespace thread_host_detail {
// The calling thread's host, or null: a plain pointer (no guard, no destructor) beside the
// thread's holder of it, read by every call.
extern constinit thread_local thread_host* t_current __attribute__((tls_model("initial-exec")));
}  // namespace thread_host_detail

class thread_host {
public:
    // The calling thread's host for `rt`: on the thread's first call, the host of a thread
    // that has ended, else a new one (it loads a copy of the runtime's module: one path is
    // loaded once per process).
    static thread_host& of(runtime& rt) {
        thread_host* const mine = thread_host_detail::t_current;
        if (mine != nullptr && mine->runtime_id_ == rt.id) [[likely]] return *mine;
        return of_new(rt);
    }

    explicit thread_host(runtime& rt);
    ~thread_host();
    thread_host(const thread_host&) = delete;
    thread_host& operator=(const thread_host&) = delete;

    refhost::reference_host& host() { return host_; }
    const refhost::loaded_module& module() const { return *module_; }
    std::uint64_t runtime_id() const { return runtime_id_; }

    // This host's locale for a locale handle of the runtime's host: the same locale, with
    // the same zone in force, made here on first use.
    void* locale(runtime& rt, void* runtime_locale) {
        if (runtime_locale == last_runtime_locale_) return last_locale_;
        return find_locale(rt, runtime_locale);
    }

    // The reader of the thread's last scalar read, for the next one.
    last_reader& scalar_reader() { return scalar_reader_; }

    // Makes `locale` and `text_encoding` this host's for the call on this thread (the
    // encoding is set only when it changes: its setter is not free).
    void enter(void* locale, encoding text_encoding) {
        host_.set_current_locale(locale);
        const refhost::encoding wanted =
            text_encoding == encoding::utf8 ? refhost::encoding::utf8 : refhost::encoding::single_byte;
        if (host_.current_encoding() != wanted) [[unlikely]] host_.set_encoding(wanted);
    }

private:
    static thread_host& of_new(runtime& rt);
    void* find_locale(runtime& rt, void* runtime_locale);

    std::uint64_t runtime_id_;
    refhost::reference_host* previous_active_;  // before host_: the thread's active host until then
    refhost::reference_host host_;
    std::unique_ptr<refhost::loaded_module> module_;  // declared after the host: unloaded first
    std::unordered_map<void*, void*> locales_;
    void* last_runtime_locale_ = nullptr;
    void* last_locale_ = nullptr;
    last_reader scalar_reader_;  // after the host and the module: gone before them
};

}  // namespace kloc::api
