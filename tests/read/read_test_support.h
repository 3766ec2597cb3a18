// Helpers for the reader's tests: texts in heap blocks of exactly their length, so that
// the sanitizers catch any read past them, and a host fixture with a chosen DATESTYLE.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "kloc/item_catalog.h"
#include "support/host_fixture.h"

namespace kloc::testing {

// A copy of a text in a heap block of exactly its size (one byte for an empty text).
class exact_text {
public:
    explicit exact_text(std::string_view text)
        : size_(static_cast<std::int32_t>(text.size())), bytes_(new char[text.empty() ? 1 : text.size()]) {
        if (!text.empty()) std::memcpy(bytes_.get(), text.data(), text.size());
    }
    const char* data() const { return bytes_.get(); }
    std::int32_t size() const { return size_; }

private:
    std::int32_t size_;
    std::unique_ptr<char[]> bytes_;
};

// A value that no reader stores, to tell "stored" from "left alone".
inline constexpr double UNTOUCHED = -123456.5;

// 15 March 2020 and 1 March 2020 on the host's scale.
inline constexpr double MARCH_15_2020 = 21989;
inline constexpr double MARCH_1_2020 = 21975;

class read_fixture : public host_fixture {
protected:
    void set_datestyle(std::string_view style) { host.set_item(locale, ITEM_DATESTYLE, style); }
};

}  // namespace kloc::testing
