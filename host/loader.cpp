/*
 * Loads a kloc module from a shared library and hands it out only once its image block, module
 * header and interface record have passed their checks. Loading runs in a fixed order: open the
 * library, look up the two exported functions, call mcn_main with the host's handle and token,
 * check the block it returns, then call the header's entry, which must leave a record registered
 * in the host. A failure at any step closes the library, reports the path with a reason and yields
 * null. The destructor terminates the module before unloading it.
 */
#include "host/loader.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace kloc::refhost {
namespace {

// True when `field` holds `text` followed by NUL bytes to its end.
bool padded_text_equals(const char* field, std::size_t size, const char* text) {
    // At least one NUL must follow the text, so an 8-byte field can match at most 7 characters.
    const std::size_t n = std::strlen(text);
    if (n >= size || std::memcmp(field, text, n) != 0) return false;
    for (std::size_t i = n; i < size; ++i) {
        if (field[i] != '\0') return false;
    }
    return true;
}

// Returns the first mismatch as text, or an empty string when the block passes. The order matters:
// null and alignment are tested before any field is read, and the header pointer before the
// header.
std::string check_image(const image_info_block* image) {
    if (image == nullptr) return "mcn_main returned no image information block";
    if (reinterpret_cast<std::uintptr_t>(image) % alignof(image_info_block) != 0) {
        return "the image information block is misaligned";
    }
    if (!padded_text_equals(image->marker, sizeof image->marker, IMAGE_MARKER)) {
        return "the image information block has no \"ZUB_Image_Information=\" marker";
    }
    if (image->magic != IMAGE_MAGIC || image->kind != IMAGE_KIND) return "the image information block has wrong constants";
    if (image->header_list != image->header_entries) return "the module header list does not lie in the image block";
    if (image->header_entries[0] == nullptr || image->header_entries[1] != nullptr) {
        return "the module header list does not hold exactly one header";
    }
    const module_header* h = image->header_entries[0];
    if (h->word0 != MODULE_HEADER_WORDS.word0 || h->word1 != MODULE_HEADER_WORDS.word1 ||
        h->word2 != MODULE_HEADER_WORDS.word2 || h->word8 != MODULE_HEADER_WORDS.word8 ||
        h->word9 != MODULE_HEADER_WORDS.word9 || h->word10 != MODULE_HEADER_WORDS.word10 ||
        h->word11 != MODULE_HEADER_WORDS.word11) {
        return "the module header has wrong constants";
    }
    if (!padded_text_equals(h->name, sizeof h->name, MODULE_NAME)) return "the module header does not name zubxkloc";
    if (h->entry == nullptr) return "the module header has no entry function";
    return {};
}

}  // namespace

std::string default_module_path() {
    // A variable that is set but empty counts as unset.
    const char* from_environment = std::getenv("KLOC_MODULE");
    if (from_environment != nullptr && *from_environment != '\0') return from_environment;
#ifdef KLOC_DEFAULT_MODULE_PATH
    return KLOC_DEFAULT_MODULE_PATH;
#else
    return "zubxkloc.so";
#endif
}

std::unique_ptr<loaded_module> loaded_module::load(const std::string& path, reference_host& host, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<loaded_module> {
        if (error != nullptr) *error = path + ": " + why;
        return nullptr;
    };
    // RTLD_NOW makes an unresolved function fail here instead of at its first call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        return fail(why != nullptr ? std::string("cannot load: ") + why : "cannot load");
    }
    std::unique_ptr<loaded_module> m(new loaded_module());
    m->library_ = library;
    m->mcn_main_ = reinterpret_cast<mcn_main_fn>(dlsym(library, MCN_MAIN_SYMBOL));
    m->vzvercn1_ = reinterpret_cast<vzvercn1_fn>(dlsym(library, VZVERCN1_SYMBOL));
    if (m->mcn_main_ == nullptr || m->vzvercn1_ == nullptr) {
        dlclose(library);
        // With the handle cleared, the destructor of m returns early; otherwise it would call into
        // the closed library and close it again.
        m->library_ = nullptr;
        return fail("not a kloc module (mcn_main or vzvercn1 is missing)");
    }
    m->image_ = static_cast<const image_info_block*>(m->mcn_main_(host.handle(), host.token()));
    if (std::string why = check_image(m->image_); !why.empty()) {
        dlclose(library);
        m->library_ = nullptr;
        return fail(why);
    }
    m->header_ = m->image_->header_entries[0];
    // The status is only stored; whether loading succeeded is judged by the record the entry
    // registered.
    m->entry_status_ = m->header_->entry(nullptr, nullptr, nullptr, nullptr);
    const auto& r = host.registered();
    if (!r || r->id != KLOC_INTERFACE_ID || r->record == nullptr) {
        dlclose(library);
        m->library_ = nullptr;
        return fail("the module entry registered no interface record");
    }
    m->interface_ = static_cast<const kloc_interface_record*>(r->record);
    for (void* s : m->interface_->slots) {
        if (s == nullptr) {
            dlclose(library);
            m->library_ = nullptr;
            return fail("the interface record has an empty slot");
        }
    }
    return m;
}

loaded_module::~loaded_module() {
    if (library_ == nullptr) return;
    // Must come before dlclose, which may unmap the code being called.
    terminate()(nullptr, nullptr, nullptr, nullptr);
    dlclose(library_);
}

version_record loaded_module::version() const {
    version_record v{};
    vzvercn1_(&v);
    return v;
}

}  // namespace kloc::refhost
