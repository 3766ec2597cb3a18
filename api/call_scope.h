// One call of the front door on the calling thread's own host: the locale made there and
// entered with the encoding, and that host active on the thread while the call lasts. No
// lock is taken: no other thread uses this host.
#pragma once

#include "api/runtime.h"
#include "api/thread_host.h"
#include "host/active_host.h"

namespace kloc::api {

// Makes a host the thread's active one for a scope, and the one before active again after
// it: refhost::active_host_scope, inline, as every front-door call takes it.
class active_for_call {
public:
    explicit active_for_call(refhost::reference_host& host) : previous_(refhost::active_host_detail::t_active) {
        refhost::active_host_detail::t_active = &host;
    }
    ~active_for_call() { refhost::active_host_detail::t_active = previous_; }
    active_for_call(const active_for_call&) = delete;
    active_for_call& operator=(const active_for_call&) = delete;

private:
    refhost::reference_host* previous_;
};

class call_scope {
public:
    call_scope(runtime& rt, void* locale, encoding text_encoding)
        : own_(thread_host::of(rt)), active_(own_.host()), locale_(own_.locale(rt, locale)) {
        own_.enter(locale_, text_encoding);
    }
    const refhost::loaded_module& module() const { return own_.module(); }
    refhost::reference_host& host() const { return own_.host(); }
    // The call's locale: the caller's locale as this thread's host holds it.
    void* locale() const { return locale_; }
    thread_host& own() const { return own_; }

private:
    thread_host& own_;
    active_for_call active_;
    void* locale_;
};

// A call that needs no locale, on the calling thread's own host.
class module_scope {
public:
    explicit module_scope(runtime& rt) : own_(thread_host::of(rt)), active_(own_.host()) {}
    const refhost::loaded_module& module() const { return own_.module(); }

private:
    thread_host& own_;
    active_for_call active_;
};

}  // namespace kloc::api
