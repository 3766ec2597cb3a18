// Loads the kloc module as a host runtime does: dlopen, mcn_main, the image block, its
// module header list, the module entry, and the interface record it registers.
#pragma once

#include <memory>
#include <string>

#include "host/reference_host.h"
#include "kloc/kloc.h"

namespace kloc::refhost {

// Where the module is found when no path is given: $KLOC_MODULE, else the build's.
std::string default_module_path();

// Owns one loaded module from load to unload and gives typed access to what it exposes. Creation
// goes through load, which hands back a unique_ptr, and the destructor ends the module's life.
// Between the two, the accessors read pointers kept in the object, and the named slot getters all
// go through one template that casts an entry of the interface record. Function pointers taken
// from here must not be called once the object is destroyed.
class loaded_module {
public:
    // Loads the module at `path` into `host`; on failure returns null and sets `error`
    // to one line that says what is wrong.
    static std::unique_ptr<loaded_module> load(const std::string& path, reference_host& host, std::string* error);
    // The order matters: slot 0 is code inside the library, so it has to run while the library is
    // still mapped.
    ~loaded_module();  // calls slot 0, then unloads
    // A copy would hold the same library handle, and both destructors would then terminate and
    // unload it. Deleting the copies also leaves the class without implicit moves.
    loaded_module(const loaded_module&) = delete;
    loaded_module& operator=(const loaded_module&) = delete;

    // This and the next two getters dereference without a null check, so they rely on load having
    // set the pointers.
    const image_info_block& image() const { return *image_; }
    const module_header& header() const { return *header_; }
    const kloc_interface_record& interface() const { return *interface_; }
    std::intptr_t entry_status() const { return entry_status_; }
    version_record version() const;
    vzvercn1_fn version_export() const { return vzvercn1_; }
    mcn_main_fn main_export() const { return mcn_main_; }

    template <typename Fn>
    Fn slot(int n) const {
        // The cast checks nothing: Fn must be the slot's real signature and n a valid index of the
        // record's table.
        return reinterpret_cast<Fn>(interface_->slots[n]);
    }
    kloc_terminate_fn terminate() const { return slot<kloc_terminate_fn>(SLOT_TERMINATE); }
    kloc_format_date_fn format_date() const { return slot<kloc_format_date_fn>(SLOT_FORMAT_DATE); }
    kloc_format_datetime_fn format_datetime() const { return slot<kloc_format_datetime_fn>(SLOT_FORMAT_DATETIME); }
    kloc_format_time_fn format_time() const { return slot<kloc_format_time_fn>(SLOT_FORMAT_TIME); }
    kloc_read_fn read_date() const { return slot<kloc_read_fn>(SLOT_READ_DATE); }
    kloc_read_fn read_datetime() const { return slot<kloc_read_fn>(SLOT_READ_DATETIME); }
    kloc_read_fn read_time() const { return slot<kloc_read_fn>(SLOT_READ_TIME); }
    kloc_get_item_fn get_item() const { return slot<kloc_get_item_fn>(SLOT_GET_ITEM); }
    kloc_set_item_fn set_item() const { return slot<kloc_set_item_fn>(SLOT_SET_ITEM); }
    // Four number slots share this pointer type, so the compiler won't notice if their slot
    // constants are swapped.
    kloc_number_fn read_number() const { return slot<kloc_number_fn>(SLOT_READ_NUMBER); }
    kloc_number_fn format_money() const { return slot<kloc_number_fn>(SLOT_FORMAT_MONEY); }
    kloc_number_fn read_money() const { return slot<kloc_number_fn>(SLOT_READ_MONEY); }
    kloc_number_fn read_percent() const { return slot<kloc_number_fn>(SLOT_READ_PERCENT); }
    kloc_format_week_fn format_week() const { return slot<kloc_format_week_fn>(SLOT_FORMAT_WEEK); }
    kloc_read_week_fn read_week() const { return slot<kloc_read_week_fn>(SLOT_READ_WEEK); }
    kloc_week_number_fn week_number() const { return slot<kloc_week_number_fn>(SLOT_WEEK_NUMBER); }
    kloc_tz_active_offset_fn tz_active_offset() const { return slot<kloc_tz_active_offset_fn>(SLOT_TZ_ACTIVE_OFFSET); }
    kloc_tz_offset_for_name_fn tz_offset_for_name() const {
        return slot<kloc_tz_offset_for_name_fn>(SLOT_TZ_OFFSET_FOR_NAME);
    }
    kloc_tz_active_text_fn tz_active_name() const { return slot<kloc_tz_active_text_fn>(SLOT_TZ_ACTIVE_NAME); }
    kloc_tz_active_text_fn tz_active_abbrev() const { return slot<kloc_tz_active_text_fn>(SLOT_TZ_ACTIVE_ABBREV); }
    kloc_format_utc_offset_fn format_utc_offset() const {
        return slot<kloc_format_utc_offset_fn>(SLOT_FORMAT_UTC_OFFSET);
    }
    kloc_now_parts_fn now_parts() const { return slot<kloc_now_parts_fn>(SLOT_NOW_PARTS); }
    kloc_tz_lookup_fn tz_lookup() const { return slot<kloc_tz_lookup_fn>(SLOT_TZ_LOOKUP); }
    // Takes the same type as the DST shift getter below; only the slot constant tells them apart.
    kloc_tz_at_fn tz_active_offset_at() const { return slot<kloc_tz_at_fn>(SLOT_TZ_ACTIVE_OFFSET_AT); }
    kloc_tz_at_fn tz_active_dst_shift() const { return slot<kloc_tz_at_fn>(SLOT_TZ_ACTIVE_DST_SHIFT); }
    kloc_tz_name_known_fn tz_name_known() const { return slot<kloc_tz_name_known_fn>(SLOT_TZ_NAME_KNOWN); }

private:
    // Private, so outside code can't make an object whose pointers are still null.
    loaded_module() = default;

    void* library_ = nullptr;
    mcn_main_fn mcn_main_ = nullptr;
    vzvercn1_fn vzvercn1_ = nullptr;
    const image_info_block* image_ = nullptr;
    const module_header* header_ = nullptr;
    const kloc_interface_record* interface_ = nullptr;
    std::intptr_t entry_status_ = 0;
};

}  // namespace kloc::refhost
