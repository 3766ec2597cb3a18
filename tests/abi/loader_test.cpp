// The loader refuses what is not a sound kloc module with a clear error, never a crash.
#include <dlfcn.h>

#include <cstdio>
#include <fstream>

#include "host/loader.h"
#include "host/reference_host.h"
#include "gtest/gtest.h"

namespace kloc::testing {
namespace {

// Every load gets a fresh host, so an interface registered by an earlier load cannot hide that
// this one registered none.
std::string load_error(const std::string& path) {
    refhost::reference_host host;
    std::string error;
    auto module = refhost::loaded_module::load(path, host, &error);
    EXPECT_FALSE(module) << path;
    return error;
}

TEST(loader, reports_a_missing_file) {
    EXPECT_NE(load_error("/nonexistent/zubxkloc.so").find("cannot load"), std::string::npos);
}

TEST(loader, reports_a_file_that_is_no_library) {
    const std::string path = ::testing::TempDir() + "kloc_not_a_library.so";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(path) << "this is text, not a shared library\n";
    EXPECT_NE(load_error(path).find("cannot load"), std::string::npos);
    std::remove(path.c_str());
}

TEST(loader, reports_a_library_that_is_not_this_module) {
    // The math library opens without trouble, so this refusal comes from the loader's own check
    // and not from dlopen.
    EXPECT_NE(load_error("libm.so.6").find("not a kloc module"), std::string::npos);
}

struct fault_case {
    int fault;
    const char* says;
};

TEST(loader, reports_malformed_records) {
    const fault_case cases[] = {
        {1, "no image information block"}, {2, "marker"},          {3, "wrong constants"},
        {4, "header list"},                {5, "exactly one header"}, {6, "does not name zubxkloc"},
        {7, "no entry function"},          {8, "registered no interface"}, {9, "empty slot"},
        {10, "module header has wrong constants"},
    };
    // This handle keeps the library in memory for the whole test. The loader's own open then
    // reaches the same instance, and the fault set here is still there when mcn_main reads it.
    void* fake = dlopen(KLOC_FAKE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(fake, nullptr) << dlerror();
    auto set_fault = reinterpret_cast<void (*)(int)>(dlsym(fake, "fake_set_fault"));
    ASSERT_NE(set_fault, nullptr);
    for (const auto& c : cases) {
        // Must come before the load, since the fault is applied while the loader calls into the
        // module.
        set_fault(c.fault);
        const std::string error = load_error(KLOC_FAKE_MODULE_PATH);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.fault << ": " << error;
    }
    // The same fake without a fault must load, which shows that each refusal above came from its
    // fault and not from the fake itself.
    set_fault(0);
    refhost::reference_host host;
    std::string error;
    EXPECT_TRUE(refhost::loaded_module::load(KLOC_FAKE_MODULE_PATH, host, &error)) << error;
    dlclose(fake);
}

}  // namespace
}  // namespace kloc::testing
