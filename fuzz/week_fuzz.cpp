// Slots 13 to 15 with arbitrary dates, widths, conventions, week-date texts, two-digit
// year windows and clocks, in every encoding.
#include <bit>
#include <cstdint>

#include "frame/slot_functions.h"
#include "fuzz_state.h"
#include "kloc/status.h"

namespace {

using namespace kloc;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// A convention: mostly one of the letters, sometimes any text of at least one byte (the
// slots read its first byte whatever length they are given).
fuzz::exact_bytes convention(fuzz::fuzz_input& in) {
    const std::uint8_t pick = in.take<std::uint8_t>();
    if (pick & 0x80) {
        const std::string_view text = in.text(4);
        return fuzz::exact_bytes(text.empty() ? std::string_view("\0", 1) : text);
    }
    constexpr char LETTERS[] = {'U', 'W', 'V', 'u'};
    return fuzz::exact_bytes(1, LETTERS[pick % 4]);
}

// The length passed with the convention: its own, or one of the lengths a host may pass.
std::int32_t convention_length(fuzz::fuzz_input& in, const fuzz::exact_bytes& conv) {
    constexpr std::int32_t OTHER_LENGTHS[] = {0, -1, 1, 2147483647};
    const std::uint8_t pick = in.take<std::uint8_t>();
    return pick & 0x80 ? OTHER_LENGTHS[pick % 4] : conv.length();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fuzz_input in(data, size);
    fuzz::fresh_state(in);
    refhost::reference_host& host = fuzz::fuzz_host();
    fuzz::choose_encoding(host, in.take<std::uint8_t>());
    fuzz::set_clock(in);

    const fuzz::exact_bytes conv = convention(in);
    const std::int32_t conv_len = convention_length(in, conv);
    const double date = fuzz::real_between(in, -138061 - 400, 6589336 + 400);

    // Slot 13: a field of exactly the requested width.
    const std::int32_t requested = in.take<std::int8_t>() % 24;
    fuzz::exact_bytes field(requested > 0 ? static_cast<std::size_t>(requested) : 0, '\x5A');
    std::int32_t width = requested;
    check(kloc_format_week(field.data(), &width, conv.data(), conv_len, date) == KLOC_OK);
    check(width >= 0 && width <= (requested > 0 ? requested : 0));

    // Slot 15.
    double week = 0;
    check(kloc_week_number(&week, nullptr, conv.data(), conv_len, date) == KLOC_OK);
    check(week == -1 || (week >= 0 && week <= 54));

    // Slot 14: the result brings the window's first year and takes the date.
    const double window = fuzz::real_between(in, -3000, 30000);
    double result = window;
    const fuzz::exact_bytes text(in.rest());
    const std::int32_t status = kloc_read_week(text.data(), text.length(), conv.data(), conv_len, &result);
    check(status == KLOC_OK || status == KLOC_CUT || status == KLOC_FAILED || status == KLOC_BAD_ARGUMENT);
    if (status != KLOC_OK) check(std::bit_cast<std::uint64_t>(result) == std::bit_cast<std::uint64_t>(window));
    return 0;
}
