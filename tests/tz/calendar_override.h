// Replaces operations of the host's calendar service (155) for one test, through a copy
// of the host handle's service vector; the reference host itself is left unchanged.
#pragma once

#include <array>

#include "kloc/records.h"
#include "kloc/services.h"

namespace kloc::testing {

class calendar_override {
public:
    explicit calendar_override(kloc_host* handle) : handle_(handle), original_(handle->services) {
        for (int s = 0; s < HOST_SERVICE_COUNT; ++s) services_[static_cast<std::size_t>(s)] = original_[s];
        for (int k = 0; k < HOST_SERVICE155_OPS; ++k) calendar_[static_cast<std::size_t>(k)] = original_[155][k];
        services_[155] = calendar_.data();
        handle_->services = services_.data();
    }
    ~calendar_override() { handle_->services = original_; }
    calendar_override(const calendar_override&) = delete;
    calendar_override& operator=(const calendar_override&) = delete;

    template <typename Fn>
    void replace(host_op_id id, Fn* fn) {
        calendar_[static_cast<std::size_t>(id.op)] = reinterpret_cast<void*>(fn);
    }

private:
    kloc_host* handle_;
    void* const* const* original_;
    std::array<void* const*, HOST_SERVICE_COUNT> services_{};
    std::array<void*, HOST_SERVICE155_OPS> calendar_{};
};

}  // namespace kloc::testing
