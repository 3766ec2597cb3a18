// A reference host with the module attached, and helpers that call slots 1 to 3 and
// return status, field text and width variable together.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/calendar.h"
#include "support/host_fixture.h"

namespace kloc::testing {

// After a failed call the width variable may still hold the caller's width, so text() would then
// return untouched '~' bytes; check the status first. A negative width gives an empty text instead
// of a huge unsigned length.
struct formatted {
    std::int32_t status;
    std::string field;   // the whole field, |width| bytes (unchanged bytes are '~')
    std::int32_t width;  // the width variable after the call

    // The text as the width variable says, when the call succeeded.
    std::string text() const { return field.substr(0, static_cast<std::size_t>(width < 0 ? 0 : width)); }
};

inline double day_of(int year, int month, int day) {
    return static_cast<double>(refhost::host_date_from_civil(year, month, day));
}
// The result is in seconds on the same scale as day_of: 13:45:10 adds 46800 + 2700 + 10 = 49510 to
// the day's first second.
inline double instant_of(int year, int month, int day, int hour, int minute, double second) {
    return day_of(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

// Each helper follows the same path: blank_field makes a field of '~' with guard bytes, the slot
// writes into it, and finish checks the guard and packs the result.
class format_fixture : public host_fixture {
protected:
    formatted date(double value, const std::string& pattern, std::int32_t width = 64) {
        std::vector<char> field = blank_field(width);
        // The slot may overwrite its width variable, so it gets a copy; finish needs the original
        // to know where the field ends.
        std::int32_t w = width;
        const std::int32_t status = kloc_format_date(locale, field.data(), &w, pattern.data(),
                                                     static_cast<std::int32_t>(pattern.size()), value);
        return finish(status, field, w, width);
    }
    formatted date_item(double value, std::int32_t item, std::int32_t width = 64) {
        std::vector<char> field = blank_field(width);
        std::int32_t w = width;
        // With a null pattern the argument after it is an item number, not a length.
        const std::int32_t status = kloc_format_date(locale, field.data(), &w, nullptr, item, value);
        return finish(status, field, w, width);
    }
    formatted date_list(double value, const std::vector<std::int32_t>& items, std::int32_t width) {
        std::vector<char> field = blank_field(width);
        std::int32_t w = width;
        // A length of -1 marks the pointer as a list of item numbers. No count is passed, so
        // `items` must end with 0.
        const std::int32_t status = kloc_format_date(locale, field.data(), &w, items.data(), -1, value);
        return finish(status, field, w, width);
    }
    // Slot 2 (or 3 with `time`); a pattern text, or an item selector when `pattern` is null.
    formatted call_slot(double value, const char* pattern, std::int32_t selector, std::int32_t width = 64,
                        std::optional<std::int32_t> decimals = std::nullopt, bool time = false) {
        std::vector<char> field = blank_field(width);
        std::int32_t w = width;
        // The slots take the decimals as a variable argument, and this bit is their only sign that
        // one follows. It must be set exactly when the call below passes one. The bit shares its
        // word with the pattern length, so patterns given here must be too short to reach it.
        if (decimals) selector |= SELECTOR_HAS_DECIMALS;
        auto slot = time ? kloc_format_time : kloc_format_datetime;
        const std::int32_t status = decimals ? slot(locale, field.data(), &w, pattern, selector, value, *decimals)
                                             : slot(locale, field.data(), &w, pattern, selector, value);
        return finish(status, field, w, width);
    }
    formatted datetime(double value, const std::string& pattern, std::int32_t width = 64,
                       std::optional<std::int32_t> decimals = std::nullopt) {
        return call_slot(value, pattern.c_str(), static_cast<std::int32_t>(pattern.size()), width, decimals);
    }
    formatted time(double value, const std::string& pattern, std::int32_t width = 64,
                   std::optional<std::int32_t> decimals = std::nullopt) {
        return call_slot(value, pattern.c_str(), static_cast<std::int32_t>(pattern.size()), width, decimals, true);
    }

    // The guard also keeps the vector from being empty at width 0, where data() could be null and
    // a null field asks only for the length.
    static constexpr std::size_t GUARD = 16;
    static std::size_t size_of(std::int32_t width) {
        // Widened before the negation, since the lowest 32-bit width has no positive counterpart
        // in 32 bits.
        return static_cast<std::size_t>(width < 0 ? -static_cast<std::int64_t>(width) : width);
    }
    // The field, then guard bytes that no call may touch.
    static std::vector<char> blank_field(std::int32_t width) { return std::vector<char>(size_of(width) + GUARD, '~'); }
    static formatted finish(std::int32_t status, const std::vector<char>& field, std::int32_t w, std::int32_t width) {
        const std::size_t n = size_of(width);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_EQ(std::string(field.begin() + static_cast<long>(n), field.end()), std::string(GUARD, '~'))
            << "written past a field of " << width;
        return {status, std::string(field.begin(), field.begin() + static_cast<long>(n)), w};
    }
};

}  // namespace kloc::testing
