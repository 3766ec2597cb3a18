// The reference host: a complete stand-in for the host runtime that loads the kloc
// module. It owns the host handle, the service tables, the calendar and clock, the
// item store with its locales, the context settings, the encodings and number text.
//
// Host operations take no context argument, so on each thread one reference_host is
// active: the one that thread constructed last (tests construct one per fixture), or
// one it uses through an active_host_scope.
//
// Threads. A module instance serves the one host handle that its mcn_main received, so
// threads share a host when they share a loaded module; a thread with a host of its own
// (its own encoding, say) loads a module instance of its own. Threads that share a host
// may call every slot at once and open locales at once: the locale store is filled
// under a lock and read without one, and the call counters are relaxed atomics (exact
// on one thread; threads that share a host may lose increments). The remaining setters
// (items, zones, contexts, options, encoding, clock) change what every user of that
// locale or host sees: call them while no other thread uses it, or on a locale that
// only the calling thread uses (add_locale gives each thread a copy).
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_variant.h"
#include "host/locale_conventions.h"
#include "kloc/kloc.h"

namespace kloc::refhost {

// Example locales with real number and money conventions (de_DE, fr_FR, de_CH,
// en_US@accounting): known by name, built from en_US on first use.
bool is_example_locale(std::string_view name);

enum class encoding { none, single_byte, utf8 };

// Which numeric_conventions record an item carries.
enum class conventions_kind { currency_local, currency_international, decimal, percent };

// A locale's values: its items in one array, its conventions records, its country.
// The records follow the items (host/locale_conventions.h).
struct locale_values {
    std::string name;
    std::array<locale_item, ITEM_COUNT> items{};
    std::array<bool, ITEM_COUNT> present{};
    conventions_facts facts;  // what the records hold that no item does
    numeric_conventions currency_local{};
    numeric_conventions currency_international{};
    numeric_conventions decimal{};
    numeric_conventions percent{};
    std::array<std::uint8_t, 16> record{};  // host_locale_record: country at bytes 7-8
    bool record_available = true;
};

// One locale. Its items that carry a conventions record point at its own records, in a
// copy as much as in the original.
struct locale_data : locale_values {
    locale_data();
    locale_data(const locale_data& other);
    locale_data& operator=(const locale_data& other);
    ~locale_data() = default;
};

// One context of a handle's chain, innermost first; `settings` may be absent.
struct context_frame {
    context_node node{};
    context ctx{};
    settings_link_a link_a{};
    settings_link_b link_b{};
    std::unique_ptr<context_settings> settings;
};

// A locale handle as the module sees it (locale_handle first), with the host's own data.
struct locale_object {
    locale_handle handle{};
    locale_data* data = nullptr;
    std::vector<std::unique_ptr<context_frame>> chain;
    std::atomic<locale_object*> next_made{nullptr};  // the host's next object, in the order made
};

struct registration {
    std::int32_t id = 0;
    void* record = nullptr;
    void* token = nullptr;
    void* word = nullptr;
};

// Status the host returns for number text it cannot read.
inline constexpr std::int32_t HOST_BAD_NUMBER_TEXT = static_cast<std::int32_t>(0x8001E001u);
inline constexpr std::int32_t HOST_NO_ITEM = 1;
inline constexpr std::int32_t HOST_BAD_LOCALE = 2;

namespace call_counter_detail {

struct served_service {
    int service;
    int ops;
};
inline constexpr served_service SERVED_SERVICES[] = {
    {0, HOST_SERVICE0_OPS}, {4, HOST_SERVICE4_OPS}, {21, HOST_SERVICE21_OPS}, {30, HOST_SERVICE30_OPS},
    {155, HOST_SERVICE155_OPS}};
inline constexpr std::size_t SERVED_OPS = [] {
    std::size_t n = 0;
    for (const served_service& s : SERVED_SERVICES) n += static_cast<std::size_t>(s.ops);
    return n;
}();

// The counter of an operation: the served services' operations one after another, and
// SERVED_OPS (a counter never read) for any other.
constexpr std::size_t slot_of(host_op_id id) {
    std::size_t first = 0;
    for (const served_service& s : SERVED_SERVICES) {
        if (s.service == id.service) {
            return id.op >= 0 && id.op < s.ops ? first + static_cast<std::size_t>(id.op) : SERVED_OPS;
        }
        first += static_cast<std::size_t>(s.ops);
    }
    return SERVED_OPS;
}
static_assert(slot_of(OP_JULIAN_TO_YMD) == SERVED_OPS - 1 && slot_of(OP_UPCASE) == 331);
static_assert(slot_of(host_op_id{1, 0}) == SERVED_OPS && slot_of(host_op_id{4, 91}) == SERVED_OPS);

}  // namespace call_counter_detail

class reference_host {
public:
    reference_host();
    ~reference_host();
    reference_host(const reference_host&) = delete;
    reference_host& operator=(const reference_host&) = delete;

    // The active host of the calling thread: the one host operations serve.
    static reference_host& active();

    kloc_host* handle() { return &handle_; }
    void* token() { return &token_; }

    // Locales. "en_US" is built in; any other locale ICU knows is filled from ICU on
    // first use; an unknown name throws std::invalid_argument ("unknown locale 'X'").
    void* locale(std::string_view name = "en_US");
    void* default_locale() { return locale("en_US"); }
    locale_data& data(void* locale);
    bool has_locale(std::string_view name) const;
    // A new locale named `name`, copied from `base`; returns its handle.
    void* add_locale(std::string_view name, std::string_view base = "en_US");

    // Items of a locale.
    void set_item(void* locale, int item, std::string_view text, std::int32_t width = 0);
    void remove_item(void* locale, int item);
    std::optional<std::string> item(void* locale, int item) const;
    std::int32_t item_width(void* locale, int item) const;
    void set_country(void* locale, std::string_view two_letters);
    void set_locale_record_available(void* locale, bool available);

    // Options such as "GSTYLE".
    void set_option(std::string_view name, bool set);
    bool option(std::string_view name) const;

    // Context settings of a locale's innermost context that has them.
    context_settings& settings(void* locale);
    // Adds an inner context without a settings record in front of the chain.
    void push_context_without_settings(void* locale);
    // Removes every settings record from the locale's chain.
    void clear_settings_chain(void* locale);
    void set_zone(void* locale, std::string_view name, std::string_view abbrev, double offset, bool daylight,
                  double dst_shift);
    void clear_zone(void* locale);
    void set_upcase_output(void* locale, bool on);

    // The host's current locale handle (the one the pattern engine consults).
    void set_current_locale(void* locale) { current_holder_.locale = locale; }
    void* current_locale() const { return current_holder_.locale; }

    // Encodings.
    void set_encoding(encoding e);
    encoding current_encoding() const { return encoding_; }

    // The rules of another host that keeps the host interface (host_variant.h); set
    // while no other thread uses the host.
    void set_variant(host_variant v);
    host_variant variant() const { return variant_; }

    // Clock: the machine's clock unless fixed. Values on the host's scales.
    void fix_clock(double utc_datetime, double default_offset);
    void use_system_clock();
    double now_utc() const;
    double default_offset() const;

    // Two-digit years y (0-99) given to the date builder mean the year in
    // [year_cutoff, year_cutoff + 99] that ends in y.
    void set_year_cutoff(int cutoff) { year_cutoff_ = cutoff; }
    int year_cutoff() const { return year_cutoff_; }

    // Registrations made by the module.
    const std::optional<registration>& registered() const { return registered_; }
    const std::optional<registration>& unregistered() const { return unregistered_; }
    void note_registration(const registration& r) { registered_ = r; }
    void note_unregistration(const registration& r) { unregistered_ = r; }

    // Service-used flags and per-operation call counts.
    std::uint8_t used(int service) const { return used_[static_cast<std::size_t>(service)]; }
    void reset_used() { used_.fill(0); }
    std::uint64_t calls(host_op_id id) const;
    void reset_calls() {
        for (auto& count : call_counts_) count.store(0, std::memory_order_relaxed);
    }
    // A load and a store, not a locked add: on one thread as cheap as a plain increment.
    template <host_op_id ID>
    void count_call() {
        constexpr std::size_t slot = call_slot(ID);  // a constant offset from the host
        std::atomic<std::uint64_t>& count = call_counts_[slot];
        count.store(count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }

    // The object of a locale handle of this host, or null. The last one found is kept,
    // so that the calls of one slot on one locale find it at the first comparison.
    locale_object* object_of(void* locale) const {
        locale_object* last = last_found_object(locale);
        return last != nullptr ? last : find_object(locale);
    }
    // The object found last when `locale` is its handle, else null.
    locale_object* last_found_object(void* locale) const {
        locale_object& last = last_found();
        return &last.handle == locale ? &last : nullptr;
    }
    // The object found last, or one of no locale before the first.
    locale_object& last_found() const { return *last_found_.load(std::memory_order_acquire); }

private:
    locale_object* find_object(void* locale) const;
    locale_object& make_object(locale_data& data);
    void* locale_locked(std::string_view name);
    static std::unique_ptr<locale_data> make_named_locale(std::string_view name);

    kloc_host handle_{};
    std::array<std::uint8_t, HOST_SERVICE_COUNT> used_{};
    std::array<void* const*, HOST_SERVICE_COUNT> services_{};
    current_locale_holder current_holder_{};
    encoding_holder encoding_holder_{};
    encoding_descriptor single_byte_descriptor_{};
    encoding_descriptor utf8_descriptor_{};
    encoding encoding_ = encoding::single_byte;
    host_variant variant_ = host_variant::standard;
    std::uint64_t token_ = 0x6B6C6F63;  // registration token handed to mcn_main

    // Guards locales_ and objects_, and the appending to the list of objects.
    mutable std::mutex locales_mutex_;
    std::map<std::string, std::unique_ptr<locale_data>, std::less<>> locales_;
    std::map<std::string, std::unique_ptr<locale_object>, std::less<>> objects_;
    // The same objects in the order they were made (en_US first), linked by next_made,
    // for object_of: every item fetch finds its locale here, without a lock, so it is a
    // walk over plain pointers that is only ever appended to.
    std::atomic<locale_object*> first_object_{nullptr};
    locale_object* last_object_ = nullptr;
    // The object object_of found last (published with release, like the list); before
    // the first, an object of no locale, whose handle no caller holds, so that the
    // comparison with the last one found needs no test for null.
    locale_object no_object_{};
    mutable std::atomic<locale_object*> last_found_{&no_object_};
    std::map<std::string, bool, std::less<>> options_;

    std::optional<double> fixed_utc_;
    double fixed_offset_ = 0;
    int year_cutoff_ = 1940;

    std::optional<registration> registered_;
    std::optional<registration> unregistered_;
    // One counter per operation number of each service the host serves, in the host
    // itself: an operation's counter is a constant offset from the host, so counting
    // stays cheap enough that benchmarks measure the module, not the bookkeeping.
    static constexpr std::size_t SERVED_OPS = call_counter_detail::SERVED_OPS;
    static constexpr std::size_t call_slot(host_op_id id) { return call_counter_detail::slot_of(id); }
    std::array<std::atomic<std::uint64_t>, SERVED_OPS + 1> call_counts_{};

    reference_host* previous_ = nullptr;
};

// Makes `host` the active host of the calling thread while the scope lasts: how a thread
// calls the module on a host that another thread constructed.
class active_host_scope {
public:
    explicit active_host_scope(reference_host& host);
    ~active_host_scope();
    active_host_scope(const active_host_scope&) = delete;
    active_host_scope& operator=(const active_host_scope&) = delete;

private:
    reference_host* previous_;
};

// Fills a locale with the built-in en_US values.
void fill_en_us(locale_data& data);

// Gives a copy of en_US the values of the example locale of its name (others unchanged).
void fill_example_locale(locale_data& data);

// Sets an item's text and width in a locale record array; the conventions records
// follow a money or number item.
void put_item(locale_data& data, int item, std::string_view text, std::int32_t width = 0);

// The byte tables the handle points to.
extern const std::array<std::uint8_t, 256> CASE_FOLD_TABLE;
extern const std::array<std::uint8_t, 256> CHAR_CLASS_TABLE;

// The service tables; defined with the operations. A variant host's tables have the
// text services that follow its rules.
void* const* service_table(int service);
void* const* variant_service_table(int service);

}  // namespace kloc::refhost
