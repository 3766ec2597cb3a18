// Finding a locale handle's context_settings through the host's chain of contexts.
#pragma once

#include "kloc/records.h"

namespace kloc {

// The innermost settings record on the handle's chain, or null when there is none.
// Inline: the formatting slots walk the chain on every call.
inline const context_settings* find_context_settings(const void* locale) {
    if (locale == nullptr) return nullptr;
    const context_node* node = static_cast<const locale_handle*>(locale)->innermost;
    while (node != nullptr) {
        const context* ctx = node->ctx;
        if (ctx == nullptr) return nullptr;
        const settings_link_a* a = ctx->settings_link;
        const settings_link_b* b = a ? a->next : nullptr;
        if (b != nullptr && b->settings != nullptr) return b->settings;
        node = ctx->outer;
    }
    return nullptr;
}

// A record whose fields are all zero: no upper-casing, no zone set.
extern const context_settings EMPTY_CONTEXT_SETTINGS;

// find_context_settings, with the all-zero record standing in for a missing one.
inline const context_settings& context_settings_or_empty(const void* locale) {
    const context_settings* found = find_context_settings(locale);
    return found ? *found : EMPTY_CONTEXT_SETTINGS;
}

}  // namespace kloc
