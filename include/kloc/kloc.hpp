// kloc as a library: a value-based C++ front door over the kloc module and the
// reference host that serves it.
//
//   kloc::locale de("de_DE");                                   // en_US built in, any ICU locale
//   de.format(kloc::date{std::chrono::year{2026} / 3 / 14}, "%A %d %B %Y");  // "Samstag 14 März 2026"
//   kloc::date d = de.read_date("14 März 2026", "%d %B %Y");
//   std::string m = de.money(1234.5);                            // "1.234,50 €"
//
// Failures throw kloc::error (the module's status and a message). Calls over whole spans
// take a column of values and give back a column of texts (or the reverse) in one call,
// with a status for each element instead of an exception.
//
// Threads: every object may be shared between threads, and calls from many threads run
// at once: each thread calls the module on a host and module instance of its own, made on
// its first call (a copy of the locale, with its zone). A call over a span (dates,
// datetimes, times, money, number texts) is cut into parts over the locale's threads (locale_options::threads:
// by default one a core), each part on a pool thread of its own host; the results are
// those of one thread, in order.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kloc {

namespace api {
class runtime;
}

// A failure: the module's status (or KLOC_BAD_ARGUMENT for an argument the front door
// refuses before any call) and one line that says what went wrong.
class error : public std::runtime_error {
public:
    error(std::int32_t status, const std::string& message);
    std::int32_t status() const noexcept { return status_; }

private:
    std::int32_t status_;
};

// Values. Dates and datetimes are on the civil (proleptic Gregorian) calendar, UTC-free;
// the host's calendar covers the years 1582 to 20000.
using date = std::chrono::sys_days;
using datetime = std::chrono::sys_time<std::chrono::microseconds>;
using time_of_day = std::chrono::microseconds;  // from midnight; may exceed a day

// A pattern item of the locale by number (28 DATE_FORMAT, 32 the full date, 46
// DATETIME_FORMAT, 53 TIME_FORMAT, ...; `kloc items` lists them).
struct item {
    std::int32_t number;
};

// What to write or read by: a '%' pattern text, or a pattern item of the locale.
class pattern {
public:
    pattern(const char* text) : text_(text) {}
    pattern(std::string_view text) : text_(text) {}
    pattern(const std::string& text) : text_(text) {}
    pattern(item i) : item_(i.number) {}

    bool is_item() const { return item_.has_value(); }
    std::int32_t item_number() const { return *item_; }
    std::string_view text() const { return text_; }

private:
    std::string_view text_;
    std::optional<std::int32_t> item_;
};

enum class encoding { utf8, single_byte };

// How the instant given with a zone question is read.
enum class zone_basis { local, utc, standard, daylight };

// Week-date conventions: U (weeks from Sunday), W (from Monday), V (ISO 8601).
enum class week_convention { U, W, V };

struct locale_options {
    std::string zone;                      // zone in force (name, abbreviation, GMT+05 ...); empty: none
    encoding text_encoding = encoding::utf8;
    // Threads a column call uses: 0, one a core (std::thread::hardware_concurrency()); 1,
    // the calling thread alone. A column of fewer than 4096 elements a thread uses fewer.
    unsigned threads = 0;
};

struct money_options {
    // Decimal places; without a value the currency's own (item 162, MON_INT_FRAC_DIGITS:
    // 2 for the euro and the dollar, 0 for the yen), as the kloc tool takes them.
    std::optional<std::int32_t> decimals;
    bool international = false;  // CURR_FMT_I ("EUR 1.234,50") instead of CURR_FMT_L
};

// The version of this library ("1.0.0").
const char* library_version() noexcept;

// A zone resolved at an instant.
struct zone_answer {
    std::string abbreviation;
    double offset_seconds = 0;      // east of UTC, daylight saving included
    double daylight_shift_seconds = 0;
    bool daylight = false;
};

namespace api {
class parted_column;
}

namespace detail {
// A column's buffers: a large one is mapped on its own and asked to be backed by huge
// pages, so that filling it costs a page fault every 2 MiB instead of every 4 KiB.
void* allocate_column_buffer(std::size_t bytes);
void free_column_buffer(void* buffer, std::size_t bytes) noexcept;

// A growing array of plain values for a column: new elements are not cleared (a column's
// buffers are written once, by the threads that fill them), and appending within the
// capacity is a store and an increment.
template <typename T>
class column_buffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    column_buffer() = default;
    column_buffer(const column_buffer& other) { append(other.data_, other.size_); }
    column_buffer(column_buffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    column_buffer& operator=(column_buffer other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~column_buffer() {
        if (data_ != nullptr) free_column_buffer(data_, capacity_ * sizeof(T));
    }

    T* data() { return data_; }
    const T* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

    void reserve(std::size_t n) {
        if (n > capacity_) reallocate(n);
    }
    // n elements, those beyond the old size not written.
    void resize(std::size_t n) {
        reserve(n);
        size_ = n;
    }
    void push_back(const T& value) {
        if (size_ == capacity_) [[unlikely]] reallocate(capacity_ < 8 ? 8 : capacity_ * 2);
        data_[size_++] = value;
    }
    void append(const T* values, std::size_t n) {
        if (n == 0) return;
        if (n > capacity_ - size_) reallocate(size_ + (n > size_ ? n : size_));
        std::memcpy(data_ + size_, values, n * sizeof(T));
        size_ += n;
    }

private:
    __attribute__((noinline)) void reallocate(std::size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        T* const moved = static_cast<T*>(allocate_column_buffer(n * sizeof(T)));
        if (size_ != 0) std::memcpy(moved, data_, size_ * sizeof(T));
        if (data_ != nullptr) free_column_buffer(data_, capacity_ * sizeof(T));
        data_ = moved;
        capacity_ = n;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
}  // namespace detail

// A column of texts: one buffer, the place and status of every element. A failed element
// is empty and keeps its status; an element that repeats an earlier value may share its
// text (a column made on several threads shares texts among the elements each thread wrote).
class text_column {
public:
    std::size_t size() const { return places_.size(); }
    std::string_view operator[](std::size_t i) const {
        const place& p = places_[i];
        return std::string_view(bytes_.data() + p.begin, p.end - p.begin);
    }
    std::int32_t status(std::size_t i) const { return statuses_[i]; }
    bool ok(std::size_t i) const { return statuses_[i] == 0; }
    // The first element whose text this element shares (i itself when it has its own).
    std::size_t same_as(std::size_t i) const { return places_[i].first; }
    // The first element that failed, if any.
    std::optional<std::size_t> first_failure() const;
    std::vector<std::string> strings() const;
    std::span<const std::int32_t> statuses() const { return statuses_; }

    // Building (used by the calls that fill a column).
    void reserve(std::size_t elements, std::size_t bytes);
    void push(std::string_view text, std::int32_t status);
    void push_same_as(std::size_t earlier) {
        if (earlier >= places_.size()) refuse_earlier();
        const place shared = places_[earlier];
        const std::int32_t status = statuses_[earlier];
        places_.push_back(shared);
        statuses_.push_back(status);
    }
    // Appends every element of `part` after this column's.
    void append(const text_column& part);
    std::size_t bytes() const { return bytes_.size(); }

private:
    friend class api::parted_column;
    // 32-bit places keep a column of a million texts small (a column holds less than
    // 4 GiB of text and fewer than 2^32 elements; push refuses more).
    struct place {
        std::uint32_t begin;
        std::uint32_t end;
        std::uint32_t first;
    };
    [[noreturn]] static void refuse_earlier();
    detail::column_buffer<char> bytes_;
    detail::column_buffer<place> places_;
    detail::column_buffer<std::int32_t> statuses_;
};

// Values read from a column of texts: a value and a status per element; where the status
// says the text did not read, the value is absent.
template <typename T>
struct read_column {
    std::vector<std::optional<T>> values;
    std::vector<std::int32_t> statuses;
};

// The loaded module and the host that serves it, shared by every locale made from it. One
// module file per process: opening another path while one is open is an error.
class module {
public:
    // The module at `path`; empty: $KLOC_MODULE, else the one installed beside this
    // library (<libdir>/kloc/zubxkloc.so), else the build's.
    static module open(const std::string& path = {});
    const std::string& path() const;
    // The version text of the module's version record.
    std::string version() const;

    // Zone questions that need no locale.
    bool zone_known(std::string_view name) const;
    std::string utc_offset_text(double seconds) const;  // "+05:30"

    // Week dates (the conventions are the same in every locale).
    std::string week_date(date d, week_convention c = week_convention::V) const;
    double week_number(date d, week_convention c = week_convention::V) const;
    date read_week_date(std::string_view text, week_convention c = week_convention::V) const;

private:
    friend class locale;
    explicit module(std::shared_ptr<api::runtime> rt) : rt_(std::move(rt)) {}
    std::shared_ptr<api::runtime> rt_;
};

// A locale of the host with its encoding and zone. Cheap to copy.
class locale {
public:
    // On the default module. `name` as ICU spells it (de_DE, zh_Hans_CN), in BCP 47
    // (de-DE), in POSIX form with the UTF-8 codeset or the euro modifier (de_DE.UTF-8,
    // de_DE@euro), or a form ICU's likely subtags complete (zh_CN); name() is the host's.
    explicit locale(std::string_view name = "en_US", const locale_options& options = {});
    locale(const module& m, std::string_view name, const locale_options& options = {});

    const std::string& name() const { return name_; }
    encoding text_encoding() const { return encoding_; }
    unsigned threads() const { return threads_; }
    // The same locale with another number of threads for its column calls.
    locale with_threads(unsigned threads) const {
        locale copy = *this;
        copy.threads_ = threads;
        return copy;
    }
    module owner() const { return module(rt_); }

    // Writing one value by a pattern or item (default: the locale's DATE_FORMAT,
    // DATETIME_FORMAT or TIME_FORMAT).
    std::string format(date d, const pattern& p) const;
    std::string format(datetime dt, const pattern& p) const;
    std::string format_time(time_of_day t, const pattern& p) const;
    std::string format(date d) const;
    std::string format(datetime dt) const;
    std::string format_time(time_of_day t) const;

    // Reading one text; the default pattern is the locale's item as above.
    date read_date(std::string_view text) const;
    date read_date(std::string_view text, const pattern& p) const;
    datetime read_datetime(std::string_view text) const;
    datetime read_datetime(std::string_view text, const pattern& p) const;
    time_of_day read_time(std::string_view text) const;
    time_of_day read_time(std::string_view text, const pattern& p) const;
    // The same without an exception: empty when the text does not read; `status` gets
    // the module's status either way.
    std::optional<date> try_read_date(std::string_view text, const pattern& p, std::int32_t* status = nullptr) const;
    std::optional<datetime> try_read_datetime(std::string_view text, const pattern& p,
                                              std::int32_t* status = nullptr) const;
    std::optional<time_of_day> try_read_time(std::string_view text, const pattern& p,
                                             std::int32_t* status = nullptr) const;

    // Whole columns.
    text_column format(std::span<const date> dates, const pattern& p) const;
    text_column format(std::span<const datetime> datetimes, const pattern& p) const;
    text_column format_times(std::span<const time_of_day> times, const pattern& p) const;
    read_column<date> read_dates(std::span<const std::string_view> texts, const pattern& p) const;
    read_column<datetime> read_datetimes(std::span<const std::string_view> texts, const pattern& p) const;
    read_column<time_of_day> read_times(std::span<const std::string_view> texts, const pattern& p) const;

    // Columns of raw counts, for callers that hold their values as numbers (NumPy's
    // datetime64[D] and datetime64[us]): days or microseconds from 1970-01-01, with
    // `missing` (for instance NaT, INT64_MIN) standing for no value. Formatting a missing
    // value gives an empty text with status 0; reading writes `missing` where the text
    // does not read. `statuses` may be empty; otherwise it has one element per text.
    text_column format_day_counts(std::span<const std::int64_t> days, const pattern& p, std::int64_t missing) const;
    text_column format_microsecond_counts(std::span<const std::int64_t> microseconds, const pattern& p,
                                          std::int64_t missing) const;
    void read_day_counts(std::span<const std::string_view> texts, const pattern& p, std::span<std::int64_t> days,
                         std::span<std::int32_t> statuses, std::int64_t missing) const;
    void read_microsecond_counts(std::span<const std::string_view> texts, const pattern& p,
                                 std::span<std::int64_t> microseconds, std::span<std::int32_t> statuses,
                                 std::int64_t missing) const;

    // Money, numbers and percentages. An amount that does not fit the widest field (32
    // bytes) whole is an error (a column: status KLOC_CUT); a missing amount (NaN) gives
    // an empty text. A number text longer than the 32 bytes the readers read is refused
    // (KLOC_BAD_ARGUMENT), and so is a text in which no number is read (KLOC_OUT_OF_RANGE).
    std::string money(double amount, const money_options& options = {}) const;
    text_column money(std::span<const double> amounts, const money_options& options = {}) const;
    double read_number(std::string_view text) const;
    double read_money(std::string_view text, bool international = false) const;
    double read_percent(std::string_view text) const;
    // Columns: NaN where a text does not read.
    enum class number_kind { number, money, international_money, percent };
    void read_numbers(std::span<const std::string_view> texts, number_kind kind, std::span<double> values,
                      std::span<std::int32_t> statuses) const;

    // One locale item's text (empty when the locale has none).
    std::optional<std::string> item_text(std::int32_t item_number) const;

    // Zones: the one in force for this locale, and any zone by name at an instant.
    std::string zone_name() const;
    std::string zone_abbreviation() const;
    // The instant is read by `basis`; by default as the zone's wall-clock time, as the
    // kloc tool reads --at.
    double zone_offset(datetime instant, zone_basis basis = zone_basis::local) const;
    double zone_offset(std::string_view zone) const;  // the zone's offset now
    zone_answer lookup_zone(std::string_view zone, datetime instant, zone_basis basis = zone_basis::local) const;

private:
    std::shared_ptr<api::runtime> rt_;
    void* handle_ = nullptr;
    std::string name_;
    encoding encoding_ = encoding::utf8;
    unsigned threads_ = 0;
};

}  // namespace kloc
