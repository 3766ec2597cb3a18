// Host records shared by the module and every host: one declaration each, with its
// layout proved below. Platform: x86-64 Linux, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kloc {

// The host handle received by mcn_main.
struct kloc_host {
    void* const* const* services;            // 0: service vector; entry s is table s
    std::uint8_t* used;                       // 8: one flag byte per service
    std::uint8_t reserved_16[16];
    const void* current_locale_holder;        // 32: pointer at +272 is the current locale
    std::uint8_t reserved_40[8];
    const std::uint8_t* case_fold_table;      // 48: 256 upper-case forms
    std::uint8_t reserved_56[8];
    const std::uint8_t* char_class_table;     // 64: 256 class bytes
    std::uint8_t reserved_72[32];
    const void* encoding_holder;              // 104: pointer at +24 is the encoding descriptor
};
static_assert(sizeof(kloc_host) == 112);
static_assert(offsetof(kloc_host, services) == 0);
static_assert(offsetof(kloc_host, used) == 8);
static_assert(offsetof(kloc_host, current_locale_holder) == 32);
static_assert(offsetof(kloc_host, case_fold_table) == 48);
static_assert(offsetof(kloc_host, char_class_table) == 64);
static_assert(offsetof(kloc_host, encoding_holder) == 104);

// Class bits of char_class_table.
inline constexpr std::uint8_t CLASS_LOWER = 0x02;
inline constexpr std::uint8_t CLASS_DIGIT = 0x04;

// The object that kloc_host::current_locale_holder points to.
struct current_locale_holder {
    std::uint8_t reserved_0[272];
    void* locale;                             // 272: the host's current locale_handle
};
static_assert(offsetof(current_locale_holder, locale) == 272);

// The object that kloc_host::encoding_holder points to, and the descriptor it leads to.
struct encoding_holder {
    std::uint8_t reserved_0[24];
    const void* descriptor;                   // 24: current-encoding descriptor or null
};
static_assert(offsetof(encoding_holder, descriptor) == 24);

struct encoding_descriptor {
    std::uint8_t reserved_0[72];
    std::uint8_t multi_byte;                  // 72: non-zero for a multi-byte encoding
    std::uint8_t reserved_73[7];
};
static_assert(offsetof(encoding_descriptor, multi_byte) == 72);
static_assert(sizeof(encoding_descriptor) == 80);

// One locale item as the host hands it out; one locale's items form one array.
struct numeric_conventions;
struct locale_item {
    std::uint8_t host_0[8];
    std::int32_t length;                      // 8
    char text[132];                           // 12: not NUL-terminated
    const numeric_conventions* conventions;   // 144: items 170, 171, 183-186
    std::int32_t width;                       // 152: field width a pattern needs
    std::uint8_t host_156[4];
};
static_assert(sizeof(locale_item) == 160);
static_assert(offsetof(locale_item, length) == 8);
static_assert(offsetof(locale_item, text) == 12);
static_assert(offsetof(locale_item, conventions) == 144);
static_assert(offsetof(locale_item, width) == 152);

// A locale's number and money conventions (host-built, read only).
struct numeric_conventions {
    char currency_symbol[50];                 // 0: NUL-terminated
    char decimal_mark[2];                     // 50: length = non-zero bytes
    char group_mark[2];                       // 52
    std::uint8_t reserved_54[2];
    std::int32_t group_size;                  // 56: 0 = no grouping
    std::uint8_t reserved_60[60];
    char positive_sign[2];                    // 120
    char negative_sign[2];                    // 122
    std::uint8_t reserved_124[4];
    std::int32_t p_cs_precedes;               // 128
    std::int32_t p_sep_by_space;              // 132
    std::int32_t p_sign_posn;                 // 136
    std::int32_t n_cs_precedes;               // 140
    std::int32_t n_sep_by_space;              // 144
    std::int32_t n_sign_posn;                 // 148
};
static_assert(sizeof(numeric_conventions) == 152);
static_assert(offsetof(numeric_conventions, decimal_mark) == 50);
static_assert(offsetof(numeric_conventions, group_mark) == 52);
static_assert(offsetof(numeric_conventions, group_size) == 56);
static_assert(offsetof(numeric_conventions, positive_sign) == 120);
static_assert(offsetof(numeric_conventions, negative_sign) == 122);
static_assert(offsetof(numeric_conventions, p_cs_precedes) == 128);
static_assert(offsetof(numeric_conventions, p_sep_by_space) == 132);
static_assert(offsetof(numeric_conventions, p_sign_posn) == 136);
static_assert(offsetof(numeric_conventions, n_cs_precedes) == 140);
static_assert(offsetof(numeric_conventions, n_sep_by_space) == 144);
static_assert(offsetof(numeric_conventions, n_sign_posn) == 148);

// The host's number formatting and reading request.
struct format_request {
    std::int32_t width;                       // 0
    std::int32_t decimals;                    // 4
    const void* source;                       // 8: amount (double) or input text
    std::int32_t source_size;                 // 16
    std::uint8_t reserved_20[4];
    void* target;                             // 24: output field or result double
    std::int32_t capacity;                    // 32
    std::int32_t length;                      // 36
    std::uint8_t reserved_40[8];
    void* locale;                             // 48
    std::int32_t flags;                       // 56
    std::uint8_t reserved_60[20];
};
static_assert(sizeof(format_request) == 80);
static_assert(offsetof(format_request, width) == 0);
static_assert(offsetof(format_request, decimals) == 4);
static_assert(offsetof(format_request, source) == 8);
static_assert(offsetof(format_request, source_size) == 16);
static_assert(offsetof(format_request, target) == 24);
static_assert(offsetof(format_request, capacity) == 32);
static_assert(offsetof(format_request, length) == 36);
static_assert(offsetof(format_request, locale) == 48);
static_assert(offsetof(format_request, flags) == 56);

// Flag the module sets in the requests it builds.
inline constexpr std::int32_t REQUEST_BUILT_BY_MODULE = 0x10;

// A text handed to the host's multi-byte operations.
struct host_text_cursor {
    std::uint16_t capacity;                   // 0
    std::uint16_t length;                     // 2: for a target, bytes used
    std::uint8_t reserved_4[4];
    const char* text;                         // 8 (written through for a target)
    std::uint16_t cached_position;            // 16
    std::uint16_t cached_length;              // 18
    std::uint16_t spare;                      // 20: 0
    std::uint8_t reserved_22[2];
    const void* extra;                        // 24: null
};
static_assert(sizeof(host_text_cursor) == 32);
static_assert(offsetof(host_text_cursor, capacity) == 0);
static_assert(offsetof(host_text_cursor, length) == 2);
static_assert(offsetof(host_text_cursor, text) == 8);
static_assert(offsetof(host_text_cursor, cached_position) == 16);
static_assert(offsetof(host_text_cursor, cached_length) == 18);
static_assert(offsetof(host_text_cursor, spare) == 20);
static_assert(offsetof(host_text_cursor, extra) == 24);

// Per-context settings: the upper-case flag and the zone in force.
struct context_settings {
    std::uint8_t host_0[1392];
    double upcase_output;                     // 1392: non-zero upper-cases formatted output
    std::uint8_t host_1400[28];
    char zone_name[52];                       // 1428
    std::int32_t zone_name_len;               // 1480
    char abbrev[12];                          // 1484
    std::int32_t abbrev_len;                  // 1496: 0 = no zone set
    std::uint8_t host_1500[4];
    double offset;                            // 1504: seconds east of UTC
    std::int32_t is_daylight;                 // 1512
    std::uint8_t host_1516[4];
    double dst_shift;                         // 1520
};
static_assert(sizeof(context_settings) == 1528);
static_assert(offsetof(context_settings, upcase_output) == 1392);
static_assert(offsetof(context_settings, zone_name) == 1428);
static_assert(offsetof(context_settings, zone_name_len) == 1480);
static_assert(offsetof(context_settings, abbrev) == 1484);
static_assert(offsetof(context_settings, abbrev_len) == 1496);
static_assert(offsetof(context_settings, offset) == 1504);
static_assert(offsetof(context_settings, is_daylight) == 1512);
static_assert(offsetof(context_settings, dst_shift) == 1520);

// The chain of contexts from a locale handle to its context_settings.
struct context;
struct context_node {
    std::uint8_t host_0[24];
    const context* ctx;                       // 24
};
static_assert(offsetof(context_node, ctx) == 24);

struct settings_link_b {
    std::uint8_t host_0[112];
    const context_settings* settings;         // 112
};
static_assert(offsetof(settings_link_b, settings) == 112);

struct settings_link_a {
    std::uint8_t host_0[120];
    const settings_link_b* next;              // 120
};
static_assert(offsetof(settings_link_a, next) == 120);

struct context {
    std::uint8_t host_0[8];
    const context_node* outer;                // 8: next, outer node
    std::uint8_t host_16[32];
    const settings_link_a* settings_link;     // 48
};
static_assert(offsetof(context, outer) == 8);
static_assert(offsetof(context, settings_link) == 48);

struct locale_handle {
    std::uint8_t host_0[24];
    const context_node* innermost;            // 24
};
static_assert(offsetof(locale_handle, innermost) == 24);

}  // namespace kloc
