// Loads the built shared module through the loader, as a host does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/loader.h"
#include "host/reference_host.h"

namespace kloc::testing {

class module_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        module = refhost::loaded_module::load(KLOC_MODULE_PATH, host, &error);
        ASSERT_TRUE(module) << error;
        locale = host.default_locale();
    }

    refhost::reference_host host;
    std::unique_ptr<refhost::loaded_module> module;
    void* locale = nullptr;
};

}  // namespace kloc::testing
