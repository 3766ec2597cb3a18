#include "api/last_reader.h"

namespace kloc::api {

const reader& last_reader::make(const refhost::reference_host& host, const refhost::loaded_module& module,
                                void* locale, encoding text_encoding, value_kind kind, const pattern& p) {
    // Forgotten first: a pattern that is refused (the reader throws) leaves nothing kept.
    reader_.reset();
    text_.assign(p.text());
    is_item_ = p.is_item();
    item_ = is_item_ ? p.item_number() : 0;
    const pattern kept = is_item_ ? pattern(item{item_}) : pattern(std::string_view(text_));
    reader_ = std::make_unique<reader>(host, module, locale, kind, kept);
    locale_ = locale;
    encoding_ = text_encoding;
    kind_ = kind;
    return *reader_;
}

}  // namespace kloc::api
