/*
 * Loads a kloc module from a shared object and hands it out only after each stage of its start-up
 * has been checked. A path with a '/' first has its ELF layout examined on disk; then dlopen maps
 * it, mcn_main gets the host's handle and token and returns the image block, and the header found
 * there gives the entry function. Running that entry must leave an interface record registered
 * with the host, which is why the host is asked only afterwards. A failure at any stage unloads
 * what was mapped and returns null with a reason; on success the object owns the library until its
 * destructor terminates and closes it.
 */
#include "host/loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kloc::refhost {
namespace {

// True when `field` holds `text` followed by NUL bytes to its end.
bool padded_text_equals(const char* field, std::size_t size, const char* text) {
    const std::size_t n = std::strlen(text);
    // At least one NUL must fit after the text: a text of 8 characters in an 8-byte field is
    // refused, in a 9-byte field accepted.
    if (n >= size || std::memcmp(field, text, n) != 0) return false;
    for (std::size_t i = n; i < size; ++i) {
        if (field[i] != '\0') return false;
    }
    return true;
}

// Returns the first fault found, or an empty string. The order matters: null and alignment come
// before any read of the block, and the header list is proved to hold one entry before that entry
// is followed.
std::string check_image(const image_info_block* image) {
    if (image == nullptr) return "mcn_main returned no image information block";
    if (reinterpret_cast<std::uintptr_t>(image) % alignof(image_info_block) != 0) {
        return "the image information block is misaligned";
    }
    if (!padded_text_equals(image->marker, sizeof image->marker, IMAGE_MARKER)) {
        return "the image information block has no \"ZUB_Image_Information=\" marker";
    }
    if (image->magic != IMAGE_MAGIC || image->kind != IMAGE_KIND) return "the image information block has wrong constants";
    // The list pointer must point at the array inside this same block, so the code below can read
    // header_entries directly.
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

// Closes a file descriptor when it goes out of scope.
class file_descriptor {
public:
    // Takes ownership of the descriptor. A negative one is accepted, so the result of a failed
    // open() can be wrapped first and tested afterwards.
    explicit file_descriptor(int fd) : fd_(fd) {}
    ~file_descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    // Two copies would close the same descriptor number twice, and the second close could hit a
    // file opened since.
    file_descriptor(const file_descriptor&) = delete;
    file_descriptor& operator=(const file_descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// pread may deliver fewer bytes than asked, so it is repeated from where it stopped; an error or
// the end of the file before `size` bytes gives false.
bool read_exactly(int fd, void* out, std::size_t size, std::uint64_t offset) {
    auto* bytes = static_cast<char*>(out);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The most program headers a module file may have: a shared library has about ten.
constexpr std::uint16_t MAX_PROGRAM_HEADERS = 256;

// Checks what dlopen maps before it maps it: a regular file holding a 64-bit
// little-endian x86-64 ELF shared object whose program headers, loadable segments and
// section headers all lie within the file. dlopen maps a segment past the end of a truncated file, and the
// first touch of such a page raises SIGBUS in the loading process. Empty when sound.
std::string check_module_file(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; the
    // regular-file test below then refuses it.
    const file_descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return std::string("cannot load: cannot open the file: ") + std::strerror(errno);
    struct stat st {};
    if (fstat(fd.get(), &st) != 0) return std::string("cannot load: cannot examine the file: ") + std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return "cannot load: not a regular file";
    const auto size = static_cast<std::uint64_t>(st.st_size);
    Elf64_Ehdr header{};
    if (size < sizeof header || !read_exactly(fd.get(), &header, sizeof header, 0)) {
        return "cannot load: not an ELF file (shorter than an ELF header)";
    }
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return "cannot load: not an ELF file";
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_machine != EM_X86_64) {
        return "cannot load: not a 64-bit little-endian x86-64 ELF file";
    }
    if (header.e_type != ET_DYN) return "cannot load: not an ELF shared object";
    // The entry size must match because the table is read straight into an array of Elf64_Phdr;
    // the limit on the count bounds that array.
    if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0 || header.e_phnum > MAX_PROGRAM_HEADERS) {
        return "cannot load: the ELF program header table is malformed";
    }
    const std::uint64_t table_size = std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr);
    // Comparing with what is left after the offset avoids a sum that could wrap. With a size of
    // 1000 and an offset of 900, two headers of 56 bytes need 112 of the remaining 100 and are
    // refused.
    if (header.e_phoff > size || table_size > size - header.e_phoff) {
        return "cannot load: the file is truncated (its program headers lie past its end)";
    }
    // The section header table closes the file: a file cut short loses it first.
    const std::uint64_t sections_size = std::uint64_t{header.e_shnum} * header.e_shentsize;
    if (header.e_shoff != 0 && (header.e_shoff > size || sections_size > size - header.e_shoff)) {
        return "cannot load: the file is truncated (its section headers lie past its end)";
    }
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!read_exactly(fd.get(), segments.data(), table_size, header.e_phoff)) {
        return "cannot load: cannot read the ELF program headers";
    }
    for (const Elf64_Phdr& segment : segments) {
        if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC) continue;
        // Only p_filesz counts: a segment may be larger in memory, and that excess is zero-filled,
        // not read from the file.
        if (segment.p_offset > size || segment.p_filesz > size - segment.p_offset) {
            return "cannot load: the file is truncated (a segment lies past its end)";
        }
    }
    return {};
}

}  // namespace

// KLOC_MODULE wins unless unset or empty, then the path fixed at build time. The last resort has
// no '/', so load() leaves finding it to the dynamic linker.
std::string default_module_path() {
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
    // A path with a '/' names a file, checked before it is mapped; a bare name is the
    // dynamic linker's to find on its search path.
    if (path.find('/') != std::string::npos) {
        if (std::string why = check_module_file(path); !why.empty()) return fail(why);
    }
    // RTLD_NOW makes an unresolved symbol fail here and not at a later call; RTLD_LOCAL keeps the
    // module's symbols from resolving references in libraries loaded later.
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
        // With library_ cleared, the destructor of `m` returns at once; otherwise it would call
        // terminate() and close the library a second time. The later failure branches do the same.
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
    // The status is only kept, not judged: whether the entry succeeded is decided by what it
    // registered.
    m->entry_status_ = m->header_->entry(nullptr, nullptr, nullptr, nullptr);
    const auto& r = host.registered();
    if (!r || r->id != KLOC_INTERFACE_ID || r->record == nullptr) {
        dlclose(library);
        m->library_ = nullptr;
        return fail("the module entry registered no interface record");
    }
    // The cast relies on the interface id compared just above.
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
    // Must come before dlclose, which may unmap the module's code. Only a fully loaded module gets
    // here, since failed loads clear library_.
    terminate()(nullptr, nullptr, nullptr, nullptr);
    dlclose(library_);
}

version_record loaded_module::version() const {
    // Zeroed first, so a field vzvercn1 leaves unwritten reads as zero.
    version_record v{};
    vzvercn1_(&v);
    return v;
}

}  // namespace kloc::refhost
