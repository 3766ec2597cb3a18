// Slots 7 and 8 with arbitrary item numbers, values, capacities, defaults and GSTYLE, in
// the locales and over the failing host that the input chooses.
#include <cstdint>
#include <vector>

#include "fuzz_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kloc;
    fuzz::fuzz_input in(data, size);
    void* locale = fuzz::fresh_state(in);
    refhost::reference_host& host = fuzz::fuzz_host();
    fuzz::choose_encoding(host, in.take<std::uint8_t>());
    host.set_option("GSTYLE", in.take<std::uint8_t>() & 1);

    const std::int32_t item = in.take<std::int32_t>();
    const std::string_view value = in.text(132);
    const std::int32_t stored_item = static_cast<std::int32_t>(in.take<std::uint8_t>() % ITEM_COUNT);
    host.set_item(locale, stored_item, value);

    const std::int32_t capacity = static_cast<std::int32_t>(in.take<std::uint8_t>());
    const std::string_view default_text = in.text(64);
    const std::int32_t default_len = in.take<std::uint8_t>() & 1 ? static_cast<std::int32_t>(default_text.size())
                                                                  : in.take<std::int8_t>();
    // An exact-size heap buffer: ASan reports any byte written past the capacity.
    std::vector<char> buffer(static_cast<std::size_t>(capacity));
    std::int32_t length = capacity;
    kloc_get_item(locale, in.take<std::uint8_t>() & 1 ? item : stored_item, buffer.data(), &length,
                  default_text.empty() ? nullptr : default_text.data(),
                  default_len > static_cast<std::int32_t>(default_text.size())
                      ? static_cast<std::int32_t>(default_text.size())
                      : default_len);
    if (length < 0 || length > capacity) __builtin_trap();

    const std::string_view new_value = in.rest();
    kloc_set_item(locale, item, new_value.data(), static_cast<std::int32_t>(new_value.size()));
    return 0;
}
