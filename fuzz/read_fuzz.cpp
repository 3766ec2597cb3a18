// Slots 4 to 6 with arbitrary inputs and patterns (texts or pattern items), over a
// DATESTYLE, names and designators that the input chooses, in every encoding.
#include <cstdint>

#include "frame/slot_functions.h"
#include "fuzz_state.h"
#include "kloc/status.h"

namespace {

using namespace kloc;

// The items a reading consults: the date order, the pattern items, names and designators.
constexpr std::int32_t READ_ITEMS[] = {
    ITEM_DATESTYLE, ITEM_DATESTYLE, ITEM_DATE_FORMAT, ITEM_DATETIME_FORMAT, ITEM_TIME_FORMAT, ITEM_TIME_AMPM_FORMAT,
    ITEM_ABMON01, ITEM_ABMON01 + 4, ITEM_MON01, ITEM_MON01 + 11, ITEM_ABDAY1, ITEM_ABDAY1 + 6, ITEM_DAY1 + 3,
    ITEM_AM, ITEM_PM,
};

constexpr const char* DATE_STYLES[] = {"MDY", "DMY", "YMD", "ydm", "MD", ""};

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fuzz_input in(data, size);
    void* locale = fuzz::fresh_state(in);
    refhost::reference_host& host = fuzz::fuzz_host();
    fuzz::choose_encoding(host, in.take<std::uint8_t>());

    const std::uint8_t setting = in.take<std::uint8_t>();
    host.set_item(locale, ITEM_DATESTYLE, DATE_STYLES[setting % std::size(DATE_STYLES)]);
    host.set_year_cutoff(1900 + (setting >> 3));
    const std::uint8_t changes = in.take<std::uint8_t>() % 4;
    for (std::uint8_t i = 0; i < changes; ++i) {
        const std::uint8_t pick = in.take<std::uint8_t>();
        const std::int32_t item =
            pick & 0x80 ? in.take<std::uint8_t>() % ITEM_COUNT : READ_ITEMS[pick % std::size(READ_ITEMS)];
        fuzz::change_item(locale, in, item);
    }

    const std::uint8_t choice = in.take<std::uint8_t>();
    const auto slot = choice % 3 == 0 ? kloc_read_date : choice % 3 == 1 ? kloc_read_datetime : kloc_read_time;
    const bool pattern_item = (choice & 0x10) != 0;
    const bool has_out = (choice & 0x20) == 0;
    const std::int32_t item = in.take<std::int16_t>();
    const fuzz::exact_bytes input(in.text(255));
    const fuzz::exact_bytes pattern(in.rest());

    const double canary = -12345.5;
    double out = canary;
    const std::int32_t status =
        slot(locale, input.data(), input.length(), pattern_item ? nullptr : pattern.data(),
             pattern_item ? item : pattern.length(), has_out ? &out : nullptr);

    switch (status) {
        case KLOC_OK:
        case KLOC_PARTIAL:
            if (!has_out) break;
            if (slot == kloc_read_date) check(out >= -138061 && out < 6589336);
            if (slot == kloc_read_datetime) check(out >= -11928470400.0 && out < 569318630400.0);
            if (slot == kloc_read_time) check(out >= 0);
            break;
        case KLOC_FAILED:
            // Only a time read with a date that the host rejected is handed back with -1.
            if (slot != kloc_read_time) check(out == canary);
            break;
        case KLOC_OUT_OF_RANGE: check(out == canary); break;
        default: check(false);
    }
    return 0;
}
