// A host program built against the installed package: it includes the interface,
// loads the installed module and reads its version record.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "kloc/kloc.h"

// Checked while compiling: a header whose records changed size stops the build before any module
// is loaded.
static_assert(sizeof(kloc::locale_item) == 160, "the installed records keep their layout");
static_assert(sizeof(kloc::version_record) == 208, "the installed records keep their layout");

int main() {
    // RTLD_NOW resolves the module's undefined functions here, so a missing dependency fails with
    // a message instead of at a later call.
    void* module = dlopen(KLOC_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", KLOC_MODULE_PATH, dlerror());
        return 1;
    }
    auto version = reinterpret_cast<kloc::vzvercn1_fn>(dlsym(module, kloc::VZVERCN1_SYMBOL));
    if (version == nullptr || dlsym(module, kloc::MCN_MAIN_SYMBOL) == nullptr) {
        std::fprintf(stderr, "%s does not export the module's entry points\n", KLOC_MODULE_PATH);
        return 1;
    }
    kloc::version_record record{};
    // Only a prefix is compared, so the release may go on after the expected version. The null
    // test must come before strncmp.
    if (version(&record) != 0 || record.full_release == nullptr ||
        std::strncmp(record.full_release, EXPECTED_VERSION, std::strlen(EXPECTED_VERSION)) != 0) {
        std::fprintf(stderr, "unexpected version record\n");
        return 1;
    }
    // Printed before dlclose, because the release text may lie in the module's own memory.
    std::printf("loaded %s, release %s\n", KLOC_MODULE_PATH, record.full_release);
    dlclose(module);
    return 0;
}
