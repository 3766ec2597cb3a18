// Slots 9 to 12 with arbitrary requests, texts, amounts and conventions records.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_state.h"

namespace {

// Indexed by an input byte modulo 9, so 7 passes item 0 and 8 passes -1. The same list serves all
// four slots.
constexpr std::int32_t NUMBER_ITEMS[] = {170, 171, 183, 184, 185, 186, 28, 0, -1};

}  // namespace

// Each run may overwrite one conventions record, then calls one slot with a request built from the
// input and traps if the slot changed fields it should only read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kloc;
    fuzz::fuzz_input in(data, size);
    void* locale = fuzz::fresh_state(in);
    refhost::reference_host& host = fuzz::fuzz_host();
    fuzz::choose_encoding(host, in.take<std::uint8_t>());

    // Any record within the layout: every byte of it from the input.
    refhost::locale_data& d = host.data(locale);
    // Copies taken before any change, for the loop at the end to put back.
    numeric_conventions saved[4] = {d.currency_local, d.currency_international, d.decimal, d.percent};
    numeric_conventions* records[4] = {&d.currency_local, &d.currency_international, &d.decimal, &d.percent};
    if (in.take<std::uint8_t>() & 1) {
        numeric_conventions* target = records[in.take<std::uint8_t>() % 4];
        const auto bytes = in.text(sizeof(numeric_conventions));
        // Copies only as many bytes as the input gave; a short text changes the start of the
        // record and leaves the rest.
        std::memcpy(target, bytes.data(), bytes.size());
    }

    const std::uint8_t slot = in.take<std::uint8_t>() % 4;
    const std::int32_t selector = in.take<std::uint8_t>() < 240 ? 0 : in.take<std::int32_t>();
    const std::int32_t item = NUMBER_ITEMS[in.take<std::uint8_t>() % std::size(NUMBER_ITEMS)];
    format_request req{};
    // First bytes below 200 give a small value from -128 to 127, the others any 32-bit number.
    req.width = in.take<std::uint8_t>() < 200 ? in.take<std::int8_t>() : in.take<std::int32_t>();
    req.decimals = in.take<std::uint8_t>() < 200 ? in.take<std::int8_t>() : in.take<std::int32_t>();
    req.flags = in.take<std::int32_t>();
    req.locale = locale;

    if (slot == 1) {
        // Money formatting: an amount in, a field of exactly `capacity` bytes out.
        const double amount = in.take<double>();
        const std::int32_t capacity = in.take<std::uint8_t>() % 64;
        std::vector<char> field(static_cast<std::size_t>(capacity));
        req.source = &amount;
        req.source_size = 8;
        req.target = field.data();
        req.capacity = capacity;
        // Taken after the request is complete, so the comparison shows only what the slot changed.
        const format_request before = req;
        kloc_format_money(nullptr, nullptr, selector, item, &req);
        if (req.decimals != before.decimals || req.source != before.source) __builtin_trap();
    } else {
        // Reading: an input text of exactly its length.
        const auto text = in.rest();
        std::vector<char> input(text.begin(), text.end());
        double result = 0;
        req.source = input.data();
        req.source_size = static_cast<std::int32_t>(input.size());
        if (req.width > req.source_size) req.width = req.source_size;  // the caller's contract
        req.target = &result;
        // Must follow the lowering of the width, or the check below would blame the slot for it.
        const format_request before = req;
        switch (slot) {
            case 0: kloc_read_number(nullptr, nullptr, selector, item, &req); break;
            case 2: kloc_read_money(nullptr, nullptr, selector, item, &req); break;
            // Slot 1 took the other branch, so only 3 arrives here.
            default: kloc_read_percent(nullptr, nullptr, selector, item, &req); break;
        }
        if (req.width != before.width || req.decimals != before.decimals || req.source != before.source) {
            __builtin_trap();
        }
    }
    // An early return added above must restore the records too, or one input's bytes would carry
    // over into later runs.
    for (int i = 0; i < 4; ++i) *records[i] = saved[i];
    return 0;
}
