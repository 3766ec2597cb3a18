// The host state one fuzzing input starts from, and the values it draws from the input.
// Every input begins with the same locale items, zone, clock and options, so a finding
// replays from its input alone.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_host.h"
#include "fuzz_input.h"
#include "kloc/kloc.h"

namespace kloc::fuzz {

// 1 June 2016 12:00:00 UTC on the host's scale, the clock every input starts with.
inline constexpr double START_CLOCK = 1780315200.0;

// The locales the targets work in: copies of en_US and of ICU locales with marks beyond
// ASCII and digits of their own, whose items each input may change, each with a pristine
// copy to start every input from.
inline constexpr const char* FUZZ_LOCALE_BASES[] = {"en_US", "ar_EG", "hi_IN", "ja_JP"};
inline constexpr std::size_t FUZZ_LOCALE_COUNT = std::size(FUZZ_LOCALE_BASES);

struct fuzz_locale {
    void* handle;
    refhost::locale_data pristine;
};

inline fuzz_locale& working_locale(std::size_t base) {
    static std::vector<fuzz_locale>* states = [] {
        refhost::reference_host& host = fuzz_host();
        auto* all = new std::vector<fuzz_locale>();
        for (const char* name : FUZZ_LOCALE_BASES) {
            void* handle = host.add_locale(std::string("fuzz_") + name, name);
            all->push_back(fuzz_locale{handle, host.data(handle)});
        }
        return all;
    }();
    return (*states)[base % FUZZ_LOCALE_COUNT];
}

// What an input may say about its host at its very end (after everything the target
// reads, marked so that inputs without it keep their meaning): the locale, the host's
// variant and the fault plan. Without it: the copy of en_US, the reference host, no faults.
struct host_environment {
    std::uint8_t locale = 0;
    std::uint8_t variant = 0;
    fault_plan faults;
};
inline constexpr std::uint16_t ENVIRONMENT_MARKER = 0xF22F;

inline host_environment take_environment(fuzz_input& in) {
    std::uint8_t bytes[6] = {};
    host_environment env;
    if (!in.take_trailer(bytes, sizeof bytes, ENVIRONMENT_MARKER)) return env;
    env.locale = bytes[0];
    env.variant = bytes[1];
    env.faults = fault_plan{bytes[2], bytes[3], bytes[4], bytes[5]};
    return env;
}

// Resets the host to the starting state of the input's environment and returns the
// working locale's handle.
inline void* fresh_state(fuzz_input& in) {
    const host_environment env = take_environment(in);
    refhost::reference_host& host = fuzz_host();
    set_fault_plan(fault_plan{});  // the reset itself never fails
    fuzz_locale& fuzz = working_locale(env.locale);
    refhost::locale_data& data = host.data(fuzz.handle);
    data = fuzz.pristine;
    host.settings(fuzz.handle) = context_settings{};
    host.settings(host.default_locale()) = context_settings{};
    host.set_current_locale(fuzz.handle);
    host.set_encoding(refhost::encoding::single_byte);
    host.set_option("GSTYLE", false);
    host.set_year_cutoff(1940);
    host.fix_clock(START_CLOCK, 0);
    choose_host_variant(host, env.variant);
    set_fault_plan(env.faults);
    return fuzz.handle;
}

// Replaces an item's text (at most the 132 bytes a record holds) and width, or removes it.
inline void change_item(void* locale, fuzz_input& in, std::int32_t item) {
    refhost::reference_host& host = fuzz_host();
    if (item < 0 || item >= ITEM_COUNT) return;
    const std::uint8_t how = in.take<std::uint8_t>();
    if (how % 8 == 0) {
        host.remove_item(locale, item);
        return;
    }
    const std::int32_t width = in.take<std::int8_t>();
    host.set_item(locale, item, in.text(sizeof(locale_item::text)), width);
}

// A real drawn from the input: mostly a value between `low` and `high` with a fraction,
// sometimes one of the edges, and sometimes any 64 bits at all (NaNs and infinities too).
inline double real_between(fuzz_input& in, double low, double high) {
    const std::uint8_t how = in.take<std::uint8_t>();
    switch (how % 8) {
        case 0: return in.take<double>();
        case 1: return low;
        case 2: return std::nextafter(high, low);
        case 3: return high;
        case 4: return std::nextafter(low, low - 1);
        default: {
            const double fraction = static_cast<double>(in.take<std::uint32_t>()) / 4294967296.0;
            const double whole = std::floor(low + fraction * (high - low));
            const double part = static_cast<double>(in.take<std::uint16_t>() % 1000) / 1000.0;
            return how & 0x80 ? whole : whole + part;
        }
    }
}

// A clock for the input: the host's current UTC datetime and default offset.
inline void set_clock(fuzz_input& in) {
    double utc = real_between(in, -11928470400.0 - 200000, 569318630400.0 + 200000);
    if (!std::isfinite(utc)) utc = START_CLOCK;  // a host's clock always tells a time
    const double offset = static_cast<double>(in.take<std::int32_t>() % (26 * 3600));
    fuzz_host().fix_clock(utc, offset);
}

// Bytes on the heap, exactly as many as stated (a valid pointer even for none): ASan
// reports any byte read or written past them.
class exact_bytes {
public:
    exact_bytes(std::size_t size, char fill) : size_(size), bytes_(new char[size]) {
        if (size > 0) std::memset(bytes_.get(), fill, size);
    }
    explicit exact_bytes(std::string_view text) : size_(text.size()), bytes_(new char[text.size()]) {
        if (!text.empty()) std::memcpy(bytes_.get(), text.data(), text.size());
    }
    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::int32_t length() const { return static_cast<std::int32_t>(size_); }
    std::vector<char> snapshot() const { return std::vector<char>(bytes_.get(), bytes_.get() + size_); }

private:
    std::size_t size_;
    std::unique_ptr<char[]> bytes_;
};

}  // namespace kloc::fuzz
