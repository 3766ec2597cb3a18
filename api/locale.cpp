// kloc::locale: construction, and one value at a time.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "api/call_scope.h"
#include "api/column_memo.h"
#include "api/column_pool.h"
#include "api/door_rules.h"
#include "api/slot_calls.h"
#include "api/text_preparation.h"
#include "api/values.h"
#include "api/zone_setting.h"
#include "kloc/kloc.hpp"
#include "kloc/caller_requests.h"
#include "kloc/item_catalog.h"
#include "kloc/status.h"

namespace kloc {
namespace {

using api::value_kind;

// The host's double becomes a count of whole days, which is what `date` stores. format(date) goes
// the other way through host_date_from_days, so the two conversions must keep the same epoch.
date date_from_host(double value) { return date{std::chrono::days{api::days_from_host_date(value)}}; }
// The epoch offset moves the host's day count to one from 1970, so the result can be stored as
// microseconds in a `datetime`.
datetime datetime_from_host(double value) {
    return datetime{std::chrono::microseconds{
        api::microseconds_from_host_seconds(value, api::HOST_EPOCH_DAYS_FROM_1970)}};
}
// The offset is 0 here because a time of day carries no date. With the datetime offset, the result
// would be shifted by whole days.
time_of_day time_from_host(double value) {
    return time_of_day{api::microseconds_from_host_seconds(value, 0)};
}

// These words go into error messages after "the". The return after the switch covers a value
// outside the enumerators.
const char* kind_name(value_kind kind) {
    switch (kind) {
        case value_kind::date: return "date";
        case value_kind::datetime: return "datetime";
        case value_kind::time: return "time";
    }
    return "value";
}

// Both money kinds share one slot. What tells them apart is the item from number_item, so a new
// kind needs a case in both functions.
kloc_number_fn number_slot(const refhost::loaded_module& module, locale::number_kind kind) {
    switch (kind) {
        case locale::number_kind::number: return module.read_number();
        case locale::number_kind::money:
        case locale::number_kind::international_money: return module.read_money();
        case locale::number_kind::percent: return module.read_percent();
    }
    return module.read_number();
}

// The item tells the slot which of the locale's formats to read by. It must belong to the slot
// that number_slot picks for the same kind.
std::int32_t number_item(locale::number_kind kind) {
    switch (kind) {
        case locale::number_kind::number: return ITEM_DEC_FMT_L;
        case locale::number_kind::money: return ITEM_CURR_FMT_L;
        case locale::number_kind::international_money: return ITEM_CURR_FMT_I;
        case locale::number_kind::percent: return ITEM_PCT_FMT_L;
    }
    return ITEM_DEC_FMT_L;
}

}  // namespace

locale::locale(std::string_view name, const locale_options& options) : locale(module::open(), name, options) {}

// Resolves the asked name to the host's own spelling, then picks the handle that later calls use:
// the host's locale when no zone is asked for, else a copy of it with the zone set. Copies are
// kept in the runtime, so a second locale of the same name and zone gets the same handle.
locale::locale(const module& m, std::string_view asked, const locale_options& options)
    : rt_(m.rt_), encoding_(options.text_encoding), threads_(options.threads) {
    // Held to the end of the constructor, because looking up a zoned copy, numbering it and
    // storing it must be one step. Otherwise two threads could both miss the same key and add two
    // copies under one name.
    const api::runtime_lock lock(*rt_);
    refhost::reference_host& host = rt_->host;
    name_ = api::known_locale_name(host, asked);
    if (name_.empty()) {
        api::fail(KLOC_BAD_ARGUMENT, "unknown locale " + api::quoted_input(asked) +
                                         " (names as ICU spells them, BCP 47 such as de-DE, or POSIX such as "
                                         "de_DE.UTF-8)");
    }
    const std::string_view name = name_;
    // Without a zone nothing is changed in the locale, so the host's own handle will do and no
    // copy is made.
    if (options.zone.empty()) {
        handle_ = host.locale(name);
        return;
    }
    // The key uses the resolved name, so two spellings of one locale share a copy. The newline
    // keeps name and zone apart: de_DE with Europe/Berlin gives "de_DE", a newline, then
    // "Europe/Berlin".
    const std::string key = std::string(name) + "\n" + options.zone;
    if (const auto found = rt_->zoned_locales.find(key); found != rt_->zoned_locales.end()) {
        handle_ = found->second;
        return;
    }
    // The zone is set on a copy, so locales made without a zone keep the host's setting. The
    // number of copies kept so far makes the name: with none kept, de_DE becomes de_DE#zone0, and
    // the next copy ends in #zone1.
    void* copy = host.add_locale(std::string(name) + "#zone" + std::to_string(rt_->zoned_locales.size()), name);
    rt_->enter(copy, encoding_);
    api::set_zone(*rt_, copy, options.zone);
    // Stored after set_zone has returned. If that call throws, the key stays absent, and a later
    // constructor cannot pick up a copy whose zone was not set.
    rt_->zoned_locales.emplace(key, copy);
    handle_ = copy;
}

// Formatting one value.
namespace {
[[noreturn]] void fail_to_write(value_kind kind, std::int32_t status) {
    api::fail(status, std::string(status == KLOC_CUT ? "cut to fit: " : "not written: ") + "the " + kind_name(kind) +
                          " could not be written whole");
}

// A written text of up to 15 bytes as the string returned (its own buffer, no
// allocation): copied as 15 bytes and cut, a copy of fixed length that needs no call.
// `field` holds at least 15 bytes.
constexpr std::size_t SHORT_TEXT_BYTES = 15;
// `length` must be at most 15, since erase throws std::out_of_range for a position past the end. A
// length of 10 keeps the first 10 of the 15 copied bytes, and a length of 15 erases nothing.
std::string short_text(const char* field, std::size_t length) {
    std::string text(field, SHORT_TEXT_BYTES);
    text.erase(length);
    return text;
}

// Sends a text of 16 bytes or more to the ordinary constructor, which keeps the limit short_text
// relies on. The caller's field must still hold 15 bytes even when the text is shorter.
std::string returned_text(const char* field, std::size_t length) {
    if (length > SHORT_TEXT_BYTES) return std::string(field, length);
    return short_text(field, length);
}

// One value: the slot writes into a field of the call, and a text that does not fit it
// is written again by a formatter with the largest field.
std::string format_one(api::runtime& rt, void* handle, encoding e, value_kind kind, const pattern& p, double value) {
    const api::call_scope call(rt, handle, e);
    const char* pattern_text = nullptr;
    std::int32_t count = 0;
    api::resolve_pattern(kind, p, &pattern_text, &count);
    constexpr std::int32_t FIELD_BYTES = 64;
    char field[FIELD_BYTES];
    // Goes in as the capacity of the field and comes back as the length of the text written.
    std::int32_t width = FIELD_BYTES;
    const std::int32_t status =
        api::format_slot_call(call.module(), call.locale(), kind, pattern_text, count, value, field, &width);
    if (status == KLOC_OK) [[likely]] {
        // The clamp keeps the copy inside the field whatever length comes back: a width of 70
        // would be taken as 64 and a negative one as 0.
        return returned_text(field, static_cast<std::size_t>(std::clamp(width, 0, FIELD_BYTES)));
    }
    // Reached for any status but KLOC_OK, not just a cut text. The first status is dropped, and
    // the one from this second attempt decides whether the call fails.
    api::formatter f(call.module(), call.locale(), kind, p);
    std::string_view text;
    if (const std::int32_t again = f.write(value, &text); again != KLOC_OK) fail_to_write(kind, again);
    // Copied into a string here, while the formatter that wrote the text still exists.
    return std::string(text);
}

// Reads through the thread's kept reader, so a run of texts with the same pattern, kind, locale
// and encoding prepares the pattern once. The reference from get() is used at once, because a
// get() with another pattern replaces the reader.
std::int32_t read_one(api::runtime& rt, void* handle, encoding e, value_kind kind, const pattern& p,
                      std::string_view text, double* value) {
    api::call_scope call(rt, handle, e);
    return call.own().scalar_reader().get(call.host(), call.module(), call.locale(), e, kind, p).read(text, value);
}

std::string quoted(std::string_view text) { return api::quoted_input(text); }
}  // namespace

std::string locale::format(date d, const pattern& p) const {
    return format_one(*rt_, handle_, encoding_, value_kind::date, p,
                      api::host_date_from_days(d.time_since_epoch().count()));
}
std::string locale::format(datetime dt, const pattern& p) const {
    // A datetime is handed over as microseconds from 1970, where a date is handed over as days.
    // The kind passed along must match the conversion used for the value.
    return format_one(*rt_, handle_, encoding_, value_kind::datetime, p,
                      api::host_datetime_from_microseconds(dt.time_since_epoch().count()));
}
std::string locale::format_time(time_of_day t, const pattern& p) const {
    return format_one(*rt_, handle_, encoding_, value_kind::time, p, api::host_time_from_microseconds(t.count()));
}
std::string locale::format(date d) const { return format(d, api::default_item(value_kind::date)); }
std::string locale::format(datetime dt) const { return format(dt, api::default_item(value_kind::datetime)); }
std::string locale::format_time(time_of_day t) const { return format_time(t, api::default_item(value_kind::time)); }

// Reading one text.
std::optional<date> locale::try_read_date(std::string_view text, const pattern& p, std::int32_t* status) const {
    double value = 0;
    const std::int32_t s = read_one(*rt_, handle_, encoding_, value_kind::date, p, text, &value);
    // Stored before the success test, so a caller that gets no value still learns why. read_date
    // and its siblings build their exception from it.
    if (status != nullptr) *status = s;
    if (!api::read_succeeded(s)) return std::nullopt;
    return date_from_host(value);
}
std::optional<datetime> locale::try_read_datetime(std::string_view text, const pattern& p,
                                                  std::int32_t* status) const {
    double value = 0;
    const std::int32_t s = read_one(*rt_, handle_, encoding_, value_kind::datetime, p, text, &value);
    if (status != nullptr) *status = s;
    if (!api::read_succeeded(s)) return std::nullopt;
    // The value must be converted by the function for the kind it was read as: time_from_host
    // would leave out the epoch shift.
    return datetime_from_host(value);
}
std::optional<time_of_day> locale::try_read_time(std::string_view text, const pattern& p,
                                                 std::int32_t* status) const {
    double value = 0;
    const std::int32_t s = read_one(*rt_, handle_, encoding_, value_kind::time, p, text, &value);
    if (status != nullptr) *status = s;
    if (!api::read_succeeded(s)) return std::nullopt;
    return time_from_host(value);
}

namespace {
// Whether the thread's reader of `p` refused `text` only for a year that may be one of the
// locale's own calendar.
bool refused_for_own_calendar(api::runtime& rt, void* handle, encoding e, value_kind kind, const pattern& p,
                              std::string_view text) {
    // Takes the same arguments as the read that was just refused, so get() normally finds the
    // reader still kept and the extra question costs no new preparation.
    api::call_scope call(rt, handle, e);
    return call.own().scalar_reader().get(call.host(), call.module(), call.locale(), e, kind, p).refused_for_own_calendar(text);
}

// Turns a missing value into an exception carrying the read's status. For "31/12/42" in a Thai
// locale the message runs: not a date: the text '31/12/42' does not read as a date, followed by
// the own-calendar reason when `own_calendar` is set.
template <typename T>
T value_or_fail(std::optional<T> value, std::int32_t status, const char* kind, std::string_view text,
                bool own_calendar) {
    if (!value) {
        std::string message = std::string("not a ") + kind + ": the text " + quoted(text) + " does not read as a " + kind;
        if (own_calendar) message += std::string(": ") + std::string(api::OWN_CALENDAR_REFUSAL);
        api::fail(status, message);
    }
    return *value;
}
}  // namespace

date locale::read_date(std::string_view text, const pattern& p) const {
    std::int32_t status = 0;
    const std::optional<date> value = try_read_date(text, p, &status);
    // The calendar question sits behind `!value`, so a text that reads well makes no second call
    // into the host.
    return value_or_fail(value, status, "date", text,
                         !value && refused_for_own_calendar(*rt_, handle_, encoding_, value_kind::date, p, text));
}
datetime locale::read_datetime(std::string_view text, const pattern& p) const {
    std::int32_t status = 0;
    const std::optional<datetime> value = try_read_datetime(text, p, &status);
    return value_or_fail(value, status, "datetime", text,
                         !value && refused_for_own_calendar(*rt_, handle_, encoding_, value_kind::datetime, p, text));
}
time_of_day locale::read_time(std::string_view text, const pattern& p) const {
    std::int32_t status = 0;
    const std::optional<time_of_day> value = try_read_time(text, p, &status);
    // A time has no year, so the own-calendar reason cannot apply.
    return value_or_fail(value, status, "time", text, false);
}
date locale::read_date(std::string_view text) const { return read_date(text, api::default_item(value_kind::date)); }
datetime locale::read_datetime(std::string_view text) const {
    return read_datetime(text, api::default_item(value_kind::datetime));
}
time_of_day locale::read_time(std::string_view text) const {
    return read_time(text, api::default_item(value_kind::time));
}

// Money and numbers.
namespace {
// 16,384 entries: the memo stays in the core's cache.
constexpr std::size_t NUMBER_MEMO_ENTRIES = std::size_t{1} << 14;

// Unset decimals differ from 0: unset takes the currency's own count, while 0 is a valid request.
// The accepted range is 0 to 31, so -1 and 32 are refused.
std::int32_t money_decimals(const refhost::loaded_module& module, void* handle, const money_options& options) {
    if (!options.decimals) return api::currency_decimals(module, handle);
    if (*options.decimals < 0 || *options.decimals > 31) {
        api::fail(KLOC_BAD_ARGUMENT, "decimals must be 0 to 31, not " + std::to_string(*options.decimals));
    }
    return *options.decimals;
}

// One amount in the widest field, without its padding: KLOC_CUT when it does not show
// whole; a missing amount (NaN) is no text.
std::int32_t write_money(const refhost::loaded_module& module, void* handle, const money_options& options,
                         std::int32_t decimals, double amount, std::string* text) {
    // The column loop reuses one string for its amounts. Without this, an amount that fails would
    // be pushed with the text of the amount before it.
    text->clear();
    if (std::isnan(amount)) return KLOC_OK;
    const api::money_text money = api::write_money(
        module, handle, amount, api::MONEY_FIELD_WIDTH, decimals, options.international ? ITEM_CURR_FMT_I : ITEM_CURR_FMT_L);
    if (money.status != KLOC_OK) return money.status;
    // The slot can report KLOC_OK after dropping separators or digits to fit the field, so a
    // shortened amount is turned into a failure here.
    if (!money.whole) return KLOC_CUT;
    *text = money.text;
    return KLOC_OK;
}

std::int32_t read_number_text(refhost::reference_host& host, const refhost::loaded_module& module, void* handle,
                              locale::number_kind kind, std::string_view text, std::string& storage, double* value) {
    return api::read_number_text(host, number_slot(module, kind), handle, number_item(kind), text, storage, value);
}
}  // namespace

// A NaN amount gives an empty string, not an exception, because write_money reports it as KLOC_OK.
std::string locale::money(double amount, const money_options& options) const {
    api::call_scope call(*rt_, handle_, encoding_);
    const std::int32_t decimals = money_decimals(call.module(), call.locale(), options);
    std::string text;
    const std::int32_t status = write_money(call.module(), call.locale(), options, decimals, amount, &text);
    if (status != KLOC_OK) {
        api::fail(status, "cut to fit: the amount needs a field wider than " + std::to_string(api::MONEY_FIELD_WIDTH) +
                              " bytes to be shown whole");
    }
    return text;
}

// Unlike the single-amount overload, an amount that cannot be written does not throw: its status
// is stored beside its text and the column goes on.
text_column locale::money(std::span<const double> amounts, const money_options& options) const {
    // Amounts repeat in real columns (prices, fees): each distinct amount of a part is
    // written once, as dates are.
    auto write_part = [&](api::part_range r, text_column& out) {
        // Each part has its own call scope, memo and scratch string, so parts running side by side
        // share none of these.
        api::call_scope call(*rt_, handle_, encoding_);
        const std::int32_t decimals = money_decimals(call.module(), call.locale(), options);
        // Twelve bytes an amount is an estimate, not a limit: 1,000 amounts reserve 12,000 bytes,
        // though one amount may take up to 32.
        out.reserve(r.end - r.begin, (r.end - r.begin) * 12);
        api::probe_table<api::written_entry, NUMBER_MEMO_ENTRIES> memo;
        std::string text;
        for (std::size_t i = r.begin; i < r.end; ++i) {
            // Amounts are compared by their bits, not as doubles. A NaN never equals itself and
            // would miss the memo each time, while 0.0 and -0.0 compare equal although they may be
            // written differently.
            const auto bits = std::bit_cast<std::uint64_t>(amounts[i]);
            api::written_entry* seen =
                memo.find(api::mix(bits), [bits](const api::written_entry& x) { return x.bits == bits; });
            memo.count(seen != nullptr && seen->used());
            if (seen != nullptr && seen->used()) {
                // Entries hold the element's index plus one, so element 0 is stored as 1 and the
                // subtraction gives the index back.
                out.push_same_as(seen->element_plus_one - 1);
                continue;
            }
            const std::int32_t status = write_money(call.module(), call.locale(), options, decimals, amounts[i], &text);
            // Taken before the push, when the size is the index the new element is about to get.
            const std::size_t at = out.size();
            out.push(text, status);
            // The index plus one must fit 32 bits: 4294967294 is the last index that can be
            // remembered, as the next would wrap to 0. Past that, or when the memo offers no
            // entry, amounts are still written but not remembered.
            if (seen != nullptr && at < UINT32_MAX) {
                *seen = api::written_entry{bits, static_cast<std::uint32_t>(at + 1)};
                memo.took();
            }
        }
    };
    const std::size_t parts = api::column_parts(amounts.size(), threads_);
    if (parts == 1) {
        text_column out;
        write_part(api::part_range{0, amounts.size()}, out);
        return out;
    }
    // Sized before the parts start, so each part moves its result to its own index without a lock.
    // The index also keeps the pieces in the order of the amounts.
    std::vector<text_column> pieces(parts);
    api::run_parts(parts, [&](std::size_t part) {
        text_column piece;  // apart from its neighbours in `pieces`, which share cache lines
        write_part(api::part_of(amounts.size(), parts, part), piece);
        pieces[part] = std::move(piece);
    });
    return api::joined(pieces);
}

namespace {
// `what` carries its article, since it is used twice: a lone "-" gives "not a number: the text '-'
// does not read as a number".
double read_number_or_fail(api::runtime& rt, void* handle, encoding e, locale::number_kind kind,
                           std::string_view text, const char* what) {
    api::call_scope call(rt, handle, e);
    std::string storage;
    double value = 0;
    const std::int32_t status = read_number_text(call.host(), call.module(), call.locale(), kind, text, storage, &value);
    // This is the status check_number_text gives a text over 32 bytes, not counting trailing
    // blanks. It is tested first, as the general branch below would hide that the length was the
    // reason.
    if (status == KLOC_BAD_ARGUMENT) {
        api::fail(status, std::string("not ") + what + ": the text " + quoted(text) + " is longer than the " +
                              std::to_string(api::NUMBER_TEXT_BYTES) + " bytes a number is read from");
    }
    if (status != KLOC_OK) {
        api::fail(status, std::string("not ") + what + ": the text " + quoted(text) + " does not read as " + what);
    }
    return value;
}
}  // namespace

double locale::read_number(std::string_view text) const {
    return read_number_or_fail(*rt_, handle_, encoding_, number_kind::number, text, "a number");
}
// `international` changes the item alone; both kinds read through the money slot.
double locale::read_money(std::string_view text, bool international) const {
    return read_number_or_fail(*rt_, handle_, encoding_,
                               international ? number_kind::international_money : number_kind::money, text,
                               "an amount of money");
}
double locale::read_percent(std::string_view text) const {
    return read_number_or_fail(*rt_, handle_, encoding_, number_kind::percent, text, "a percentage");
}

void locale::read_numbers(std::span<const std::string_view> texts, number_kind kind, std::span<double> values,
                          std::span<std::int32_t> statuses) const {
    // An empty `statuses` means the caller does not want them. The sizes are checked before any
    // thread starts, because the loop below indexes the output columns without a check.
    if (values.size() != texts.size() || (!statuses.empty() && statuses.size() != texts.size())) {
        api::fail(KLOC_BAD_ARGUMENT, "the output columns must have one element per text");
    }
    // Number texts repeat in real columns as dates do: each distinct text is read once by
    // each thread, which takes chunks of the column in turn.
    const std::size_t parts = api::column_parts(texts.size(), threads_);
    api::chunk_queue chunks(texts.size(), parts);
    // The part number is ignored: threads take chunks until none is left, so a slow chunk does not
    // hold up the others. Any order works because each result goes to its text's own index,
    // whereas the money column has to join its pieces in order.
    api::run_parts(parts, [&](std::size_t) {
        api::call_scope call(*rt_, handle_, encoding_);
        std::string storage;
        api::probe_table<api::read_entry, NUMBER_MEMO_ENTRIES> memo;
        std::size_t chunk = 0;
        while (chunks.take(&chunk)) {
            const api::part_range r = chunks.range(chunk);
            for (std::size_t i = r.begin; i < r.end; ++i) {
                const std::string_view text = texts[i];
                // The memo looks up by text alone, which holds because kind, locale and encoding
                // stay the same for the whole call. It must not be kept for a call with another
                // kind.
                const std::int32_t status = api::read_through(memo, text, &values[i], [&](double* v) {
                    return read_number_text(call.host(), call.module(), call.locale(), kind, text, storage, v);
                });
                if (!statuses.empty()) statuses[i] = status;
            }
        }
    });
}

// Two kinds of failure are kept apart: a number outside the catalog throws, while a valid item the
// slot gives no value for returns nullopt. An item of length 0 returns an empty string.
std::optional<std::string> locale::item_text(std::int32_t item_number) const {
    if (item_number < 0 || item_number >= ITEM_COUNT) {
        api::fail(KLOC_BAD_ARGUMENT, "item " + std::to_string(item_number) + " is not a locale item (0 to " +
                                         std::to_string(ITEM_COUNT - 1) + ")");
    }
    api::call_scope call(*rt_, handle_, encoding_);
    constexpr std::int32_t CAPACITY = 4096;
    // One byte larger than the capacity told to the slot, which leaves a spare zero byte after a
    // text of the full 4,096 bytes.
    std::string buffer(CAPACITY + 1, '\0');
    std::int32_t length = CAPACITY;
    const std::int32_t status = call.module().get_item()(call.locale(), item_number, buffer.data(), &length, nullptr, 0);
    // A negative length is refused before the cast below, where -1 would become a huge size.
    if (status != KLOC_OK || length < 0) return std::nullopt;
    // A reported length above the capacity is cut to 4,096, since resize would otherwise grow the
    // string with zero bytes the slot never wrote.
    buffer.resize(static_cast<std::size_t>(std::min(length, CAPACITY)));
    return buffer;
}

// Needs neither a module nor a locale, so it can be called before either is made.
const char* library_version() noexcept { return KLOC_VERSION; }

}  // namespace kloc
