// The loader refuses what is not a sound kloc module with a clear error, never a crash.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/loader.h"
#include "host/reference_host.h"
#include "gtest/gtest.h"

namespace kloc::testing {
namespace {

// Every call gets a host of its own, so no load sees state left by an earlier one. A load that
// succeeds is recorded with EXPECT_FALSE, because gtest's ASSERT macros need a function returning
// void; the caller then still searches the returned text for its message.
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
    // The stream is a temporary, so the text is flushed and the file closed at the semicolon,
    // before the loader opens it.
    std::ofstream(path) << "this is text, not a shared library\n";
    EXPECT_NE(load_error(path).find("cannot load"), std::string::npos);
    std::remove(path.c_str());
}

TEST(loader, reports_a_library_that_is_not_this_module) {
    // A real shared library, so the refusal has to come from the check for this module rather than
    // from a failed open.
    EXPECT_NE(load_error("libm.so.6").find("not a kloc module"), std::string::npos);
}

std::vector<char> file_bytes(const std::string& path) {
    // The streambuf iterators copy raw bytes, where istream_iterator would skip whitespace. A file
    // that cannot be opened gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const char* bytes, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes, static_cast<std::streamsize>(size));
}

// A truncated copy of the module would be mapped past the file's end by dlopen, and the
// first touch of such a page kills the process with SIGBUS: the loader refuses it first.
TEST(loader, refuses_truncated_copies_of_the_module) {
    const std::vector<char> module = file_bytes(KLOC_MODULE_PATH);
    // Keeps `module.size() - 4096` below from wrapping around, and makes the 4096-byte copy a real
    // truncation.
    ASSERT_GT(module.size(), 4096u);
    const std::string path = ::testing::TempDir() + "kloc_truncated_module.so";
    // An ELF64 header is 64 bytes long: 63 cuts it, 64 ends right after it, and 4 leaves just the
    // magic. The last entry drops a single byte.
    const std::size_t lengths[] = {0, 1, 4, 63, 64, 65, 200, 4096, module.size() / 2, module.size() - 4096,
                                   module.size() - 1};
    for (std::size_t length : lengths) {
        write_file(path, module.data(), length);
        const std::string error = load_error(path);
        EXPECT_NE(error.find("cannot load"), std::string::npos) << length << ": " << error;
    }
    // The whole copy loads: the checks refuse only what is unsound.
    write_file(path, module.data(), module.size());
    refhost::reference_host host;
    std::string error;
    EXPECT_TRUE(refhost::loaded_module::load(path, host, &error)) << error;
    std::remove(path.c_str());
}

struct header_fault {
    std::size_t offset;
    char byte;
    const char* says;
};

TEST(loader, refuses_files_that_are_no_x86_64_shared_object) {
    const std::vector<char> module = file_bytes(KLOC_MODULE_PATH);
    // Offsets count from the start of the ELF64 header. Where a field is two bytes wide, its low
    // byte is replaced. Offset 37 is byte 5 of the little-endian e_phoff that starts at 32, so
    // 0x7F there adds 0x7F * 2^40 to the offset.
    const header_fault faults[] = {
        {1, 'X', "not an ELF file"},         {4, 1, "64-bit little-endian x86-64"},  // ELFCLASS32
        {5, 2, "64-bit little-endian x86-64"},                                   // big-endian
        {16, 2, "not an ELF shared object"},                                     // ET_EXEC
        {18, 40, "64-bit little-endian x86-64"},                                 // EM_ARM
        {54, 32, "program header table"},                                        // e_phentsize
        {37, 0x7F, "program headers lie past its end"},                          // e_phoff far out
    };
    const std::string path = ::testing::TempDir() + "kloc_bad_header.so";
    for (const header_fault& f : faults) {
        // A fresh copy per case leaves exactly one byte changed, so an earlier fault cannot answer
        // for a later one.
        std::vector<char> bytes = module;
        bytes[f.offset] = f.byte;
        write_file(path, bytes.data(), bytes.size());
        const std::string error = load_error(path);
        EXPECT_NE(error.find(f.says), std::string::npos) << f.offset << ": " << error;
    }
    std::remove(path.c_str());
    EXPECT_NE(load_error(::testing::TempDir()).find("not a regular file"), std::string::npos);
    const std::string fifo = ::testing::TempDir() + "kloc_module_fifo";
    // mkfifo fails when the path exists, so a FIFO left by an aborted run has to go first.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A blocking open of a FIFO for reading waits for a writer, so a loader that did this before
    // checking the file type would hang here.
    EXPECT_NE(load_error(fifo).find("not a regular file"), std::string::npos);
    std::remove(fifo.c_str());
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
    // This handle keeps the fake mapped across all the loads below. Opening the same file again
    // yields the same mapping, so a fault set through this handle is the one the loader meets.
    void* fake = dlopen(KLOC_FAKE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(fake, nullptr) << dlerror();
    auto set_fault = reinterpret_cast<void (*)(int)>(dlsym(fake, "fake_set_fault"));
    ASSERT_NE(set_fault, nullptr);
    for (const auto& c : cases) {
        set_fault(c.fault);
        const std::string error = load_error(KLOC_FAKE_MODULE_PATH);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.fault << ": " << error;
    }
    // With the fault cleared the same file loads, which ties each refusal above to its fault
    // number.
    set_fault(0);
    refhost::reference_host host;
    std::string error;
    EXPECT_TRUE(refhost::loaded_module::load(KLOC_FAKE_MODULE_PATH, host, &error)) << error;
    dlclose(fake);
}

}  // namespace
}  // namespace kloc::testing
