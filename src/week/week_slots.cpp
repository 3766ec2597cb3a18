// Slots 13 to 15: not built yet; they answer -1.
#include "frame/slots.h"
#include "kloc/status.h"

extern "C" std::int32_t kloc_format_week(char*, std::int32_t*, const char*, std::int32_t, double) {
    return kloc::KLOC_FAILED;
}
extern "C" std::int32_t kloc_read_week(const char*, std::int32_t, const char*, std::int32_t, double*) {
    return kloc::KLOC_FAILED;
}
extern "C" std::int32_t kloc_week_number(double*, void*, const char*, std::int32_t, double) {
    return kloc::KLOC_FAILED;
}
