#include "api/text_preparation.h"

namespace kloc::api {

std::string prepare_item_pattern_for_reading(void* /*locale*/, std::string_view item_pattern) {
    return std::string(item_pattern);
}

std::string_view prepare_number_text(void* /*locale*/, locale::number_kind /*kind*/, std::string_view text,
                                     std::string& /*storage*/) {
    return text;
}

}  // namespace kloc::api
