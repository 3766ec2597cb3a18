#include "frame/context_settings.h"

namespace kloc {

constinit const context_settings EMPTY_CONTEXT_SETTINGS{};

const context_settings* find_context_settings(const void* locale) {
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

}  // namespace kloc
