// The front doors' reading of written dates, datetimes and times.
#include "host/date_reading.h"

#include <climits>
#include <string>

#include "host/date_input.h"
#include "host/reference_host.h"
#include "kloc/status.h"

namespace kloc::refhost {

std::int32_t read_written_text(const reference_host& /*host*/, void* locale, kloc_read_fn slot, std::string_view text,
                               const char* pattern, std::int32_t pattern_length, double* value) {
    const std::string prepared = prepare_date_input(text);
    if (prepared.size() > static_cast<std::size_t>(INT32_MAX)) return KLOC_BAD_ARGUMENT;
    return slot(locale, prepared.data(), static_cast<std::int32_t>(prepared.size()), pattern, pattern_length, value);
}

}  // namespace kloc::refhost
