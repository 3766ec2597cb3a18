// Slots 9 to 12: not built yet; they answer -1.
#include "frame/slots.h"
#include "kloc/status.h"

extern "C" std::int32_t kloc_read_number(void*, void*, std::int32_t, std::int32_t, kloc::format_request*) {
    return kloc::KLOC_FAILED;
}
extern "C" std::int32_t kloc_format_money(void*, void*, std::int32_t, std::int32_t, kloc::format_request*) {
    return kloc::KLOC_FAILED;
}
extern "C" std::int32_t kloc_read_money(void*, void*, std::int32_t, std::int32_t, kloc::format_request*) {
    return kloc::KLOC_FAILED;
}
extern "C" std::int32_t kloc_read_percent(void*, void*, std::int32_t, std::int32_t, kloc::format_request*) {
    return kloc::KLOC_FAILED;
}
