// One reference host for the whole fuzzing run, with the module attached.
#pragma once

#include "frame/slot_functions.h"
#include "host/reference_host.h"

namespace kloc::fuzz {

inline refhost::reference_host& fuzz_host() {
    static refhost::reference_host* host = [] {
        auto* h = new refhost::reference_host();
        mcn_main(h->handle(), h->token());
        return h;
    }();
    return *host;
}

// Picks single-byte, no descriptor or UTF-8 from one byte of input.
inline void choose_encoding(refhost::reference_host& host, std::uint8_t choice) {
    constexpr refhost::encoding ENCODINGS[] = {refhost::encoding::single_byte, refhost::encoding::utf8,
                                                refhost::encoding::none};
    host.set_encoding(ENCODINGS[choice % 3]);
}

}  // namespace kloc::fuzz
