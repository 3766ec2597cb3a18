// kloc_difftest: loads two builds of the module into one reference host and drives both
// with the same seeded random calls, slot family by slot family. Every call's status,
// every byte of its output buffers (with guard bytes around them), every width and every
// output value must agree; each call that differs is printed with its inputs.
//
//   kloc_difftest MODULE_A MODULE_B [--calls N] [--seed S] [--family NAME]... [--show N] [--host-variant V]
//   kloc_difftest MODULE --dump FILE [--calls N] [--seed S] [--family NAME]... [--host-variant V]
//
// --host-variant runs the calls on a host with other rules of its own (host/host_variant.h),
// or with `all` on each in turn: a shortcut of the module that holds only on the standard
// host shows there.
//
// Families: format (slots 1-3), read (4-6), items (7-8), numbers (9-12), weeks (13-15),
// zones (16-25). Exit code 0: no difference; 1: differences; 2: usage or load error.
// Host call counts may differ between the builds; they are not compared.
//
// With --dump, one module is driven and each call is written to FILE as one line, its
// inputs and what it observed. Two drivers built over different reference hosts, run on
// the same module and seed, must write the same file: that proves a change of the host.
#include <algorithm>
#include <array>
#include <cctype>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/host_variant.h"
#include "host/loader.h"
#include "host/reference_host.h"
#include "kloc/caller_requests.h"
#include "kloc/item_catalog.h"
#include "kloc/status.h"
#include "kloc/tz_generic_table.h"
#include "kloc/tz_main_table.h"
#include "tools/difftest/call_text.h"

namespace kloc::difftest {
namespace {

using refhost::encoding;
using refhost::loaded_module;
using refhost::reference_host;

// Item number the world constructor sets to JP, TH or TW on three added locales, one text each, to
// get its era locales.
constexpr std::int32_t ITEM_LOCID = 5;

// Output buffers: the field starts GUARD bytes into a larger area; the whole area is
// prefilled with the same pattern for both builds and compared whole.
constexpr std::size_t AREA = 1536;
// AREA leaves the same margin on both sides: 256 bytes before the field, 1024 for the field, and
// 1536 - 256 - 1024 = 256 after it. A write that runs out of the field by up to 256 bytes at
// either end still lands in the area and shows in the compared text.
constexpr std::size_t GUARD = 256;
// Upper bound for the widths and capacities the families hand out with a guarded area; the largest
// outside random_width is 600. Raising a width beyond this needs a larger AREA too, or the guard
// after the field shrinks.
constexpr std::int32_t FIELD_MAX = 1024;

// One output buffer for one call of one build. The families construct it inside the callable given
// to runner::compare, so each build starts from a fresh area; the seed is drawn beforehand, so
// both areas hold the same prefill.
struct guarded_area {
    std::array<char, AREA> bytes;
    std::array<char, AREA> prefilled;
    explicit guarded_area(std::uint8_t seed) {
        // 37 is odd, so the low byte takes 256 different values over any 256 neighbouring
        // positions. With seed 0, byte 0 is 0xA5 and byte 1 is 0x25 ^ 0xA5 = 0x80. A call that
        // writes the very byte already there goes unseen, which is why the seed changes from call
        // to call.
        for (std::size_t i = 0; i < AREA; ++i) prefilled[i] = static_cast<char>(seed ^ (i * 37u) ^ 0xA5u);
        bytes = prefilled;
    }
    char* field() { return bytes.data() + GUARD; }
    // What the call wrote, relative to the field's start.
    std::string text() const { return changed_bytes(bytes.data(), prefilled.data(), AREA, GUARD); }
};

// A double prefilled with recognisable bits before a call.
constexpr double guard_double() { return std::bit_cast<double>(std::uint64_t{0x7FF4DEADBEEF0001ull}); }

// One engine behind every draw of a family, so adding, removing or reordering a draw changes the
// later inputs that a seed gives. The standard fixes the output of mt19937_64 but not that of its
// distributions: two drivers whose dumps are to be compared need the same standard library.
class random_source {
public:
    explicit random_source(std::uint64_t seed) : engine_(seed) {}
    // Both ends are included, and low must not exceed high. Callers that draw a position in a text
    // therefore check first that the text is not empty.
    std::int64_t between(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(engine_);
    }
    // True with probability p. It takes a draw whatever p is, so changing a probability changes
    // later inputs only through the branches taken.
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(engine_) < p; }
    double real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }
    // Takes a braced list as an array. The list is a temporary that ends with the full expression,
    // so the result must be copied in the same statement, as the callers do, and not be kept as a
    // reference.
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[static_cast<std::size_t>(between(0, static_cast<std::int64_t>(N) - 1))];
    }
    // The vector must not be empty: the upper bound would be -1, below the lower one.
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(between(0, static_cast<std::int64_t>(items.size()) - 1))];
    }
    // Goes through the 64-bit draw because the standard's integer distribution is not defined for
    // 8-bit types.
    std::uint8_t byte() { return static_cast<std::uint8_t>(between(0, 255)); }

private:
    std::mt19937_64 engine_;
};

// ---------------------------------------------------------------- the environment

struct zone_setting {
    std::string name, abbrev;
    double offset = 0;
    bool daylight = false;
    // Daylight offset minus standard offset, or 0. It is drawn apart from the daylight flag, so a
    // zone in standard time can carry a shift and one in daylight time can carry none.
    double shift = 0;
};

// The host state for one call, drawn as plain values before any build runs. Locales are held as
// indexes into the world's lists, which lets describe() name them and apply() find their handles.
struct environment {
    std::size_t locale = 0;
    std::size_t current = 0;  // the host's current locale (upper-casing, zones of '%Z')
    encoding enc = encoding::single_byte;
    bool upcase = false;
    zone_setting zone;
    // While false, `zone` keeps its defaults and apply() clears the locale's zone instead of
    // setting one.
    bool zone_set = false;
};

// Name for the printed inputs. The return after the switch covers a value that matches none of the
// three cases.
const char* encoding_name(encoding e) {
    switch (e) {
        case encoding::none: return "none";
        case encoding::single_byte: return "single";
        case encoding::utf8: return "utf8";
    }
    return "?";
}

// Holds the one reference host that both builds are loaded into, with the locales and zone entries
// the calls draw from. Host settings last from call to call, so a family draws an environment and
// applies it before it compares; names_ and locales_ run in parallel, index for index.
class world {
public:
    world() {
        // A fixed clock gives both builds the same current time however long the run lasts. The
        // second argument is the offset in seconds, here one hour ahead of UTC.
        host_.fix_clock(FIXED_NOW, 3600);
        // Each name is added together with its handle, here and below, to keep the two lists in
        // step. The first three entries also serve as the other current locales in
        // random_environment(), and the length of the list bounds its draw, so a locale added or
        // moved changes the calls that a seed gives.
        for (const char* name : {"en_US", "de_DE", "fr_FR", "ja_JP", "sv_SE", "ar_EG", "de_CH", "en_US@accounting"}) {
            names_.emplace_back(name);
            locales_.push_back(host_.locale(name));
        }
        // Era years, and a locale with the items most directives need taken away.
        for (const char* era : {"JP", "TH", "TW"}) {
            const std::string name = std::string("era_") + era;
            void* l = host_.add_locale(name, "en_US");
            host_.set_item(l, ITEM_LOCID, era);
            names_.push_back(name);
            locales_.push_back(l);
        }
        void* gaps = host_.add_locale("gaps", "de_DE");
        // 151 is among the items removed here, which leaves the 152 set below without its partner.
        for (int item : {6, 28, 53, 59, 71, 95, 107, 114, 128, 135, 139, 151, 172, 46})
            host_.remove_item(gaps, item);
        host_.set_item(gaps, 152, "nachm");  // a PM text without its AM text
        names_.emplace_back("gaps");
        locales_.push_back(gaps);
        // An AM text without its PM text, whose record still holds a text of its own.
        void* no_pm = host_.add_locale("no_pm", "en_US");
        host_.set_item(no_pm, 151, "vorm");
        // 152 is set before it is removed so that the removal has a text of this locale to act on;
        // 151 stays.
        host_.set_item(no_pm, 152, "nachm");
        host_.remove_item(no_pm, 152);
        names_.emplace_back("no_pm");
        locales_.push_back(no_pm);
        // The unary plus turns the two arrays into pointers, so that both fit one initializer
        // list. Each table ends at an entry with a null name, which is not added. zones_ points
        // into the tables and copies nothing.
        for (const tz_entry* table : {+tz_main_table, +tz_generic_table}) {
            for (const tz_entry* e = table; e->name != nullptr; ++e) zones_.push_back(e);
        }
    }

    reference_host& host() { return host_; }
    void* locale(std::size_t i) { return locales_[i]; }
    const std::string& locale_name(std::size_t i) const { return names_[i]; }
    std::size_t locale_count() const { return locales_.size(); }
    const std::vector<const tz_entry*>& zones() const { return zones_; }

    environment random_environment(random_source& r) {
        environment env;
        env.locale = static_cast<std::size_t>(r.between(0, static_cast<std::int64_t>(locales_.size()) - 1));
        // In four calls of five the current locale is the tested one. Otherwise it is one of the
        // first three, en_US, de_DE or fr_FR, which can still turn out to be the same locale.
        env.current = r.chance(0.8) ? env.locale : static_cast<std::size_t>(r.between(0, 2));
        const std::int64_t e = r.between(0, 9);
        // Draws 0 to 3 give the single-byte encoding, 4 to 7 UTF-8, and 8 or 9 no encoding: 40, 40
        // and 20 percent.
        env.enc = e < 4 ? encoding::single_byte : (e < 8 ? encoding::utf8 : encoding::none);
        env.upcase = r.chance(0.1);
        env.zone_set = r.chance(0.6);
        if (env.zone_set) env.zone = random_zone_setting(r);
        return env;
    }

    // Starts from a real table entry and then, now and then, departs from it: other case, a name
    // or an abbreviation of unusual length, an offset the table does not have. The host's active
    // zone thus sometimes fits an entry and sometimes only resembles one.
    zone_setting random_zone_setting(random_source& r) {
        zone_setting z;
        const tz_entry* e = r.pick(zones_);
        z.name = std::string(e->name, static_cast<std::size_t>(e->name_len));
        if (r.chance(0.2)) z.name = vary_case(z.name, r);
        if (r.chance(0.05)) z.name = "AMERICA/INDIANA/INDIANAPOLIS/LONGER";
        // Only an entry with a daylight abbreviation can be in daylight time; the abbreviation and
        // the offset below follow this one choice, so they agree unless varied afterwards.
        const bool daylight = e->dst_abbr != nullptr && r.chance(0.4);
        z.abbrev = daylight ? std::string(e->dst_abbr, static_cast<std::size_t>(e->dst_len))
                            : std::string(e->std_abbr, static_cast<std::size_t>(e->std_len));
        if (r.chance(0.05)) z.abbrev = "LONGABBR";
        z.offset = daylight ? e->dst_offset : e->std_offset;
        // Moves the offset by a multiple of 900 from -2700 to 2700, 0 included, and at times by a
        // further 0.5, so that offsets with a fraction occur too.
        if (r.chance(0.1)) z.offset += r.between(-3, 3) * 900 + (r.chance(0.3) ? 0.5 : 0);
        z.daylight = daylight;
        z.shift = e->dst_abbr != nullptr && r.chance(0.7) ? e->dst_offset - e->std_offset : 0;
        return z;
    }

    // Must run before runner::compare, and once for both builds, so that both meet the same host.
    // It sets again whatever an earlier call may have left on the two locales this call uses.
    void apply(const environment& env) {
        void* l = locales_[env.locale];
        host_.set_encoding(env.enc);
        host_.set_current_locale(locales_[env.current]);
        host_.set_upcase_output(locales_[env.current], env.upcase);
        // The flag belongs to the current locale. When the tested locale is another one, its flag
        // may still be on from an earlier call and is turned off; when they are the same, this
        // line would undo the one above.
        if (env.current != env.locale) host_.set_upcase_output(l, false);
        // The host keeps a locale's zone until it is cleared, so a call without a zone has to take
        // away the one an earlier call set.
        if (env.zone_set) {
            host_.set_zone(l, env.zone.name, env.zone.abbrev, env.zone.offset, env.zone.daylight, env.zone.shift);
        } else {
            host_.clear_zone(l);
        }
    }

    // Offsets and shifts are printed with their bits, so the line gives the exact values and not a
    // rounded form.
    std::string describe(const environment& env) const {
        std::string s = "locale " + names_[env.locale] + ", current " + names_[env.current] + ", encoding " +
                        encoding_name(env.enc) + (env.upcase ? ", upcase" : "");
        if (env.zone_set) {
            s += ", zone " + env.zone.name + "/" + env.zone.abbrev + " offset " + real_text(env.zone.offset) +
                 (env.zone.daylight ? " daylight" : "") + " shift " + real_text(env.zone.shift);
        }
        return s;
    }

    // Flips the case of about half the letters; digits, '/', '_' and signs stay. Meant for the
    // ASCII texts of the zone tables. It is static because random_zone_text() uses it without a
    // world.
    static std::string vary_case(std::string s, random_source& r) {
        for (char& c : s) {
            if (r.chance(0.5)) c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c)
                                                                                                : std::tolower(c));
        }
        return s;
    }

    // 20625 whole days of 86400 seconds: midnight UTC at the start of 20 June 2016, which is 01:00
    // at the offset of 3600 given with it.
    static constexpr double FIXED_NOW = 1782000000.0;  // seconds from 1960, in 2016

private:
    reference_host host_;
    std::vector<std::string> names_;
    std::vector<void*> locales_;
    std::vector<const tz_entry*> zones_;
};

// ---------------------------------------------------------------- random inputs

double random_date(random_source& r) {
    // One draw in ten each goes to exact edge values, to missing and non-finite values, to reals
    // and to whole days over the full span and a little beyond it. The other six stay between
    // about 1891 and 2099, a tenth of them with a fraction of a day. -138061 is 1 January 1582 and
    // -138062 the day before.
    switch (r.between(0, 9)) {
        case 0: return r.pick({-138061.0, -138062.0, 6589335.0, 6589336.0, 0.0, -0.0, 6589335.99});
        case 1: return r.pick({missing_double(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), std::nan("")});
        case 2: return r.real(-138070, 6589340);
        case 3: return static_cast<double>(r.between(-138070, 6589340));
        default: return static_cast<double>(r.between(-25000, 51000)) + (r.chance(0.1) ? r.real(0, 1) : 0);
    }
}

// A whole second, often with a fraction rounded to microseconds, sometimes with a further fraction
// that sits at or near a rounding step. The sum can pass the end of the day: 86399 + 0.9 + 0.5 is
// 86400.4. Callers must not take 86400 as a bound.
double random_seconds_of_day(random_source& r) {
    double s = static_cast<double>(r.between(0, 86399));
    if (r.chance(0.4)) s += std::round(r.real(0, 1) * 1e6) / 1e6;
    if (r.chance(0.1)) s += r.pick({0.5, 0.995, 0.9999996, 0.125, 0.005});
    return s;
}

// The edges are those of random_date in seconds: -138061 * 86400 = -11928470400 is the first
// second of that day, and 6589336 * 86400 = 569318630400 the first second after day 6589335. Each
// is paired with its neighbour one second away. Ordinary values join a day to
// random_seconds_of_day().
double random_datetime(random_source& r) {
    switch (r.between(0, 9)) {
        case 0: return r.pick({-11928470400.0, -11928470401.0, 569318630399.0, 569318630400.0, 569318630399.9999,
                               0.0, -0.0, -0.5});
        case 1: return r.pick({missing_double(), std::numeric_limits<double>::infinity(), std::nan("")});
        default: {
            const double date = r.chance(0.1) ? static_cast<double>(r.between(-138061, 6589335))
                                              : static_cast<double>(r.between(-25000, 51000));
            return date * 86400 + random_seconds_of_day(r);
        }
    }
}

// Times are not held to one day. 359999.5 is 99:59:59.5, where rounding up to a whole second needs
// a third hour digit, and the default case adds up to 100 days, or 2400 hours, to a fifth of its
// values.
double random_time(random_source& r) {
    switch (r.between(0, 9)) {
        case 0: return r.pick({0.0, -0.0, -1.0, -0.001, 86400.0, 359999.5, 1e12, 1e300, 43200.0});
        case 1: return r.pick({missing_double(), std::numeric_limits<double>::infinity(), std::nan("")});
        case 2: return r.real(0, 1e7);
        default: return random_seconds_of_day(r) + (r.chance(0.2) ? r.between(1, 100) * 86400.0 : 0);
    }
}

// Negative widths are drawn on purpose, since the sign is part of the input. The magnitude never
// passes FIELD_MAX, which keeps a field of that size within the guarded area.
std::int32_t random_width(random_source& r) {
    switch (r.between(0, 9)) {
        case 0: return static_cast<std::int32_t>(r.between(-FIELD_MAX, FIELD_MAX));
        case 1: return static_cast<std::int32_t>(r.between(-12, 12));
        case 2: return r.pick({0, 1, 5, 6, 7, -6, -7, 512, 513, -512, FIELD_MAX});
        case 3: return static_cast<std::int32_t>(r.between(-80, -1));
        default: return static_cast<std::int32_t>(r.between(0, 90));
    }
}

// Besides whole characters the list holds multi-byte sequences cut short and lone bytes above
// 0x7F, so that a pattern can be malformed in UTF-8 while its bytes are still legal in a
// single-byte encoding.
constexpr const char* FORMAT_LITERALS[] = {" ", "  ", ",", ", ", "-", "/", ":", ".", "T", "at", "de ", "年", "月",
                                           "日", "é", "ä", "\xE9", "\xC3", "?", "%%", "x", "  ",
                                           "\x81", "\xE3\x81", "\xF0\x9F\x8C\x9E", "—"};
// Covers both cases of nearly the whole alphabet and a few signs, whether or not a letter names a
// directive, so unknown directives are drawn as well.
constexpr char FORMAT_LETTERS[] = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqSsTtUuVvWwYyZzXxRr%1@ ";

// Letters every locale writes without error, for long patterns whose text passes the
// working area and keeps going: literal bytes and names arriving after it is full.
constexpr char VALID_FORMAT_LETTERS[] = "AaBbdeHIjMmpSTUWYyZz%";

// 40 to 160 pieces, two fifths of them literals and the rest directives from the list above. The
// 13-byte literal makes some of the texts grow faster.
std::string random_long_valid_pattern(random_source& r) {
    std::string p;
    const std::int64_t pieces = r.between(40, 160);
    for (std::int64_t i = 0; i < pieces; ++i) {
        if (r.chance(0.4)) {
            p += r.chance(0.2) ? std::string("literal text ") : std::string(r.pick(FORMAT_LITERALS));
            continue;
        }
        p += '%';
        if (r.chance(0.1)) p += '#';
        // sizeof counts the terminating zero, so the last letter sits at sizeof - 2. The other
        // letter lists here are indexed in the same way.
        p += VALID_FORMAT_LETTERS[r.between(0, sizeof VALID_FORMAT_LETTERS - 2)];
    }
    return p;
}

// Builds a pattern piece by piece: a literal, or '%' with optional '#' or '0', a digit, '+' and
// '?' before the letter, in that order. Most patterns have 0 to 9 pieces, so an empty pattern
// occurs; a few have 60 to 200, or come from random_long_valid_pattern().
std::string random_format_pattern(random_source& r) {
    if (r.chance(0.03)) return random_long_valid_pattern(r);
    std::string p;
    const std::int64_t pieces = r.chance(0.02) ? r.between(60, 200) : r.between(0, 9);
    for (std::int64_t i = 0; i < pieces; ++i) {
        if (r.chance(0.35)) {
            p += r.pick(FORMAT_LITERALS);
            continue;
        }
        p += '%';
        if (r.chance(0.15)) p += r.chance(0.6) ? '#' : '0';
        if (r.chance(0.05)) p += static_cast<char>('0' + r.between(1, 9));
        if (r.chance(0.08)) p += '+';
        if (r.chance(0.1)) p += '?';
        p += FORMAT_LETTERS[r.between(0, sizeof FORMAT_LETTERS - 2)];
    }
    // These endings leave a directive unfinished at the very end of the pattern, where a reader of
    // the pattern has no letter left to look at.
    if (r.chance(0.05)) p += '%';
    if (r.chance(0.05)) p += "%#";
    // Trailing blanks are part of the pattern's length, so they reach the module like any other
    // literal.
    if (r.chance(0.1)) p += "   ";
    return p;
}

// Some entries are whole directives or begin one, such as a '%' before a blank or before a byte
// beyond ASCII, so a literal piece can also change how the following bytes are read.
constexpr const char* READ_LITERALS[] = {".", "/", "-", ":", " ", "h", "at", "T", "年", "月", "日", ",", "de",
                                         "%%", "%#d", "%T", "h.", "\xC3\xA9t\xC3\xA9", "Uhr", "\xC3\xA0",
                                         "%\xC3\xA9", "\xE9", "% "};
constexpr char READ_LETTERS[] = "YymbBCodeHIMSpaAFuwqQGUVWZjxTR%";

// Two fifths of the patterns are everyday ones, whose inputs have a fair chance of being read to
// the end. The rest are 0 to 8 random pieces, which mostly exercise refusals and odd combinations.
std::string random_read_pattern(random_source& r) {
    constexpr const char* COMMON[] = {"%d.%m.%Y", "%Y-%m-%d %H:%M:%S", "%d %B %Y", "%I:%M %p", "%m/%d/%y",
                                      "%a %H:%M", "%Y%m%d", "%H:%M", "%d/%m/%y", "%A, %d %B %Y %H:%M",
                                      "%b %d %Y %I:%M:%S %p", "%Hh%M", "%y年%m月%d日"};
    if (r.chance(0.4)) return r.pick(COMMON);
    std::string p;
    const std::int64_t pieces = r.between(0, 8);
    for (std::int64_t i = 0; i < pieces; ++i) {
        if (r.chance(0.4)) {
            p += r.pick(READ_LITERALS);
        } else {
            p += '%';
            p += READ_LETTERS[r.between(0, sizeof READ_LETTERS - 2)];
        }
    }
    return p;
}

// A reading pattern's letters written by the formatting engine where they mean the
// same, so that the text has the locale's names and the pattern's shape.
std::string format_counterpart(const std::string& pattern) {
    // Copies the pattern and changes only the letter after each '%': "%d %o" becomes "%d %m", and
    // 'p' becomes 'P'. Letters without a case of their own are passed through, whether or not the
    // formatting engine knows them.
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        out += pattern[i];
        if (pattern[i] != '%' || i + 1 >= pattern.size()) continue;
        // The letter is consumed together with its '%'. In "%%e" the second '%' thus closes the
        // pair, and the 'e' stays a literal instead of turning into 'E'. A single '%' at the end
        // is copied as it is.
        const char c = pattern[++i];
        switch (c) {
            case 'e': out += 'E'; break;
            case 'o': case 'C': out += 'm'; break;
            case 'F': case 'u': case 'w': out += 'a'; break;
            case 'p': out += 'P'; break;
            default: out += c;
        }
    }
    return out;
}

// Up to three edits at random bytes, so a multi-byte character can be split or damaged. Cutting
// the text at position 0 empties it, and the loop then stops, since no position is left to draw.
std::string mutate_text(std::string s, random_source& r) {
    const std::int64_t edits = r.between(0, 3);
    for (std::int64_t i = 0; i < edits && !s.empty(); ++i) {
        const auto at = static_cast<std::size_t>(r.between(0, static_cast<std::int64_t>(s.size()) - 1));
        switch (r.between(0, 7)) {
            case 0: s.erase(at, 1); break;
            case 1: s.insert(at, 1, r.pick({' ', '-', '.', '/', ':', 'x', '0'})); break;
            case 2: s[at] = static_cast<char>('0' + r.between(0, 9)); break;
            case 3: s[at] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[at]))); break;
            case 4: s[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[at]))); break;
            case 5: s.resize(at); break;
            case 6: s += r.pick({" pm", " AM", "  ", " extra", "am", "P"}); break;
            default: s[at] = static_cast<char>(r.byte()); break;
        }
    }
    return s;
}

// A text to read, changed a little; sometimes a UTF-8 Latin-1 letter in it turns to its
// other case (ä and Ä), which only the host's upper-casing sees as the same.
std::string mutate_read_text(std::string s, random_source& r) {
    s = mutate_text(std::move(s), r);
    if (!r.chance(0.3)) return s;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (static_cast<unsigned char>(s[i]) == 0xC3 && r.chance(0.7)) {
            // The two cases of these letters differ in bit 0x20 of the second byte: C3 A4 (ä)
            // becomes C3 84 (Ä), and back. The loop stops one byte early, so a C3 at the very end
            // has no partner and is left alone.
            s[i + 1] = static_cast<char>(static_cast<unsigned char>(s[i + 1]) ^ 0x20);
        }
    }
    return s;
}

// 0 to max_length bytes, each from `alphabet`, or from all 256 byte values when the alphabet is
// empty. Zero bytes can therefore occur, and callers must pass the length along and not rely on a
// terminator.
std::string random_bytes(random_source& r, std::int64_t max_length, std::string_view alphabet) {
    std::string s;
    const std::int64_t n = r.between(0, max_length);
    for (std::int64_t i = 0; i < n; ++i) {
        s += alphabet.empty() ? static_cast<char>(r.byte())
                              : alphabet[static_cast<std::size_t>(r.between(0, static_cast<std::int64_t>(alphabet.size()) - 1))];
    }
    return s;
}

// ---------------------------------------------------------------- one call, both builds

struct family_totals {
    // Counted afresh for each family and host variant, so the limit on printed differences applies
    // to each of them separately.
    std::uint64_t calls = 0;
    std::uint64_t differences = 0;
};

// Carries what a family needs: the world, the builds and where the results go. It owns none of
// them, so main keeps them alive for as long as it runs. Build A has a second role: read_call and
// weeks_call have it write texts that then become inputs for both builds.
class runner {
public:
    // `b` null: no comparison, each call is written to `dump` instead.
    runner(world& w, const loaded_module& a, const loaded_module* b, std::uint64_t show, std::FILE* dump)
        : world_(w), a_(a), b_(b), show_(show), dump_(dump) {}

    // Runs `call` with each build; `call` returns everything it observed, as text.
    void compare(family_totals& totals, const std::string& inputs,
                 const std::function<std::string(const loaded_module&)>& call) {
        ++totals.calls;
        // A runs first and B second on the same host, with nothing reset in between. A callable
        // that changes the host must undo it before it returns, and it must draw no random values,
        // or B would get other inputs than A.
        const std::string first = call(a_);
        if (b_ == nullptr) {
            // Printed as C strings, which end at a zero byte. The families put texts through
            // quoted(), which escapes such bytes, so a line is not cut short.
            std::fprintf(dump_, "%s => %s\n", inputs.c_str(), first.c_str());
            return;
        }
        const std::string second = call(*b_);
        if (first == second) return;
        ++totals.differences;
        // The count has already been raised here, so --show 20 prints differences 1 to 20 and
        // --show 0 prints none. Later ones are still counted for the totals and the exit code.
        if (totals.differences <= show_) {
            // Flushed at once, so that a difference already found is on the output even if a later
            // call ends the process.
            std::cout << "DIFFERENCE " << inputs << "\n  A: " << first << "\n  B: " << second << std::endl;
        }
    }
    world& w() { return world_; }
    // Build A, named for its use in writing inputs. Giving the two modules in the other order can
    // change the input texts of the same seed, wherever the builds write differently.
    const loaded_module& reference() const { return a_; }

private:
    world& world_;
    const loaded_module& a_;
    const loaded_module* b_;
    std::uint64_t show_;
    std::FILE* dump_;
};

// ---------------------------------------------------------------- families

void format_call(runner& run, random_source& r, family_totals& totals) {
    // Everything random is drawn before run.compare, and the callable only captures it; the other
    // families follow the same rule. The inputs text is built alongside, so that a printed
    // difference names the slot, the environment and the arguments.
    world& w = run.w();
    const environment env = w.random_environment(r);
    w.apply(env);
    void* locale = w.locale(env.locale);
    const int slot = static_cast<int>(r.between(1, 3));
    const std::string pattern = random_format_pattern(r);
    const std::int32_t width = random_width(r);
    const bool null_width = r.chance(0.005);
    const bool null_field = r.chance(0.03);
    const auto seed = r.byte();
    std::string inputs = "slot " + std::to_string(slot) + " [" + w.describe(env) + "] width " +
                         std::to_string(width) + (null_field ? " null field" : "") + (null_width ? " null width" : "");

    if (slot == 1) {
        const double date = random_date(r);
        // The pattern and count arguments are used in three ways. In one call of ten they are a
        // list of item numbers with count -1, in one of ten a null pattern with the item number as
        // count, and otherwise the pattern's bytes and their length.
        const std::int64_t mode = r.between(0, 9);
        std::vector<std::int32_t> list;
        std::int32_t count = static_cast<std::int32_t>(pattern.size());
        const void* pattern_arg = pattern.data();
        if (mode == 0) {
            const std::int64_t n = r.between(0, 4);
            for (std::int64_t i = 0; i < n; ++i)
                list.push_back(r.chance(0.8) ? static_cast<std::int32_t>(r.between(28, 34))
                                             : static_cast<std::int32_t>(r.between(-3, 200)));
            // The list carries no length, since count is -1; this 0 ends it.
            list.push_back(0);
            count = -1;
            pattern_arg = list.data();
            inputs += " item list";
            for (std::int32_t item : list) inputs += " " + std::to_string(item);
        } else if (mode == 1) {
            pattern_arg = nullptr;
            count = r.chance(0.7) ? static_cast<std::int32_t>(r.between(28, 58))
                                  : static_cast<std::int32_t>(r.between(-3, 200));
            inputs += " item " + std::to_string(count);
        } else {
            inputs += " pattern " + quoted(pattern);
        }
        inputs += " date " + real_text(date);
        run.compare(totals, inputs, [&](const loaded_module& m) {
            guarded_area area(seed);
            // The width is read and written by the call, so each build gets its own copy, and the
            // value left in it is part of the comparison.
            std::int32_t w_in = width;
            const std::int32_t status = m.format_date()(locale, null_field ? nullptr : area.field(),
                                                        null_width ? nullptr : &w_in, pattern_arg, count, date);
            return "status " + std::to_string(status) + " width " + std::to_string(w_in) + " area " +
                   area.text();
        });
        return;
    }

    const double value = slot == 2 ? random_datetime(r) : random_time(r);
    const bool by_item = r.chance(0.2);
    // Holds the pattern's length, or an item number when the pattern is null. Bits 0x100 and
    // 0x1000 are added on top of it below.
    std::int32_t selector = by_item ? static_cast<std::int32_t>(r.chance(0.7) ? r.between(28, 58) : r.between(-2, 255))
                                    : static_cast<std::int32_t>(pattern.size());
    if (by_item && r.chance(0.3)) selector |= 0x100;
    std::int32_t decimals = 0;
    if (r.chance(0.5)) {
        // Decimals other than 0 are passed only together with this bit. It does not collide with a
        // pattern's length, which stays under 4096: the longest patterns come to 160 literals of
        // 13 bytes, 2080 in all, or 200 directives of 6 bytes and a short ending.
        selector |= 0x1000;
        decimals = static_cast<std::int32_t>(r.chance(0.9) ? r.between(0, 9) : r.between(-2, 40));
        if (r.chance(0.3)) decimals |= 0x1000;
    }
    inputs += by_item ? " item selector " + std::to_string(selector) : " pattern " + quoted(pattern);
    inputs += " selector " + std::to_string(selector) + " decimals " + std::to_string(decimals) + " value " +
              real_text(value);
    run.compare(totals, inputs, [&](const loaded_module& m) {
        guarded_area area(seed);
        std::int32_t w_in = width;
        auto fn = slot == 2 ? m.format_datetime() : m.format_time();
        const std::int32_t status = fn(locale, null_field ? nullptr : area.field(), null_width ? nullptr : &w_in,
                                       by_item ? nullptr : pattern.data(), selector, value, decimals);
        return "status " + std::to_string(status) + " width " + std::to_string(w_in) + " area " +
               area.text();
    });
}

// Patterns of numeric directives and %p with separators of one byte or of bytes beyond
// ASCII (CJK date marks, Latin-1 letters in UTF-8 and single-byte, a '%' before such a
// character), and texts of their shape with near misses: digits too many or too few,
// blanks added or missing, signs, letters for digits, values out of range, a separator
// changed (a multi-byte one in part too), text cut short or added.
constexpr char COMMON_READ_LETTERS[] = "dmYyHIMSpeBCo";
// The empty entry puts two directives side by side, as in "%d%m", where nothing in the text marks
// the end of the first number. Entries that come twice are there to be drawn more often.
constexpr const char* COMMON_READ_SEPARATORS[] = {".", "-", "/", ":", " ", ",", "  ", ". ", " - ", ".", "-", ":",
                                                  " ", "(", "", "T", "%%", "年", "月", "日", " 年 ", "年.",
                                                  ".年", "\xC3\xA9", " \xC3\xA9 ", " \xC3\x89\xC3\xA0 ", "\xC3\x89t\xC3\xA9", "\xE9", " 日",
                                                  "%\xC3\xA9", " %\xE6\x97\xA5"};

// One to six directives with exactly one separator drawn between neighbours, and now and then one
// before the first or after the last. Unlike random_read_pattern() it does not begin with or end
// on a directive each time, but it always holds at least one.
std::string random_common_read_pattern(random_source& r) {
    std::string p;
    if (r.chance(0.1)) p += r.pick(COMMON_READ_SEPARATORS);
    const std::int64_t directives = r.between(1, 6);
    for (std::int64_t i = 0; i < directives; ++i) {
        if (i > 0) p += r.pick(COMMON_READ_SEPARATORS);
        p += '%';
        p += COMMON_READ_LETTERS[r.between(0, sizeof COMMON_READ_LETTERS - 2)];
    }
    if (r.chance(0.1)) p += r.pick(COMMON_READ_SEPARATORS);
    return p;
}

std::string common_read_digits(random_source& r, char letter) {
    // Digits for one directive, usually four for 'Y' and two for the others. A fifth of the draws
    // take any count from 0 to 11, which includes no digits at all and numbers far too long.
    const std::int64_t usual = letter == 'Y' ? 4 : 2;
    std::int64_t n = r.chance(0.8) ? usual : r.between(0, 11);
    if (letter == 'y' && r.chance(0.3)) n = r.between(1, 4);
    if (letter == 'Y' && r.chance(0.2)) n = r.between(1, 4);  // full years below 1000 and 100
    std::string digits;
    for (std::int64_t i = 0; i < n; ++i) digits += static_cast<char>('0' + r.between(0, 9));
    if (r.chance(0.7) && n == 2) {  // mostly in range
        // The ranges reach just past the valid values on purpose: months 0 to 13, days 0 to 32,
        // minutes and seconds 0 to 61, the rest 0 to 25. Most values are then plausible, and the
        // first bad ones on either side still come up.
        const std::int64_t v = letter == 'm' || letter == 'C' || letter == 'o' || letter == 'B' ? r.between(0, 13)
                              : letter == 'd' || letter == 'e'                                 ? r.between(0, 32)
                              : letter == 'S' || letter == 'M'                                 ? r.between(0, 61)
                                                                                               : r.between(0, 25);
        digits = (v < 10 ? "0" : "") + std::to_string(v);
        // Drops the leading zero, so 7 is written "7" and not "07". Values from 10 on are the same
        // either way.
        if (r.chance(0.2)) digits = std::to_string(v);
    }
    // Month ends, 29 February of common years among them.
    if (n == 2 && (letter == 'd' || letter == 'e') && r.chance(0.2)) digits = r.pick({"28", "29", "29", "30", "31"});
    if (n == 2 && letter == 'm' && r.chance(0.2)) digits = r.pick({"02", "02", "2", "04", "12"});
    return digits;
}

std::string common_read_input(const std::string& pattern, random_source& r) {
    constexpr const char* DESIGNATORS[] = {"AM", "PM", "am", "pm", "Am", "pM", "xm", "a", "P", "A.M.", "amx",
                                           "vorm.", "nachm.", "午前", "午後", "a. m.", "p. m.", "AMPM"};
    constexpr const char* MONTH_NAMES[] = {"March", "Mar", "march", "MAR", "Sep", "Sept", "September", "Mai", "Dec",
                                           "Juni", "Marchx", "Ma", "M", "Mrz", "mars", "Jan", "JANUARY", "Okt", "Oct",
                                           "mai", "Aug", "May", "Am", "PM", "Mar.", "März", "Mär"};
    // Walks the pattern and writes a text of its shape: a value for each directive, the pattern's
    // own bytes for the rest. Each step has a small chance of a near miss, and at the end the
    // whole text may be edited or cut, so most texts are close to readable.
    std::string s;
    if (r.chance(0.05)) s += ' ';
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A '%' before a byte beyond ASCII is copied as it stands, as a literal.
        if (pattern[i] == '%' && i + 1 < pattern.size() && static_cast<unsigned char>(pattern[i + 1]) < 0x80) {
            const char letter = pattern[++i];
            if (letter == '%') {
                s += '%';
            } else if (letter == 'p') {
                s += r.pick(DESIGNATORS);
            } else if ((letter == 'm' || letter == 'B' || letter == 'C' || letter == 'o') && r.chance(0.4)) {
                s += r.pick(MONTH_NAMES);
            } else {
                if (r.chance(0.03)) s += r.pick({"+", "-", "x", "O"});
                s += common_read_digits(r, letter);
            }
        } else if (r.chance(0.04)) {
            // Replaces one byte of the pattern, not one character. Of a three-byte separator such
            // as 年 a single byte can thus be exchanged while the other two remain.
            s += r.pick({".", "-", "/", ":", " ", ",", "", "  ", "a", "月", "\xC3\xA9", "\xC3\x89", "\xE5"});
        } else {
            s += pattern[i];
        }
        if (r.chance(0.03)) s += ' ';
    }
    if (r.chance(0.05)) s += r.pick({" ", "  ", "x", "1", " pm", ".", " 12"});
    if (r.chance(0.3)) s = mutate_text(s, r);
    // The new length is at most one less than the old, so something is cut each time. The check
    // for an empty text keeps the draw's bounds in order.
    if (r.chance(0.05) && !s.empty()) s.resize(static_cast<std::size_t>(r.between(0, static_cast<std::int64_t>(s.size()) - 1)));
    return s;
}

void read_common_call(runner& run, random_source& r, family_totals& totals) {
    // Reads texts built without the help of a build, unlike the second half of read_call(). About
    // one call in twenty gets a date at the edge of the calendar, about one in twenty a time at
    // the edge of its fields, and the rest a random pattern with a text of its shape.
    world& w = run.w();
    const environment env = w.random_environment(r);
    w.apply(env);
    void* locale = w.locale(env.locale);
    const int slot = static_cast<int>(r.between(4, 6));
    std::string pattern;
    std::string input;
    if (r.chance(0.05)) {
        // Dates at month and year ends, the range limits and leap-year rules: what the
        // host's date builder decides.
        const std::string day = r.pick({"01", "28", "29", "29", "30", "31", "32", "00"});
        const std::string month = r.pick({"01", "02", "02", "2", "04", "12", "13", "00"});
        const std::string year = r.pick({"1582", "1583", "1600", "1700", "1900", "2000", "2015", "2016", "2100",
                                         "9999", "19999", "20000", "0099", "1959", "1960"});
        const bool iso = r.chance(0.5);
        // Pattern and text are chosen together, so the parts land in their own fields: 29, 02 and
        // 1900 give "1900-02-29" or "29.02.1900". What is tested is the date and not the matching
        // of the text.
        pattern = iso ? "%Y-%m-%d" : "%d.%m.%Y";
        input = iso ? year + "-" + month + "-" + day : day + "." + month + "." + year;
    } else if (r.chance(0.05)) {
        // Times at the edges of their fields, where the carry into minutes, hours and the
        // next day begins, with and without a date and a designator.
        const std::string hour = r.pick({"00", "01", "11", "12", "13", "23", "24", "25", "99"});
        const std::string minute = r.pick({"00", "01", "59", "60", "61", "99"});
        const std::string second = r.pick({"00", "59", "60", "61", "99"});
        const std::string day = r.pick({"01", "28", "30", "31"});
        pattern = r.pick({"%H:%M:%S", "%H:%M", "%M:%S", "%d.%m.%Y %H:%M:%S", "%I:%M:%S %p", "%d.%m.%Y %I:%M %p"});
        input = pattern;
        const std::pair<const char*, std::string> fields[] = {
            {"%H", hour}, {"%I", hour}, {"%M", minute}, {"%S", second}, {"%d", day}, {"%m", r.pick({"01", "02", "12"})},
            {"%Y", r.pick({"2016", "2015", "9999"})}, {"%p", r.pick({"AM", "PM", "pm"})}};
        // Turns the pattern into its text by putting a value in place of each directive it holds:
        // "%H:%M" with 24 and 60 becomes "24:60". One replacement each is enough, since none of
        // these patterns repeats a directive, and no value contains a '%' that a later search
        // could find.
        for (const auto& [directive, value] : fields) {
            const std::size_t at = input.find(directive);
            if (at != std::string::npos) input.replace(at, 2, value);
        }
    } else {
        pattern = random_common_read_pattern(r);
        input = common_read_input(pattern, r);
    }
    const auto input_length = static_cast<std::int32_t>(input.size());
    // The result is filled beforehand with either a NaN of known bits or an ordinary number. As
    // real_text() prints the bits, a call that leaves the result alone can be told from one that
    // stores something.
    const double preset = r.chance(0.5) ? guard_double() : 1234.5;
    const std::string inputs = "slot " + std::to_string(slot) + " [" + w.describe(env) + "] input " +
                               quoted(input) + " pattern " + quoted(pattern);
    run.compare(totals, inputs, [&](const loaded_module& m) {
        double out = preset;
        auto fn = slot == 4 ? m.read_date() : (slot == 5 ? m.read_datetime() : m.read_time());
        const std::int32_t status =
            fn(locale, input.data(), input_length, pattern.data(), static_cast<std::int32_t>(pattern.size()), &out);
        return "status " + std::to_string(status) + " out " + real_text(out);
    });
}

void read_call(runner& run, random_source& r, family_totals& totals) {
    if (r.chance(0.5)) {
        read_common_call(run, r, totals);
        return;
    }
    world& w = run.w();
    const environment env = w.random_environment(r);
    w.apply(env);
    void* locale = w.locale(env.locale);
    const int slot = static_cast<int>(r.between(4, 6));
    const std::string pattern = random_read_pattern(r);
    const bool by_item = r.chance(0.1);
    // Used only when by_item is set: the call then gets a null pattern, with the item number in
    // place of the pattern's length.
    const std::int32_t item = static_cast<std::int32_t>(r.chance(0.7) ? r.pick({28, 29, 46, 47, 53, 54, 52, 44})
                                                                      : r.between(-2, 200));

    // The input: the pattern's shape written by the reference build, then changed a little.
    std::string input;
    if (r.chance(0.85)) {
        // Without a pattern of its own, an item call gets a text of the locale's date and time
        // forms, "%x %X", whatever item it asks for, so text and item often do not fit.
        const std::string shape = format_counterpart(by_item ? std::string("%x %X") : pattern);
        char field[600];
        std::int32_t width = sizeof field;
        const double dt = random_datetime(r);
        // Build A writes the text as a datetime even when a date or a time is read later, so
        // patterns that mix date and time parts are filled in. A missing or infinite value is
        // replaced by 0.0, to get a text more often.
        const std::int32_t status = run.reference().format_datetime()(
            locale, field, &width, shape.data(), static_cast<std::int32_t>(shape.size()), std::isfinite(dt) ? dt : 0.0);
        // If the writing fails, the input stays empty, and the empty text is then the test. On
        // success `width` holds the length of what was written.
        if (status == KLOC_OK) input.assign(field, static_cast<std::size_t>(width));
        if (r.chance(0.5)) input = mutate_read_text(input, r);
    } else {
        input = random_bytes(r, 24, r.chance(0.5) ? "0123456789 .:/-APMapm" : "");
    }
    std::int32_t input_length = static_cast<std::int32_t>(input.size());
    // Shortens the length given to the call, down to -2, but never lengthens it: the text has no
    // bytes beyond its end that a call might be asked to read.
    if (r.chance(0.03)) input_length = static_cast<std::int32_t>(r.between(-2, input_length));
    const double preset = r.chance(0.5) ? guard_double() : 1234.5;
    const std::string inputs = "slot " + std::to_string(slot) + " [" + w.describe(env) + "] input " +
                               quoted(input) + " length " + std::to_string(input_length) +
                               (by_item ? " item " + std::to_string(item) : " pattern " + quoted(pattern));
    run.compare(totals, inputs, [&](const loaded_module& m) {
        double out = preset;
        auto fn = slot == 4 ? m.read_date() : (slot == 5 ? m.read_datetime() : m.read_time());
        const std::int32_t status =
            fn(locale, input.data(), input_length, by_item ? nullptr : pattern.data(),
               by_item ? item : static_cast<std::int32_t>(pattern.size()), &out);
        return "status " + std::to_string(status) + " out " + real_text(out);
    });
}

void items_call(runner& run, random_source& r, family_totals& totals) {
    world& w = run.w();
    const environment env = w.random_environment(r);
    w.apply(env);
    void* locale = w.locale(env.locale);
    reference_host& host = w.host();
    // The few numbers outside 0 to 188 try items at and past the ends of the catalogue.
    const std::int32_t item = static_cast<std::int32_t>(r.chance(0.95) ? r.between(0, 188) : r.between(-3, 300));
    if (r.chance(0.6)) {
        // Up to 600, which the guarded area's field of 1024 bytes can take; -3 to -1 are tried as
        // well.
        const std::int32_t length = static_cast<std::int32_t>(r.chance(0.8) ? r.between(0, 200) : r.between(-3, 600));
        const std::string fallback = random_bytes(r, 12, "abc123 ");
        const bool null_default = r.chance(0.3);
        const auto seed = r.byte();
        const std::string inputs = "slot 7 [" + w.describe(env) + "] item " + std::to_string(item) + " length " +
                                   std::to_string(length) + (null_default ? " no default" : " default " + quoted(fallback));
        run.compare(totals, inputs, [&](const loaded_module& m) {
            guarded_area area(seed);
            std::int32_t len = length;
            const std::int32_t status = m.get_item()(locale, item, area.field(), &len,
                                                     null_default ? nullptr : fallback.data(),
                                                     static_cast<std::int32_t>(fallback.size()));
            return "status " + std::to_string(status) + " length " + std::to_string(len) + " area " +
                   area.text();
        });
        return;
    }
    // Slot 8 changes the host's item: each build starts from the same item and the
    // item is put back after each.
    constexpr const char* TEXTS[] = {"", "1", "0", "7", "280", "297", "298", "%d.%m.%Y", "%A %d %B %Y", "DMY",
                                     "MDY", "YMD", "x", "-", ".", ",", "Monday", "€", "abcdefghijklmnopqrstuvwxyz"};
    std::string text = r.chance(0.7) ? std::string(r.pick(TEXTS)) : random_bytes(r, 140, "");
    std::int32_t length = static_cast<std::int32_t>(text.size());
    if (r.chance(0.05)) length = static_cast<std::int32_t>(r.between(-2, length));
    const std::string inputs = "slot 8 [" + w.describe(env) + "] item " + std::to_string(item) + " text " +
                               quoted(text) + " length " + std::to_string(length);
    // Only items in the catalogue are looked up through the host and put back. For others the
    // status is all that is compared.
    const bool in_catalogue = item >= 0 && item < ITEM_COUNT;
    // Taken once, before either build runs, so that both are put back to the same state. An item
    // the locale lacks is remembered as absent, which is not the same as an empty text.
    const std::optional<std::string> before = in_catalogue ? host.item(locale, item) : std::nullopt;
    const std::int32_t width_before = in_catalogue ? host.item_width(locale, item) : 0;
    run.compare(totals, inputs, [&](const loaded_module& m) {
        const std::int32_t status = m.set_item()(locale, item, text.data(), length);
        std::string seen = "status " + std::to_string(status);
        if (in_catalogue) {
            // The host is asked what the call left behind, since a setter that returns the right
            // status may still store another text or width.
            const std::optional<std::string> after = host.item(locale, item);
            seen += after ? " item " + quoted(*after) + " width " + std::to_string(host.item_width(locale, item))
                          : " item absent";
            // Without this step B would start from the item A had set, and later calls would
            // inherit it. The width goes back with the text, and an item that was absent is
            // removed again rather than set to an empty text.
            if (before) {
                host.set_item(locale, item, *before, width_before);
            } else {
                host.remove_item(locale, item);
            }
        }
        return seen;
    });
}

// The record's bytes after a call. A pointer field the call left as given is written as
// zero, so that the text does not depend on where this run's buffers lie; one it changed
// is written as it is and named.
std::string request_text(format_request req, const format_request& given) {
    // Works on a copy of the record, so setting pointers to null here does not touch the caller's.
    // Both builds' records are printed byte by byte, so a pointer field added to the record needs
    // its own as_given line; otherwise addresses that vary between calls or runs would show as
    // differences.
    std::string changed;
    const auto as_given = [&changed](auto& field, auto given_value, const char* name) {
        if (field == given_value) field = nullptr;
        else changed += std::string(" ") + name + " changed";
    };
    as_given(req.source, given.source, "source");
    as_given(req.target, given.target, "target");
    as_given(req.locale, given.locale, "locale");
    return "request " + quoted(std::string_view(reinterpret_cast<const char*>(&req), sizeof req)) + changed;
}

void numbers_call(runner& run, random_source& r, family_totals& totals) {
    world& w = run.w();
    const environment env = w.random_environment(r);
    w.apply(env);
    void* locale = w.locale(env.locale);
    const int slot = static_cast<int>(r.between(9, 12));
    const std::int32_t selector = static_cast<std::int32_t>(r.chance(0.8) ? 0 : r.between(-2, 4));
    std::int32_t item;
    // Slots 10 and 11, writing and reading money, mostly get items 170 and 171, and slots 9 and 12
    // mostly 183 to 186. The rest of the draws take any number from -2 to 200.
    if (slot == 10 || slot == 11) {
        item = static_cast<std::int32_t>(r.chance(0.85) ? r.pick({170, 171}) : r.between(-2, 200));
    } else {
        item = static_cast<std::int32_t>(r.chance(0.85) ? r.pick({183, 184, 185, 186}) : r.between(-2, 200));
    }
    std::string inputs = "slot " + std::to_string(slot) + " [" + w.describe(env) + "] selector " +
                         std::to_string(selector) + " item " + std::to_string(item);
    if (slot == 10) {
        double amount;
        switch (r.between(0, 5)) {
            case 0: amount = r.pick({0.0, -0.0, 0.005, -0.005, 1e15, -1e15, 1e300, 0.125, 2.5, -1234.5}); break;
            case 1: amount = r.pick({missing_double(), std::numeric_limits<double>::infinity(), std::nan("")}); break;
            case 2: amount = r.real(-1e9, 1e9); break;
            // Half of the drawn cases or so are amounts in whole hundredths, from -10000.00 to
            // 10000.00, as ordinary sums of money are.
            default: amount = std::round(r.real(-1e6, 1e6)) / 100; break;
        }
        const std::int32_t width = static_cast<std::int32_t>(r.chance(0.8) ? r.between(0, 40) : r.between(-5, 300));
        const std::int32_t decimals = static_cast<std::int32_t>(r.chance(0.8) ? r.between(0, 4) : r.between(-2, 40));
        const std::int32_t capacity = static_cast<std::int32_t>(r.chance(0.8) ? 600 : r.between(-1, 60));
        const auto seed = r.byte();
        inputs += " amount " + real_text(amount) + " width " + std::to_string(width) + " decimals " +
                  std::to_string(decimals) + " capacity " + std::to_string(capacity);
        run.compare(totals, inputs, [&](const loaded_module& m) {
            guarded_area area(seed);
            format_request req = amount_request(amount, width, decimals, area.field(), capacity, locale);
            // Copied before the call, so that request_text() can tell the pointers the call left
            // alone from those it changed.
            const format_request given = req;
            const std::int32_t status = m.format_money()(nullptr, nullptr, selector, item, &req);
            return "status " + std::to_string(status) + " " + request_text(req, given) + " area " +
                   area.text();
        });
        return;
    }
    constexpr const char* PIECES[] = {"1", "12", "123", "1234", "0", "00", ",", ".", " ", "-", "+", "(", ")",
                                      "$", "€", "%", "E", "e", "1.234,50", "1,234.50", "\xC2\xA0", "\xE2\x80\xAF",
                                      "USD", "EUR", " %", "kr", "٫", "٬", "CHF", "'", "-"};
    std::string text;
    const std::int64_t n = r.between(0, 7);
    for (std::int64_t i = 0; i < n; ++i) text += r.pick(PIECES);
    if (r.chance(0.05)) text = random_bytes(r, 30, "");
    std::int32_t length = static_cast<std::int32_t>(text.size());
    if (r.chance(0.03)) length = static_cast<std::int32_t>(r.between(-2, length));
    const double preset = r.chance(0.5) ? guard_double() : 7.25;
    // Mostly the whole text, no implied decimals and no limit checks; now and then a
    // width that cuts the text or passes it, implied decimals and the limit checks.
    const std::int32_t width = r.chance(0.9) ? length : static_cast<std::int32_t>(r.between(-2, length + 3));
    const std::int32_t decimals = r.chance(0.8) ? 0 : static_cast<std::int32_t>(r.between(-2, 33));
    const std::int32_t flags = r.chance(0.8) ? 0 : 1;
    inputs += " text " + quoted(text) + " length " + std::to_string(length) + " width " + std::to_string(width) +
              " decimals " + std::to_string(decimals) + " flags " + std::to_string(flags);
    run.compare(totals, inputs, [&](const loaded_module& m) {
        double result = preset;
        format_request req{};
        req.width = width;
        req.decimals = decimals;
        req.flags = flags;
        req.source = text.data();
        req.source_size = length;
        // The result is written through this pointer into a variable of the callable, so each
        // build has its own, filled with the same preset.
        req.target = &result;
        req.locale = locale;
        auto fn = slot == 9 ? m.read_number() : (slot == 11 ? m.read_money() : m.read_percent());
        const format_request given = req;
        const std::int32_t status = fn(nullptr, nullptr, selector, item, &req);
        return "status " + std::to_string(status) + " result " + real_text(result) + " " +
               request_text(req, given);
    });
}

std::string random_convention(random_source& r) {
    // The three plain conventions with their lower-case forms, longer texts that begin with or
    // contain one, and texts that name none. The empty one still hands over a readable byte, as a
    // string's data() ends in a zero.
    constexpr const char* CONVENTIONS[] = {"V", "U", "W", "v", "u", "w", "", "X", "VV", "UW", "V ", " V", "0", "1"};
    return r.chance(0.9) ? r.pick(CONVENTIONS) : random_bytes(r, 3, "");
}

void weeks_call(runner& run, random_source& r, family_totals& totals) {
    world& w = run.w();
    const environment env = w.random_environment(r);
    w.apply(env);
    const int slot = static_cast<int>(r.between(13, 15));
    const std::string convention = random_convention(r);
    std::int32_t convention_length = static_cast<std::int32_t>(convention.size());
    if (r.chance(0.03)) convention_length = static_cast<std::int32_t>(r.between(-1, convention_length));
    const bool null_convention = r.chance(0.02);
    const char* convention_arg = null_convention ? nullptr : convention.data();
    std::string inputs = "slot " + std::to_string(slot) + " [" + w.describe(env) + "] convention " +
                         (null_convention ? "null" : quoted(convention)) + " length " +
                         std::to_string(convention_length);
    const double date = random_date(r);
    // Slots 13 and 15 start from a date, 13 writing a text and 15 giving a number; slot 14,
    // further down, goes the other way and starts from a text.
    if (slot == 13 || slot == 15) {
        const std::int32_t width = static_cast<std::int32_t>(r.chance(0.8) ? r.between(0, 20) : r.between(-20, 600));
        const auto seed = r.byte();
        inputs += " date " + real_text(date) + " width " + std::to_string(width);
        run.compare(totals, inputs, [&](const loaded_module& m) {
            if (slot == 15) {
                double week = guard_double();
                const std::int32_t status = m.week_number()(&week, nullptr, convention_arg, convention_length, date);
                return "status " + std::to_string(status) + " week " + real_text(week);
            }
            guarded_area area(seed);
            std::int32_t w_in = width;
            const std::int32_t status = m.format_week()(area.field(), &w_in, convention_arg, convention_length, date);
            return "status " + std::to_string(status) + " width " + std::to_string(w_in) + " area " +
                   area.text();
        });
        return;
    }
    std::string input;
    if (r.chance(0.8)) {
        char field[32];
        std::int32_t width = sizeof field;
        // Three times in ten the text is written under 'V' whatever convention it will be read
        // with, so week numbers counted one way are read another way. If the writing fails, as a
        // bad convention can make it, the input stays empty.
        const std::string written_by = r.chance(0.7) ? convention : std::string("V");
        if (run.reference().format_week()(field, &width, written_by.data(), static_cast<std::int32_t>(written_by.size()),
                                          std::isfinite(date) ? date : 0.0) == KLOC_OK)
            input.assign(field, static_cast<std::size_t>(width));
        if (r.chance(0.5)) input = mutate_text(input, r);
    } else {
        input = random_bytes(r, 14, "0123456789-Ww ");
    }
    std::int32_t input_length = static_cast<std::int32_t>(input.size());
    if (r.chance(0.03)) input_length = static_cast<std::int32_t>(r.between(-2, input_length));
    // The incoming value is an input to slot 14: two-digit years are completed within the hundred
    // years that start from it. Half the calls therefore hand in a random date instead of the
    // guard bits.
    const double preset = r.chance(0.5) ? random_date(r) : guard_double();
    inputs += " input " + quoted(input) + " length " + std::to_string(input_length) + " inout " + real_text(preset);
    run.compare(totals, inputs, [&](const loaded_module& m) {
        double inout = preset;
        const std::int32_t status = m.read_week()(input.data(), input_length, convention_arg, convention_length, &inout);
        return "status " + std::to_string(status) + " inout " + real_text(inout);
    });
}

std::string random_zone_text(world& w, random_source& r) {
    // An entry is drawn first, even where the text does not use it. Names, abbreviations and
    // generic forms make up seven tenths of the texts, damaged names one tenth, and random
    // characters or bytes the remaining two.
    const tz_entry* e = r.pick(w.zones());
    switch (r.between(0, 9)) {
        case 0: case 1: case 2: {
            std::string name = world::vary_case(std::string(e->name, static_cast<std::size_t>(e->name_len)), r);
            // '-' for '_' and back, which a host's own equality may take as the same.
            if (r.chance(0.3)) {
                // Both signs are exchanged in one pass, so neither change undoes the other:
                // "AMERICA/NEW_YORK" becomes "AMERICA/NEW-YORK" and "ETC/GMT-3" becomes
                // "ETC/GMT_3".
                for (char& c : name) c = c == '_' ? '-' : c == '-' ? '_' : c;
            }
            return name;
        }
        case 3: case 4: {
            const std::string abbrev(e->std_abbr, static_cast<std::size_t>(e->std_len));
            return r.chance(0.3) ? world::vary_case(abbrev, r) : abbrev;
        }
        case 5:
            if (e->dst_abbr != nullptr) {
                return world::vary_case(std::string(e->dst_abbr, static_cast<std::size_t>(e->dst_len)), r);
            }
            // For an entry without daylight time, an abbreviation in mixed case stands in.
            return "cEt";
        case 6: {
            constexpr const char* GENERIC[] = {"GMT+05", "GMT-3", "UTC", "utc+5:30", "GMT+14", "GMT-12", "Z", "GMT",
                                               "ETC/GMT+5", "EST5EDT", "gmt+0", "UTC+99", "GMT+", "+05:00"};
            return r.pick(GENERIC);
        }
        case 7: return mutate_text(std::string(e->name, static_cast<std::size_t>(e->name_len)), r);
        case 8: return random_bytes(r, 8, "ABCDEFGHIJKLMNOPQRSTUVWXYZ/_+-0123456789");
        default: return random_bytes(r, 6, "");
    }
}

// Adds a larger share of missing and non-finite values on top of those random_datetime() already
// gives.
double random_instant(random_source& r) {
    if (r.chance(0.2)) return r.pick({missing_double(), std::nan(""), std::numeric_limits<double>::infinity()});
    return random_datetime(r);
}

void zones_call(runner& run, random_source& r, family_totals& totals) {
    world& w = run.w();
    const environment env = w.random_environment(r);
    w.apply(env);
    void* locale = w.locale(env.locale);
    // The clock is set on each call, since the host keeps it; without the other branch, a random
    // time would stay on for the calls that follow. Offsets reach 50400 seconds, 14 hours, to
    // either side.
    if (r.chance(0.3)) w.host().fix_clock(random_datetime(r), static_cast<double>(r.between(-50400, 50400)));
    else w.host().fix_clock(world::FIXED_NOW, 3600);
    const int slot = static_cast<int>(r.between(16, 25));
    const std::string text = random_zone_text(w, r);
    std::int32_t length = static_cast<std::int32_t>(text.size());
    if (r.chance(0.03)) length = static_cast<std::int32_t>(r.between(-2, length));
    const double instant = random_instant(r);
    const std::int32_t basis = static_cast<std::int32_t>(r.chance(0.9) ? r.between(0, 3) : r.between(-2, 7));
    const std::int32_t capacity = static_cast<std::int32_t>(r.chance(0.8) ? r.between(0, 40) : r.between(-2, 600));
    const bool null_outputs = r.chance(0.1);
    const auto seed = r.byte();
    std::string inputs = "slot " + std::to_string(slot) + " [" + w.describe(env) + "] text " + quoted(text) +
                         " length " + std::to_string(length) + " instant " + real_text(instant) + " basis " +
                         std::to_string(basis) + " capacity " + std::to_string(capacity) +
                         (null_outputs ? " null outputs" : "");
    double seconds = 0;
    // Only slot 20 takes this value, so it is drawn and printed for that slot alone.
    if (slot == 20) {
        seconds = r.chance(0.2) ? r.pick({missing_double(), 1e300, -1e300, 0.5, -0.5, 86399.5, 1e10})
                                : static_cast<double>(r.between(-400000, 400000)) + (r.chance(0.2) ? 0.25 : 0);
        inputs += " seconds " + real_text(seconds);
    }
    run.compare(totals, inputs, [&](const loaded_module& m) -> std::string {
        guarded_area area(seed);
        // The outputs start from marks that a real result is unlikely to equal, so an output the
        // call did not write shows as such. With null outputs the marks stay and only the status
        // and the area can differ.
        std::int32_t out_length = -77;
        double offset = guard_double();
        double shift = guard_double();
        std::int32_t* length_out = null_outputs ? nullptr : &out_length;
        double* offset_out = null_outputs ? nullptr : &offset;
        // Shared by the slots with several outputs. It prints the length, the offset, the shift
        // and the area even where a slot is not handed one of them; that one then shows its mark
        // for both builds alike. It captures by reference and must be called after the module's
        // function.
        const auto outs = [&] {
            return " length " + std::to_string(out_length) + " offset " + real_text(offset) + " shift " +
                   real_text(shift) + " area " + area.text();
        };
        switch (slot) {
            case 16: return "offset " + real_text(m.tz_active_offset()(locale));
            case 17: {
                const std::int32_t status = m.tz_offset_for_name()(locale, text.data(), length, offset_out);
                return "status " + std::to_string(status) + outs();
            }
            case 18:
            case 19: {
                auto fn = slot == 18 ? m.tz_active_name() : m.tz_active_abbrev();
                const std::int32_t status = fn(locale, area.field(), capacity, length_out, offset_out);
                return "status " + std::to_string(status) + outs();
            }
            case 20: {
                const std::int32_t status = m.format_utc_offset()(seconds, area.field(), capacity, length_out);
                return "status " + std::to_string(status) + outs();
            }
            case 21: {
                double datetime = guard_double();
                std::array<std::int32_t, 5> parts{-9, -9, -9, -9, -9};
                const std::int32_t status =
                    null_outputs ? m.now_parts()(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
                                 : m.now_parts()(nullptr, &datetime, &parts[0], &parts[1], &parts[2], &parts[3],
                                                 &parts[4], &offset);
                // The eighth argument reuses `offset` for the seconds, which is why it is printed
                // as "second" here.
                return "status " + std::to_string(status) + " datetime " + real_text(datetime) + " parts " +
                       std::to_string(parts[0]) + " " + std::to_string(parts[1]) + " " + std::to_string(parts[2]) +
                       " " + std::to_string(parts[3]) + " " + std::to_string(parts[4]) + " second " +
                       real_text(offset);
            }
            case 22: {
                const std::int32_t status = m.tz_lookup()(locale, text.data(), length, instant, area.field(), capacity,
                                                          length_out, offset_out, null_outputs ? nullptr : &shift,
                                                          basis);
                return "status " + std::to_string(status) + outs();
            }
            case 23: return "offset " + real_text(m.tz_active_offset_at()(locale, instant, basis));
            case 24: return "shift " + real_text(m.tz_active_dst_shift()(locale, instant, basis));
            // Reached for slot 25 only, as the slot is drawn from 16 to 25 and the others have
            // cases of their own.
            default: return "status " + std::to_string(m.tz_name_known()(text.data(), length));
        }
    });
}

struct family {
    const char* name;
    void (*call)(runner&, random_source&, family_totals&);
};

// The position in this table goes into the family's seed in main, so moving an entry or putting
// one in front changes the calls a given seed produces. Append new families at the end.
constexpr family FAMILIES[] = {
    {"format", format_call}, {"read", read_call},   {"items", items_call},
    {"numbers", numbers_call}, {"weeks", weeks_call}, {"zones", zones_call},
};

// A host built from an earlier revision (scripts/difftest.sh --host) may have no variants;
// it runs as the standard host.
template <typename Host>
bool set_host_variant(Host& host, kloc::refhost::host_variant v) {
    // The check happens at compile time, and the branch not taken is dropped only because this is
    // a template: its type parameter must stay even though there is a single host type. Without
    // set_variant, any variant but the standard one is refused.
    if constexpr (requires { host.set_variant(v); }) {
        host.set_variant(v);
        return true;
    } else {
        return v == kloc::refhost::host_variant::standard;
    }
}

// Returns the exit code for usage errors, so that main can leave with `return usage()`.
int usage() {
    std::cerr << "usage: kloc_difftest MODULE_A MODULE_B [--calls N] [--seed S] [--family NAME]... [--show N]"
                 " [--host-variant V]\n"
                 "       kloc_difftest MODULE --dump FILE [--calls N] [--seed S] [--family NAME]... [--host-variant V]\n"
                 "families: format read items numbers weeks zones\nhost variants:";
    for (const auto& v : kloc::refhost::HOST_VARIANTS) std::cerr << ' ' << v.name;
    std::cerr << "\n";
    return 2;
}

}  // namespace
}  // namespace kloc::difftest

int main(int argc, char** argv) {
    using namespace kloc::difftest;
    // The shortest valid command line has two arguments after the program's name, though the
    // option that goes with a single module needs one more.
    if (argc < 3) return usage();
    std::uint64_t calls = 100000;
    std::uint64_t seed = 13;
    std::uint64_t show = 20;
    std::vector<std::string> chosen;
    const char* dump_path = nullptr;
    std::vector<kloc::refhost::host_variant> variants{kloc::refhost::host_variant::standard};
    // MODULE_A, then MODULE_B unless the next argument is an option.
    const bool two_modules = std::string_view(argv[2]).substr(0, 2) != "--";
    for (int i = two_modules ? 3 : 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Every option takes a value, so an argument in the last place has nothing to go with it
        // and is refused before it is even looked at.
        if (i + 1 >= argc) return usage();
        if (arg == "--calls") calls = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--seed") seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--show") show = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--family") chosen.emplace_back(argv[++i]);
        else if (arg == "--dump") dump_path = argv[++i];
        else if (arg == "--host-variant") {
            const std::string_view name = argv[++i];
            // Drops the standard variant set by default and any from an earlier --host-variant, so
            // the last one given counts. An unknown name leaves the list empty, which is refused
            // below.
            variants.clear();
            for (const auto& v : kloc::refhost::HOST_VARIANTS) {
                if (name == "all" || name == v.name) variants.push_back(v.variant);
            }
            if (variants.empty()) return usage();
        } else return usage();
    }
    // Exactly one of a second module and --dump must be given. Two modules with --dump compare
    // true with true, one module without it false with false, and both are refused.
    if (two_modules == (dump_path != nullptr)) return usage();
    // Names are checked before anything is loaded. A misspelt family would otherwise match nothing
    // in the loop below and the run would end with no differences.
    for (const std::string& name : chosen) {
        bool known = false;
        for (const family& f : FAMILIES) known = known || name == f.name;
        if (!known) return usage();
    }

    // Declared before the modules, and so destroyed after them: they are loaded against this host
    // and must not outlive it.
    world w;
    std::string error;
    auto a = loaded_module::load(argv[1], w.host(), &error);
    if (!a) {
        std::cerr << "kloc_difftest: " << error << "\n";
        return 2;
    }
    std::unique_ptr<loaded_module> b;
    // Stays null in a comparison, and a null pointer is not passed to fclose. In a dump the file
    // is closed, and its buffered lines written, when main ends.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> dump(nullptr, &std::fclose);
    if (two_modules) {
        b = loaded_module::load(argv[2], w.host(), &error);
        if (!b) {
            std::cerr << "kloc_difftest: " << error << "\n";
            return 2;
        }
        // Two paths can lead to one loaded module, for example through a link. Comparing it with
        // itself would report no differences whatever the builds contain.
        if (&a->interface() == &b->interface()) {
            std::cerr << "kloc_difftest: both paths load the same module; give two different files\n";
            return 2;
        }
    } else {
        dump.reset(std::fopen(dump_path, "w"));
        if (!dump) {
            std::cerr << "kloc_difftest: cannot write " << dump_path << "\n";
            return 2;
        }
    }
    // A null second module is what switches the runner from comparing to writing the dump, and the
    // file is open in just that case.
    runner run(w, *a, b.get(), show, dump.get());
    std::uint64_t differences = 0;
    std::cout << "A " << argv[1] << "\n" << (two_modules ? std::string("B ") + argv[2] : std::string("dump ") + dump_path)
              << "\n";
    for (const kloc::refhost::host_variant variant : variants) {
        // Set on the shared host before the variant's first call. The same world, with its
        // locales, serves each variant in turn.
        if (!set_host_variant(w.host(), variant)) {
            std::cerr << "kloc_difftest: this host has no variants\n";
            return 2;
        }
        std::cout << "seed " << seed << ", " << calls << " calls a family, host variant "
                  << kloc::refhost::host_variant_name_of(variant) << "\n";
        for (std::size_t f = 0; f < std::size(FAMILIES); ++f) {
            const family& fam = FAMILIES[f];
            if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), fam.name) == chosen.end()) continue;
            // Each family starts its own stream from its place in the table, so choosing fewer
            // families does not change where the others start: with seed 13, "read" starts from 13
            // * 1000003 + 1 = 13000040 either way. Each variant starts from the same seeds again.
            random_source r(seed * 1000003u + f);
            family_totals totals;
            for (std::uint64_t i = 0; i < calls; ++i) fam.call(run, r, totals);
            std::printf("%-8s %10" PRIu64 " calls %8" PRIu64 " differences\n", fam.name, totals.calls, totals.differences);
            // Totals go out through printf and differences through cout; the flush puts each
            // family's line out as soon as the family is done.
            std::fflush(stdout);
            differences += totals.differences;
        }
    }
    // A dump has nothing to compare, so it ends with 0 once the calls are written; two dumps are
    // compared outside this program.
    if (!two_modules) {
        std::cout << "dumped\n";
        return 0;
    }
    std::cout << (differences == 0 ? "no differences\n" : "DIFFERENCES FOUND\n");
    return differences == 0 ? 0 : 1;
}
