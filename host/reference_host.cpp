/*
 * Builds and runs the state behind the handle a module receives. The constructor wires that handle
 * to the host's own tables and holders, stores en_US and makes the host active on its thread.
 * Locales are built on first request under a mutex, then appended to a linked list that handle
 * lookups walk without a lock. Item, country, zone and context calls first turn a handle into its
 * locale object, then read or change the data or the context chain behind it. Encoding and variant
 * together decide which tables the handle shows.
 */
#include "host/reference_host.h"

#include <cstring>
#include <ctime>
#include <stdexcept>

#include "host/active_host.h"
#include "host/calendar.h"
#include "host/icu_locale.h"
#include "host/variant_text.h"

namespace kloc::refhost {

namespace active_host_detail {

// The active host of each thread (see reference_host.h).
constinit thread_local reference_host* t_active = nullptr;

void throw_no_active_host() { throw std::logic_error("no reference host is active"); }

}  // namespace active_host_detail

using active_host_detail::t_active;

reference_host& reference_host::active() { return active_host(); }

// Scopes on a thread must end in the reverse order they began, since each one restores only the
// host it saved.
active_host_scope::active_host_scope(reference_host& host) : previous_(t_active) { t_active = &host; }

active_host_scope::~active_host_scope() { t_active = previous_; }

reference_host::reference_host() {
    for (int s = 0; s < HOST_SERVICE_COUNT; ++s) services_[static_cast<std::size_t>(s)] = service_table(s);
    handle_.services = services_.data();
    handle_.used = used_.data();
    handle_.current_locale_holder = &current_holder_;
    handle_.case_fold_table = CASE_FOLD_TABLE.data();
    handle_.char_class_table = CHAR_CLASS_TABLE.data();
    handle_.encoding_holder = &encoding_holder_;
    utf8_descriptor_.multi_byte = 1;
    set_encoding(encoding::single_byte);

    // en_US is stored before default_locale() asks for it, so locale_locked finds this built-in
    // data and does not go on to make_named_locale.
    auto en = std::make_unique<locale_data>();
    en->name = "en_US";
    fill_en_us(*en);
    locales_.emplace("en_US", std::move(en));
    current_holder_.locale = default_locale();

    // Activation comes last: if an earlier step throws, the destructor does not run, and t_active
    // would be left pointing at a dead host.
    previous_ = t_active;
    t_active = this;
}

reference_host::~reference_host() {
    // Restores only when this host is the active one on the destroying thread; a host made active
    // since then stays in place.
    if (t_active == this) t_active = previous_;
}

// Called with locales_mutex_ held and only when objects_ has no entry for data.name, because the
// returned reference is to the stored object. Each locale starts with one context that has
// settings.
locale_object& reference_host::make_object(locale_data& data) {
    auto object = std::make_unique<locale_object>();
    object->data = &data;
    auto frame = std::make_unique<context_frame>();
    frame->settings = std::make_unique<context_settings>();
    object->chain.push_back(std::move(frame));
    locale_object& ref = *object;
    // Link the chain: handle -> node -> context -> a -> b -> settings, outward.
    auto relink = [](locale_object& o) {
        // Index 0 is the innermost context. With two frames, handle.innermost points at node 0,
        // context 0 has node 1 as its outer, and context 1 has null, which ends the chain.
        for (std::size_t i = 0; i < o.chain.size(); ++i) {
            context_frame& f = *o.chain[i];
            f.node.ctx = &f.ctx;
            f.ctx.settings_link = &f.link_a;
            f.link_a.next = &f.link_b;
            f.link_b.settings = f.settings.get();
            f.ctx.outer = i + 1 < o.chain.size() ? &o.chain[i + 1]->node : nullptr;
        }
        o.handle.innermost = o.chain.empty() ? nullptr : &o.chain.front()->node;
    };
    relink(ref);
    if (objects_.emplace(data.name, std::move(object)).second) {
        // Published complete (release): a thread that finds the object sees it whole.
        if (last_object_ == nullptr) {
            first_object_.store(&ref, std::memory_order_release);
        } else {
            last_object_->next_made.store(&ref, std::memory_order_release);
        }
        // A plain pointer is enough here: it is read and written only under the mutex, while
        // lock-free readers follow first_object_ and next_made.
        last_object_ = &ref;
    }
    return ref;
}

void* reference_host::locale(std::string_view name) {
    std::lock_guard lock(locales_mutex_);
    return locale_locked(name);
}

// Needs the mutex already held; it is split from locale() because add_locale calls it while
// holding the lock, and std::mutex cannot be locked twice by one thread. Looks for a finished
// object, then for data without an object (as add_locale leaves it), and builds the data last. If
// building throws, nothing has been inserted.
void* reference_host::locale_locked(std::string_view name) {
    auto found = objects_.find(name);
    if (found != objects_.end()) return &found->second->handle;
    auto data = locales_.find(name);
    if (data == locales_.end()) data = locales_.emplace(std::string(name), make_named_locale(name)).first;
    return &make_object(*data->second).handle;
}

// A locale the host knows by name: ICU's, with the hand-made conventions of the example
// locales laid over it (over en_US for an example name that ICU does not know).
std::unique_ptr<locale_data> reference_host::make_named_locale(std::string_view name) {
    if (!is_example_locale(name)) return make_icu_locale(name);
    std::unique_ptr<locale_data> data;
    if (icu_knows_locale(name)) {
        data = make_icu_locale(name);
    } else {
        data = std::make_unique<locale_data>();
        // The name is set here because fill_example_locale picks the conventions by it.
        data->name = std::string(name);
        fill_en_us(*data);
    }
    fill_example_locale(*data);
    return data;
}

// Answers without building anything: true also for a locale that would only be filled on first
// use.
bool reference_host::has_locale(std::string_view name) const {
    std::lock_guard lock(locales_mutex_);
    return locales_.count(std::string(name)) != 0 || is_example_locale(name) || icu_knows_locale(name);
}

// When the name is already stored, its data is left as it is and base is not consulted; the
// existing locale's handle comes back.
void* reference_host::add_locale(std::string_view name, std::string_view base) {
    std::lock_guard lock(locales_mutex_);
    auto existing = locales_.find(name);
    if (existing == locales_.end()) {
        auto copy = std::make_unique<locale_data>(data(locale_locked(base)));
        // The rename matters for the store: make_object keys objects by data.name, and under the
        // base's name the insertion would be refused and the new object freed.
        copy->name = std::string(name);
        locales_.emplace(std::string(name), std::move(copy));
    }
    return locale_locked(name);
}

// The slow path of object_of. The acquire loads pair with the release stores in make_object, so a
// thread that reaches an object also sees its chain and data.
locale_object* reference_host::find_object(void* locale) const {
    if (locale == nullptr) return nullptr;
    for (locale_object* object = first_object_.load(std::memory_order_acquire); object != nullptr;
         object = object->next_made.load(std::memory_order_acquire)) {
        if (&object->handle == locale) {
            // Only a found object is remembered, so last_found_ is never null and last_found() can
            // dereference it untested.
            last_found_.store(object, std::memory_order_release);
            return object;
        }
    }
    return nullptr;
}

locale_data& reference_host::data(void* locale) {
    locale_object* object = object_of(locale);
    if (object == nullptr) throw std::invalid_argument("not a locale handle of this host");
    return *object->data;
}

locale_data::locale_data() { wire_conventions(*this); }

// The base copy brings over item pointers that still lead into the other locale's records, so the
// wiring has to follow it. Declaring the copy operations also suppresses the implicit moves, so a
// moved locale_data is copied and rewired too.
locale_data::locale_data(const locale_data& other) : locale_values(other) { wire_conventions(*this); }

locale_data& locale_data::operator=(const locale_data& other) {
    locale_values::operator=(other);
    wire_conventions(*this);
    return *this;
}

// Both checks come before the first write, so a rejected call leaves the item as it was. A text of
// exactly 132 bytes is accepted and leaves no room for a terminator, which is why readers must go
// by length.
void put_item(locale_data& data, int item, std::string_view text, std::int32_t width) {
    if (item < 0 || item >= ITEM_COUNT) throw std::out_of_range("item number");
    if (text.size() > sizeof(locale_item::text)) throw std::length_error("item text longer than 132 bytes");
    locale_item& record = data.items[static_cast<std::size_t>(item)];
    // Clears the tail of a longer earlier text: "May" written over "January" would otherwise leave
    // "uary" behind it.
    std::memset(record.text, 0, sizeof record.text);
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!text.empty()) std::memcpy(record.text, text.data(), text.size());
    record.length = static_cast<std::int32_t>(text.size());
    record.width = width;
    data.present[static_cast<std::size_t>(item)] = true;
    // Runs last because the conventions records are derived from the items, so the new text must
    // already be stored.
    if (feeds_conventions(item)) build_conventions(data);
}

void reference_host::set_item(void* locale, int item, std::string_view text, std::int32_t width) {
    put_item(data(locale), item, text, width);
}

void reference_host::remove_item(void* locale, int item) {
    // Only the flag is cleared, so item() reports nothing while item_width() still returns the
    // stored width. A negative number becomes a huge index, and at() throws for it.
    data(locale).present.at(static_cast<std::size_t>(item)) = false;
}

std::optional<std::string> reference_host::item(void* locale, int item) const {
    locale_object* object = object_of(locale);
    if (object == nullptr || item < 0 || item >= ITEM_COUNT || !object->data->present[static_cast<std::size_t>(item)]) {
        return std::nullopt;
    }
    const locale_item& record = object->data->items[static_cast<std::size_t>(item)];
    return std::string(record.text, static_cast<std::size_t>(record.length));
}

std::int32_t reference_host::item_width(void* locale, int item) const {
    locale_object* object = object_of(locale);
    if (object == nullptr || item < 0 || item >= ITEM_COUNT) return 0;
    return object->data->items[static_cast<std::size_t>(item)].width;
}

void reference_host::set_country(void* locale, std::string_view two_letters) {
    locale_data& d = data(locale);
    // A missing letter is stored as 0: "D" gives 'D' and 0, and an empty text clears both bytes.
    d.record[7] = two_letters.size() > 0 ? static_cast<std::uint8_t>(two_letters[0]) : 0;
    d.record[8] = two_letters.size() > 1 ? static_cast<std::uint8_t>(two_letters[1]) : 0;
}

void reference_host::set_locale_record_available(void* locale, bool available) {
    data(locale).record_available = available;
}

void reference_host::set_option(std::string_view name, bool set) { options_[std::string(name)] = set; }

bool reference_host::option(std::string_view name) const {
    auto found = options_.find(name);
    return found != options_.end() && found->second;
}

context_settings& reference_host::settings(void* locale) {
    locale_object* object = object_of(locale);
    if (object == nullptr) throw std::invalid_argument("not a locale handle of this host");
    for (auto& frame : object->chain) {
        if (frame->settings) return *frame->settings;
    }
    // No record left on the chain: give the outermost context a fresh one.
    context_frame& outer = *object->chain.back();
    // The chain has at least one frame, since make_object adds one and no method here removes any,
    // so back() is valid. The raw link beside the owner must be set too, as the handle's chain
    // reaches the record only through it.
    outer.settings = std::make_unique<context_settings>();
    outer.link_b.settings = outer.settings.get();
    return *outer.settings;
}

void reference_host::push_context_without_settings(void* locale) {
    locale_object* object = object_of(locale);
    if (object == nullptr) throw std::invalid_argument("not a locale handle of this host");
    auto frame = std::make_unique<context_frame>();
    frame->node.ctx = &frame->ctx;
    frame->ctx.settings_link = &frame->link_a;
    frame->link_a.next = &frame->link_b;
    // Taken before the insertion, while front() is still the old innermost context. Frames are
    // held by pointer, so the vector's shifting does not move the nodes that others point to.
    frame->ctx.outer = object->chain.empty() ? nullptr : &object->chain.front()->node;
    object->chain.insert(object->chain.begin(), std::move(frame));
    object->handle.innermost = &object->chain.front()->node;
}

void reference_host::clear_settings_chain(void* locale) {
    locale_object* object = object_of(locale);
    if (object == nullptr) throw std::invalid_argument("not a locale handle of this host");
    for (auto& frame : object->chain) {
        frame->settings.reset();
        // The contexts stay linked, so their raw pointers must be nulled along with the freed
        // records. A later settings() call then creates a record on the outermost context.
        frame->link_b.settings = nullptr;
    }
}

void reference_host::set_zone(void* locale, std::string_view name, std::string_view abbrev, double offset,
                              bool daylight, double dst_shift) {
    context_settings& s = settings(locale);
    std::memset(s.zone_name, 0, sizeof s.zone_name);
    std::memset(s.abbrev, 0, sizeof s.abbrev);
    // Longer names are cut to the field size without an error, and the stored length is that of
    // the cut text; a full field has no terminator.
    const std::size_t name_len = std::min(name.size(), sizeof s.zone_name);
    const std::size_t abbrev_len = std::min(abbrev.size(), sizeof s.abbrev);
    std::memcpy(s.zone_name, name.data(), name_len);
    std::memcpy(s.abbrev, abbrev.data(), abbrev_len);
    s.zone_name_len = static_cast<std::int32_t>(name_len);
    s.abbrev_len = static_cast<std::int32_t>(abbrev_len);
    s.offset = offset;
    s.is_daylight = daylight ? 1 : 0;
    s.dst_shift = dst_shift;
}

void reference_host::clear_zone(void* locale) { set_zone(locale, "", "", 0, false, 0); }

void reference_host::set_upcase_output(void* locale, bool on) { settings(locale).upcase_output = on ? 1.0 : 0.0; }

void reference_host::set_encoding(encoding e) {
    encoding_ = e;
    switch (e) {
        case encoding::none: encoding_holder_.descriptor = nullptr; break;
        case encoding::single_byte: encoding_holder_.descriptor = &single_byte_descriptor_; break;
        case encoding::utf8: encoding_holder_.descriptor = &utf8_descriptor_; break;
    }
    // The identity table needs both the variant and an encoding; with encoding::none the normal
    // fold table stays even in that variant.
    const bool folds_nothing = variant_ == host_variant::table_folds_nothing && e != encoding::none;
    handle_.case_fold_table = folds_nothing ? IDENTITY_FOLD_TABLE.data() : CASE_FOLD_TABLE.data();
}

void reference_host::set_variant(host_variant v) {
    variant_ = v;
    const bool standard = v == host_variant::standard;
    for (int s = 0; s < HOST_SERVICE_COUNT; ++s) {
        // Entries are replaced in place, so handle_.services stays valid and a module holding the
        // handle sees the new tables.
        services_[static_cast<std::size_t>(s)] = standard ? service_table(s) : variant_service_table(s);
    }
    // Repeated for the unchanged encoding because the fold table also depends on variant_, which
    // must be set by now.
    set_encoding(encoding_);
}

void reference_host::fix_clock(double utc_datetime, double default_offset) {
    fixed_utc_ = utc_datetime;
    fixed_offset_ = default_offset;
}

// Clearing fixed_utc_ also frees the offset, since default_offset() tests the same optional;
// fixed_offset_ keeps its value but is not read.
void reference_host::use_system_clock() { fixed_utc_.reset(); }

double reference_host::now_utc() const {
    if (fixed_utc_) return *fixed_utc_;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    const double since_1970 = static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
    // Moves the zero point from 1970 to the host's epoch, so the instant that lies
    // EPOCH_1960_FROM_1970 days from 1970 gives 0. Fractions survive: 500,000,000 ns adds 0.5.
    return since_1970 - static_cast<double>(EPOCH_1960_FROM_1970 * SECONDS_PER_DAY);
}

double reference_host::default_offset() const {
    if (fixed_utc_) return fixed_offset_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC with daylight saving included, so 3600 for a zone one hour ahead.
    return static_cast<double>(local.tm_gmtoff);
}

std::uint64_t reference_host::calls(host_op_id id) const {
    const std::size_t slot = call_slot(id);
    // Operations outside the served ranges share the spare slot at index SERVED_OPS, so they
    // report 0 instead of a mixed count.
    return slot < SERVED_OPS ? call_counts_[slot].load(std::memory_order_relaxed) : 0;
}

}  // namespace kloc::refhost
