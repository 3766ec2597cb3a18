// The interface record registered with the host, the module entry that registers it,
// and slot 0, which withdraws it.
#include <type_traits>

#include "frame/host_bridge.h"
#include "frame/slot_functions.h"
#include "kloc/module_records.h"
#include "kloc/slots.h"

namespace kloc {

// Each slot function has exactly the type that its include/kloc typedef names: the
// record holds them as plain words, so a signature that drifts is caught here.
static_assert(std::is_same_v<decltype(&kloc_terminate), kloc_terminate_fn>);
// These checks compare types only and know nothing of positions. A slot's number is its index in
// the table inside g_interface, so kloc_format_date must stay the second entry there to be slot 1.
static_assert(std::is_same_v<decltype(&kloc_format_date), kloc_format_date_fn>);
// The trailing "..." is part of a function's type, so dropping it from the function or from the
// typedef alone fails here. The same holds for kloc_format_time on the next line.
static_assert(std::is_same_v<decltype(&kloc_format_datetime), kloc_format_datetime_fn>);
static_assert(std::is_same_v<decltype(&kloc_format_time), kloc_format_time_fn>);
// The three readers share one type, so exchanging two of them in the table would still compile.
// Only the order of the entries keeps them at slots 4, 5 and 6.
static_assert(std::is_same_v<decltype(&kloc_read_date), kloc_read_fn>);
static_assert(std::is_same_v<decltype(&kloc_read_datetime), kloc_read_fn>);
static_assert(std::is_same_v<decltype(&kloc_read_time), kloc_read_fn>);
static_assert(std::is_same_v<decltype(&kloc_get_item), kloc_get_item_fn>);
static_assert(std::is_same_v<decltype(&kloc_set_item), kloc_set_item_fn>);
// Four functions share kloc_number_fn and fill slots 9 to 12 in the order of these four checks. As
// with the readers, the compiler cannot tell one from another in the table.
static_assert(std::is_same_v<decltype(&kloc_read_number), kloc_number_fn>);
static_assert(std::is_same_v<decltype(&kloc_format_money), kloc_number_fn>);
static_assert(std::is_same_v<decltype(&kloc_read_money), kloc_number_fn>);
static_assert(std::is_same_v<decltype(&kloc_read_percent), kloc_number_fn>);
static_assert(std::is_same_v<decltype(&kloc_format_week), kloc_format_week_fn>);
static_assert(std::is_same_v<decltype(&kloc_read_week), kloc_read_week_fn>);
static_assert(std::is_same_v<decltype(&kloc_week_number), kloc_week_number_fn>);
static_assert(std::is_same_v<decltype(&kloc_tz_active_offset), kloc_tz_active_offset_fn>);
static_assert(std::is_same_v<decltype(&kloc_tz_offset_for_name), kloc_tz_offset_for_name_fn>);
// This function and the next have one type as well; they are slots 18 and 19.
static_assert(std::is_same_v<decltype(&kloc_tz_active_name), kloc_tz_active_text_fn>);
static_assert(std::is_same_v<decltype(&kloc_tz_active_abbrev), kloc_tz_active_text_fn>);
static_assert(std::is_same_v<decltype(&kloc_format_utc_offset), kloc_format_utc_offset_fn>);
static_assert(std::is_same_v<decltype(&kloc_now_parts), kloc_now_parts_fn>);
static_assert(std::is_same_v<decltype(&kloc_tz_lookup), kloc_tz_lookup_fn>);
// Slots 23 and 24, again with one type between them.
static_assert(std::is_same_v<decltype(&kloc_tz_active_offset_at), kloc_tz_at_fn>);
static_assert(std::is_same_v<decltype(&kloc_tz_active_dst_shift), kloc_tz_at_fn>);
static_assert(std::is_same_v<decltype(&kloc_tz_name_known), kloc_tz_name_known_fn>);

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

// Needs g_module.token, which is null until mcn_main stores it, so mcn_main has to run first. Only
// the fourth argument is used and goes to the host unchanged; the host's result is returned as it
// is. The host receives the address of g_interface, not a copy made here.
extern "C" std::intptr_t kloc_module_entry(void*, void*, void*, void* d) {
    return kloc::host_register_interface(kloc::KLOC_INTERFACE_ID, &kloc::g_interface, kloc::g_module.token, d);
}

// Must name the same KLOC_INTERFACE_ID as the registration. The first argument is dropped and the
// other three are passed on in order.
extern "C" std::intptr_t kloc_terminate(void*, void* b, void* c, void* d) {
    return kloc::host_unregister_interface(kloc::KLOC_INTERFACE_ID, b, c, d);
}
