// Slots 16 to 25: not built yet; they answer -1.
#include "frame/slots.h"
#include "kloc/status.h"

using kloc::KLOC_FAILED;

// The status converts to double on return, so the caller gets -1.0, an ordinary number and not a
// NaN: arithmetic on it carries on silently unless the caller compares first.
extern "C" double kloc_tz_active_offset(void*) { return KLOC_FAILED; }
extern "C" std::int32_t kloc_tz_offset_for_name(void*, const char*, std::int32_t, double*) { return KLOC_FAILED; }
// Neither the buffer nor the two outputs are written, so the caller must test the status before
// reading them.
extern "C" std::int32_t kloc_tz_active_name(void*, char*, std::int32_t, std::int32_t*, double*) {
    return KLOC_FAILED;
}
extern "C" std::int32_t kloc_tz_active_abbrev(void*, char*, std::int32_t, std::int32_t*, double*) {
    return KLOC_FAILED;
}
extern "C" std::int32_t kloc_format_utc_offset(double, char*, std::int32_t, std::int32_t*) { return KLOC_FAILED; }
extern "C" std::int32_t kloc_now_parts(void*, double*, std::int32_t*, std::int32_t*, std::int32_t*, std::int32_t*,
                                       std::int32_t*, double*) {
    return KLOC_FAILED;
}
// C linkage keeps parameter types out of the symbol name, so the linker cannot catch a caller
// whose argument list differs.
extern "C" std::int32_t kloc_tz_lookup(void*, const char*, std::int32_t, double, char*, std::int32_t,
                                       std::int32_t*, double*, double*, std::int32_t) {
    return KLOC_FAILED;
}
extern "C" double kloc_tz_active_offset_at(void*, double, std::int32_t) { return KLOC_FAILED; }
extern "C" double kloc_tz_active_dst_shift(void*, double, std::int32_t) { return KLOC_FAILED; }
extern "C" std::int32_t kloc_tz_name_known(const char*, std::int32_t) { return KLOC_FAILED; }
