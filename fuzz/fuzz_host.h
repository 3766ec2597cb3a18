// The fuzzers' host: the reference host, seen by the module through a service vector of
// its own whose calendar, item and locale-record operations can fail. An input's fault
// plan says how often: the calendar then answers the missing value, NaN, infinities, huge
// or negative values or any 64 bits, and items, item updates and locale records are
// refused. With a plan of no faults every operation is the reference host's own.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "host/reference_host.h"
#include "kloc/records.h"
#include "kloc/services.h"

#ifdef KLOC_FUZZ_LOADED_MODULE
#include "host/loader.h"
#else
#include "frame/slot_functions.h"
#endif

namespace kloc::fuzz {

// How often the host fails, in 256ths of the calls, and the seed of its choices.
struct fault_plan {
    std::uint8_t calendar = 0;  // calendar answers that are missing, odd or huge
    std::uint8_t items = 0;     // item fetches and updates refused
    std::uint8_t records = 0;   // locale records refused
    std::uint8_t seed = 0;
};

namespace detail {

// The plan of the input in progress and the state of its choices (one input at a time).
struct fault_state {
    fault_plan plan;
    std::uint64_t random = 1;
};

inline fault_state& faults() {
    static fault_state state;
    return state;
}

inline std::uint64_t next_random() {
    std::uint64_t& x = faults().random;  // xorshift64: the same choices for the same plan
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
}

inline bool fails(std::uint8_t odds) { return odds != 0 && (next_random() & 0xFF) < odds; }

// The odd answers a failing calendar gives: missing, not a number, out of every range.
inline double odd_value() {
    constexpr double ODD[] = {
        std::bit_cast<double>(MISSING_VALUE_BITS),
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        1e300,
        -1e300,
        9007199254740993.0,
        2147483648.0,
        -2147483649.0,
        std::numeric_limits<double>::denorm_min(),
        -0.0,
        0.0,
        -1.0,
        13.0,
        32.0,
        400.0,
        20001366.0,
    };
    const std::uint64_t r = next_random();
    if ((r & 7) == 0) return std::bit_cast<double>(next_random());
    return ODD[(r >> 3) % std::size(ODD)];
}

// The reference host's own operations, from the vector it was made with.
struct original_services {
    void* const* const* vector = nullptr;
    template <typename Fn>
    Fn* op(host_op_id id) const {
        return reinterpret_cast<Fn*>(vector[id.service][id.op]);
    }
};

inline original_services& originals() {
    static original_services o;
    return o;
}

template <host_op_id ID>
double calendar_1(double v) {
    if (fails(faults().plan.calendar)) return odd_value();
    return originals().op<double(double)>(ID)(v);
}

inline double now_local() {
    if (fails(faults().plan.calendar)) return odd_value();
    return originals().op<double()>(OP_NOW_LOCAL)();
}

inline double mdy_to_date(double month, double day, double year) {
    if (fails(faults().plan.calendar)) return odd_value();
    return originals().op<double(double, double, double)>(OP_MDY_TO_DATE)(month, day, year);
}

inline void julian_to_ymd(double* year, double* month, double* day, double julian) {
    originals().op<void(double*, double*, double*, double)>(OP_JULIAN_TO_YMD)(year, month, day, julian);
    if (!fails(faults().plan.calendar)) return;
    double* parts[] = {year, month, day};
    *parts[next_random() % 3] = odd_value();
}

// A refusal: one of the statuses a host may give for an operation that did not succeed.
inline std::int32_t refusal() {
    constexpr std::int32_t STATUSES[] = {refhost::HOST_NO_ITEM, refhost::HOST_BAD_LOCALE, -1,
                                         static_cast<std::int32_t>(0x80000000u)};
    return STATUSES[next_random() % std::size(STATUSES)];
}

inline std::int32_t get_item(void* locale, std::int32_t item, const locale_item** out) {
    if (fails(faults().plan.items)) return refusal();
    return originals().op<std::int32_t(void*, std::int32_t, const locale_item**)>(OP_GET_ITEM)(locale, item, out);
}

inline std::int32_t set_item(void* locale, std::int32_t item, const char* text, std::int32_t len) {
    if (fails(faults().plan.items)) return refusal();
    return originals().op<std::int32_t(void*, std::int32_t, const char*, std::int32_t)>(OP_SET_ITEM)(locale, item,
                                                                                                    text, len);
}

inline std::int32_t locale_record(void* locale, const std::uint8_t** record) {
    if (fails(faults().plan.records)) return refusal();
    return originals().op<std::int32_t(void*, const std::uint8_t**)>(OP_LOCALE_RECORD)(locale, record);
}

// The service vector the module sees: the reference host's, with copies of the tables
// whose operations fail.
struct failing_services {
    std::array<void* const*, HOST_SERVICE_COUNT> vector{};
    std::array<void*, HOST_SERVICE4_OPS> text{};
    std::array<void*, HOST_SERVICE21_OPS> locale{};
    std::array<void*, HOST_SERVICE155_OPS> calendar{};
};

template <typename Fn>
void put(void** table, host_op_id id, Fn* fn) {
    table[id.op] = reinterpret_cast<void*>(fn);
}

}  // namespace detail

// Gives `host` the failing service vector: the module, attached or loaded later, calls the
// reference host's operations through it. Host operations take no context, so one vector
// serves every reference host.
inline void install_failing_services(refhost::reference_host& host) {
    using namespace detail;
    static failing_services* services = [&host] {
        auto* s = new failing_services();
        void* const* const* own = host.handle()->services;
        originals().vector = own;
        for (int i = 0; i < HOST_SERVICE_COUNT; ++i) s->vector[static_cast<std::size_t>(i)] = own[i];
        // The text services of the host's variants: each follows the rules of the variant
        // the host has at the call (the standard host's rules too).
        s->vector[0] = refhost::variant_service_table(0);
        void* const* text_services = refhost::variant_service_table(4);
        for (int k = 0; k < HOST_SERVICE4_OPS; ++k) s->text[static_cast<std::size_t>(k)] = text_services[k];
        for (int k = 0; k < HOST_SERVICE21_OPS; ++k) s->locale[static_cast<std::size_t>(k)] = own[21][k];
        for (int k = 0; k < HOST_SERVICE155_OPS; ++k) s->calendar[static_cast<std::size_t>(k)] = own[155][k];
        put(s->calendar.data(), OP_DATETIME_TO_DATE, &calendar_1<OP_DATETIME_TO_DATE>);
        put(s->calendar.data(), OP_NOW_LOCAL, &now_local);
        put(s->calendar.data(), OP_HOUR, &calendar_1<OP_HOUR>);
        put(s->calendar.data(), OP_DATE_TO_JULIAN, &calendar_1<OP_DATE_TO_JULIAN>);
        put(s->calendar.data(), OP_MDY_TO_DATE, &mdy_to_date);
        put(s->calendar.data(), OP_MINUTE, &calendar_1<OP_MINUTE>);
        put(s->calendar.data(), OP_SECOND, &calendar_1<OP_SECOND>);
        put(s->calendar.data(), OP_WEEKDAY, &calendar_1<OP_WEEKDAY>);
        put(s->calendar.data(), OP_JULIAN_TO_YMD, &julian_to_ymd);
        put(s->text.data(), OP_GET_ITEM, &get_item);
        put(s->text.data(), OP_SET_ITEM, &set_item);
        put(s->locale.data(), OP_LOCALE_RECORD, &locale_record);
        s->vector[4] = s->text.data();
        s->vector[21] = s->locale.data();
        s->vector[155] = s->calendar.data();
        return s;
    }();
    host.handle()->services = services->vector.data();
}

// Sets the plan for the input about to run; its choices start afresh from its seed.
inline void set_fault_plan(const fault_plan& plan) {
    detail::faults().plan = plan;
    detail::faults().random = 0x9E3779B97F4A7C15ull ^ (std::uint64_t{plan.seed} << 17) ^ plan.calendar;
}

// The host's variant for an input (host/host_variant.h): its case table, host_upcase,
// host_equal_nocase and character lengths. The failing service vector above calls the
// variants' text services, which answer by the variant the host has.
inline void choose_host_variant(refhost::reference_host& host, std::uint8_t choice) {
    host.set_variant(refhost::HOST_VARIANTS[choice % refhost::HOST_VARIANTS.size()].variant);
}

#ifdef KLOC_FUZZ_LOADED_MODULE
// The built module file ($KLOC_MODULE, else the build's), loaded once through the loader
// as a host loads it; the targets call it through the interface record it registers.
struct fuzz_attachment {
    refhost::reference_host host;
    std::unique_ptr<refhost::loaded_module> module;
};

inline fuzz_attachment& attachment() {
    static fuzz_attachment* a = [] {
        auto* made = new fuzz_attachment();
        install_failing_services(made->host);
        std::string error;
        made->module = refhost::loaded_module::load(refhost::default_module_path(), made->host, &error);
        if (!made->module) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        return made;
    }();
    return *a;
}

inline refhost::reference_host& fuzz_host() { return attachment().host; }
inline const refhost::loaded_module& fuzz_module() { return *attachment().module; }
#else
// One reference host for the whole fuzzing run, with the module's static library attached.
inline refhost::reference_host& fuzz_host() {
    static refhost::reference_host* host = [] {
        auto* h = new refhost::reference_host();
        install_failing_services(*h);
        mcn_main(h->handle(), h->token());
        return h;
    }();
    return *host;
}
#endif

// Picks single-byte, no descriptor or UTF-8 from one byte of input.
inline void choose_encoding(refhost::reference_host& host, std::uint8_t choice) {
    constexpr refhost::encoding ENCODINGS[] = {refhost::encoding::single_byte, refhost::encoding::utf8,
                                                refhost::encoding::none};
    host.set_encoding(ENCODINGS[choice % 3]);
}

}  // namespace kloc::fuzz
