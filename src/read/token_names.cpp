#include "read/token_names.h"

#include "frame/host_bridge.h"
#include "kloc/item_catalog.h"

namespace kloc::reader {
namespace {

constexpr std::int32_t NO_MATCH = -1;

// A text compares equal at a token when the input holds it from the token's start.
bool equal_at_token(const token_input& input, const input_token& token, counted_text text,
                    upcased_input& token_copy) {
    return input.length - token.start >= text.length && input.matcher.equal_at(text.data, token_copy, text.length);
}

// Where a text of n bytes that compares equal at token j ends: at the end of a token,
// between two tokens or at the end of the input gives the number of further tokens it
// covers; inside a token gives NO_MATCH.
std::int32_t boundary_extent(const token_input& input, std::int32_t j, std::int32_t n) {
    const input_tokens& tokens = input.tokens;
    const std::int64_t end = std::int64_t{tokens.tokens[j].start} + n;
    for (std::int32_t r = j; r < tokens.count; ++r) {
        const input_token& token = tokens.tokens[r];
        if (end < std::int64_t{token.start} + token.length) return NO_MATCH;
        if (r == tokens.count - 1) return end <= input.length ? r - j : NO_MATCH;
        if (end <= tokens.tokens[r + 1].start) return r - j;
    }
    return NO_MATCH;
}

// The extent of a locale text at token j: 0 for a whole-token match, the boundary rule's
// answer otherwise.
std::int32_t text_extent(const token_input& input, std::int32_t j, counted_text text, upcased_input& token_copy) {
    const input_token& token = input.tokens.tokens[j];
    if (!equal_at_token(input, token, text, token_copy)) return NO_MATCH;
    if (text.length == token.length) return 0;
    return boundary_extent(input, j, text.length);
}

void mark_designator(input_tokens& tokens, std::int32_t j, std::int32_t extent) {
    for (std::int32_t r = j; r <= j + extent && r < tokens.count; ++r) tokens.tokens[r].designator = true;
}

// The AM or PM text, fetched at its first use in a scan.
class designator_text {
public:
    designator_text(void* locale, std::int32_t item) : locale_(locale), item_(item) {}

    // Null when the host cannot give the item.
    const counted_text* get() {
        if (!fetched_) {
            fetched_ = true;
            const locale_item* record = nullptr;
            available_ = host_get_item(locale_, item_, &record) == 0 && record != nullptr;
            if (available_) text_ = item_text(*record);
        }
        return available_ ? &text_ : nullptr;
    }

private:
    void* locale_;
    std::int32_t item_;
    bool fetched_ = false;
    bool available_ = false;
    counted_text text_{nullptr, 0};
};

// A two-byte token "am" or "pm" in any case: 'a' or 'p', or 0 for neither.
char short_designator(const token_input& input, const input_token& token) {
    if (token.length != 2) return 0;
    const char second = input.text[token.start + 1];
    if (second != 'm' && second != 'M') return 0;
    switch (input.text[token.start]) {
        case 'a': case 'A': return 'a';
        case 'p': case 'P': return 'p';
        default: return 0;
    }
}

}  // namespace

bool fetch_name_list(void* locale, std::int32_t first_item, std::int32_t count, name_list& out) {
    const locale_item* first = nullptr;
    if (host_get_item(locale, first_item, &first) != 0 || first == nullptr) return false;
    out = {first, count};
    return true;
}

name_match match_names(const token_input& input, std::int32_t j, const name_list& names) {
    const input_token& token = input.tokens.tokens[j];
    upcased_input token_copy(input.text + token.start);
    name_match result{false, 0, 0};
    std::int32_t bar = 0;
    std::int32_t extent = NO_MATCH;
    const char lead = input.text[token.start];
    for (std::int32_t index = 0; index < names.count; ++index) {
        const counted_text name = names.name(index);
        // A name shorter than the bar, or with another first byte, cannot match.
        if (name.length <= bar || !input.matcher.first_bytes_may_match(name.data[0], lead)) continue;
        if (!equal_at_token(input, token, name, token_copy)) continue;
        extent = NO_MATCH;
        if (name.length == token.length) {
            result.matched = true;
            result.value = index + 1;
            continue;
        }
        const std::int32_t across = boundary_extent(input, j, name.length);
        if (across == NO_MATCH) continue;
        result.matched = true;
        result.value = index + 1;
        extent = across;
        bar = name.length;
    }
    result.extent = extent == NO_MATCH ? 0 : extent;
    return result;
}

designator_finding scan_designator(void* locale, const token_input& input) {
    designator_text am(locale, ITEM_AM);
    designator_text pm(locale, ITEM_PM);
    designator_finding finding{false, false};
    input_tokens& tokens = input.tokens;
    for (std::int32_t j = 0; j < tokens.count; ++j) {
        const input_token& token = tokens.tokens[j];
        if (token.kind != token_class::other) continue;
        upcased_input token_copy(input.text + token.start);
        if (const counted_text* text = am.get()) {
            if (const std::int32_t extent = text_extent(input, j, *text, token_copy); extent != NO_MATCH) {
                mark_designator(tokens, j, extent);
                return {true, false};
            }
        }
        if (const counted_text* text = pm.get()) {
            if (const std::int32_t extent = text_extent(input, j, *text, token_copy); extent != NO_MATCH) {
                mark_designator(tokens, j, extent);
                return {true, true};
            }
        }
        if (const char which = short_designator(input, token); which != 0) {
            tokens.tokens[j].designator = true;
            finding = {true, which == 'p'};
        }
    }
    return finding;
}

}  // namespace kloc::reader
