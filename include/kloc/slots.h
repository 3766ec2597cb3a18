// The 26 interface slots: numbers and C signatures.
#pragma once

#include <cstdint>

#include "kloc/records.h"

namespace kloc {

enum slot_number : int {
    SLOT_TERMINATE = 0,
    SLOT_FORMAT_DATE = 1,
    SLOT_FORMAT_DATETIME = 2,
    SLOT_FORMAT_TIME = 3,
    SLOT_READ_DATE = 4,
    SLOT_READ_DATETIME = 5,
    SLOT_READ_TIME = 6,
    SLOT_GET_ITEM = 7,
    SLOT_SET_ITEM = 8,
    SLOT_READ_NUMBER = 9,
    SLOT_FORMAT_MONEY = 10,
    SLOT_READ_MONEY = 11,
    SLOT_READ_PERCENT = 12,
    SLOT_FORMAT_WEEK = 13,
    SLOT_READ_WEEK = 14,
    SLOT_WEEK_NUMBER = 15,
    SLOT_TZ_ACTIVE_OFFSET = 16,
    SLOT_TZ_OFFSET_FOR_NAME = 17,
    SLOT_TZ_ACTIVE_NAME = 18,
    SLOT_TZ_ACTIVE_ABBREV = 19,
    SLOT_FORMAT_UTC_OFFSET = 20,
    SLOT_NOW_PARTS = 21,
    SLOT_TZ_LOOKUP = 22,
    SLOT_TZ_ACTIVE_OFFSET_AT = 23,
    SLOT_TZ_ACTIVE_DST_SHIFT = 24,
    SLOT_TZ_NAME_KNOWN = 25,
};

// The selector of slots 2 and 3: with a pattern, its length; with a null pattern, the
// pattern item in the low byte. Either way with these bits:
inline constexpr std::int32_t SELECTOR_ITEM = 0xFF;            // the pattern item of a null pattern
inline constexpr std::int32_t SELECTOR_ZONE_OFFSET = 0x100;    // slot 2, by an item: " %z" is added to it
inline constexpr std::int32_t SELECTOR_HAS_DECIMALS = 0x1000;  // a decimals word follows the value

// The decimals word of slots 2 and 3: the decimal places of seconds (0 to 31), and a flag
// (the same bit as SELECTOR_HAS_DECIMALS, in the other word).
inline constexpr std::int32_t DECIMALS_UNROUNDED = 0x1000;  // the caller has not rounded the value

// The basis of slots 22 to 24: how the instant that comes with a zone question is read.
inline constexpr std::int32_t TZ_LOCAL = 0;           // local wall-clock time of the zone
inline constexpr std::int32_t TZ_UTC = 1;             // UTC; the standard offset is added first
inline constexpr std::int32_t TZ_FORCE_STANDARD = 2;  // no rule: standard time
inline constexpr std::int32_t TZ_FORCE_DAYLIGHT = 3;  // no rule: daylight time where the zone has one

constexpr bool tz_basis_is_valid(std::int32_t basis) { return basis >= TZ_LOCAL && basis <= TZ_FORCE_DAYLIGHT; }

extern "C" {
using kloc_terminate_fn = std::intptr_t (*)(void* a, void* b, void* c, void* d);
using kloc_format_date_fn = std::int32_t (*)(void* locale, char* field, std::int32_t* width, const void* pattern,
                                             std::int32_t count, double date);
using kloc_format_datetime_fn = std::int32_t (*)(void* locale, char* field, std::int32_t* width,
                                                 const char* pattern, std::int32_t selector, double datetime, ...);
using kloc_format_time_fn = kloc_format_datetime_fn;
using kloc_read_fn = std::int32_t (*)(void* locale, const char* input, std::int32_t input_len, const char* pattern,
                                      std::int32_t pattern_len, double* out);
using kloc_get_item_fn = std::int32_t (*)(void* locale, std::int32_t item, char* buffer, std::int32_t* length,
                                          const char* default_text, std::int32_t default_len);
using kloc_set_item_fn = std::int32_t (*)(void* locale, std::int32_t item, const char* text, std::int32_t len);
using kloc_number_fn = std::int32_t (*)(void* unused1, void* unused2, std::int32_t selector, std::int32_t item,
                                        format_request* req);
using kloc_format_week_fn = std::int32_t (*)(char* field, std::int32_t* width, const char* convention,
                                             std::int32_t convention_len, double date);
using kloc_read_week_fn = std::int32_t (*)(const char* input, std::int32_t input_len, const char* convention,
                                           std::int32_t convention_len, double* inout);
using kloc_week_number_fn = std::int32_t (*)(double* week_out, void* unused, const char* convention,
                                             std::int32_t convention_len, double date);
using kloc_tz_active_offset_fn = double (*)(void* locale);
using kloc_tz_offset_for_name_fn = std::int32_t (*)(void* locale, const char* text, std::int32_t len,
                                                    double* offset_out);
using kloc_tz_active_text_fn = std::int32_t (*)(void* locale, char* buffer, std::int32_t capacity,
                                                std::int32_t* length_out, double* offset_out);
using kloc_format_utc_offset_fn = std::int32_t (*)(double seconds, char* buffer, std::int32_t capacity,
                                                   std::int32_t* length_out);
using kloc_now_parts_fn = std::int32_t (*)(void* unused, double* datetime, std::int32_t* year, std::int32_t* month,
                                           std::int32_t* day, std::int32_t* hour, std::int32_t* minute,
                                           double* second);
using kloc_tz_lookup_fn = std::int32_t (*)(void* locale, const char* text, std::int32_t len, double instant,
                                           char* buffer, std::int32_t capacity, std::int32_t* length_out,
                                           double* offset_out, double* shift_out, std::int32_t basis);
using kloc_tz_at_fn = double (*)(void* locale, double instant, std::int32_t basis);
using kloc_tz_name_known_fn = std::int32_t (*)(const char* text, std::int32_t len);

// The two exported symbols.
using mcn_main_fn = void* (*)(void* host, void* token);
using vzvercn1_fn = std::int64_t (*)(void* destination);
}

inline constexpr char MCN_MAIN_SYMBOL[] = "mcn_main";
inline constexpr char VZVERCN1_SYMBOL[] = "vzvercn1";

}  // namespace kloc
