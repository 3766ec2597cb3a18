// Hosts that keep the host interface but are not the reference host: each variant
// changes one rule that a host may set as it likes, so that a module which assumes
// "the host behaves like ours" shows it. The standard host is the reference host itself.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kloc::refhost {

enum class host_variant {
    standard,
    // While an encoding descriptor is set the case table folds nothing: the host
    // upper-cases only through host_upcase (its table serves a single-byte path alone).
    table_folds_nothing,
    // A single-byte Latin-5 host: host_upcase maps 'i' to 0xDD and 0xFD to 'I', while
    // its case table keeps the Latin-1 folding ('i' to 'I').
    latin5_upcase,
    // host_equal_nocase takes '-' and '_' as equal, beside its other rules.
    dash_equals_underscore,
    // host_char_length answers without filling the cursor's cached next character.
    no_lookahead,
    // The multi-byte encoding is a double-byte one: a lead byte 0x81-0xFE and a trail
    // byte 0x40-0x7E or 0x80-0xFE make one character, so ASCII letters and digits occur
    // inside characters.
    double_byte,
};

struct host_variant_name {
    host_variant variant;
    std::string_view name;
};

inline constexpr std::array<host_variant_name, 6> HOST_VARIANTS = {{
    {host_variant::standard, "standard"},
    {host_variant::table_folds_nothing, "table-folds-nothing"},
    {host_variant::latin5_upcase, "latin5-upcase"},
    {host_variant::dash_equals_underscore, "dash-equals-underscore"},
    {host_variant::no_lookahead, "no-lookahead"},
    {host_variant::double_byte, "double-byte"},
}};

constexpr std::optional<host_variant> host_variant_named(std::string_view name) {
    for (const host_variant_name& v : HOST_VARIANTS) {
        if (v.name == name) return v.variant;
    }
    return std::nullopt;
}

constexpr std::string_view host_variant_name_of(host_variant variant) {
    for (const host_variant_name& v : HOST_VARIANTS) {
        if (v.variant == variant) return v.name;
    }
    return "?";
}

}  // namespace kloc::refhost
