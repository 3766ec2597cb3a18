// The module's records as a host reads them, byte for byte, through the built .so.
#include <dlfcn.h>

#include <cstring>
#include <string>

#include "abi/module_fixture.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

// Checks the records a host receives from the loaded module: the image block, module header,
// version record and interface record, plus what the host sees when the module registers and
// unregisters. Several checks go by raw offsets instead of field names, so a shifted field is
// caught even where the struct declarations moved with it. Most tests take a loaded module and a
// recording host from module_fixture, while the export test opens the library itself. Fixed-size
// texts go through padded, which takes a length and so compares embedded zeros too.
std::string padded(const char* field, std::size_t size) { return std::string(field, size); }

TEST_F(module_fixture, image_block_carries_its_fixed_bytes) {
    const image_info_block& image = module->image();
    // The text has 22 characters, and the explicit length of 24 keeps its two closing zeros in the
    // comparison; a plain C string would stop before them.
    EXPECT_EQ(padded(image.marker, 24), std::string("ZUB_Image_Information=\0\0", 24));
    const auto* bytes = reinterpret_cast<const unsigned char*>(&image);
    // Compared as bytes 24 to 31 of the block, so the order in memory counts and not just the
    // value of some integer.
    const unsigned char constants[8] = {0xED, 0xEB, 0xBD, 0xB0, 8, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes + 24, constants, 8), 0);
    // The pointer words read below lie at offsets 88, 112 and 120, all multiples of 8, so they are
    // aligned only if the block itself is.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&image) % 8, 0u);
    // Word 88 points to offset 112 of the block; the list holds one header, then null.
    const void* list = *reinterpret_cast<const void* const*>(bytes + 88);
    EXPECT_EQ(list, bytes + 112);
    EXPECT_EQ(*reinterpret_cast<const void* const*>(bytes + 112), &module->header());
    EXPECT_EQ(*reinterpret_cast<const void* const*>(bytes + 120), nullptr);
    // Release texts: digits and one point; the build date "Mon D YYYY" or "Mon DD YYYY".
    const std::string short_release(image.short_release);
    EXPECT_EQ(short_release.find_first_not_of("0123456789."), std::string::npos);
    EXPECT_EQ(std::count(short_release.begin(), short_release.end(), '.'), 1);
    const std::string build_date(image.build_date);
    // The shorter form, "Mon D YYYY", has 3 + 1 + 1 + 1 + 4 = 10 characters. In both forms index 3
    // is the blank after the month.
    EXPECT_GE(build_date.size(), 10u);
    EXPECT_EQ(build_date[3], ' ');
    EXPECT_NE(image.notice, nullptr);
    EXPECT_EQ(std::string(image.sequence).size(), 3u);
    // The same block every time mcn_main is called.
    EXPECT_EQ(module->main_export()(host.handle(), host.token()), &image);
}

TEST_F(module_fixture, module_header_carries_its_fixed_words) {
    const module_header& h = module->header();
    // Indexes count 4-byte words, so words[8] is byte 32 and words[11] is byte 44.
    const auto* words = reinterpret_cast<const std::uint32_t*>(&h);
    EXPECT_EQ(words[0], 0xFFFF0000u);
    EXPECT_EQ(words[1], 1024u);
    EXPECT_EQ(words[2], 1024u);
    // Eight letters and four zeros fill the 12 bytes, so the padding must be zeros and not blanks.
    EXPECT_EQ(padded(h.name, 12), std::string("zubxkloc\0\0\0\0", 12));
    EXPECT_NE(h.entry, nullptr);
    EXPECT_EQ(words[8], 1u);
    EXPECT_EQ(words[9], 9683u);
    EXPECT_EQ(words[10], 0x2201BAFEu);
    EXPECT_EQ(words[11], 15u);
}

TEST_F(module_fixture, version_record_fills_exactly_208_bytes) {
    unsigned char destination[256];
    // The buffer is 48 bytes longer than the record and holds a known pattern, so a write past
    // byte 207 shows up in the loop below.
    std::memset(destination, 0xAB, sizeof destination);
    EXPECT_EQ(module->version_export()(destination), 0);
    for (std::size_t i = 208; i < sizeof destination; ++i) ASSERT_EQ(destination[i], 0xAB) << i;
    version_record v{};
    // Copied out because the byte array promises no alignment for the record's 8-byte words.
    std::memcpy(&v, destination, sizeof v);
    for (std::uint64_t word : v.zero) EXPECT_EQ(word, 0u);
    EXPECT_STREQ(v.empty2, "");
    EXPECT_STREQ(v.base, "base");
    EXPECT_STREQ(v.sup, "sup");
    EXPECT_STREQ(v.empty8, "");
    EXPECT_STREQ(v.version, "version");
    EXPECT_STREQ(v.colons, "::");
    EXPECT_STREQ(v.empty11, "");
    // The name and its equals sign take 26 characters here and 25 in the next check, so with 39
    // and 40 blanks both texts are 65 long.
    EXPECT_EQ(std::string(v.hotfix_field), "ZUB_VERSION_HOTFIX_NUMBER=" + std::string(39, ' '));
    EXPECT_EQ(std::string(v.image_description), "VERCON_IMAGE_DESCRIPTION=" + std::string(40, ' '));
    EXPECT_EQ(std::strlen(v.token8), 8u);
    EXPECT_EQ(std::strlen(v.token19), 19u);
    EXPECT_EQ(std::strlen(v.token27), 27u);
    EXPECT_EQ(std::strlen(v.platform_tag), 5u);
    EXPECT_NE(std::strchr(v.source_tree, ':'), nullptr);
    EXPECT_GT(v.build_time, 1700000000u);
    // Ties two records together: the version record and the image block must give the same release
    // text.
    EXPECT_STREQ(v.full_release, module->image().full_release);
}

TEST(module_exports, version_needs_no_mcn_main_and_only_two_symbols_are_exported) {
    // RTLD_NOW binds the library's functions at load, so an unresolved one fails here with a
    // dlerror text and not at a later call.
    void* library = dlopen(KLOC_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto version = reinterpret_cast<vzvercn1_fn>(dlsym(library, "vzvercn1"));
    ASSERT_NE(version, nullptr);
    version_record v{};
    EXPECT_EQ(version(&v), 0);
    EXPECT_STREQ(v.base, "base");
    EXPECT_NE(dlsym(library, "mcn_main"), nullptr);
    // dlsym on a handle also searches the library's dependencies, so null means that none of them
    // offers the name either. The mangled entry is kloc::g_module.
    for (const char* hidden : {"kloc_module_entry", "kloc_get_item", "kloc_terminate", "kloc_format_date",
                               "_ZN4kloc8g_moduleE", "put_digits"}) {
        EXPECT_EQ(dlsym(library, hidden), nullptr) << hidden;
    }
    // Must stay last: the version pointer, and whatever the record points to inside the library,
    // are invalid once it is unloaded.
    dlclose(library);
}

TEST_F(module_fixture, entry_registers_the_interface_with_the_token) {
    // The entry has already run when the test body starts, so this looks at the registration made
    // during set-up.
    const auto& r = host.registered();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->id, 0x2020D);
    EXPECT_EQ(r->record, &module->interface());
    EXPECT_EQ(r->token, host.token());
    EXPECT_EQ(module->entry_status(), 0);
    // Arbitrary first three arguments change nothing; the fourth reaches the host.
    int marker = 0;
    // One address serves as all four arguments. The record and token seen afterwards can't have
    // come from them, so the module must supply both from its own state.
    module->header().entry(&marker, &marker, &marker, &marker);
    EXPECT_EQ(host.registered()->record, &module->interface());
    EXPECT_EQ(host.registered()->token, host.token());
    EXPECT_EQ(host.registered()->word, &marker);
    EXPECT_EQ(host.used(0), 1);
}

TEST_F(module_fixture, interface_record_has_reserved_words_all_slots_and_two_null_words) {
    const kloc_interface_record& record = module->interface();
    for (void* word : record.reserved) EXPECT_EQ(word, nullptr);
    // No slot may be null, so a host can call through any of them without a check.
    for (void* slot : record.slots) EXPECT_NE(slot, nullptr);
    EXPECT_EQ(record.trailer[0], nullptr);
    EXPECT_EQ(record.trailer[1], nullptr);
}

TEST_F(module_fixture, terminate_passes_its_last_three_arguments_through) {
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    // Four distinct addresses reveal a swapped or dropped argument. &b arrives as the record
    // though it isn't the module's own, so the slot forwards what it is given.
    EXPECT_EQ(module->terminate()(&a, &b, &c, &d), 0);
    const auto& u = host.unregistered();
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->id, 0x2020D);
    EXPECT_EQ(u->record, &b);
    EXPECT_EQ(u->token, &c);
    EXPECT_EQ(u->word, &d);
}

}  // namespace
}  // namespace kloc::testing
