// The interface record registered with the host, the module entry that registers it,
// and slot 0, which withdraws it.
#include "frame/host_bridge.h"
#include "frame/slots.h"
#include "kloc/module_records.h"

namespace kloc {

// Writable module data, as the host expects; the module never changes it.
kloc_interface_record g_interface = {
    {nullptr, nullptr, nullptr, nullptr},
    {
        reinterpret_cast<void*>(&kloc_terminate),
        reinterpret_cast<void*>(&kloc_format_date),
        reinterpret_cast<void*>(&kloc_format_datetime),
        reinterpret_cast<void*>(&kloc_format_time),
        reinterpret_cast<void*>(&kloc_read_date),
        reinterpret_cast<void*>(&kloc_read_datetime),
        reinterpret_cast<void*>(&kloc_read_time),
        reinterpret_cast<void*>(&kloc_get_item),
        reinterpret_cast<void*>(&kloc_set_item),
        reinterpret_cast<void*>(&kloc_read_number),
        reinterpret_cast<void*>(&kloc_format_money),
        reinterpret_cast<void*>(&kloc_read_money),
        reinterpret_cast<void*>(&kloc_read_percent),
        reinterpret_cast<void*>(&kloc_format_week),
        reinterpret_cast<void*>(&kloc_read_week),
        reinterpret_cast<void*>(&kloc_week_number),
        reinterpret_cast<void*>(&kloc_tz_active_offset),
        reinterpret_cast<void*>(&kloc_tz_offset_for_name),
        reinterpret_cast<void*>(&kloc_tz_active_name),
        reinterpret_cast<void*>(&kloc_tz_active_abbrev),
        reinterpret_cast<void*>(&kloc_format_utc_offset),
        reinterpret_cast<void*>(&kloc_now_parts),
        reinterpret_cast<void*>(&kloc_tz_lookup),
        reinterpret_cast<void*>(&kloc_tz_active_offset_at),
        reinterpret_cast<void*>(&kloc_tz_active_dst_shift),
        reinterpret_cast<void*>(&kloc_tz_name_known),
    },
    {nullptr, nullptr},
};

}  // namespace kloc

extern "C" std::intptr_t kloc_module_entry(void*, void*, void*, void* d) {
    return kloc::host_register_interface(kloc::KLOC_INTERFACE_ID, &kloc::g_interface, kloc::g_module.token, d);
}

extern "C" std::intptr_t kloc_terminate(void*, void* b, void* c, void* d) {
    return kloc::host_unregister_interface(kloc::KLOC_INTERFACE_ID, b, c, d);
}
