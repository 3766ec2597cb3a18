// kloc::module: the loaded module, and the calls that need no locale.
#include <algorithm>
#include <cmath>

#include "api/call_scope.h"
#include "api/door_rules.h"
#include "api/slot_calls.h"
#include "api/values.h"
#include "kloc/kloc.hpp"
#include "kloc/status.h"

namespace kloc {
namespace {

// Also the width handed to the module as the field's capacity: four year digits, "-W11" and "-06"
// make 4 + 4 + 3 = 11.
constexpr std::int32_t WEEK_FIELD_WIDTH = 11;  // "2026-W11-06"
// In bytes. It bounds zone names as well as week texts, and keeps both sizes far inside the int32
// that the module takes.
constexpr std::int32_t LONGEST_WEEK_TEXT = 4096;

const char* convention_text(week_convention c) {
    switch (c) {
        case week_convention::U: return "U";
        case week_convention::W: return "W";
        case week_convention::V: return "V";
    }
    // Reached only by a value outside the enumeration, cast from an integer; it is then treated as
    // V.
    return "V";
}

}  // namespace

// An empty path stands for the default module. Opening again while a module is open shares its
// runtime, and asking for a different path then throws.
module module::open(const std::string& path) { return module(api::runtime::open(path)); }

const std::string& module::path() const { return rt_->path; }

// A module without a release text gives an empty string, since a std::string must not be built
// from a null pointer.
std::string module::version() const {
    const version_record v = rt_->module->version();
    return v.full_release != nullptr ? v.full_release : "";
}

// A name over the limit is answered with false, not with an error, and does not reach the module.
// Any status but KLOC_OK also counts as unknown.
bool module::zone_known(std::string_view name) const {
    if (name.size() > static_cast<std::size_t>(LONGEST_WEEK_TEXT)) return false;
    const api::module_scope call(*rt_);
    return call.module().tz_name_known()(name.data(), static_cast<std::int32_t>(name.size())) == KLOC_OK;
}

std::string module::utc_offset_text(double seconds) const {
    const api::module_scope call(*rt_);
    char buffer[32];
    std::int32_t length = 0;
    const std::int32_t status = call.module().format_utc_offset()(seconds, buffer, sizeof buffer, &length);
    if (status != KLOC_OK) api::fail(status, "the offset could not be written");
    // The length comes from the module, so it is held to the buffer before it is used: 40 would
    // give 32 bytes, and -1 an empty text.
    return std::string(buffer, static_cast<std::size_t>(std::clamp<std::int32_t>(length, 0, sizeof buffer)));
}

std::string module::week_date(date d, week_convention c) const {
    const api::module_scope call(*rt_);
    char field[64] = {};
    // Capacity on entry, length used on return. The module is told 11 although the field has 64
    // bytes.
    std::int32_t width = WEEK_FIELD_WIDTH;
    const std::int32_t status = call.module().format_week()(field, &width, convention_text(c), 1,
                                                           api::host_date_from_days(d.time_since_epoch().count()));
    if (status != KLOC_OK) api::fail(status, "the week date could not be written");
    // At most 63 of the 64 bytes are taken, whatever width comes back.
    return std::string(field, static_cast<std::size_t>(std::clamp<std::int32_t>(width, 0, sizeof field - 1)));
}

// The date goes in as the same host day number that week_date passes, under the same convention
// text, so both calls ask about the same day.
double module::week_number(date d, week_convention c) const {
    const api::module_scope call(*rt_);
    double week = 0;
    const std::int32_t status = call.module().week_number()(&week, nullptr, convention_text(c), 1,
                                                           api::host_date_from_days(d.time_since_epoch().count()));
    if (status != KLOC_OK || !std::isfinite(week)) api::fail(status, "the week number could not be found");
    return week;
}

// Checks run from cheap to costly: the length, then the count of year digits, then the module's
// own reading. The first two throw before the module is called.
date module::read_week_date(std::string_view text, week_convention c) const {
    if (text.size() > static_cast<std::size_t>(LONGEST_WEEK_TEXT)) {
        api::fail(KLOC_BAD_ARGUMENT, "a week-date text is at most 4096 bytes");
    }
    if (!api::week_text_readable(text)) {
        api::fail(KLOC_OUT_OF_RANGE, "not a week date: the text " + api::quoted_input(text) + " has a year of more than " +
                                         std::to_string(api::WEEK_YEAR_DIGITS) + " digits");
    }
    const api::module_scope call(*rt_);
    double value = 0;
    const std::int32_t status = call.module().read_week()(text.data(), static_cast<std::int32_t>(text.size()),
                                                         convention_text(c), 1, &value);
    if (status != KLOC_OK || !std::isfinite(value)) {
        // A reading that reports KLOC_OK but leaves a value that is not finite is thrown as
        // KLOC_OUT_OF_RANGE, so that the error does not carry the status of success.
        api::fail(status == KLOC_OK ? KLOC_OUT_OF_RANGE : status,
                  "not a week date: the text " + api::quoted_input(text) + " does not read as a week date");
    }
    // Goes back from the host's day number to days since the epoch, the reverse of
    // host_date_from_days in week_date.
    return date{std::chrono::days{api::days_from_host_date(value)}};
}

}  // namespace kloc
