// Every slot family from eight threads at once, over one shared host and over hosts of
// their own (each with its own module instance, encoding, clock, locales and zones): every
// answer equals the one that the same call gives on one thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "concurrency/slot_calls.h"
#include "host/loader.h"
#include "host/reference_host.h"
#include "kloc/kloc.h"

namespace kloc::testing {
namespace {

constexpr int THREADS = 8;
constexpr int MIN_ROUNDS = 3;          // each worker makes its calls at least this many times,
constexpr double DEFAULT_SECONDS = 3;  // and goes on until this long after the start
constexpr int LOCALES_PER_WORKER = 3;  // of its state's locales, from its own first one on

struct zone_setting {
    const char* name;
    const char* abbrev;
    double offset;
    double dst_shift;
};

constexpr zone_setting NO_ZONE = {"", "", 0, 0};
constexpr zone_setting NEW_YORK = {"AMERICA/NEW_YORK", "EST", -18000, 3600};
constexpr zone_setting BERLIN = {"EUROPE/BERLIN", "CET", 3600, 3600};
constexpr zone_setting TOKYO = {"ASIA/TOKYO", "JST", 32400, 0};
constexpr zone_setting KOLKATA = {"ASIA/KOLKATA", "IST", 19800, 0};
constexpr zone_setting GMT_MINUS_3 = {"ETC/GMT+3", "GMT-03", -10800, 3600};

struct zoned_locale {
    const char* name;
    zone_setting zone;
};

// One host state: what a host and its module instance are set up with.
struct state_config {
    refhost::encoding encoding;
    int clock_year;  // the host's fixed clock: noon on 1 March of this year
    double default_offset;
    std::vector<zoned_locale> locales;
    std::vector<const char*> own_locale_bases;  // one locale of its own for each worker on this state
    refhost::host_variant variant = refhost::host_variant::standard;  // the host's own text rules
};

// ICU's locales, the hand-made example locales and the built-in en_US, each with a zone.
const state_config SHARED_CONFIG = {
    refhost::encoding::utf8,
    2024,
    -18000,
    {{"en_US", NEW_YORK},
     {"de_DE", BERLIN},
     {"ja_JP", TOKYO},
     {"fr_FR", NO_ZONE},
     {"sv_SE", GMT_MINUS_3},
     {"de_CH", BERLIN},
     {"en_US@accounting", KOLKATA},
     {"ar_EG", NO_ZONE}},
    {"en_US", "de_DE", "fr_FR", "ja_JP", "en_US", "de_CH", "sv_SE", "en_US@accounting"}};

// A host of its own for worker `index`: encodings, clocks, locales and zones differ.
state_config own_config(int index) {
    static const refhost::encoding ENCODINGS[] = {refhost::encoding::single_byte, refhost::encoding::utf8,
                                                  refhost::encoding::none};
    static const zoned_locale LOCALES[] = {
        {"en_US", TOKYO},  {"de_DE", NO_ZONE},    {"fr_FR", NEW_YORK}, {"ja_JP", KOLKATA},
        {"de_CH", BERLIN}, {"zh_Hans_CN", TOKYO}, {"sv_SE", NO_ZONE},  {"en_US@accounting", GMT_MINUS_3},
    };
    // Hosts of other rules too (case tables, upper-casing, equality, character lengths),
    // each beside an encoding where its rule shows.
    using refhost::host_variant;
    static const host_variant VARIANTS[] = {
        host_variant::latin5_upcase, host_variant::double_byte,         host_variant::standard,
        host_variant::table_folds_nothing, host_variant::dash_equals_underscore, host_variant::standard,
        host_variant::standard,      host_variant::no_lookahead,
    };
    const host_variant variant = VARIANTS[index % 8];
    state_config config{ENCODINGS[index % 3], 2015 + index, 3600.0 * (index - 4), {}, {LOCALES[index].name}, variant};
    for (int i = 0; i < LOCALES_PER_WORKER; ++i) config.locales.push_back(LOCALES[(index + i) % THREADS]);
    return config;
}

// A host with its module instance, set up by a config; made on the thread that uses it
// or used there through an active_host_scope.
struct host_state {
    std::unique_ptr<refhost::reference_host> host;
    std::unique_ptr<refhost::loaded_module> module;
    std::vector<void*> locales;
    std::vector<void*> own_locales;

    host_state(const state_config& config, const std::string& module_path)
        : host(std::make_unique<refhost::reference_host>()) {
        host->set_variant(config.variant);
        host->set_encoding(config.encoding);
        host->fix_clock(host_datetime(config.clock_year, 3, 1, 12), config.default_offset);
        std::string error;
        module = refhost::loaded_module::load(module_path, *host, &error);
        if (!module) throw std::runtime_error(error);
        for (const zoned_locale& l : config.locales) {
            if (!host->has_locale(l.name)) continue;  // ICU's, in a build without ICU
            void* handle = host->locale(l.name);
            host->set_zone(handle, l.zone.name, l.zone.abbrev, l.zone.offset, false, l.zone.dst_shift);
            locales.push_back(handle);
        }
        for (std::size_t i = 0; i < config.own_locale_bases.size(); ++i) {
            const char* base = host->has_locale(config.own_locale_bases[i]) ? config.own_locale_bases[i] : "en_US";
            own_locales.push_back(host->add_locale("own_" + std::to_string(i), base));
        }
    }
    ~host_state() { module.reset(); }  // slot 0 runs while the host is still there
};

// Every call of one worker, in order: LOCALES_PER_WORKER locales from `first_locale` on.
std::vector<std::string> worker_answers(const host_state& state, std::size_t first_locale, std::size_t own) {
    std::vector<std::string> out;
    const std::size_t count = std::min<std::size_t>(LOCALES_PER_WORKER, state.locales.size());
    for (std::size_t i = 0; i < count; ++i) {
        const call_target target{*state.module, state.locales[(first_locale + i) % state.locales.size()],
                                 state.own_locales[own]};
        for (const slot_call& call : slot_calls()) out.push_back(call.run(target));
    }
    return out;
}

// One worker: on the shared state (index = its locale and own-locale index there) or on
// a state of its own, made on its thread.
struct worker_plan {
    host_state* shared = nullptr;
    std::size_t index = 0;
    std::vector<std::string> expected;  // from one thread
    std::vector<std::string> faults;    // what this worker found wrong
    std::chrono::steady_clock::time_point until{};  // when it stops calling
};

class concurrency : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // dlopen loads one path once, so every host of its own gets a copy of the module.
        copies_ = std::filesystem::temp_directory_path() / ("kloc_concurrency_" + std::to_string(getpid()));
        std::filesystem::create_directories(copies_);
        for (int i = 0; i < THREADS; ++i) {
            std::filesystem::copy_file(KLOC_MODULE_PATH, copy_path(i),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(copies_); }
    static std::string copy_path(int index) {
        return (copies_ / ("zubxkloc_" + std::to_string(index) + ".so")).string();
    }

    // How long the workers go on calling at once: $KLOC_CONCURRENCY_SECONDS, else 3 s.
    static std::chrono::steady_clock::duration round_time() {
        const char* text = std::getenv("KLOC_CONCURRENCY_SECONDS");
        const double seconds = text != nullptr && *text != '\0' ? std::atof(text) : DEFAULT_SECONDS;
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    }

    // Computes every worker's answers on this thread, then runs all workers at once.
    static void run(std::vector<worker_plan>& plans) {
        for (worker_plan& plan : plans) {
            if (plan.shared != nullptr) {
                plan.expected = worker_answers(*plan.shared, plan.index, plan.index);
            } else {
                const host_state twin(own_config(static_cast<int>(plan.index)),
                                      copy_path(static_cast<int>(plan.index)));
                plan.expected = worker_answers(twin, 0, 0);
            }
        }
        std::latch start(static_cast<std::ptrdiff_t>(plans.size()));
        const auto run_for = round_time();
        std::vector<std::thread> threads;
        for (worker_plan& plan : plans) {
            threads.emplace_back([&plan, &start, run_for] {
                start.arrive_and_wait();
                plan.until = std::chrono::steady_clock::now() + run_for;
                try {
                    if (plan.shared != nullptr) {
                        const refhost::active_host_scope scope(*plan.shared->host);
                        check_rounds(plan, *plan.shared, plan.index, plan.index);
                    } else {
                        const int i = static_cast<int>(plan.index);
                        const host_state own(own_config(i), copy_path(i));
                        check_rounds(plan, own, 0, 0);
                    }
                } catch (const std::exception& e) {
                    plan.faults.push_back(std::string("exception: ") + e.what());
                }
            });
        }
        for (std::thread& t : threads) t.join();
        for (const worker_plan& plan : plans) {
            EXPECT_FALSE(plan.expected.empty());
            for (const std::string& fault : plan.faults) ADD_FAILURE() << "worker " << plan.index << ": " << fault;
        }
    }

    static void check_rounds(worker_plan& plan, const host_state& state, std::size_t first_locale, std::size_t own) {
        for (int round = 0; round < MIN_ROUNDS || std::chrono::steady_clock::now() < plan.until; ++round) {
            if (plan.faults.size() >= 5) break;
            const std::vector<std::string> got = worker_answers(state, first_locale, own);
            for (std::size_t i = 0; i < got.size() && plan.faults.size() < 5; ++i) {
                if (got[i] != plan.expected[i]) {
                    const std::size_t calls = slot_calls().size();
                    plan.faults.push_back("round " + std::to_string(round) + ", locale " + std::to_string(i / calls) +
                                          ", " + slot_calls()[i % calls].name + ":\n  one thread: " + plan.expected[i] +
                                          "\n  at once:    " + got[i]);
                }
            }
        }
    }

    static std::vector<worker_plan> shared_plans(host_state& shared, int count) {
        std::vector<worker_plan> plans(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            plans[static_cast<std::size_t>(i)] = {&shared, static_cast<std::size_t>(i), {}, {}, {}};
        return plans;
    }

    static inline std::filesystem::path copies_;
};

TEST_F(concurrency, eight_threads_share_one_host) {
    host_state shared(SHARED_CONFIG, KLOC_MODULE_PATH);
    std::vector<worker_plan> plans = shared_plans(shared, THREADS);
    run(plans);
}

TEST_F(concurrency, eight_threads_each_with_a_host_of_its_own) {
    std::vector<worker_plan> plans(THREADS);
    for (int i = 0; i < THREADS; ++i) plans[static_cast<std::size_t>(i)].index = static_cast<std::size_t>(i);
    run(plans);
}

TEST_F(concurrency, shared_and_own_hosts_side_by_side) {
    host_state shared(SHARED_CONFIG, KLOC_MODULE_PATH);
    std::vector<worker_plan> plans = shared_plans(shared, THREADS / 2);
    for (int i = THREADS / 2; i < THREADS; ++i) {
        plans.push_back({nullptr, static_cast<std::size_t>(i), {}, {}});
    }
    run(plans);
}

// Locales opened on first use by many threads at once: each name gives one handle, with
// the items a host that opened them one by one has, and the module reads them meanwhile.
TEST_F(concurrency, locales_opened_by_many_threads_at_once) {
    refhost::reference_host host;
    std::vector<std::string> names;  // ICU's among them only in a build with ICU
    for (const char* name : {"en_US", "de_DE", "fr_FR", "ja_JP", "sv_SE", "de_CH", "ar_EG", "it_IT"}) {
        if (host.has_locale(name)) names.push_back(name);
    }
    std::string error;
    const auto module = refhost::loaded_module::load(KLOC_MODULE_PATH, host, &error);
    ASSERT_TRUE(module) << error;
    std::vector<std::vector<void*>> handles(THREADS);
    std::vector<std::vector<std::string>> months(THREADS);
    std::latch start(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            const refhost::active_host_scope scope(host);
            start.arrive_and_wait();
            for (std::size_t i = 0; i < names.size(); ++i) {
                void* locale = host.locale(names[(i + static_cast<std::size_t>(t)) % names.size()]);
                handles[static_cast<std::size_t>(t)].push_back(locale);
                char buffer[160];
                std::int32_t length = sizeof buffer;
                module->get_item()(locale, ITEM_MON01 + 2, buffer, &length, nullptr, 0);
                months[static_cast<std::size_t>(t)].emplace_back(buffer, static_cast<std::size_t>(length));
            }
        });
    }
    for (std::thread& t : threads) t.join();

    std::unique_ptr<refhost::reference_host> twin = std::make_unique<refhost::reference_host>();
    for (int t = 0; t < THREADS; ++t) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[(i + static_cast<std::size_t>(t)) % names.size()];
            void* locale = handles[static_cast<std::size_t>(t)][i];
            EXPECT_EQ(locale, handles[0][(i + static_cast<std::size_t>(t)) % names.size()]) << name;
            void* twin_locale = twin->locale(name);
            for (int item = 0; item < ITEM_COUNT; ++item) {
                ASSERT_EQ(host.item(locale, item), twin->item(twin_locale, item)) << name << " item " << item;
            }
            EXPECT_EQ(months[static_cast<std::size_t>(t)][i], *twin->item(twin_locale, ITEM_MON01 + 2)) << name;
        }
    }
    twin.reset();  // the module's host is active again for slot 0
}

}  // namespace
}  // namespace kloc::testing
