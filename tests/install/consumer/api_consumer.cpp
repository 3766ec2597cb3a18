// A program built against the installed C++ front door (kloc::kloc): it opens the installed
// module (found beside libkloc, no path given) and writes and reads a date in de_DE.
#include <chrono>
#include <cstdio>
#include <string>

#include "kloc/kloc.hpp"

int main() {
    try {
        const kloc::locale de("de_DE");
        const kloc::date day = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14};
        const std::string text = de.format(day, "%A %d %B %Y");
        if (text != "Samstag 14 März 2026" || de.read_date(text, "%A %d %B %Y") != day) {
            std::fprintf(stderr, "unexpected text '%s'\n", text.c_str());
            return 1;
        }
        if (de.owner().path().rfind(EXPECTED_PREFIX, 0) != 0) {
            std::fprintf(stderr, "the module %s is not the installed one\n", de.owner().path().c_str());
            return 1;
        }
        std::printf("%s (module %s)\n", text.c_str(), de.owner().path().c_str());
        return 0;
    } catch (const kloc::error& e) {
        std::fprintf(stderr, "kloc error %d: %s\n", e.status(), e.what());
        return 1;
    }
}
