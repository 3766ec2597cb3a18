// The ICU locale functions of a host built without ICU (KLOC_ICU=OFF): ICU knows no
// locale, so the host has only en_US and the example locales made over en_US.
#include <stdexcept>
#include <string>

#include "host/icu_locale.h"

namespace kloc::refhost {

const std::vector<std::string>& icu_locale_names() {
    static const std::vector<std::string> none;
    return none;
}

bool icu_knows_locale(std::string_view) { return false; }

void fill_locale_from_icu(locale_data&, std::string_view name) {
    throw std::invalid_argument("unknown locale '" + std::string(name) + "'");
}

own_calendar own_calendar_of(std::string_view) { return {}; }

bool own_calendar_is_gregorian(std::string_view) { return true; }

std::unique_ptr<locale_data> make_icu_locale(std::string_view name) {
    throw std::invalid_argument("unknown locale '" + std::string(name) + "'");
}

}  // namespace kloc::refhost
