// One value through a formatting or reading slot, with the pattern resolved once for a
// whole column. The caller holds the runtime's lock and has entered the locale.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/date_reading.h"
#include "host/loader.h"
#include "kloc/kloc.hpp"

namespace kloc::api {

enum class value_kind { date, datetime, time };

// The locale's default pattern item for a kind (DATE_FORMAT, DATETIME_FORMAT, TIME_FORMAT).
item default_item(value_kind kind);

// What a status means, in a few words.
std::string status_message(std::int32_t status);
// Throws kloc::error with the status, `what` and the status's meaning.
[[noreturn]] void fail(std::int32_t status, const std::string& what);

class formatter {
public:
    formatter(const refhost::loaded_module& module, void* locale, value_kind kind, const pattern& p);
    // Writes one host value; the text stays valid until the next call.
    std::int32_t write(double value, std::string_view* text);

private:
    std::int32_t call(double value, std::int32_t* width);

    const refhost::loaded_module& module_;
    void* locale_;
    value_kind kind_;
    const char* pattern_text_ = nullptr;
    std::int32_t count_ = 0;  // the pattern's length, or the item number
    // The module writes at most 512 bytes (its working area); most texts fit a small
    // field, which the module fills with fewer blanks, and a cut text is written again
    // into the whole. In the object: no allocation for a call.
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

private:
    std::string prepared_;  // the item's text prepared for reading, when it differs
    const char* pattern_text_ = nullptr;
    std::int32_t count_ = 0;
    // The front doors' reading of written texts by the pattern (api/text_preparation.h).
    std::optional<refhost::written_text_reader> written_;
};

inline bool read_succeeded(std::int32_t status) { return status == 0 || status == 2; }

}  // namespace kloc::api
