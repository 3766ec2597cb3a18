// Zones: the one in force for a locale, any zone by name, and the zone setting itself.
#include <algorithm>
#include <cmath>
#include <limits>

#include "api/call_scope.h"
#include "api/door_rules.h"
#include "api/slot_calls.h"
#include "api/values.h"
#include "api/zone_setting.h"
#include "kloc/status.h"
#include "kloc/slots.h"

namespace kloc {
namespace api {
namespace {

// Larger than the context record's zone fields, so that the slots never refuse for room.
constexpr std::int32_t ZONE_TEXT_CAPACITY = 64;

struct basis_entry {
    zone_basis basis;
    std::int32_t module_value;
};
// Searched by module_basis; a basis without a row here is refused as a bad argument.
constexpr basis_entry BASES[] = {
    {zone_basis::local, TZ_LOCAL},
    {zone_basis::utc, TZ_UTC},
    {zone_basis::standard, TZ_FORCE_STANDARD},
    {zone_basis::daylight, TZ_FORCE_DAYLIGHT},
};

// Refuses an empty zone before its data pointer reaches a slot. The upper bound also keeps the
// cast to a 32-bit length exact.
std::int32_t checked_zone_length(std::string_view zone) {
    if (zone.empty() || zone.size() > 4096) fail(KLOC_BAD_ARGUMENT, "a zone text is 1 to 4096 bytes");
    return static_cast<std::int32_t>(zone.size());
}

std::string active_text(const refhost::loaded_module& module, void* locale, kloc_tz_active_text_fn slot) {
    char buffer[ZONE_TEXT_CAPACITY];
    std::int32_t length = 0;
    const std::int32_t status = slot(locale, buffer, ZONE_TEXT_CAPACITY, &length, nullptr);
    (void)module;
    if (status != KLOC_OK) fail(status, "the zone in force could not be read");
    // The reported length is held to 0 to 64 so that the string stays within the buffer: -1 would
    // give an empty text, and 70 would give 64 bytes.
    return std::string(buffer, static_cast<std::size_t>(std::clamp(length, 0, ZONE_TEXT_CAPACITY)));
}

}  // namespace

std::int32_t module_basis(zone_basis basis) {
    const auto found =
        std::find_if(std::begin(BASES), std::end(BASES), [basis](const basis_entry& e) { return e.basis == basis; });
    if (found == std::end(BASES)) fail(KLOC_BAD_ARGUMENT, "unknown zone basis");
    return found->module_value;
}

// Works in two steps: the module resolves the zone, then the host records the result. Every
// refusal comes before the recording, so a failed call leaves the locale's zone as it was.
void set_zone(runtime& rt, void* locale, std::string_view zone) {
    char abbrev[sizeof context_settings::abbrev];
    std::int32_t abbrev_length = 0;
    double offset = 0;
    double shift = 0;
    // The missing value as the instant asks for the zone as it stands now. The status carries two
    // things: a negative one is an error, and 1 means that daylight time is in force.
    const std::int32_t status =
        rt.module->tz_lookup()(locale, zone.data(), checked_zone_length(zone), missing_host_value(), abbrev,
                               sizeof abbrev, &abbrev_length, &offset, &shift, TZ_UTC);
    if (status < 0) {
        fail(status, "unknown zone " + quoted_input(zone) + ": no zone name, abbreviation or generic name");
    }
    // Checked after the lookup, so that a long text naming no zone is reported as unknown rather
    // than as too long.
    if (zone.size() > sizeof context_settings::zone_name) {
        fail(KLOC_BAD_ARGUMENT, "the zone name " + quoted_input(zone) + " is longer than the host's " +
                                    std::to_string(sizeof context_settings::zone_name) + " bytes");
    }
    // The buffer has the size of the record's abbreviation field, so a length held to it fits
    // both.
    const auto length = static_cast<std::size_t>(std::clamp<std::int32_t>(abbrev_length, 0, sizeof abbrev));
    rt.host.set_zone(locale, zone, std::string_view(abbrev, length), offset, status == 1, shift);
}

}  // namespace api

std::string locale::zone_name() const {
    api::call_scope call(*rt_, handle_, encoding_);
    return api::active_text(call.module(), call.locale(), call.module().tz_active_name());
}

std::string locale::zone_abbreviation() const {
    api::call_scope call(*rt_, handle_, encoding_);
    return api::active_text(call.module(), call.locale(), call.module().tz_active_abbrev());
}

double locale::zone_offset(datetime instant, zone_basis basis) const {
    // The basis is translated before the call scope is opened, so an unknown one fails without
    // entering a call.
    const std::int32_t b = api::module_basis(basis);
    api::call_scope call(*rt_, handle_, encoding_);
    const double offset = call.module().tz_active_offset_at()(
        call.locale(), api::host_datetime_from_microseconds(instant.time_since_epoch().count()), b);
    // This slot returns the offset itself and no status, so a value that is not finite is the sign
    // of failure.
    if (!std::isfinite(offset)) api::fail(KLOC_OUT_OF_RANGE, "no offset of the zone in force at that instant");
    return offset;
}

double locale::zone_offset(std::string_view zone) const {
    const std::int32_t length = api::checked_zone_length(zone);
    api::call_scope call(*rt_, handle_, encoding_);
    double offset = 0;
    // No instant or basis goes in here; lookup_zone is the way to ask for the offset at a given
    // moment.
    const std::int32_t status = call.module().tz_offset_for_name()(call.locale(), zone.data(), length, &offset);
    if (status != KLOC_OK) api::fail(status, "unknown zone " + api::quoted_input(zone));
    return offset;
}

// Resolves a zone by name through the same slot as set_zone, but for the caller's instant and
// basis, and leaves the zone in force alone. The offset and the daylight shift are written
// straight into the answer; the abbreviation passes through a buffer, since the slot wants room
// and reports a length.
zone_answer locale::lookup_zone(std::string_view zone, datetime instant, zone_basis basis) const {
    const std::int32_t length = api::checked_zone_length(zone);
    const std::int32_t b = api::module_basis(basis);
    api::call_scope call(*rt_, handle_, encoding_);
    char abbrev[api::ZONE_TEXT_CAPACITY];
    std::int32_t abbrev_length = 0;
    zone_answer answer;
    const std::int32_t status = call.module().tz_lookup()(
        call.locale(), zone.data(), length, api::host_datetime_from_microseconds(instant.time_since_epoch().count()),
        abbrev, api::ZONE_TEXT_CAPACITY, &abbrev_length, &answer.offset_seconds, &answer.daylight_shift_seconds, b);
    if (status < 0) api::fail(status, "unknown zone " + api::quoted_input(zone));
    // Errors are gone by now, so 1 is daylight time and any other status is not.
    answer.daylight = status == 1;
    answer.abbreviation.assign(abbrev, static_cast<std::size_t>(std::clamp(abbrev_length, 0, api::ZONE_TEXT_CAPACITY)));
    return answer;
}

}  // namespace kloc
