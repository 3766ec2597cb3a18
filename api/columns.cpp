// Whole columns through one call: the pattern resolved once a thread, the column cut
// into parts over the locale's threads.
#include <bit>
#include <cstdint>
#include <vector>

#include "api/call_scope.h"
#include "api/parted_column.h"
#include "api/column_pool.h"
#include "api/column_memo.h"
#include "api/slot_calls.h"
#include "api/values.h"
#include "kloc/kloc.hpp"
#include "kloc/status.h"

namespace kloc {
namespace {

using api::value_kind;

// Texts of a date are rarely longer; the buffer grows when they are.
constexpr std::size_t EXPECTED_TEXT_BYTES = 16;

// Writes the elements of every range that `next(&range)` gives through `out`, a thread's
// writer of a parted column, element i's host value from `host_value(i, &value)`, false
// for a missing one. One memo serves all the ranges.
template <typename HostValue, typename Next>
void format_ranges(api::runtime& rt, void* handle, encoding e, value_kind kind, const pattern& p, Next next,
                   HostValue& host_value, api::parted_column::writer& out) {
    // The scope is built on the thread that runs this part, since it takes that thread's own host.
    // It must stand before the formatter, which is built from its module and locale and is
    // destroyed first.
    api::call_scope call(rt, handle, e);
    api::formatter f(call.module(), call.locale(), kind, p);
    // Entries outlive a range: a text placed in one chunk may be pushed again from a later chunk
    // of the same thread. Other threads have memos of their own, so a value can be written once
    // per thread.
    api::probe_table<api::written_place_entry> memo;
    api::part_range r{};
    while (next(&r)) {
        // An estimate for the whole range: 1,024 elements reserve 1,024 x 16 = 16,384 bytes of
        // text.
        out.reserve(r.end - r.begin, (r.end - r.begin) * EXPECTED_TEXT_BYTES);
        for (std::size_t i = r.begin; i < r.end; ++i) {
            double value = 0;
            // A missing element still takes its place, as an empty text with status KLOC_OK, so
            // that the elements after it keep their index. It skips the memo and does not count in
            // the memo's trial.
            if (!host_value(i, &value)) {
                out.push({}, KLOC_OK);
                continue;
            }
            std::string_view text;
            // find would give null from now on anyway; asking first spares the hash and the probe
            // for each remaining element.
            if (memo.given_up()) {  // values that do not repeat: each written
                const std::int32_t status = f.write(value, &text);
                out.push_field(text, status);
                continue;
            }
            // The key is the bit pattern, not the number: 0.0 and -0.0 are kept apart, and a NaN
            // finds its own bits again, which a comparison with == would never do.
            const auto bits = std::bit_cast<std::uint64_t>(value);
            // Null means that the table takes no more keys, an unused entry is where this value
            // belongs, and a used one is a hit.
            api::written_place_entry* seen =
                memo.find(api::mix(bits), [bits](const api::written_place_entry& x) { return x.bits == bits; });
            // Counted before the branches so that hits and misses both reach the trial. This call
            // may give the memo up, but that only sets a flag: the entry stays valid for the rest
            // of this element.
            memo.count(seen != nullptr && seen->used());
            if (seen != nullptr && seen->used()) {
                out.push_again(seen->text);
                continue;
            }
            // A failed write is remembered with its status as well, so an equal value later
            // repeats the failure without another call.
            const std::int32_t status = f.write(value, &text);
            const api::parted_column::writer::written w = out.push_field(text, status);
            if (seen != nullptr) {
                *seen = api::written_place_entry{bits, w, true};
                // Only after the entry is filled: the table may double here and move its entries,
                // which leaves the pointer stale and carries over used entries only.
                memo.took();
            }
        }
    }
}

// Writes every element: in chunks that the locale's threads take in turn (one chunk on
// one thread), each element into its place in the column.
template <typename HostValue>
text_column format_column(api::runtime& rt, void* handle, encoding e, unsigned threads, value_kind kind,
                          const pattern& p, std::size_t count, HostValue host_value) {
    // With 10,000 elements and 8 threads, 10,000 / 4,096 allows 2 parts, and the queue cuts 9
    // chunks (10,000 / 1,024), the first being [0, 1112). An empty column still gets one part with
    // one empty chunk.
    const std::size_t parts = api::column_parts(count, threads);
    api::chunk_queue chunks(count, parts);
    api::parted_column column(count, parts, chunks);
    // The lambda may hold the locals by reference because run_parts returns or throws only after
    // every part has ended. host_value is shared by all the threads, so it must only read.
    api::run_parts(parts, [&](std::size_t part) {
        api::parted_column::writer out = column.part(part);
        const auto next = [&](api::part_range* r) {
            std::size_t chunk = 0;
            if (!chunks.take(&chunk)) return false;
            *r = chunks.range(chunk);
            // The writer has to know the chunk and its first element before the first push of that
            // range.
            out.start(chunk, r->begin);
            return true;
        };
        format_ranges(rt, handle, e, kind, p, next, host_value, out);
    });
    // Reached only when no part threw, as run_parts rethrows a part's exception.
    return column.finish();
}

// Reads the texts of every range that `next(&range)` gives; `store(i, host_value,
// status)` keeps each result. One memo serves all the ranges.
template <typename Next, typename Store>
void read_ranges(api::runtime& rt, void* handle, encoding e, value_kind kind, const pattern& p,
                 std::span<const std::string_view> texts, Next next, Store& store) {
    api::call_scope call(rt, handle, e);
    const api::reader reader(call.host(), call.module(), call.locale(), kind, p);
    // The keys are views of the caller's texts, not copies, so the texts must stay unchanged until
    // the call ends.
    api::probe_table<api::read_entry> memo;
    api::part_range r{};
    while (next(&r)) {
        for (std::size_t i = r.begin; i < r.end; ++i) {
            const std::string_view text = texts[i];
            double value = 0;
            const std::int32_t status =
                api::read_through(memo, text, &value, [&](double* v) { return reader.read(text, v); });
            // Called for failed reads too; the store decides what a failed element holds.
            store(i, value, status);
        }
    }
}

// Reads every text, in chunks that the locale's threads take in turn; each element's
// result is stored by the thread that read it, at its own place.
template <typename Store>
void read_column_into(api::runtime& rt, void* handle, encoding e, unsigned threads, value_kind kind,
                      const pattern& p, std::span<const std::string_view> texts, Store store) {
    const std::size_t parts = api::column_parts(texts.size(), threads);
    api::chunk_queue chunks(texts.size(), parts);
    // All threads share one store without a lock. That holds because each chunk is taken once and
    // the store touches only element i of its outputs.
    api::run_parts(parts, [&](std::size_t) {
        const auto next = [&](api::part_range* r) {
            std::size_t chunk = 0;
            if (!chunks.take(&chunk)) return false;
            *r = chunks.range(chunk);
            return true;
        };
        read_ranges(rt, handle, e, kind, p, texts, next, store);
    });
}

// Checked before any thread starts, because results are stored by the text's index. An empty
// status span means that the caller wants none: 3 texts with 3 values pass with 0 or 3 statuses,
// but not with 2.
void check_outputs(std::size_t texts, std::size_t values, std::size_t statuses) {
    if (values != texts || (statuses != 0 && statuses != texts)) {
        api::fail(KLOC_BAD_ARGUMENT, "the output columns must have one element per text");
    }
}

template <typename T, typename FromHost>
read_column<T> read_typed(api::runtime& rt, void* handle, encoding e, unsigned threads, value_kind kind,
                          const pattern& p,
                          std::span<const std::string_view> texts, FromHost from_host) {
    read_column<T> out;
    // Sized before the threads start: they assign by index, and growth during the reads would move
    // the elements under them.
    out.values.resize(texts.size());
    out.statuses.resize(texts.size());
    read_column_into(rt, handle, e, threads, kind, p, texts, [&](std::size_t i, double value, std::int32_t status) {
        out.statuses[i] = status;
        // A failed element keeps what resize put there, so only its status tells it from a value
        // that was read.
        if (api::read_succeeded(status)) out.values[i] = from_host(value);
    });
    return out;
}

}  // namespace

text_column locale::format(std::span<const date> dates, const pattern& p) const {
    return format_column(*rt_, handle_, encoding_, threads_, value_kind::date, p, dates.size(), [&](std::size_t i, double* v) {
        *v = api::host_date_from_days(dates[i].time_since_epoch().count());
        return true;
    });
}

text_column locale::format(std::span<const datetime> datetimes, const pattern& p) const {
    return format_column(*rt_, handle_, encoding_, threads_, value_kind::datetime, p, datetimes.size(),
                         [&](std::size_t i, double* v) {
                             *v = api::host_datetime_from_microseconds(datetimes[i].time_since_epoch().count());
                             return true;
                         });
}

text_column locale::format_times(std::span<const time_of_day> times, const pattern& p) const {
    return format_column(*rt_, handle_, encoding_, threads_, value_kind::time, p, times.size(), [&](std::size_t i, double* v) {
        *v = api::host_time_from_microseconds(times[i].count());
        return true;
    });
}

// The missing marker is compared with the raw count, so it cannot also stand for a day: with
// missing = -1, the day 1969-12-31 comes out as an empty text.
text_column locale::format_day_counts(std::span<const std::int64_t> days, const pattern& p,
                                      std::int64_t missing) const {
    return format_column(*rt_, handle_, encoding_, threads_, value_kind::date, p, days.size(), [&](std::size_t i, double* v) {
        *v = api::host_date_from_days(days[i]);
        return days[i] != missing;
    });
}

text_column locale::format_microsecond_counts(std::span<const std::int64_t> microseconds, const pattern& p,
                                              std::int64_t missing) const {
    // The conversion runs for the marker too; its result is dropped when the lambda returns false.
    return format_column(*rt_, handle_, encoding_, threads_, value_kind::datetime, p, microseconds.size(),
                         [&](std::size_t i, double* v) {
                             *v = api::host_datetime_from_microseconds(microseconds[i]);
                             return microseconds[i] != missing;
                         });
}

read_column<date> locale::read_dates(std::span<const std::string_view> texts, const pattern& p) const {
    return read_typed<date>(*rt_, handle_, encoding_, threads_, value_kind::date, p, texts,
                            [](double v) { return date{std::chrono::days{api::days_from_host_date(v)}}; });
}

read_column<datetime> locale::read_datetimes(std::span<const std::string_view> texts, const pattern& p) const {
    // The host counts from another epoch than 1970, hence the offset in days; read_times passes 0
    // because a time of day has no date to shift.
    return read_typed<datetime>(*rt_, handle_, encoding_, threads_, value_kind::datetime, p, texts, [](double v) {
        return datetime{std::chrono::microseconds{api::microseconds_from_host_seconds(v, api::HOST_EPOCH_DAYS_FROM_1970)}};
    });
}

read_column<time_of_day> locale::read_times(std::span<const std::string_view> texts, const pattern& p) const {
    return read_typed<time_of_day>(*rt_, handle_, encoding_, threads_, value_kind::time, p, texts,
                                   [](double v) { return time_of_day{api::microseconds_from_host_seconds(v, 0)}; });
}

void locale::read_day_counts(std::span<const std::string_view> texts, const pattern& p, std::span<std::int64_t> days,
                             std::span<std::int32_t> statuses, std::int64_t missing) const {
    check_outputs(texts.size(), days.size(), statuses.size());
    read_column_into(*rt_, handle_, encoding_, threads_, value_kind::date, p, texts,
                     [&](std::size_t i, double value, std::int32_t status) {
                         // A text that really reads as the marker's day looks like a failure here;
                         // only the statuses tell the two apart.
                         days[i] = api::read_succeeded(status) ? api::days_from_host_date(value) : missing;
                         if (!statuses.empty()) statuses[i] = status;
                     });
}

void locale::read_microsecond_counts(std::span<const std::string_view> texts, const pattern& p,
                                     std::span<std::int64_t> microseconds, std::span<std::int32_t> statuses,
                                     std::int64_t missing) const {
    check_outputs(texts.size(), microseconds.size(), statuses.size());
    read_column_into(*rt_, handle_, encoding_, threads_, value_kind::datetime, p, texts,
                     [&](std::size_t i, double value, std::int32_t status) {
                         microseconds[i] = api::read_succeeded(status)
                                               ? api::microseconds_from_host_seconds(value, api::HOST_EPOCH_DAYS_FROM_1970)
                                               : missing;
                         if (!statuses.empty()) statuses[i] = status;
                     });
}

}  // namespace kloc
