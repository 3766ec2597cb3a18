// The reader of the last scalar read on a thread, kept for the next read by the same
// pattern in the same locale: making a reader prepares the pattern and fetches the
// locale's names, several times the work of reading one text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "api/slot_calls.h"
#include "host/loader.h"
#include "host/reference_host.h"
#include "kloc/kloc.hpp"

namespace kloc::api {

class last_reader {
public:
    // The reader of `p` for `kind` in `locale` (a locale of `host`, which the call has
    // entered with `text_encoding`): the kept one when it is the same, else a new one.
    const reader& get(const refhost::reference_host& host, const refhost::loaded_module& module, void* locale,
                      encoding text_encoding, value_kind kind, const pattern& p) {
        if (reader_ != nullptr && locale == locale_ && text_encoding == encoding_ && kind == kind_ &&
            p.is_item() == is_item_ && (is_item_ ? p.item_number() == item_ : p.text() == text_)) [[likely]] {
            return *reader_;
        }
        return make(host, module, locale, text_encoding, kind, p);
    }

private:
    const reader& make(const refhost::reference_host& host, const refhost::loaded_module& module, void* locale,
                       encoding text_encoding, value_kind kind, const pattern& p);

    std::unique_ptr<reader> reader_;  // reads by text_ (its own copy of the pattern) or item_
    void* locale_ = nullptr;
    encoding encoding_ = encoding::utf8;
    value_kind kind_ = value_kind::date;
    bool is_item_ = false;
    std::int32_t item_ = 0;
    std::string text_;
};

}  // namespace kloc::api
