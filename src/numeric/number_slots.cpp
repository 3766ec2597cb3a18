// Slots 9 to 12: reading locale numbers, money and percentages, and writing money.
// Each finds the conventions record through the item the caller names, then hands the
// request to its engine.
#include "frame/slot_functions.h"
#include "kloc/status.h"
#include "numeric/conventions.h"
#include "numeric/money_format.h"
#include "numeric/number_reading.h"

using namespace kloc;

namespace {

// The readers need a record: without one (none asked for, or none supplied) they fail
// and leave the request and result as they were.
std::int32_t read_with_conventions(std::int32_t selector, std::int32_t item, format_request* req,
                                   number_kind kind) {
    if (req == nullptr) return KLOC_BAD_ARGUMENT;
    const conventions_lookup lookup = look_up_conventions(req->locale, selector, item);
    if (lookup.record == nullptr) return KLOC_FAILED;
    if (req->target == nullptr) return KLOC_BAD_ARGUMENT;
    return read_localized_number(*req, *lookup.record, kind);
}

}  // namespace

extern "C" std::int32_t kloc_read_number(void*, void*, std::int32_t selector, std::int32_t item,
                                         format_request* req) {
    return read_with_conventions(selector, item, req, number_kind::plain);
}

extern "C" std::int32_t kloc_format_money(void*, void*, std::int32_t selector, std::int32_t item,
                                          format_request* req) {
    if (req == nullptr) return KLOC_BAD_ARGUMENT;
    const conventions_lookup lookup = look_up_conventions(req->locale, selector, item);
    if (lookup.failed) return KLOC_FAILED;
    return format_money(*req, lookup.record);
}

extern "C" std::int32_t kloc_read_money(void*, void*, std::int32_t selector, std::int32_t item,
                                        format_request* req) {
    return read_with_conventions(selector, item, req, number_kind::money);
}

extern "C" std::int32_t kloc_read_percent(void*, void*, std::int32_t selector, std::int32_t item,
                                          format_request* req) {
    return read_with_conventions(selector, item, req, number_kind::percent);
}
