// The records a host reads to identify the module: the image information block with
// its module header list, the module header, and the version record.
#include <cstring>

#include "frame/build_info.h"
#include "frame/module_state.h"
#include "frame/slot_functions.h"
#include "kloc/module_records.h"

namespace kloc {
namespace {

// A marker field: the marker followed by blanks up to MARKER_FIELD_LENGTH, then NUL.
template <std::size_t N>
constexpr auto marker_field(const char (&marker)[N]) {
    struct field {
        char text[MARKER_FIELD_LENGTH + 1];
    } out{};
    std::size_t i = 0;
    for (; i + 1 < N; ++i) out.text[i] = marker[i];
    for (; i < MARKER_FIELD_LENGTH; ++i) out.text[i] = ' ';
    out.text[MARKER_FIELD_LENGTH] = '\0';
    return out;
}

constexpr auto HOTFIX_FIELD = marker_field(HOTFIX_MARKER);
constexpr auto IMAGE_DESCRIPTION_FIELD = marker_field(IMAGE_DESCRIPTION_MARKER);

constexpr char NOTICE[] = KLOC_NOTICE;
constexpr char FULL_RELEASE[] = KLOC_FULL_RELEASE;
constexpr char SOURCE_TREE[] = KLOC_SOURCE_TREE;
constexpr char TOKEN8[] = KLOC_TOKEN8;
constexpr char TOKEN19[] = KLOC_TOKEN19;
constexpr char TOKEN27[] = KLOC_TOKEN27;
constexpr char PLATFORM_TAG[] = KLOC_PLATFORM_TAG;
constexpr char BUILD_STAMP[] = KLOC_BUILD_STAMP;

static_assert(sizeof(TOKEN8) == 9 && sizeof(TOKEN19) == 20 && sizeof(TOKEN27) == 28);
static_assert(sizeof(PLATFORM_TAG) == 6);
static_assert(sizeof(KLOC_SHORT_RELEASE) <= 6 && sizeof(FULL_RELEASE) <= 20);
static_assert(sizeof(KLOC_BUILD_DATE) <= 30 && sizeof(KLOC_SEQUENCE) == 4);

const module_header MODULE_HEADER = {
    MODULE_HEADER_WORDS.word0, MODULE_HEADER_WORDS.word1, MODULE_HEADER_WORDS.word2,
    "zubxkloc",
    &kloc_module_entry,
    MODULE_HEADER_WORDS.word8, MODULE_HEADER_WORDS.word9, MODULE_HEADER_WORDS.word10, MODULE_HEADER_WORDS.word11,
};

const version_record VERSION_RECORD = {
    FULL_RELEASE, SOURCE_TREE, "", KLOC_BUILD_TIME, "base", TOKEN8, "sup", TOKEN19, "", "version", "::", "",
    HOTFIX_FIELD.text, TOKEN27, IMAGE_DESCRIPTION_FIELD.text, PLATFORM_TAG, BUILD_STAMP, {},
};

}  // namespace

// Writable module data, as the host expects; the module never changes it.
alignas(8) image_info_block g_image_info = {
    "ZUB_Image_Information=",
    IMAGE_MAGIC,
    IMAGE_KIND,
    KLOC_SHORT_RELEASE,
    KLOC_FULL_RELEASE,
    KLOC_BUILD_DATE,
    g_image_info.header_entries,
    NOTICE,
    KLOC_SEQUENCE,
    {&MODULE_HEADER, nullptr},
};

}  // namespace kloc

extern "C" void* mcn_main(void* host, void* token) {
    kloc::g_module.host = static_cast<const kloc::kloc_host*>(host);
    kloc::g_module.token = token;
    return &kloc::g_image_info;
}

extern "C" std::int64_t vzvercn1(void* destination) {
    std::memcpy(destination, &kloc::VERSION_RECORD, sizeof(kloc::version_record));
    return 0;
}
