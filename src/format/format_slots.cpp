// Slots 1 to 3: not built yet; they answer -1.
#include "frame/slots.h"
#include "kloc/status.h"

extern "C" std::int32_t kloc_format_date(void*, char*, std::int32_t*, const void*, std::int32_t, double) {
    return kloc::KLOC_FAILED;
}
extern "C" std::int32_t kloc_format_datetime(void*, char*, std::int32_t*, const char*, std::int32_t, double, ...) {
    return kloc::KLOC_FAILED;
}
extern "C" std::int32_t kloc_format_time(void*, char*, std::int32_t*, const char*, std::int32_t, double, ...) {
    return kloc::KLOC_FAILED;
}
