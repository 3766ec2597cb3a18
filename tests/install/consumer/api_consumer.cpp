// A program built against the installed C++ front door (kloc::kloc): it opens the installed
// module (found beside libkloc, no path given) and writes and reads a date in en_US, the
// locale the host has built in.
#include <chrono>
#include <cstdio>
#include <string>

#include "kloc/kloc.hpp"

int main() {
    try {
        const kloc::locale en("en_US");
        const kloc::date day = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14};
        const std::string text = en.format(day, "%A %d %B %Y");
        if (text != "Saturday 14 March 2026" || en.read_date(text, "%A %d %B %Y") != day) {
            std::fprintf(stderr, "unexpected text '%s'\n", text.c_str());
            return 1;
        }
        if (en.owner().path().rfind(EXPECTED_PREFIX, 0) != 0) {
            std::fprintf(stderr, "the module %s is not the installed one\n", en.owner().path().c_str());
            return 1;
        }
        std::printf("%s (module %s)\n", text.c_str(), en.owner().path().c_str());
        return 0;
    } catch (const kloc::error& e) {
        std::fprintf(stderr, "kloc error %d: %s\n", e.status(), e.what());
        return 1;
    }
}
