#include "api/slot_calls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "api/door_rules.h"
#include "api/text_preparation.h"
#include "api/values.h"
#include "host/reference_host.h"
#include "kloc/item_catalog.h"
#include "kloc/status.h"

namespace kloc::api {
namespace {

std::string meaning_of(std::int32_t status) { return status_meaning(status); }


// Slots 2 and 3 carry the pattern's length in the selector's low 12 bits.
constexpr std::size_t LONGEST_SELECTOR_PATTERN = 0xFFF;

std::int32_t checked_length(std::size_t size, const char* what) {
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        fail(KLOC_BAD_ARGUMENT, std::string(what) + " is longer than 2147483647 bytes");
    }
    return static_cast<std::int32_t>(size);
}

// The pattern as the slots take it: a text and its length, or no text and an item number.
void resolve(value_kind kind, const pattern& p, const char** text, std::int32_t* count) {
    if (p.is_item()) {
        if (p.item_number() < 0 || p.item_number() >= ITEM_COUNT) {
            fail(KLOC_BAD_ARGUMENT, "item " + std::to_string(p.item_number()) + " is not a locale item (0 to " +
                                        std::to_string(ITEM_COUNT - 1) + ")");
        }
        *text = nullptr;
        *count = p.item_number();
        return;
    }
    if (p.text().empty()) fail(KLOC_BAD_ARGUMENT, "the pattern is empty");
    if (kind != value_kind::date && p.text().size() > LONGEST_SELECTOR_PATTERN) {
        fail(KLOC_BAD_ARGUMENT, "a datetime or time pattern is at most 4095 bytes");
    }
    *text = p.text().data();
    *count = checked_length(p.text().size(), "the pattern");
}

kloc_read_fn read_slot(const refhost::loaded_module& module, value_kind kind) {
    switch (kind) {
        case value_kind::date: return module.read_date();
        case value_kind::datetime: return module.read_datetime();
        case value_kind::time: return module.read_time();
    }
    return module.read_date();
}

}  // namespace

item default_item(value_kind kind) {
    switch (kind) {
        case value_kind::date: return item{ITEM_DATE_FORMAT};
        case value_kind::datetime: return item{ITEM_DATETIME_FORMAT};
        case value_kind::time: return item{ITEM_TIME_FORMAT};
    }
    return item{ITEM_DATE_FORMAT};
}

std::string status_message(std::int32_t status) { return meaning_of(status); }

void fail(std::int32_t status, const std::string& what) {
    throw error(status, what + " (status " + std::to_string(status) + ": " + status_message(status) + ")");
}

formatter::formatter(const refhost::loaded_module& module, void* locale, value_kind kind, const pattern& p)
    : module_(module), locale_(locale), kind_(kind) {
    std::fill_n(field_.begin(), FIRST_FIELD_BYTES + 1, '\0');
    resolve(kind, p, &pattern_text_, &count_);
}

std::int32_t formatter::call(double value, std::int32_t* width) {
    if (kind_ == value_kind::date) {
        return module_.format_date()(locale_, field_.data(), width, pattern_text_, count_, value);
    }
    const auto slot = kind_ == value_kind::datetime ? module_.format_datetime() : module_.format_time();
    return slot(locale_, field_.data(), width, pattern_text_, count_, value);
}

std::int32_t formatter::write(double value, std::string_view* text) {
    for (;;) {
        const auto capacity = static_cast<std::int32_t>(capacity_);
        std::int32_t width = capacity;
        const std::int32_t status = call(value, &width);
        // A cut text is written again into a field large enough for it.
        if (status == KLOC_CUT && capacity_ < LARGEST_FIELD_BYTES) {
            std::fill(field_.begin() + static_cast<std::ptrdiff_t>(capacity_) + 1, field_.end(), '\0');
            capacity_ = LARGEST_FIELD_BYTES;
            continue;
        }
        if (status != KLOC_OK) {
            *text = {};
            return status;
        }
        *text = std::string_view(field_.data(), static_cast<std::size_t>(std::clamp(width, 0, capacity)));
        return status;
    }
}

reader::reader(const refhost::reference_host& host, const refhost::loaded_module& module, void* locale,
               value_kind kind, const pattern& p) {
    resolve(kind, p, &pattern_text_, &count_);
    if (p.is_item()) {
        // Reading by an item reads what the item writes: its pattern prepared for reading.
        // An item the host lacks is left to the module, which refuses it.
        std::string prepared = prepare_item_pattern_for_reading(host, locale, count_);
        if (!prepared.empty()) {
            prepared_ = std::move(prepared);
            pattern_text_ = prepared_.data();
            count_ = checked_length(prepared_.size(), "the item's pattern");
        }
    }
    written_.emplace(make_written_text_reader(host, locale, kind, read_slot(module, kind), pattern_text_, count_));
}


std::int32_t reader::read(std::string_view text, double* value) const {
    *value = missing_host_value();
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return KLOC_BAD_ARGUMENT;
    // The text as people's programs write it: the locale's digits and blanks, and the
    // readings that could stand for another value refused.
    std::int32_t status = written_->read(text, value);
    if (read_succeeded(status) && !host_value_read(*value)) status = KLOC_OUT_OF_RANGE;
    if (!read_succeeded(status)) *value = missing_host_value();
    return status;
}

}  // namespace kloc::api
