/*
 * Carries single values between the callers and the module's slots. A formatter or reader resolves
 * its pattern once, when it is made, and then serves a whole column with it. The inline fast path
 * in the header handles ordinary pattern texts; items, empty texts and overlong ones come here to
 * be checked. Failures of a pattern throw, whereas those of a single value come back as a status,
 * so that one bad element need not end a column.
 */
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


// The slots take lengths as int32. A larger size would turn into a wrong or negative number in the
// cast, so it throws first.
std::int32_t checked_length(std::size_t size, const char* what) {
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        fail(KLOC_BAD_ARGUMENT, std::string(what) + " is longer than 2147483647 bytes");
    }
    return static_cast<std::int32_t>(size);
}

// Throws for a pattern item that is no item.
[[noreturn]] void refuse_item(std::int32_t number) {
    fail(KLOC_BAD_ARGUMENT, "item " + std::to_string(number) + " is not a locale item (0 to " +
                                std::to_string(ITEM_COUNT - 1) + ")");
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

// The count has two meanings, told apart by the text: a null text makes it an item number, any
// other text makes it a length in bytes. Items run from 0 to ITEM_COUNT - 1.
void resolve_pattern_checked(value_kind kind, const pattern& p, const char** text, std::int32_t* count) {
    if (p.is_item()) {
        if (p.item_number() < 0 || p.item_number() >= ITEM_COUNT) refuse_item(p.item_number());
        *text = nullptr;
        *count = p.item_number();
        return;
    }
    const std::string_view t = p.text();
    if (t.empty()) fail(KLOC_BAD_ARGUMENT, "the pattern is empty");
    // Dates are exempt because their slot takes the length whole. In 12 bits 4095 is the largest
    // length; 4096 would leave 0 there.
    if (kind != value_kind::date && t.size() > LONGEST_SELECTOR_PATTERN) {
        fail(KLOC_BAD_ARGUMENT, "a datetime or time pattern is at most 4095 bytes");
    }
    *text = t.data();
    *count = checked_length(t.size(), "the pattern");
}

std::int32_t formatter::write_again(std::int32_t status, double value, std::string_view* text) {
    // A cut text is written again into a field large enough for it.
    if (status == KLOC_CUT && capacity_ < LARGEST_FIELD_BYTES) {
        // The capacity stays at 512 for the following values too. This also ends the recursion: a
        // text cut again at 512 bytes fails the condition above and returns its status.
        capacity_ = LARGEST_FIELD_BYTES;
        return write(value, text);
    }
    *text = std::string_view(field_.data(), 0);
    // The text is empty but still points at the field, which push_field relies on when it copies a
    // fixed number of bytes from there.
    return status;
}

reader::reader(const refhost::reference_host& host, const refhost::loaded_module& module, void* locale,
               value_kind kind, const pattern& p) {
    // For an item this leaves a null text and the item's number in count_, which the preparation
    // below looks up.
    resolve_pattern(kind, p, &pattern_text_, &count_);
    if (p.is_item()) {
        // Reading by an item reads what the item writes: its pattern prepared for reading.
        // An item the host lacks is left to the module, which refuses it.
        std::string prepared = prepare_item_pattern_for_reading(host, locale, count_);
        // An empty result keeps the null text and the item number. Otherwise both change together,
        // and count_ turns from an item number into a length.
        if (!prepared.empty()) {
            prepared_ = std::move(prepared);
            // Taken after the move, since a short string may keep its characters inside the object
            // and the old address would be lost.
            pattern_text_ = prepared_.data();
            count_ = checked_length(prepared_.size(), "the item's pattern");
        }
    }
    // Made last, because it is given the final pattern and count.
    written_.emplace(make_written_text_reader(host, locale, kind, read_slot(module, kind), pattern_text_, count_));
}


std::int32_t reader::read(std::string_view text, double* value) const {
    *value = missing_host_value();
    // Answered with a status, not an exception, and the missing value is already in place.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return KLOC_BAD_ARGUMENT;
    // The text as people's programs write it: the locale's digits and blanks, and the
    // readings that could stand for another value refused.
    std::int32_t status = written_->read(text, value);
    // A reading can succeed and still give a value the host does not accept. This comes before the
    // reset below, so that such a value is replaced by the missing one too. A time read in part
    // counts as success and keeps its value.
    if (read_succeeded(status) && !host_value_read(*value)) status = KLOC_OUT_OF_RANGE;
    if (!read_succeeded(status)) *value = missing_host_value();
    return status;
}

}  // namespace kloc::api
