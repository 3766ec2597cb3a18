// Zone searches: the first-match answers of the names and the four abbreviation passes,
// and agreement of the indexed searches with plain walks from the first entry.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "support/host_fixture.h"
#include "tz/tz_search.h"
#include "tz_test_support.h"

namespace kloc::testing {
namespace {

// Checks the searches by name, by generic name and by abbreviation in two ways. Fixed rows state
// which entry must win, and a large set of probe texts compares each search with a plain walk of
// the table. Both depend on the order of the table entries, since the first match wins. The walks
// are repeated under several encodings and case-fold tables, because these decide which texts
// count as equal. The last tests replace the host's own comparison to show that its verdict is
// final.
class tz_search : public host_fixture {
protected:
    const tz_entry* name(const std::string& text) {
        return tz_find_name(text.data(), static_cast<std::int32_t>(text.size()));
    }
    const tz_entry* generic(const std::string& text) {
        return tz_find_generic(text.data(), static_cast<std::int32_t>(text.size()));
    }
    tz_abbrev_hit abbrev(const std::string& text, const char* country) {
        return tz_find_abbrev(text.data(), static_cast<std::int32_t>(text.size()), country);
    }
};

// Gives a miss a printable name, and keeps std::string from being built from a null pointer.
std::string zone_name(const tz_entry* e) { return e == nullptr ? "(none)" : std::string(e->name); }

TEST_F(tz_search, names_match_in_any_case_and_nothing_is_trimmed) {
    EXPECT_EQ(zone_name(name("america/new_york")), "AMERICA/NEW_YORK");
    EXPECT_EQ(zone_name(name("America/New_York")), "AMERICA/NEW_YORK");
    EXPECT_EQ(zone_name(name("CST6CDT")), "CST6CDT");
    EXPECT_EQ(zone_name(name("africa/harare")), "AFRICA/HARARE");
    EXPECT_EQ(name("AMERICA/NEW_YORK "), nullptr);
    EXPECT_EQ(name(" AMERICA/NEW_YORK"), nullptr);
    EXPECT_EQ(name("AMERICA/NEW_YOR"), nullptr);
    EXPECT_EQ(name("ETC/GMT+3"), nullptr) << "generic names are not in the main table";
    EXPECT_EQ(zone_name(generic("etc/gmt+3")), "ETC/GMT+3");
    EXPECT_EQ(zone_name(generic("ZULU")), "ZULU");
    EXPECT_EQ(generic("AMERICA/NEW_YORK"), nullptr);
    EXPECT_EQ(tz_find_name("AMERICA/NEW_YORK", 0), nullptr);
    // The name is 16 bytes long, so this is its true length negated. Zero and negative lengths
    // miss even though the pointer leads to a valid name.
    EXPECT_EQ(tz_find_name("AMERICA/NEW_YORK", -16), nullptr);
    EXPECT_EQ(tz_find_name(nullptr, 16), nullptr);
    EXPECT_EQ(tz_find_generic(nullptr, 3), nullptr);
    EXPECT_EQ(name(std::string(33, 'A')), nullptr);
    // The hex escape stops at S, which is no hex digit, so the text is four bytes: two above 0x7F,
    // then S and T.
    EXPECT_EQ(name("\xC3\x89ST"), nullptr);
}

// The daylight field tells which of the entry's two abbreviations matched, the daylight one or the
// standard one.
struct abbrev_case {
    const char* text;
    const char* country;
    const char* zone;  // null: no hit
    bool daylight;
};

TEST_F(tz_search, abbreviation_passes_prefer_the_country_and_standard_time_all_year) {
    // CST shows the order of the passes. For US no zone keeps it all year, so pass 2 gives
    // AMERICA/CHICAGO. For FR no zone of the country has it, and pass 3 takes CST6CDT, although
    // AUSTRALIA/DARWIN keeps CST all year; that preference belongs to pass 1. In pass 4 the
    // generic names carry the opposite sign to their abbreviations, so GMT+05 finds ETC/GMT-5.
    const abbrev_case cases[] = {
        {"CST", "US", "AMERICA/CHICAGO", false},   // pass 2: no US zone keeps CST all year
        {"MST", "US", "AMERICA/PHOENIX", false},   // pass 1 beats AMERICA/DENVER
        {"EDT", "US", "AMERICA/NEW_YORK", true},   // pass 2 on a daylight abbreviation
        {"est", "US", "AMERICA/NEW_YORK", false},  // any case
        {"CST", "CN", "ASIA/BEIJING", false},      // pass 1
        {"CST", "FR", "CST6CDT", false},           // pass 3: no French CST
        {"CST", nullptr, "AUSTRALIA/DARWIN", false},  // pass 1 without a country
        {"CST", "", "AUSTRALIA/DARWIN", false},       // a first byte 0 wants no country
        {"CST", "us", "CST6CDT", false},              // country bytes compare exactly
        {"IST", "IE", "EIRE", true},                  // pass 2 on EIRE's daylight abbreviation
        {"IST", "IN", "ASIA/CALCUTTA", false},
        {"IST", nullptr, "ASIA/CALCUTTA", false},  // pass 1 beats EIRE and ASIA/JERUSALEM
        {"GMT", "GB", "EUROPE/BELFAST", false},    // pass 2
        {"GMT", nullptr, "AFRICA/OUAGADOUGOU", false},
        {"BST", "US", "EUROPE/BELFAST", true},     // pass 3
        {"GMT+05", "US", "ETC/GMT-5", false},      // pass 4
        {"gmt-12", "US", "ETC/GMT+12", false},
        {"UTC", "US", "ETC/UTC", false},
        {"UCT", "GB", "ETC/UCT", false},
        {"LHDT", "AU", "AUSTRALIA/LHI", true},
        {"CHADT", nullptr, "NZ-CHAT", true},
        {"EST ", "US", nullptr, false},
        {"ES", "US", nullptr, false},
        {"", "US", nullptr, false},
        {"XYZ", "US", nullptr, false},
        {"AMERICA/NEW_YORK", "US", nullptr, false},
    };
    for (const abbrev_case& c : cases) {
        const tz_abbrev_hit hit = abbrev(c.text, c.country);
        EXPECT_EQ(zone_name(hit.entry), c.zone ? c.zone : "(none)") << c.text << " " << (c.country ? c.country : "-");
        // Checked for misses as well, so a miss has to leave the flag false.
        EXPECT_EQ(hit.daylight, c.daylight) << c.text;
    }
    EXPECT_EQ(tz_find_abbrev("EST", -3, "US").entry, nullptr);
    EXPECT_EQ(tz_find_abbrev(nullptr, 3, "US").entry, nullptr);
}

std::string lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, and plain char may be signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Every name and abbreviation of both tables in several cases, and texts that match nothing.
std::vector<std::string> probe_texts() {
    std::vector<std::string> texts;
    // The unary plus turns each array into a pointer, so the list has one element type whatever
    // the sizes of the tables. A null name ends each table.
    for (const tz_entry* table : {+tz_main_table, +tz_generic_table}) {
        for (const tz_entry* e = table; e->name != nullptr; ++e) {
            const std::string name(e->name);
            texts.push_back(name);
            texts.push_back(lower(name));
            texts.push_back(name + " ");
            texts.push_back(e->std_abbr);
            texts.push_back(lower(e->std_abbr));
            // Zones without daylight saving have a null here, whereas the standard abbreviation is
            // read without a test and so must be set in every entry.
            if (e->dst_abbr != nullptr) {
                texts.push_back(e->dst_abbr);
                texts.push_back(lower(e->dst_abbr));
            }
        }
    }
    // Near misses: stray blanks, an offset without its leading zero, a cut-off name, and bytes
    // above 0x7F. The text with an embedded null needs its explicit length, or it would end after
    // the E.
    const std::string unmatched[] = {"",          "X",        "XYZ",       " EST",          "EST ",
                                     "ETC/GMT-15", "GMT+5",   "GMT+15",    "\xC3\x89ST",    "\xFF\xFF\xFF",
                                     std::string("E\0T", 3),  "AMERICA/NEW_YOR", std::string(32, 'Z'),
                                     std::string(33, 'A'),    "\xE0\xE1\xE2\xE3"};
    texts.insert(texts.end(), std::begin(unmatched), std::end(unmatched));
    // std::unique drops only neighbouring duplicates, so the sort has to come first. Many zones
    // share an abbreviation, and each text needs checking just once.
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

constexpr const char* COUNTRIES[] = {nullptr, "", "US", "IE", "CN", "FR", "us", "\xFF\xFE"};

// The indexed searches give what the walks give, for every probe text and country.
void expect_searches_agree_with_walks(const char* label) {
    for (const std::string& t : probe_texts()) {
        const auto length = static_cast<std::int32_t>(t.size());
        EXPECT_EQ(tz_find_name(t.data(), length), walk_names(tz_main_table, t)) << label << " '" << t << "'";
        EXPECT_EQ(tz_find_generic(t.data(), length), walk_names(tz_generic_table, t)) << label << " '" << t << "'";
        // Texts longer than any abbreviation need one country only.
        for (const char* country : COUNTRIES) {
            const tz_abbrev_hit hit = tz_find_abbrev(t.data(), length, country);
            const tz_abbrev_hit walked = walk_abbrevs(t, country);
            EXPECT_EQ(hit.entry, walked.entry) << label << " '" << t << "' " << (country ? country : "-");
            EXPECT_EQ(hit.daylight, walked.daylight) << label << " '" << t << "'";
            // The break comes after the first round, so a long text is tried with the null country
            // alone.
            if (t.size() > 6) break;
        }
    }
}

TEST_F(tz_search, indexed_searches_agree_with_walks_in_a_single_byte_encoding) {
    host.set_encoding(refhost::encoding::single_byte);
    expect_searches_agree_with_walks("single-byte");
}

TEST_F(tz_search, indexed_searches_agree_with_walks_without_an_encoding_descriptor) {
    host.set_encoding(refhost::encoding::none);
    expect_searches_agree_with_walks("no descriptor");
}

TEST_F(tz_search, indexed_searches_agree_with_walks_in_utf8) {
    host.set_encoding(refhost::encoding::utf8);
    expect_searches_agree_with_walks("utf-8");
}

TEST_F(tz_search, indexed_searches_agree_with_walks_when_folding_leaves_case_alone) {
    // With this table no byte changes, so lower-case texts stop matching. The handle stores only
    // the address, so the array has to outlive the last search.
    std::array<std::uint8_t, 256> identity{};
    for (std::size_t i = 0; i < identity.size(); ++i) identity[i] = static_cast<std::uint8_t>(i);
    host.handle()->case_fold_table = identity.data();
    EXPECT_EQ(name("america/new_york"), nullptr);
    EXPECT_NE(name("AMERICA/NEW_YORK"), nullptr);
    expect_searches_agree_with_walks("identity folding");
}

TEST_F(tz_search, indexed_searches_agree_with_walks_when_folding_merges_table_bytes) {
    // Digits fold to '0' and '-' to '+': several table texts then equal one text.
    std::array<std::uint8_t, 256> merging{};
    // Starts from the reference folding, so letters still match in either case and only the digits
    // and the minus sign are changed.
    std::copy(refhost::CASE_FOLD_TABLE.begin(), refhost::CASE_FOLD_TABLE.end(), merging.begin());
    for (int c = '0'; c <= '9'; ++c) merging[static_cast<std::size_t>(c)] = '0';
    merging['-'] = '+';
    host.handle()->case_fold_table = merging.data();
    // ETC/GMT+7 folds to ETC/GMT+0, as do the other one-digit names of that form, and the first of
    // them in the table must win. In the same way GMT-07 folds to GMT+00, and the first entry
    // whose abbreviation folds to that is ETC/GMT-1.
    EXPECT_EQ(zone_name(generic("ETC/GMT+7")), "ETC/GMT+0");
    EXPECT_EQ(zone_name(abbrev("GMT-07", "US").entry), "ETC/GMT-1");
    expect_searches_agree_with_walks("merging folding");
}

// In a multi-byte encoding the host compares: an ASCII text is put to it against the one
// table text that is its ASCII upper case, and a text with other bytes against every
// table text of its length.
// Under a multi-byte encoding the host decides what is equal, for ASCII texts too; a
// table text of the text's very bytes is equal without asking.
TEST_F(tz_search, utf8_asks_the_host_unless_the_bytes_are_the_same) {
    host.set_encoding(refhost::encoding::utf8);
    struct counted {
        const char* what;
        const tz_entry* (*search)(const char*, std::int32_t);
        const char* text;
        const char* zone;  // null: no hit
        bool host_asked;
    };
    const auto abbrev_zone = [](const char* t, std::int32_t n) { return tz_find_abbrev(t, n, "US").entry; };
    const counted cases[] = {
        {"name", tz_find_name, "america/new_york", "AMERICA/NEW_YORK", true},
        {"name", tz_find_name, "CST6CDT", "CST6CDT", false},  // the first name of its length
        {"name", tz_find_name, "nowhere/zone", nullptr, true},
        {"generic", tz_find_generic, "Etc/Gmt+3", "ETC/GMT+3", true},
        {"abbreviation", abbrev_zone, "cEt", "EUROPE/ANDORRA", true},
        {"abbreviation", abbrev_zone, "XYZ", nullptr, true},
    };
    for (const counted& c : cases) {
        host.reset_calls();
        const tz_entry* hit = c.search(c.text, static_cast<std::int32_t>(std::string(c.text).size()));
        EXPECT_EQ(zone_name(hit), c.zone ? c.zone : "(none)") << c.what << " " << c.text;
        EXPECT_EQ(host.calls(OP_EQUAL_NOCASE) > 0, c.host_asked) << c.what << " " << c.text;
    }
}

// A host's own rule of equality ('-' equal to '_') is the searches' rule under a
// multi-byte encoding; under a single-byte one the case table compares.
TEST_F(tz_search, a_host_equality_of_its_own_decides_under_a_multibyte_encoding) {
    host.set_variant(refhost::host_variant::dash_equals_underscore);
    host.set_encoding(refhost::encoding::utf8);
    EXPECT_EQ(zone_name(name("america/new-york")), "AMERICA/NEW_YORK");
    EXPECT_EQ(zone_name(name("America/Port_au_Prince")), "AMERICA/PORT-AU-PRINCE");
    EXPECT_EQ(zone_name(generic("etc/gmt_3")), "ETC/GMT-3");
    host.set_encoding(refhost::encoding::single_byte);
    EXPECT_EQ(name("america/new-york"), nullptr);
    EXPECT_EQ(zone_name(name("america/new_york")), "AMERICA/NEW_YORK");
    host.set_variant(refhost::host_variant::standard);
}

// A host whose comparison answers by its own rule: the searches take its answer.
class tz_search_with_own_comparison : public tz_search {
protected:
    static std::int32_t never_equal(const char*, std::int32_t, const char*, std::int32_t) { return 0; }
    static std::int32_t equal_lengths(const char*, std::int32_t a, const char*, std::int32_t b) { return a == b; }

    // Works on copies so that the host's own tables stay as they are. The operation table is
    // copied first and its comparison slot replaced, then the outer table is copied and pointed at
    // it, and only then is the finished copy installed. The encoding must be multi-byte, since
    // otherwise the searches would not ask the host to compare.
    void compare_with(std::int32_t (*fn)(const char*, std::int32_t, const char*, std::int32_t)) {
        void* const* original = host.handle()->services[4];
        std::copy(original, original + service4_.size(), service4_.begin());
        // The slot is untyped, so nothing checks the signature here; the function has to match the
        // comparison's real parameters and result.
        service4_[static_cast<std::size_t>(OP_EQUAL_NOCASE.op)] = reinterpret_cast<void*>(fn);
        std::copy(host.handle()->services, host.handle()->services + services_.size(), services_.begin());
        services_[4] = service4_.data();
        host.handle()->services = services_.data();
        host.set_encoding(refhost::encoding::utf8);
    }

private:
    // Members and not locals, because the handle goes on pointing at both arrays after
    // compare_with returns.
    std::array<void*, HOST_SERVICE4_OPS> service4_{};
    std::array<void* const*, HOST_SERVICE_COUNT> services_{};
};

// Only the very bytes of a table text are equal without the host.
TEST_F(tz_search_with_own_comparison, a_host_that_refuses_every_match_finds_only_the_same_bytes) {
    compare_with(never_equal);
    EXPECT_EQ(zone_name(tz_find_name("CST6CDT", 7)), "CST6CDT");
    for (const char* text : {"cet", "america/new_york", "etc/gmt+3", "gmt+05"}) {
        const auto n = static_cast<std::int32_t>(std::string(text).size());
        EXPECT_EQ(tz_find_name(text, n), nullptr) << text;
        EXPECT_EQ(tz_find_generic(text, n), nullptr) << text;
        EXPECT_EQ(tz_find_abbrev(text, n, "US").entry, nullptr) << text;
    }
}

TEST_F(tz_search_with_own_comparison, a_text_beyond_ascii_is_put_to_the_host_in_table_order) {
    // This host equates texts of equal length: the first table text of the length wins,
    // as in a walk from the first entry.
    compare_with(equal_lengths);
    const std::string text = "\xC3\x89ST";  // four bytes
    const auto n = static_cast<std::int32_t>(text.size());
    EXPECT_EQ(tz_find_name(text.data(), n), walk_names(tz_main_table, text));
    // Guards the line above, which would also hold if the search and the walk both found nothing.
    EXPECT_NE(tz_find_name(text.data(), n), nullptr);
    EXPECT_EQ(tz_find_generic(text.data(), n), walk_names(tz_generic_table, text));
    // The host's loose comparison applies to the abbreviations only. The country still steers the
    // passes, so each one is checked for both the entry and the flag.
    for (const char* country : COUNTRIES) {
        EXPECT_EQ(tz_find_abbrev(text.data(), n, country).entry, walk_abbrevs(text, country).entry);
        EXPECT_EQ(tz_find_abbrev(text.data(), n, country).daylight, walk_abbrevs(text, country).daylight);
    }
}

}  // namespace
}  // namespace kloc::testing
