/*
 * Builds the things the benchmarks share on first use and keeps them for the rest of the run.
 * Loading the module calls for the shared host, so the host is always ready first. Locales are
 * never freed, which lets callers hold the handles and references they get.
 */
#include "bench/bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "frame/slot_functions.h"

namespace kloc::bench {

std::string bench_name(std::string_view side, std::string_view case_name) {
    std::string name(side);
    name += '/';
    name += case_name;
    return name;
}

void set_goal_ratio(benchmark::State& state, double ratio) { state.counters["goal_ratio"] = ratio; }

// Built on first use and never destroyed: benchmarks of every file run against it, and
// the loaded module must not be unloaded while the run lasts.
refhost::reference_host& shared_host() {
    static refhost::reference_host* host = [] {
        auto* h = new refhost::reference_host();
        mcn_main(h->handle(), h->token());
        return h;
    }();
    return *host;
}

const refhost::loaded_module& loaded_module() {
    static const refhost::loaded_module* module = [] {
        std::string error;
        auto m = refhost::loaded_module::load(refhost::default_module_path(), shared_host(), &error);
        if (!m) {
            std::fprintf(stderr, "cannot load the module: %s\n", error.c_str());
            std::exit(1);
        }
        // Ownership is given up on purpose: with no owner left, the module is not unloaded at
        // exit, while slots taken from it may still be in use.
        return m.release();
    }();
    return *module;
}

// The current encoding is saved in the initialiser, before the body replaces it. Scopes must
// therefore end in the reverse order of their start, as nested locals do.
encoding_scope::encoding_scope(refhost::encoding e) : previous_(shared_host().current_encoding()) {
    shared_host().set_encoding(e);
}

encoding_scope::~encoding_scope() { shared_host().set_encoding(previous_); }

locale_t c_locale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

const c_library_locale& en_us_or_fallback() {
    static const c_library_locale chosen = [] {
        for (const char* name : {"en_US.UTF-8", "C.UTF-8"}) {
            const locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
            if (locale != nullptr) return c_library_locale{locale, name};
        }
        // A null handle is kept as the answer, so callers must test `locale` before using it.
        return c_library_locale{nullptr, "none"};
    }();
    return chosen;
}

const c_library_locale& named_or_fallback(const char* name) {
    static std::map<std::string, c_library_locale> known;
    auto found = known.find(name);
    if (found != known.end()) return found->second;
    c_library_locale chosen{newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr)), name};
    if (chosen.locale == nullptr) chosen = {newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(nullptr)), "C.UTF-8"};
    // The result is stored under the requested name even when it is the fallback, so the search is
    // not repeated, and the entry's own `name` tells which locale was found. A map does not move
    // its elements, so references given out earlier stay valid.
    return known.emplace(name, chosen).first->second;
}

}  // namespace kloc::bench
