// Locales of the reference host filled from ICU: any locale ICU has data for ("de_DE",
// "fr_FR", "ja_JP", "sv_SE", "ar_EG", ...), its items and number conventions taken from
// ICU's Gregorian calendar and Latin-digit number data, in UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/reference_host.h"

namespace kloc::refhost {

// True when `name` is one of ICU's available locales, spelled as ICU spells it
// (language, optional script and territory joined by '_').
bool icu_knows_locale(std::string_view name);

// Every name icu_knows_locale accepts, sorted.
const std::vector<std::string>& icu_locale_names();

// The locale's own calendar (ICU's default for it) as the front doors need it to refuse
// its texts: Gregorian, or the range of its year numbers over the Gregorian years 1800
// to 2300 (th, Buddhist: 2343 to 2843). A name ICU does not know is Gregorian. Safe to
// call from several threads.
struct own_calendar {
    bool gregorian = true;
    std::int32_t first_year = 0;
    std::int32_t last_year = 0;
};
own_calendar own_calendar_of(std::string_view name);
bool own_calendar_is_gregorian(std::string_view name);

// Overwrites the items and conventions of `data` that ICU can supply for `name`; the
// others (fonts, paper of other sizes, format names) keep what `data` held. `name` must
// be a locale ICU knows.
void fill_locale_from_icu(locale_data& data, std::string_view name);

// A new locale `name`: the built-in en_US values overlaid with ICU's data for it.
// Throws std::invalid_argument ("unknown locale 'X'") when ICU does not know the name.
std::unique_ptr<locale_data> make_icu_locale(std::string_view name);

}  // namespace kloc::refhost
