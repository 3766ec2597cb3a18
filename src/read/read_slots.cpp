// Slots 4 to 6: not built yet; they answer -1.
#include "frame/slots.h"
#include "kloc/status.h"

extern "C" std::int32_t kloc_read_date(void*, const char*, std::int32_t, const char*, std::int32_t, double*) {
    return kloc::KLOC_FAILED;
}
extern "C" std::int32_t kloc_read_datetime(void*, const char*, std::int32_t, const char*, std::int32_t, double*) {
    return kloc::KLOC_FAILED;
}
extern "C" std::int32_t kloc_read_time(void*, const char*, std::int32_t, const char*, std::int32_t, double*) {
    return kloc::KLOC_FAILED;
}
