// Every interface slot of the module, as the interface record lists them.
#pragma once

#include <cstdint>

#include "kloc/records.h"

// Keeps a symbol out of the module's dynamic symbol table. The slots need no exported name,
// because the interface record carries their addresses.
#define KLOC_HIDDEN __attribute__((visibility("hidden")))

extern "C" {
// Slot 0. It returns the pointer-sized result of the host's unregister call, not a KLOC status.
KLOC_HIDDEN std::intptr_t kloc_terminate(void* a, void* b, void* c, void* d);
// Takes an untyped pattern and a count where the next two formatters take a char pattern and a
// selector, so its typedef differs from theirs.
KLOC_HIDDEN std::int32_t kloc_format_date(void* locale, char* field, std::int32_t* width, const void* pattern,
                                          std::int32_t count, double date);
// Variadic: a caller must use a pointer type that also ends in "...", since calling through any
// other type is undefined. A float passed after datetime arrives as a double.
KLOC_HIDDEN std::int32_t kloc_format_datetime(void* locale, char* field, std::int32_t* width, const char* pattern,
                                              std::int32_t selector, double datetime, ...);
KLOC_HIDDEN std::int32_t kloc_format_time(void* locale, char* field, std::int32_t* width, const char* pattern,
                                          std::int32_t selector, double time, ...);
// The three readers must keep identical signatures, because interface_record.cpp checks them
// against the single typedef kloc_read_fn.
KLOC_HIDDEN std::int32_t kloc_read_date(void* locale, const char* input, std::int32_t input_len,
                                        const char* pattern, std::int32_t pattern_len, double* out);
KLOC_HIDDEN std::int32_t kloc_read_datetime(void* locale, const char* input, std::int32_t input_len,
                                            const char* pattern, std::int32_t pattern_len, double* out);
KLOC_HIDDEN std::int32_t kloc_read_time(void* locale, const char* input, std::int32_t input_len,
                                        const char* pattern, std::int32_t pattern_len, double* out);
// On entry *length is the capacity of buffer, on return the number of bytes copied. Longer text is
// cut without an error and no NUL is added: "12345" with a capacity of 3 gives "123", length 3 and
// KLOC_OK. An item the host cannot supply yields default_text, or an empty result with KLOC_OK
// when that is null.
KLOC_HIDDEN std::int32_t kloc_get_item(void* locale, std::int32_t item, char* buffer, std::int32_t* length,
                                       const char* default_text, std::int32_t default_len);
// Checks the item number and the text length against the catalog before the host sees the value.
// An integer item is also converted and returns KLOC_CUT, with nothing stored, when it lies
// outside its range.
KLOC_HIDDEN std::int32_t kloc_set_item(void* locale, std::int32_t item, const char* text, std::int32_t len);
// The first two parameters belong to kloc_number_fn; removing them here would fail the type check
// in interface_record.cpp.
KLOC_HIDDEN std::int32_t kloc_read_number(void* unused1, void* unused2, std::int32_t selector, std::int32_t item,
                                          kloc::format_request* req);
KLOC_HIDDEN std::int32_t kloc_format_money(void* unused1, void* unused2, std::int32_t selector, std::int32_t item,
                                           kloc::format_request* req);
KLOC_HIDDEN std::int32_t kloc_read_money(void* unused1, void* unused2, std::int32_t selector, std::int32_t item,
                                         kloc::format_request* req);
KLOC_HIDDEN std::int32_t kloc_read_percent(void* unused1, void* unused2, std::int32_t selector, std::int32_t item,
                                           kloc::format_request* req);
KLOC_HIDDEN std::int32_t kloc_format_week(char* field, std::int32_t* width, const char* convention,
                                          std::int32_t convention_len, double date);
KLOC_HIDDEN std::int32_t kloc_read_week(const char* input, std::int32_t input_len, const char* convention,
                                        std::int32_t convention_len, double* inout);
KLOC_HIDDEN std::int32_t kloc_week_number(double* week_out, void* unused, const char* convention,
                                          std::int32_t convention_len, double date);
// Returns the value itself, so there is no separate status to test.
KLOC_HIDDEN double kloc_tz_active_offset(void* locale);
KLOC_HIDDEN std::int32_t kloc_tz_offset_for_name(void* locale, const char* text, std::int32_t len,
                                                 double* offset_out);
// Capacity goes in by value and the length comes back through its own pointer, unlike
// kloc_get_item, where one pointer serves both.
KLOC_HIDDEN std::int32_t kloc_tz_active_name(void* locale, char* buffer, std::int32_t capacity,
                                             std::int32_t* length_out, double* offset_out);
KLOC_HIDDEN std::int32_t kloc_tz_active_abbrev(void* locale, char* buffer, std::int32_t capacity,
                                               std::int32_t* length_out, double* offset_out);
KLOC_HIDDEN std::int32_t kloc_format_utc_offset(double seconds, char* buffer, std::int32_t capacity,
                                                std::int32_t* length_out);
KLOC_HIDDEN std::int32_t kloc_now_parts(void* unused, double* datetime, std::int32_t* year, std::int32_t* month,
                                        std::int32_t* day, std::int32_t* hour, std::int32_t* minute,
                                        double* second);
KLOC_HIDDEN std::int32_t kloc_tz_lookup(void* locale, const char* text, std::int32_t len, double instant,
                                        char* buffer, std::int32_t capacity, std::int32_t* length_out,
                                        double* offset_out, double* shift_out, std::int32_t basis);
KLOC_HIDDEN double kloc_tz_active_offset_at(void* locale, double instant, std::int32_t basis);
KLOC_HIDDEN double kloc_tz_active_dst_shift(void* locale, double instant, std::int32_t basis);
KLOC_HIDDEN std::int32_t kloc_tz_name_known(const char* text, std::int32_t len);

// Not a slot: the table in g_interface does not list it, although it has the same parameters and
// result as kloc_terminate.
KLOC_HIDDEN std::intptr_t kloc_module_entry(void* a, void* b, void* c, void* d);

// The two exports.
__attribute__((visibility("default"))) void* mcn_main(void* host, void* token);
// With C linkage the exported name is unmangled, so renaming the function breaks any lookup by
// name.
__attribute__((visibility("default"))) std::int64_t vzvercn1(void* destination);
}
