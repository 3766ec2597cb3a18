// The module's own records that a host reads: the image information block, the
// module header, the version record and the interface record.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kloc {

// The text is 22 characters, so with its terminating NUL it takes 23 bytes of the 24-byte marker
// field and leaves one byte of padding. A longer marker would move every offset asserted below.
inline constexpr char IMAGE_MARKER[] = "ZUB_Image_Information=";
inline constexpr std::uint32_t IMAGE_MAGIC = 0xB0BDEBEDu;
inline constexpr std::uint32_t IMAGE_KIND = 8;

// Declared ahead of its definition because the image block holds only pointers to headers, which
// need no complete type.
struct module_header;

// The fields are sized so that the pointers fall on 8-byte boundaries without hidden padding: 38 +
// 20 = 58, and 58 + 30 = 88. Changing the length of one text field therefore shifts the pointers
// behind it or makes the compiler insert a gap.
struct image_info_block {
    char marker[24];                          // 0: IMAGE_MARKER, NUL-padded
    std::uint32_t magic;                      // 24: IMAGE_MAGIC
    std::uint32_t kind;                       // 28: IMAGE_KIND
    char short_release[6];                    // 32
    char full_release[20];                    // 38
    char build_date[30];                      // 58: "Dec 14 2026"
    // This points into the same block, so a bytewise copy of the block still refers to the
    // header_entries of the block it was copied from.
    const module_header* const* header_list;  // 88: points to header_entries
    const char* notice;                       // 96
    char sequence[8];                         // 104
    // The null second entry ends the list, so a reader can walk it without a count.
    const module_header* header_entries[2];   // 112: one header, then null
};
static_assert(sizeof(image_info_block) == 128);
static_assert(alignof(image_info_block) == 8);
static_assert(offsetof(image_info_block, magic) == 24);
static_assert(offsetof(image_info_block, kind) == 28);
static_assert(offsetof(image_info_block, short_release) == 32);
static_assert(offsetof(image_info_block, full_release) == 38);
static_assert(offsetof(image_info_block, build_date) == 58);
static_assert(offsetof(image_info_block, header_list) == 88);
static_assert(offsetof(image_info_block, notice) == 96);
static_assert(offsetof(image_info_block, sequence) == 104);
static_assert(offsetof(image_info_block, header_entries) == 112);

using module_entry_fn = std::intptr_t (*)(void*, void*, void*, void*);

inline constexpr char MODULE_NAME[] = "zubxkloc";

struct module_header {
    std::uint32_t word0;                      // 0: 0xFFFF0000
    std::uint32_t word1;                      // 4: 1024
    std::uint32_t word2;                      // 8: 1024
    // The 8-character name and its NUL use 9 of the 12 bytes. The full 12 are needed to bring
    // entry to offset 24, which is 8-byte aligned.
    char name[12];                            // 12: MODULE_NAME, NUL-padded
    module_entry_fn entry;                    // 24
    std::uint32_t word8;                      // 32: 1
    std::uint32_t word9;                      // 36: 9683
    std::uint32_t word10;                     // 40: 0x2201BAFE
    std::uint32_t word11;                     // 44: 15
};
static_assert(sizeof(module_header) == 48);
static_assert(offsetof(module_header, name) == 12);
static_assert(offsetof(module_header, entry) == 24);
static_assert(offsetof(module_header, word8) == 32);
static_assert(offsetof(module_header, word11) == 44);

// The name is all zero and the entry is null here, and the object is constant. A header that is to
// carry MODULE_NAME and an entry point has to be a copy with both filled in.
inline constexpr module_header MODULE_HEADER_WORDS = {
    0xFFFF0000u, 1024, 1024, {}, nullptr, 1, 9683, 0x2201BAFEu, 15};

// 26 words copied out by vzvercn1.
struct version_record {
    // Each member is one 8-byte word, so the word number times 8 gives the byte offset:
    // hotfix_field, word 12, is at 96. The texts are held by pointer, so a copy of the record
    // shares them and they must outlive it.
    const char* full_release;                 // 0
    const char* source_tree;                  // 1: "tree:tree"
    const char* empty2;                       // 2
    std::uint64_t build_time;                 // 3: seconds since 1970 UTC
    const char* base;                         // 4: "base"
    const char* token8;                       // 5: 8 characters
    const char* sup;                          // 6: "sup"
    const char* token19;                      // 7: 19 characters
    const char* empty8;                       // 8
    const char* version;                      // 9: "version"
    const char* colons;                       // 10: "::"
    const char* empty11;                      // 11
    const char* hotfix_field;                 // 12: 65 characters
    const char* token27;                      // 13: 27 characters
    const char* image_description;            // 14: 65 characters
    const char* platform_tag;                 // 15: 5 characters
    const char* build_stamp;                  // 16: "Mon Dec 14 14:52:01 UTC 2026"
    // Nine words follow the 17 named ones to make 26, and 136 + 72 gives the asserted 208 bytes.
    std::uint64_t zero[9];                    // 17-25
};
static_assert(sizeof(version_record) == 208);
static_assert(offsetof(version_record, build_time) == 24);
static_assert(offsetof(version_record, hotfix_field) == 96);
static_assert(offsetof(version_record, build_stamp) == 128);
static_assert(offsetof(version_record, zero) == 136);

// This is 26 characters without the NUL, so a 65-character field that starts with it has 39 left.
// sizeof gives 27, one too many for a text length.
inline constexpr char HOTFIX_MARKER[] = "ZUB_VERSION_HOTFIX_NUMBER=";
inline constexpr char IMAGE_DESCRIPTION_MARKER[] = "VERCON_IMAGE_DESCRIPTION=";
inline constexpr std::size_t MARKER_FIELD_LENGTH = 65;

inline constexpr std::int32_t KLOC_INTERFACE_ID = 0x2020D;
// Must stay one above the last number in slot_number, which is 25. A different count moves the
// trailer and breaks the assertions on the interface record.
inline constexpr int SLOT_COUNT = 26;

// The registered interface record: 4 reserved words, 26 slots, two null words.
struct kloc_interface_record {
    void* reserved[4];
    // Slot n is at byte 32 + 8 * n, so slot 25 is at 232 and the trailer follows at 240. The
    // entries are untyped, so a caller must cast each one to the signature that slots.h gives for
    // that number.
    void* slots[SLOT_COUNT];
    void* trailer[2];
};
static_assert(sizeof(kloc_interface_record) == 32 * 8);
static_assert(offsetof(kloc_interface_record, slots) == 32);
static_assert(offsetof(kloc_interface_record, trailer) == 240);

}  // namespace kloc
