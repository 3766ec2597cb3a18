// The one way the module reaches the host: mark the service used, then call entry k
// of service table s through the stored host handle.
#pragma once

#include <atomic>
#include <cstdint>

#include "frame/module_state.h"
#include "kloc/services.h"

namespace kloc {

// Always inline: the designator's item fetch, which reading's common path makes, uses it
// directly; every other operation goes through call_host, inlined as the compiler sees
// fit.
template <typename Fn, typename... Args>
[[gnu::always_inline]] inline auto call_host_inline(host_op_id id, Args... args) {
    const kloc_host* host = g_module.host;
    // Threads may call at once: a relaxed atomic store, the same single byte store.
    std::atomic_ref<std::uint8_t>(host->used[id.service]).store(1, std::memory_order_relaxed);
    auto fn = reinterpret_cast<Fn>(host->services[id.service][id.op]);
    return fn(args...);
}

template <typename Fn, typename... Args>
inline auto call_host(host_op_id id, Args... args) {
    return call_host_inline<Fn>(id, args...);
}

inline std::intptr_t host_register_interface(std::int32_t id, void* record, void* token, void* word) {
    return call_host<host_register_interface_fn>(OP_REGISTER_INTERFACE, id, record, token, word);
}
inline std::intptr_t host_unregister_interface(std::int32_t id, void* a, void* b, void* c) {
    return call_host<host_unregister_interface_fn>(OP_UNREGISTER_INTERFACE, id, a, b, c);
}
inline double host_now_utc(double* default_offset_out) {
    return call_host<host_now_utc_fn>(OP_NOW_UTC, default_offset_out);
}
inline double host_current_datetime() { return call_host<host_current_datetime_fn>(OP_CURRENT_DATETIME); }
inline std::int32_t host_read_number(format_request* req) {
    return call_host<host_read_number_fn>(OP_READ_NUMBER, req);
}
inline std::int32_t host_text_to_int(const char* text, std::int32_t len, std::int32_t* aux_out,
                                     std::int32_t* value_out) {
    return call_host<host_text_to_int_fn>(OP_TEXT_TO_INT, text, len, std::int32_t{0}, aux_out, value_out);
}
inline void host_upcase(char* text, std::int32_t len) { call_host<host_upcase_fn>(OP_UPCASE, text, len); }
inline std::int32_t host_copy_text_fit(host_text_cursor* src, host_text_cursor* dst) {
    return call_host<host_copy_text_fit_fn>(OP_COPY_TEXT_FIT, src, std::int32_t{-1}, dst);
}
inline std::int32_t host_char_length(host_text_cursor* cursor, std::int32_t position) {
    return call_host<host_char_length_fn>(OP_CHAR_LENGTH, cursor, position);
}
inline std::int32_t host_equal_nocase(const char* a, std::int32_t alen, const char* b, std::int32_t blen) {
    return call_host<host_equal_nocase_fn>(OP_EQUAL_NOCASE, a, alen, b, blen);
}
inline std::int32_t host_get_item(void* locale, std::int32_t item, const locale_item** out) {
    return call_host<host_get_item_fn>(OP_GET_ITEM, locale, item, out);
}
// host_get_item, always inline: for the reading of a designator, where the walk's
// registers stay live across the fetch.
[[gnu::always_inline]] inline std::int32_t host_get_item_inline(void* locale, std::int32_t item,
                                                               const locale_item** out) {
    return call_host_inline<host_get_item_fn>(OP_GET_ITEM, locale, item, out);
}
inline std::int32_t host_set_item(void* locale, std::int32_t item, const char* text, std::int32_t len) {
    return call_host<host_set_item_fn>(OP_SET_ITEM, locale, item, text, len);
}
inline std::int32_t host_locale_record(void* locale, const std::uint8_t** record_out) {
    return call_host<host_locale_record_fn>(OP_LOCALE_RECORD, locale, record_out);
}
inline std::int32_t host_get_option(const char* name, void* spare_out) {
    return call_host<host_get_option_fn>(OP_GET_OPTION, name, spare_out);
}
// Writes `value` by the host's "%i" format.
inline std::int32_t host_format_print(void* locale, char* buffer, std::int32_t size, std::int32_t value) {
    return call_host<host_format_print_fn>(OP_FORMAT_PRINT, locale, buffer, size, "%i", std::int32_t{2}, value);
}
inline std::int32_t host_format_number(format_request* req, char* buffer256) {
    return call_host<host_format_number_fn>(OP_FORMAT_NUMBER, req, buffer256);
}
inline std::int32_t host_format_missing(format_request* req) {
    return call_host<host_format_missing_fn>(OP_FORMAT_MISSING, req);
}
inline double host_datetime_to_date(double datetime) {
    return call_host<host_datetime_to_date_fn>(OP_DATETIME_TO_DATE, datetime);
}
inline double host_now_local() { return call_host<host_now_local_fn>(OP_NOW_LOCAL); }
inline double host_hour(double value) { return call_host<host_hour_fn>(OP_HOUR, value); }
inline double host_date_to_julian(double date) { return call_host<host_date_to_julian_fn>(OP_DATE_TO_JULIAN, date); }
inline double host_mdy_to_date(double month, double day, double year) {
    return call_host<host_mdy_to_date_fn>(OP_MDY_TO_DATE, month, day, year);
}
inline double host_minute(double value) { return call_host<host_minute_fn>(OP_MINUTE, value); }
inline double host_second(double value) { return call_host<host_second_fn>(OP_SECOND, value); }
inline double host_weekday(double date) { return call_host<host_weekday_fn>(OP_WEEKDAY, date); }
inline void host_julian_to_ymd(double* year, double* month, double* day, double julian) {
    call_host<host_julian_to_ymd_fn>(OP_JULIAN_TO_YMD, year, month, day, julian);
}

// Fields of the host handle that the module reads.
inline const std::uint8_t* host_case_fold_table() { return g_module.host->case_fold_table; }
// Handle fields are read directly, not through call_host, so no service is marked as used.
inline const std::uint8_t* host_char_class_table() { return g_module.host->char_class_table; }

// The host's current locale handle (may differ from a caller's).
inline void* host_current_locale() {
    auto* holder = static_cast<const current_locale_holder*>(g_module.host->current_locale_holder);
    // The result can be null with or without a holder; find_context_settings accepts a null
    // handle.
    return holder ? holder->locale : nullptr;
}

// True when the host has a current-encoding descriptor, whatever its multi-byte flag says.
inline bool host_has_encoding_descriptor() {
    // A single-byte encoding that has a descriptor gives true here but false from
    // host_encoding_is_multibyte, so the two tests are not interchangeable.
    auto* holder = static_cast<const encoding_holder*>(g_module.host->encoding_holder);
    return holder != nullptr && holder->descriptor != nullptr;
}

// True when the host's current encoding is multi-byte; a missing descriptor is single-byte.
inline bool host_encoding_is_multibyte() {
    auto* holder = static_cast<const encoding_holder*>(g_module.host->encoding_holder);
    // Both pointers are tested before the flag is read, since either level may be absent.
    if (holder == nullptr || holder->descriptor == nullptr) return false;
    return static_cast<const encoding_descriptor*>(holder->descriptor)->multi_byte != 0;
}

}  // namespace kloc
