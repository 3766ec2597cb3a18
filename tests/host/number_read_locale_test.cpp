// The host's number reader reads '.' as the decimal point whatever C library locale the
// calling thread has: its fallback for values beyond a double (strtod) once took the
// thread's locale, so that under a ',' locale "1.5e400" read as 1 with success.
#include <gtest/gtest.h>

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "host/host_text.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KLOC_TEST_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KLOC_TEST_LEAK_CHECKS 1
#endif
#ifdef KLOC_TEST_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace kloc::testing {
namespace {

// A locale whose decimal point is ',', from the build's private locale directory; null
// when it cannot be had.
locale_t comma_decimal_locale() {
#ifdef KLOC_TEST_LOCALE_DIR
    setenv("LOCPATH", KLOC_TEST_LOCALE_DIR, 1);
#endif
#ifdef KLOC_TEST_LEAK_CHECKS
    // The C library keeps the LOCPATH list of a locale it loads from there for good.
    __lsan_disable();
#endif
    const locale_t loc = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
#ifdef KLOC_TEST_LEAK_CHECKS
    __lsan_enable();
#endif
    unsetenv("LOCPATH");
    return loc;
}

double read_whole(const std::string& text, std::int32_t& status) {
    double value = 0;
    format_request req{};
    req.width = static_cast<std::int32_t>(text.size());
    req.source_size = req.width;
    req.source = text.data();
    req.target = &value;
    status = refhost::number_read(&req);
    return value;
}

TEST(number_read_locale, a_comma_locale_on_the_thread_changes_no_value) {
    const locale_t comma = comma_decimal_locale();
    if (comma == static_cast<locale_t>(nullptr)) GTEST_SKIP() << "no de_DE.UTF-8 locale to test with";
    const locale_t before = uselocale(comma);
    ASSERT_STREQ(localeconv()->decimal_point, ",");
    struct case_ {
        const char* text;
        double value;
    };
    const case_ cases[] = {
        {"1.5e400", HUGE_VAL}, {"-1.5e400", -HUGE_VAL}, {"1.5e-400", 0.0},
        {"1234567.891", 1234567.891}, {"12345678901234567890.5", 12345678901234567890.5}, {"2.5E3", 2500.0},
    };
    for (const case_& c : cases) {
        std::int32_t status = -1;
        const double value = read_whole(c.text, status);
        EXPECT_EQ(status, 0) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    uselocale(before);
    freelocale(comma);
}

}  // namespace
}  // namespace kloc::testing
