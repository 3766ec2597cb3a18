// Host operations: service and operation numbers, and their C signatures.
#pragma once

#include <cstdint>

#include "kloc/records.h"

namespace kloc {

// Every host operation is entry `op` of service table `service`.
struct host_op_id {
    // Index into kloc_host::services, which yields the table of that service.
    int service;
    // Zero-based index into that table, so an operation is services[service][op]. The entry is a
    // plain void* and must be cast to the matching signature below; the compiler cannot detect a
    // wrong pairing.
    int op;
};

// One more than 155, the highest service number used below, so that index 155 is still inside the
// service vector.
inline constexpr int HOST_SERVICE_COUNT = 156;

// Its signature takes the id and the record as an untyped pointer, so the layout assertions on
// kloc_interface_record are what hold the two sides together.
inline constexpr host_op_id OP_REGISTER_INTERFACE{0, 71};
inline constexpr host_op_id OP_UNREGISTER_INTERFACE{0, 79};
// Unlike the other two clock operations, 0/291 and 155/4, this one also has an output pointer, for
// a default offset.
inline constexpr host_op_id OP_NOW_UTC{0, 290};
inline constexpr host_op_id OP_CURRENT_DATETIME{0, 291};
inline constexpr host_op_id OP_READ_NUMBER{0, 305};
// The number comes back through value_out; the int32 return value is separate from it.
inline constexpr host_op_id OP_TEXT_TO_INT{0, 320};
inline constexpr host_op_id OP_UPCASE{0, 331};
// Source cursor first, target cursor last. The target's length field holds the bytes used, so the
// result is read from there.
inline constexpr host_op_id OP_COPY_TEXT_FIT{4, 28};
inline constexpr host_op_id OP_CHAR_LENGTH{4, 35};
inline constexpr host_op_id OP_EQUAL_NOCASE{4, 66};
// Hands out a pointer to a locale_item rather than filling a buffer. The item's text has no
// terminating NUL, so it must be used together with its length.
inline constexpr host_op_id OP_GET_ITEM{4, 84};
inline constexpr host_op_id OP_SET_ITEM{4, 90};
inline constexpr host_op_id OP_LOCALE_RECORD{21, 30};
inline constexpr host_op_id OP_GET_OPTION{30, 39};
inline constexpr host_op_id OP_FORMAT_PRINT{30, 101};
// Takes a plain buffer besides the request, while OP_FORMAT_MISSING takes the request alone.
inline constexpr host_op_id OP_FORMAT_NUMBER{30, 184};
inline constexpr host_op_id OP_FORMAT_MISSING{30, 186};
inline constexpr host_op_id OP_DATETIME_TO_DATE{155, 3};
inline constexpr host_op_id OP_NOW_LOCAL{155, 4};
inline constexpr host_op_id OP_HOUR{155, 8};
inline constexpr host_op_id OP_DATE_TO_JULIAN{155, 9};
// The arguments run month, day, year. OP_JULIAN_TO_YMD returns year, month, day, so its results
// must be reordered before they are passed here; all are doubles, and a mix-up would compile.
inline constexpr host_op_id OP_MDY_TO_DATE{155, 11};
inline constexpr host_op_id OP_MINUTE{155, 12};
inline constexpr host_op_id OP_SECOND{155, 15};
inline constexpr host_op_id OP_WEEKDAY{155, 18};
// The three outputs come first and the julian input last, the reverse of the usual
// input-then-output order in this list.
inline constexpr host_op_id OP_JULIAN_TO_YMD{155, 21};

// Largest operation number per service, so a host sizes its tables.
inline constexpr int HOST_SERVICE0_OPS = 332;
// A table size, one above the highest operation listed for the service: OP_SET_ITEM is 90, so 91
// entries are needed. A new operation with a higher number must raise it.
inline constexpr int HOST_SERVICE4_OPS = 91;
inline constexpr int HOST_SERVICE21_OPS = 31;
inline constexpr int HOST_SERVICE30_OPS = 187;
// OP_JULIAN_TO_YMD, number 21, is the last entry that fits.
inline constexpr int HOST_SERVICE155_OPS = 22;

extern "C" {
using host_register_interface_fn = std::intptr_t (*)(std::int32_t id, void* record, void* token, void* word);
using host_unregister_interface_fn = std::intptr_t (*)(std::int32_t id, void* a, void* b, void* c);
using host_now_utc_fn = double (*)(double* default_offset_out);
using host_current_datetime_fn = double (*)();
using host_read_number_fn = std::int32_t (*)(format_request* req);
using host_text_to_int_fn = std::int32_t (*)(const char* text, std::int32_t len, std::int32_t zero,
                                             std::int32_t* aux_out, std::int32_t* value_out);
using host_upcase_fn = void (*)(char* text, std::int32_t len);
using host_copy_text_fit_fn = std::int32_t (*)(host_text_cursor* src, std::int32_t minus_one, host_text_cursor* dst);
using host_char_length_fn = std::int32_t (*)(host_text_cursor* cursor, std::int32_t position);
using host_equal_nocase_fn = std::int32_t (*)(const char* a, std::int32_t alen, const char* b, std::int32_t blen);
using host_get_item_fn = std::int32_t (*)(void* locale, std::int32_t item, const locale_item** out);
using host_set_item_fn = std::int32_t (*)(void* locale, std::int32_t item, const char* text, std::int32_t len);
using host_locale_record_fn = std::int32_t (*)(void* locale, const std::uint8_t** record_out);
using host_get_option_fn = std::int32_t (*)(const char* name, void* spare_out);
using host_format_print_fn = std::int32_t (*)(void* locale, char* buffer, std::int32_t size, const char* format,
                                              std::int32_t two, std::int32_t value);
using host_format_number_fn = std::int32_t (*)(format_request* req, char* buffer256);
using host_format_missing_fn = std::int32_t (*)(format_request* req);
using host_datetime_to_date_fn = double (*)(double datetime);
using host_now_local_fn = double (*)();
using host_hour_fn = double (*)(double value);
using host_date_to_julian_fn = double (*)(double date);
using host_mdy_to_date_fn = double (*)(double month, double day, double year);
using host_minute_fn = double (*)(double value);
using host_second_fn = double (*)(double value);
using host_weekday_fn = double (*)(double date);
using host_julian_to_ymd_fn = void (*)(double* year, double* month, double* day, double julian);
}

// Bytes 7 and 8 of the host's locale record hold the country code.
inline constexpr int LOCALE_RECORD_COUNTRY_OFFSET = 7;

}  // namespace kloc
