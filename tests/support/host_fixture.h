// A reference host with the module's static library attached through mcn_main, for
// unit tests that call the module's functions directly.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "frame/slot_functions.h"
#include "host/reference_host.h"
#include "kloc/status.h"

namespace kloc::testing {

class host_fixture : public ::testing::Test {
protected:
    host_fixture() {
        mcn_main(host.handle(), host.token());
        locale = host.default_locale();
    }

    refhost::reference_host host;
    void* locale = nullptr;
};

inline double missing_value() { return std::bit_cast<double>(MISSING_VALUE_BITS); }

inline std::string text_of(const char* data, std::int32_t length) {
    return std::string(data, static_cast<std::size_t>(length < 0 ? 0 : length));
}

}  // namespace kloc::testing
