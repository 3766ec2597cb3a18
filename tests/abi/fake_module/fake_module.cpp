// A module that looks like kloc from outside but carries a chosen fault, so the loader's
// checks can be tested. `fake_set_fault` picks the fault before the loader runs.
#include <cstdint>
#include <cstring>

#include "kloc/kloc.h"

namespace {

int g_fault = 0;
kloc::image_info_block g_block{};
kloc::module_header g_header{};
kloc::kloc_interface_record g_interface{};
void* g_host = nullptr;

// Finds the registration function in the host's own service table, so mcn_main must have stored
// g_host before this runs. Fault 8 acts here and not in mcn_main: the records stay sound, but the
// interface is registered under id 1.
extern "C" std::intptr_t fake_entry(void*, void*, void*, void*) {
    auto* host = static_cast<const kloc::kloc_host*>(g_host);
    auto fn = reinterpret_cast<kloc::host_register_interface_fn>(host->services[0][71]);
    const std::int32_t id = g_fault == 8 ? 1 : kloc::KLOC_INTERFACE_ID;
    return fn(id, &g_interface, nullptr, nullptr);
}

extern "C" std::intptr_t fake_slot(void*, void*, void*, void*) { return 0; }

}  // namespace

extern "C" __attribute__((visibility("default"))) void fake_set_fault(int fault) { g_fault = fault; }

// Rebuilds the block, header and slots on every call, because these statics outlive a single load
// while the library stays open, and the damage of an earlier fault would otherwise show up under
// the next one.
extern "C" __attribute__((visibility("default"))) void* mcn_main(void* host, void*) {
    g_host = host;
    std::memset(&g_block, 0, sizeof g_block);
    std::memcpy(g_block.marker, kloc::IMAGE_MARKER, sizeof kloc::IMAGE_MARKER);
    g_block.magic = kloc::IMAGE_MAGIC;
    g_block.kind = kloc::IMAGE_KIND;
    g_block.header_list = g_block.header_entries;
    g_block.header_entries[0] = &g_header;
    g_header = kloc::MODULE_HEADER_WORDS;
    std::memcpy(g_header.name, "zubxkloc", 8);
    g_header.entry = &fake_entry;
    for (void*& slot : g_interface.slots) slot = reinterpret_cast<void*>(&fake_slot);
    // Each case spoils one thing in records that are sound up to this point; fault 0 takes the
    // default branch and leaves them so.
    switch (g_fault) {
        case 1: return nullptr;
        case 2: g_block.marker[3] = 'X'; break;
        case 3: g_block.magic = 0; break;
        case 4: g_block.header_list = nullptr; break;
        case 5: g_block.header_entries[0] = nullptr; break;
        case 6: std::memcpy(g_header.name, "zubxkloX", 8); break;
        case 7: g_header.entry = nullptr; break;
        case 9: g_interface.slots[12] = nullptr; break;
        case 10: g_header.word9 = 1; break;
        default: break;
    }
    return &g_block;
}

// The destination must have room for 208 bytes.
extern "C" __attribute__((visibility("default"))) std::int64_t vzvercn1(void* destination) {
    std::memset(destination, 0, 208);
    return 0;
}
