// A reference host with the module attached, and helpers that call slots 9 to 12 with
// a request built the way a host builds one, keeping watch on the bytes around the
// caller's field and on the request fields that must come back unchanged.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "host/conventions_builder.h"
#include "kloc/caller_requests.h"
#include "kloc/item_catalog.h"
#include "numeric/number_core.h"
#include "support/host_fixture.h"

namespace kloc::testing {

// Named fields of a conventions record (refhost::make_conventions builds it), starting
// from dollars: '$' before the amount without a blank, '.' decimals, ',' groups of 3, no
// positive sign, '-' negative sign, sign position 1 both ways.
struct conventions_values : refhost::conventions_fields {
    conventions_values()
        : conventions_fields{.symbol = "$",
                             .decimal = ".",
                             .group = ",",
                             .group_size = 3,
                             .positive = "",
                             .negative = "-",
                             .p_cs_precedes = 1,
                             .p_sep_by_space = 0,
                             .p_sign_posn = 1,
                             .n_cs_precedes = 1,
                             .n_sep_by_space = 0,
                             .n_sign_posn = 1} {}
};

using refhost::make_conventions;

struct money_result {
    std::int32_t status;
    std::string field;       // the first `width` bytes of the field as the call left them
    format_request request;  // the request after the call
};

struct read_result {
    std::int32_t status;
    double value;            // the result double after the call
    format_request request;  // the request after the call
};

inline bool is_missing_result(double v) { return std::bit_cast<std::uint64_t>(v) == MISSING_VALUE_BITS; }

// The value a failure before reading leaves in the result.
inline constexpr double RESULT_UNTOUCHED = 42;

// A reading width that stands for the whole text's length.
inline constexpr std::int32_t WHOLE_TEXT = INT32_MIN;

class number_fixture : public host_fixture {
protected:
    static constexpr char SENTINEL = '#';
    static constexpr std::int32_t FIELD_SIZE = 96;

    // Gives every conventions-carrying item of the current locale the record `c`.
    void use_conventions(const numeric_conventions& c) {
        refhost::locale_data& d = host.data(locale);
        d.currency_local = c;
        d.currency_international = c;
        d.decimal = c;
        d.percent = c;
    }

    static constexpr std::int32_t WIDTH_OR_32 = INT32_MIN;

    // Slot 10 into a field of `capacity` bytes (at most FIELD_SIZE; by default the width,
    // at least 32) at the start of a larger buffer whose other bytes must stay untouched.
    money_result format(double amount, std::int32_t width, std::int32_t decimals,
                        std::int32_t item = ITEM_CURR_FMT_L, std::int32_t capacity = WIDTH_OR_32,
                        std::int32_t selector = 0) {
        if (capacity == WIDTH_OR_32) capacity = width < 32 ? 32 : (width > FIELD_SIZE ? FIELD_SIZE : width);
        char buffer[FIELD_SIZE];
        std::memset(buffer, SENTINEL, sizeof buffer);
        format_request req = amount_request(amount, width, decimals, buffer, capacity, locale);
        const std::int32_t status = kloc_format_money(nullptr, nullptr, selector, item, &req);
        for (std::int32_t i = capacity < 0 ? 0 : capacity; i < FIELD_SIZE; ++i) {
            EXPECT_EQ(buffer[i], SENTINEL) << "byte " << i << " written past the field's capacity " << capacity;
        }
        EXPECT_EQ(req.decimals, decimals) << "decimals not restored";
        EXPECT_EQ(req.source, static_cast<const void*>(&amount));
        const std::int32_t shown = width < 0 ? 0 : (width < FIELD_SIZE ? width : FIELD_SIZE);
        return {status, std::string(buffer, static_cast<std::size_t>(shown)), req};
    }

    using read_slot = std::int32_t (*)(void*, void*, std::int32_t, std::int32_t, format_request*);

    // A reading slot on `text`; the width defaults to the text's length. The request's
    // width, decimals and source must come back as they went in.
    read_result read(read_slot slot, std::string_view text, std::int32_t item, std::int32_t width = WHOLE_TEXT,
                     std::int32_t decimals = 0, std::int32_t flags = 0, std::int32_t selector = 0) {
        double value = RESULT_UNTOUCHED;
        format_request req{};
        req.width = width == WHOLE_TEXT ? static_cast<std::int32_t>(text.size()) : width;
        req.decimals = decimals;
        req.source = text.data();
        req.source_size = static_cast<std::int32_t>(text.size());
        req.target = &value;
        req.locale = locale;
        req.flags = flags;
        const format_request before = req;
        const std::int32_t status = slot(nullptr, nullptr, selector, item, &req);
        EXPECT_EQ(req.width, before.width) << "width not restored";
        EXPECT_EQ(req.decimals, before.decimals) << "decimals not restored";
        EXPECT_EQ(req.source, before.source) << "source not put back";
        EXPECT_EQ(req.source_size, before.source_size);
        return {status, value, req};
    }

    read_result read_number(std::string_view text, std::int32_t width = WHOLE_TEXT, std::int32_t decimals = 0,
                            std::int32_t flags = 0) {
        return read(kloc_read_number, text, ITEM_DEC_FMT_L, width, decimals, flags);
    }
    read_result read_money(std::string_view text, std::int32_t width = WHOLE_TEXT, std::int32_t decimals = 0,
                           std::int32_t flags = 0) {
        return read(kloc_read_money, text, ITEM_CURR_FMT_L, width, decimals, flags);
    }
    read_result read_percent(std::string_view text, std::int32_t width = WHOLE_TEXT, std::int32_t decimals = 0,
                             std::int32_t flags = 0) {
        return read(kloc_read_percent, text, ITEM_PCT_FMT_L, width, decimals, flags);
    }
};

}  // namespace kloc::testing
