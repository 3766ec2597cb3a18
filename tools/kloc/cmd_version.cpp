// kloc version: the image information block, module header and version record as text.
#include <cstdio>
#include <iostream>
#include <string>

#include "tools/kloc/tool.h"

namespace kloc::tool {
namespace {

// Prints the data that identifies the module as labelled lines on standard output, in three
// groups: image block, module header and version record. run_version checks that the command line
// is used up, fetches the three records and writes them in one chained expression. The helpers
// differ by how a value is held: field_text reads a character field of known size, which may be
// full and have no NUL, quoted takes a NUL-terminated text that may be null, and hex writes a
// word.
std::string field_text(const char* field, std::size_t size) {
    // The size is tested before the character is read, so a field filled to its last byte is not
    // read past its end. A field of 4 bytes holding "AB\0\0" gives "AB", one holding "ABCD" gives
    // all four.
    std::size_t n = 0;
    while (n < size && field[n] != '\0') ++n;
    return std::string(field, n);
}

// Upper-case digits without leading zeros: 255 gives "0xFF" and 0 gives "0x0".
std::string hex(std::uint64_t v) {
    // The longest result is "0x", 16 digits and the NUL, 19 bytes in all, so snprintf never cuts
    // it.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "0x%llX", static_cast<unsigned long long>(v));
    return buffer;
}

// A null pointer must be caught here, as std::string cannot be built from one. It prints without
// quotes, which keeps it apart from a text that reads (null) and from an empty text, printed as
// "".
std::string quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "(null)"; }

}  // namespace

// Arguments are checked before any output, so a rejected command line prints no part of the
// report. Each sizeof below gives the field's full size only while that member is an array; for a
// pointer member it would be the pointer's size. The interface id is narrowed to 32 bits before
// hex widens it, so a set top bit is not extended into eight more F digits.
int run_version(session& s, arguments& args) {
    end_options(args);
    expect_no_more(args, 0);
    const image_info_block& image = s.module->image();
    const module_header& header = s.module->header();
    const version_record v = s.module->version();
    std::cout << "image information block\n"
              << "  marker          " << quoted(field_text(image.marker, sizeof image.marker).c_str()) << "\n"
              << "  constants       " << hex(image.magic) << " " << image.kind << "\n"
              << "  release         " << field_text(image.short_release, sizeof image.short_release) << "\n"
              << "  full release    " << field_text(image.full_release, sizeof image.full_release) << "\n"
              << "  build date      " << field_text(image.build_date, sizeof image.build_date) << "\n"
              << "  notice          " << quoted(image.notice) << "\n"
              << "  sequence        " << field_text(image.sequence, sizeof image.sequence) << "\n"
              << "module header\n"
              << "  name            " << field_text(header.name, sizeof header.name) << "\n"
              << "  words           " << hex(header.word0) << " " << header.word1 << " " << header.word2 << " "
              << header.word8 << " " << header.word9 << " " << hex(header.word10) << " " << header.word11 << "\n"
              << "  interface id    " << hex(static_cast<std::uint32_t>(KLOC_INTERFACE_ID)) << "\n"
              << "version record\n"
              << "  release         " << quoted(v.full_release) << "\n"
              << "  source trees    " << quoted(v.source_tree) << "\n"
              << "  build time      " << v.build_time << "\n"
              << "  tokens          " << quoted(v.base) << " " << quoted(v.token8) << " " << quoted(v.sup) << " "
              << quoted(v.token19) << " " << quoted(v.token27) << "\n"
              << "  version         " << quoted(v.version) << " " << quoted(v.colons) << "\n"
              << "  hotfix field    " << quoted(v.hotfix_field) << "\n"
              << "  description     " << quoted(v.image_description) << "\n"
              << "  platform        " << quoted(v.platform_tag) << "\n"
              << "  built           " << quoted(v.build_stamp) << "\n";
    return 0;
}

}  // namespace kloc::tool
