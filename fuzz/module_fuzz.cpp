// The built module file loaded through the loader, as a host loads it: every slot called
// through the interface record it registered (slot 0 too, after which the module is
// registered again through its export and its module entry), and the version export,
// with arbitrary arguments, exact-size fields and the failing host of the input's choice.
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_state.h"
#include "kloc/status.h"

namespace {

using namespace kloc;

// Traps on a false condition, which the fuzzer reports as a crash of that input. Unlike assert, it
// stays active when NDEBUG is defined.
void check(bool condition) {
    if (!condition) __builtin_trap();
}

const refhost::loaded_module& module() { return fuzz::fuzz_module(); }

// A field width (negative: right-aligned in |width| bytes), from -600 to 600.
std::int32_t width_of(fuzz::fuzz_input& in) { return static_cast<std::int32_t>(in.take<std::int16_t>() % 601); }

// Negating INT32_MIN would overflow, so the width must come from width_of, which stays within -600
// to 600. A width of -12 gives a 12-byte field.
std::size_t field_size(std::int32_t width) { return static_cast<std::size_t>(width < 0 ? -width : width); }

// A buffer's capacity: mostly from 0 to 600, sometimes negative, down to INT32_MIN.
std::int32_t capacity_of(fuzz::fuzz_input& in) {
    constexpr std::int32_t NEGATIVE[] = {-1, -2, -64, -600, INT32_MIN};
    const std::uint8_t how = in.take<std::uint8_t>();
    if (how < 224) return static_cast<std::int32_t>(in.take<std::uint16_t>() % 601);
    // Only bytes from 224 to 255 get here; 224 % 5 is 4, which picks INT32_MIN.
    return NEGATIVE[how % std::size(NEGATIVE)];
}

// A buffer of the capacity's bytes (none for a negative one), never a null pointer: a
// slot stores the length it wrote only where it has a buffer to write to.
std::size_t buffer_size(std::int32_t capacity) { return static_cast<std::size_t>(capacity < 0 ? 0 : capacity); }

// A text of exact size and the length passed with it: its own, or one a host may pass.
struct text_argument {
    fuzz::exact_bytes bytes;
    // Equals bytes.length(), or is 0 or -1. It may understate the buffer but must not exceed it,
    // or a slot would be told to read past the end.
    std::int32_t length;
};

text_argument text_of(fuzz::fuzz_input& in, std::size_t max) {
    fuzz::exact_bytes bytes(in.text(max));
    const std::uint8_t how = in.take<std::uint8_t>();
    // Bytes from 240 up pass a false length with a full buffer: 241 is odd and gives -1, 242 gives
    // 0.
    const std::int32_t length = how < 240 ? bytes.length() : (how & 1 ? -1 : 0);
    // The length is taken before the move, because a moved-from object need not report its old
    // size.
    return {std::move(bytes), length};
}

double value_of(fuzz::fuzz_input& in) {
    // The first pair is the second pair in seconds: -138061 * 86400 is -11928470400 and 6589336 *
    // 86400 is 569318630400. Keep the two in step when changing either.
    constexpr double EDGES[] = {-11928470400.0, 569318630400.0, -138061.0, 6589336.0, 0.0, 86400.0, 1e16};
    const std::uint8_t how = in.take<std::uint8_t>();
    if (how < 128) return fuzz::real_between(in, -1e12, 1e12);
    if (how < 192) return fuzz::real_between(in, -200000, 7000000);
    if (how < 240) return EDGES[how % std::size(EDGES)];
    // Raw bits can form any double, so NaN and the infinities reach the slots this way.
    return in.take<double>();
}

// Formats one value into a field of exactly |width| bytes and checks what came back. The pattern
// is a text, an item number or, for dates, a list of items. A slot that fails must leave both the
// field and the width as they were.
std::int32_t formatting(void* locale, fuzz::fuzz_input& in, int slot) {
    const std::int32_t width_in = width_of(in);
    // The fill byte makes a stray write visible when the field is compared with its snapshot.
    fuzz::exact_bytes field(field_size(width_in), '\x5A');
    const std::vector<char> before = field.snapshot();
    // The slot writes its result through this copy; width_in keeps the request for the checks at
    // the end.
    std::int32_t width = width_in;
    const double value = value_of(in);
    const std::uint8_t how = in.take<std::uint8_t>();
    const std::int32_t item = static_cast<std::int32_t>(in.take<std::uint8_t>());
    text_argument pattern = text_of(in, 96);
    std::int32_t status;
    if (slot == SLOT_FORMAT_DATE) {
        // A negative count says the pattern is a list of items ending with 0.
        const std::int32_t list[] = {item, in.take<std::uint8_t>() & 1 ? 0 : 32, 0};
        if (how & 1) {
            // With a null pattern the next argument carries an item number, here 0 to 255, instead
            // of a length.
            status = module().format_date()(locale, field.data(), &width, nullptr, item, value);
        } else if (how & 4) {
            // The count runs from -1 to -32, so it is negative for every value of how: 0x0C >> 3
            // is 1, which gives -2. The closing 0 in the list is what ends the reading, not the
            // count.
            status = module().format_date()(locale, field.data(), &width, list, -1 - (how >> 3), value);
        } else {
            // The true length goes in here, not pattern.length: a -1 would mark the text as an
            // item list, and its bytes would be read as 32-bit numbers.
            status = module().format_date()(locale, field.data(), &width, pattern.bytes.data(),
                                            pattern.bytes.length(), value);
        }
    } else {
        const auto fn = slot == SLOT_FORMAT_DATETIME ? module().format_datetime() : module().format_time();
        const char* text = how & 1 ? nullptr : pattern.bytes.data();
        // A pattern.length of -1 has every bit set. Without the mask it would announce a decimals
        // argument that the shorter call below does not pass.
        std::int32_t selector = how & 1 ? item : pattern.length & ~SELECTOR_HAS_DECIMALS;
        if (how & 2) {
            // The flag and the extra argument belong together: set the bit only on the call that
            // passes the decimals.
            selector |= SELECTOR_HAS_DECIMALS;
            status = fn(locale, field.data(), &width, text, selector, value, in.take<std::int32_t>());
        } else {
            status = fn(locale, field.data(), &width, text, selector, value);
        }
    }
    if (status == KLOC_OK) check(width >= 0 && static_cast<std::size_t>(width) <= field_size(width_in));
    // KLOC_CUT is left out because a cut result may have changed the field. It is not held to the
    // width check above either.
    if (status != KLOC_OK && status != KLOC_CUT) check(field.snapshot() == before && width == width_in);
    return status;
}

// Reads one text with a pattern given as text or as an item number from 0 to 255. Neither the
// status nor the value is checked, so this driver finds only crashes and bad memory accesses,
// which the exact-size buffers help to expose.
std::int32_t reading(void* locale, fuzz::fuzz_input& in, int slot) {
    text_argument pattern = text_of(in, 48);
    const bool by_item = in.take<std::uint8_t>() & 1;
    text_argument input = text_of(in, 96);
    double out = in.take<double>();
    const auto fn = slot == SLOT_READ_DATE ? module().read_date()
                    : slot == SLOT_READ_DATETIME ? module().read_datetime()
                                                 : module().read_time();
    return fn(locale, input.bytes.data(), input.length, by_item ? nullptr : pattern.bytes.data(),
              by_item ? static_cast<std::int32_t>(in.take<std::uint8_t>()) : pattern.length, &out);
}

std::int32_t items(void* locale, fuzz::fuzz_input& in, int slot) {
    // The modulus leaves room for ITEM_COUNT and ITEM_COUNT + 1, the first two numbers past the
    // valid range. First bytes from 230 up take any 32-bit number instead.
    const std::int32_t item = in.take<std::uint8_t>() < 230 ? in.take<std::uint8_t>() % (ITEM_COUNT + 2)
                                                             : in.take<std::int32_t>();
    if (slot == SLOT_SET_ITEM) {
        text_argument text = text_of(in, 140);
        return module().set_item()(locale, item, text.bytes.data(), text.length);
    }
    const std::int32_t capacity = capacity_of(in);
    fuzz::exact_bytes buffer(buffer_size(capacity), '\x5A');
    // Carries the capacity in and the copied length out, so capacity itself must stay unchanged
    // for the check below.
    std::int32_t length = capacity;
    text_argument fallback = text_of(in, 40);
    // The fallback's length is passed even when its pointer is null, so the slot can meet a null
    // default text with a positive length.
    const std::int32_t status = module().get_item()(locale, item, buffer.data(), &length,
                                                    in.take<std::uint8_t>() & 1 ? fallback.bytes.data() : nullptr,
                                                    fallback.length);
    // Nothing is copied into a negative capacity: the length comes back 0.
    check(length >= 0 && length <= (capacity < 0 ? 0 : capacity));
    return status;
}

std::int32_t numbers(void* locale, fuzz::fuzz_input& in, int slot) {
    constexpr std::int32_t ITEMS[] = {170, 171, 172, 173, 174, 175, 0, 188, 189};
    format_request req{};
    const std::int32_t selector = in.take<std::uint8_t>() < 240 ? 0 : in.take<std::int32_t>();
    const std::int32_t item = ITEMS[in.take<std::uint8_t>() % std::size(ITEMS)];
    // Widths and decimals cover -128 to 127, negative values included.
    req.width = static_cast<std::int32_t>(in.take<std::int8_t>());
    req.decimals = static_cast<std::int32_t>(in.take<std::int8_t>());
    req.flags = in.take<std::int32_t>();
    req.locale = locale;
    if (slot == SLOT_FORMAT_MONEY) {
        const double amount = value_of(in);
        // From 0 to 79. At 0 the vector is empty and its data() may be null, so the slot can get a
        // null target with no room.
        const std::int32_t capacity = in.take<std::uint8_t>() % 80;
        std::vector<char> field(static_cast<std::size_t>(capacity));
        req.source = &amount;
        // The source is one double, so its size is 8 bytes.
        req.source_size = 8;
        req.target = field.data();
        req.capacity = capacity;
        const std::int32_t status = module().format_money()(nullptr, nullptr, selector, item, &req);
        if (status == KLOC_OK) check(req.length >= 0 && req.length <= capacity);
        return status;
    }
    const auto text = in.rest();
    std::vector<char> input(text.begin(), text.end());
    double result = 0;
    req.source = input.data();
    req.source_size = static_cast<std::int32_t>(input.size());
    // The width must not exceed the text, since the slot may read that many bytes from it: 100
    // over a 12-byte text becomes 12. Negative widths pass unchanged.
    if (req.width > req.source_size) req.width = req.source_size;
    req.target = &result;
    const auto fn = slot == SLOT_READ_NUMBER  ? module().read_number()
                    : slot == SLOT_READ_MONEY ? module().read_money()
                                              : module().read_percent();
    return fn(nullptr, nullptr, selector, item, &req);
}

std::int32_t weeks(void*, fuzz::fuzz_input& in, int slot) {
    text_argument convention = text_of(in, 3);
    // The slots read the convention's first byte whatever its length, so an empty text is replaced
    // by a single 'V'. A non-empty text may still go with a length of 0 or -1.
    if (convention.bytes.length() == 0) convention = {fuzz::exact_bytes(1, 'V'), 1};
    const double date = value_of(in);
    if (slot == SLOT_FORMAT_WEEK) {
        const std::int32_t width_in = width_of(in);
        fuzz::exact_bytes field(field_size(width_in), '\x5A');
        std::int32_t width = width_in;
        const std::int32_t status =
            module().format_week()(field.data(), &width, convention.bytes.data(), convention.length, date);
        if (status == KLOC_OK) check(width >= 0 && static_cast<std::size_t>(width) <= field_size(width_in));
        return status;
    }
    if (slot == SLOT_READ_WEEK) {
        text_argument input = text_of(in, 40);
        // Goes in holding the window's first year and may come back holding the date, so the slot
        // gets a copy and not date itself.
        double inout = date;
        return module().read_week()(input.bytes.data(), input.length, convention.bytes.data(), convention.length,
                                    &inout);
    }
    double week = 0;
    return module().week_number()(&week, nullptr, convention.bytes.data(), convention.length, date);
}

std::int32_t zones(void* locale, fuzz::fuzz_input& in, int slot) {
    // The remainder keeps the sign of the byte, so the basis runs from -5 to 5.
    const std::int32_t basis = static_cast<std::int32_t>(in.take<std::int8_t>() % 6);
    const double instant = value_of(in);
    switch (slot) {
        // The results of the three active-zone queries are dropped; the 0 returned is not a status
        // from the slot.
        case SLOT_TZ_ACTIVE_OFFSET: module().tz_active_offset()(locale); return 0;
        case SLOT_TZ_ACTIVE_OFFSET_AT: module().tz_active_offset_at()(locale, instant, basis); return 0;
        case SLOT_TZ_ACTIVE_DST_SHIFT: module().tz_active_dst_shift()(locale, instant, basis); return 0;
        case SLOT_NOW_PARTS: {
            double datetime = 0, second = 0;
            std::int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
            return module().now_parts()(nullptr, &datetime, &year, &month, &day, &hour, &minute, &second);
        }
        default: break;
    }
    text_argument text = text_of(in, 64);
    if (slot == SLOT_TZ_OFFSET_FOR_NAME) {
        double offset = 0;
        return module().tz_offset_for_name()(locale, text.bytes.data(), text.length, &offset);
    }
    if (slot == SLOT_TZ_NAME_KNOWN) return module().tz_name_known()(text.bytes.data(), text.length);
    const std::int32_t capacity = capacity_of(in);
    fuzz::exact_bytes buffer(buffer_size(capacity), '\x5A');
    // A start value that no success may leave behind: if a slot returns KLOC_OK without storing a
    // length, -7 fails the check below.
    std::int32_t length = -7;
    double offset = 0, shift = 0;
    std::int32_t status;
    if (slot == SLOT_FORMAT_UTC_OFFSET) {
        // The instant doubles as the offset to format, so offsets far beyond a day are tried too.
        status = module().format_utc_offset()(instant, buffer.data(), capacity, &length);
    } else if (slot == SLOT_TZ_LOOKUP) {
        status = module().tz_lookup()(locale, text.bytes.data(), text.length, instant, buffer.data(), capacity,
                                      &length, &offset, &shift, basis);
    } else {
        const auto fn = slot == SLOT_TZ_ACTIVE_NAME ? module().tz_active_name() : module().tz_active_abbrev();
        status = fn(locale, buffer.data(), capacity, &length, &offset);
    }
    // Nothing is written into a negative capacity.
    if (status == KLOC_OK) check(length >= 0 && length <= (capacity < 0 ? 0 : capacity));
    return status;
}

// Slot 0 withdraws the registration; the module's export and entry give it back.
std::int32_t terminate_and_register(void*, fuzz::fuzz_input& in, int) {
    refhost::reference_host& host = fuzz::fuzz_host();
    const refhost::loaded_module& m = module();
    // These are arbitrary bit patterns, not valid pointers. They may be stored and compared but
    // must not be dereferenced.
    void* words[3] = {reinterpret_cast<void*>(in.take<std::uintptr_t>()),
                      reinterpret_cast<void*>(in.take<std::uintptr_t>()),
                      reinterpret_cast<void*>(in.take<std::uintptr_t>())};
    // Overwrites the host's last record with an empty one, so the check below cannot pass on what
    // an earlier terminate call left.
    host.note_unregistration(refhost::registration{});
    m.terminate()(nullptr, words[0], words[1], words[2]);
    const auto& withdrawn = host.unregistered();
    check(withdrawn.has_value() && withdrawn->id == KLOC_INTERFACE_ID && withdrawn->record == words[0] &&
          withdrawn->token == words[1] && withdrawn->word == words[2]);
    // Registers the module again and returns the address of its image.
    const void* image = m.main_export()(host.handle(), host.token());
    check(image == &m.image());
    // Clears what the export has just registered, so the last check proves that the entry
    // registers the module by itself.
    host.note_registration(refhost::registration{});
    m.header().entry(nullptr, nullptr, nullptr, nullptr);
    check(host.registered().has_value() && host.registered()->id == KLOC_INTERFACE_ID &&
          host.registered()->record == &m.interface());
    return 0;
}

// The version export copies its record into exactly 208 bytes, the same every time.
std::int32_t version(void*, fuzz::fuzz_input&, int) {
    // Exactly the record's size, so a copy even one byte longer runs off the end of the buffer.
    fuzz::exact_bytes destination(sizeof(version_record), '\x5A');
    check(module().version_export()(destination.data()) == 0);
    const version_record expected = module().version();
    // Bytes the export failed to write still hold 0x5A and differ here, unless the record has that
    // value in the same place.
    check(std::memcmp(&expected, destination.data(), sizeof expected) == 0);
    return 0;
}

using driver = std::int32_t (*)(void* locale, fuzz::fuzz_input& in, int slot);

// Slot by slot; the last entry is the version export.
constexpr driver DRIVERS[] = {
    terminate_and_register, formatting, formatting, formatting, reading, reading, reading, items, items,
    numbers,  numbers,  numbers,  numbers,  weeks,  weeks,  weeks,  zones,  zones,  zones,  zones,
    zones,    zones,    zones,    zones,    zones,  zones,  version,
};
// The index is the slot number, so a new slot needs its driver at the matching position. This
// catches a wrong count but not a wrong order.
static_assert(std::size(DRIVERS) == SLOT_COUNT + 1);

}  // namespace

// Sets up the state and the host, then makes one to three calls on the same locale. A later call
// sees what an earlier one changed, such as an item set through the table, so a failure may depend
// on the whole sequence.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fuzz_input in(data, size);
    void* locale = fuzz::fresh_state(in);
    refhost::reference_host& host = fuzz::fuzz_host();
    fuzz::choose_encoding(host, in.take<std::uint8_t>());
    const std::uint8_t setting = in.take<std::uint8_t>();
    if (setting & 1) fuzz::set_clock(in);
    // Bit 4 counts only together with bit 2: a setting of 6 leaves no current locale, a setting of
    // 2 makes the default one current.
    if (setting & 2) host.set_current_locale(setting & 4 ? nullptr : host.default_locale());
    if (setting & 8) host.set_upcase_output(locale, true);
    if (setting & 16) {
        // Name and abbreviation are read in separate statements because C++ does not fix the order
        // in which arguments are evaluated, and the same input must give the same zone everywhere.
        const std::string_view name = in.text(40);
        const std::string_view abbrev = in.text(10);
        // The offset lies within 99999 either way, so it can exceed the 86400 seconds of a day.
        // The daylight flag and the shift have separate bits, so a shift can come without the
        // flag.
        host.set_zone(locale, name, abbrev, in.take<std::int32_t>() % 100000, setting & 32, setting & 64 ? 3600 : 0);
    }
    const std::uint8_t calls = 1 + in.take<std::uint8_t>() % 3;
    for (std::uint8_t i = 0; i < calls; ++i) {
        // The table has 27 entries: a byte of 26 picks the version export and 27 wraps round to
        // slot 0.
        const int slot = in.take<std::uint8_t>() % static_cast<int>(std::size(DRIVERS));
        DRIVERS[slot](locale, in, slot);
    }
    return 0;
}
