// One value through a formatting or reading slot, with the pattern resolved once for a
// whole column. The caller holds the runtime's lock and has entered the locale.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/date_reading.h"
#include "host/loader.h"
#include "kloc/kloc.hpp"
#include "kloc/slots.h"
#include "kloc/status.h"

namespace kloc::api {

enum class value_kind { date, datetime, time };

// The locale's default pattern item for a kind (DATE_FORMAT, DATETIME_FORMAT, TIME_FORMAT).
item default_item(value_kind kind);

// What a status means, in a few words.
std::string status_message(std::int32_t status);
// Throws kloc::error with the status, `what` and the status's meaning.
[[noreturn]] void fail(std::int32_t status, const std::string& what);

// The pattern as the slots take it: a text and its length, or no text and an item number.
// Throws kloc::error for a pattern the slots would refuse or misread.
void resolve_pattern_checked(value_kind kind, const pattern& p, const char** text, std::int32_t* count);
// Slots 2 and 3 carry the pattern's length in the selector's low 12 bits.
inline constexpr std::size_t LONGEST_SELECTOR_PATTERN = 0xFFF;
inline void resolve_pattern(value_kind kind, const pattern& p, const char** text, std::int32_t* count) {
    const std::string_view t = p.text();
    if (!p.is_item() && !t.empty() && (t.size() <= LONGEST_SELECTOR_PATTERN || kind == value_kind::date) &&
        t.size() <= static_cast<std::size_t>(INT32_MAX)) [[likely]] {
        *text = t.data();
        *count = static_cast<std::int32_t>(t.size());
        return;
    }
    resolve_pattern_checked(kind, p, text, count);
}

// Writes one value by a resolved pattern into `field` (`*width`: its capacity on entry,
// the length used on return), through the kind's slot.
inline std::int32_t format_slot_call(const refhost::loaded_module& module, void* locale, value_kind kind,
                                     const char* pattern_text, std::int32_t count, double value, char* field,
                                     std::int32_t* width) {
    if (kind == value_kind::date) return module.format_date()(locale, field, width, pattern_text, count, value);
    const auto slot = kind == value_kind::datetime ? module.format_datetime() : module.format_time();
    return slot(locale, field, width, pattern_text, count, value);
}

class formatter {
public:
    formatter(const refhost::loaded_module& module, void* locale, value_kind kind, const pattern& p)
        : module_(module), locale_(locale), kind_(kind) {
        resolve_pattern(kind, p, &pattern_text_, &count_);
    }
    // Writes one host value; the text stays valid until the next call. It is at the
    // start of the formatter's field of 513 bytes, also when empty.
    std::int32_t write(double value, std::string_view* text) {
        const auto capacity = static_cast<std::int32_t>(capacity_);
        std::int32_t width = capacity;
        const std::int32_t status =
            format_slot_call(module_, locale_, kind_, pattern_text_, count_, value, field_.data(), &width);
        if (status != KLOC_OK) [[unlikely]] return write_again(status, value, text);
        *text = std::string_view(field_.data(), static_cast<std::size_t>(std::clamp(width, 0, capacity)));
        return status;
    }

private:
    // After a status other than KLOC_OK: a cut text written again into the whole field.
    std::int32_t write_again(std::int32_t status, double value, std::string_view* text);

    const refhost::loaded_module& module_;
    void* locale_;
    value_kind kind_;
    const char* pattern_text_ = nullptr;
    std::int32_t count_ = 0;  // the pattern's length, or the item number
    // The module writes at most 512 bytes (its working area); most texts fit a small
    // field, which the module fills with fewer blanks, and a cut text is written again
    // into the whole (and every text after it). In the object: no allocation for a call;
    // the module writes the field before it is read, so it is not cleared.
    static constexpr std::size_t FIRST_FIELD_BYTES = 64;
    static constexpr std::size_t LARGEST_FIELD_BYTES = 512;
    std::size_t capacity_ = FIRST_FIELD_BYTES;
    std::array<char, LARGEST_FIELD_BYTES + 1> field_;
};

class reader {
public:
    reader(const refhost::reference_host& host, const refhost::loaded_module& module, void* locale, value_kind kind,
           const pattern& p);
    // Reads one text into a host value; 0 (or KLOC_PARTIAL: a time read in part) when
    // it read, else the failure's status and the missing value.
    std::int32_t read(std::string_view text, double* value) const;
    // Whether read() refused `text` only for a year that may be one of the locale's own
    // calendar.
    bool refused_for_own_calendar(std::string_view text) const {
        return written_.has_value() && written_->refused_for_own_calendar(text);
    }

private:
    std::string prepared_;  // the item's text prepared for reading, when it differs
    const char* pattern_text_ = nullptr;
    std::int32_t count_ = 0;
    // The front doors' reading of written texts by the pattern (api/text_preparation.h).
    std::optional<refhost::written_text_reader> written_;
};

inline bool read_succeeded(std::int32_t status) { return status == 0 || status == 2; }

}  // namespace kloc::api
