// The extension kloc._kloc: the C++ front door for Python. The package kloc (kloc/__init__.py)
// gives it Python's habits; this file converts values and releases the GIL over columns.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <limits>
#include <optional>
#include <string>

#include "api/door_rules.h"
#include "kloc/item_catalog.h"
#include "kloc/kloc.hpp"
#include "kloc/status.h"
#include "python/src/huge_pages.h"
#include "python/src/py_values.h"
#include "python/src/text_input.h"
#include "python/src/text_output.h"

namespace py = pybind11;
using namespace kloc::python;

namespace {

// The int64 minimum is also the bit pattern NumPy stores for NaT in datetime64, so count columns
// need no translation at either end. The formatters get it as the count to treat as missing,
// find_distinct_days skips it, and the readers get it as the count to store for a text that does
// not read.
constexpr std::int64_t NAT = std::numeric_limits<std::int64_t>::min();

// Every call into kloc runs without the GIL: a column call runs on several threads of
// kloc's own for a while, and other Python threads go on meanwhile (scalar calls into kloc
// among them: each thread calls on a host of its own).
template <typename Call>
auto without_gil(Call call) {
    // The GIL comes back when `release` is destroyed, after the result is built, and also when an
    // exception unwinds through here. So the callable must touch no Python object: callers convert
    // their arguments before this call and build Python results after it.
    py::gil_scoped_release release;
    return call();
}

// A pattern from Python's two keywords: a '%' pattern text, an item number, or neither
// (the default item). `holder` keeps the text alive for the call.
kloc::pattern make_pattern(const py::handle& text, std::optional<std::int32_t> item_number, std::int32_t default_item,
                           std::string& holder) {
    // The tests are for None and for an empty optional, not for empty or zero values. An empty
    // pattern text still counts as a pattern, and giving it together with item 0 raises
    // ValueError.
    if (!text.is_none() && item_number) throw py::value_error("give a pattern or an item, not both");
    if (!text.is_none()) {
        holder = text_argument(text, "the pattern");
        // The pattern is made from a view into `holder`, which is why each caller declares
        // `holder` in its own scope, ahead of the pattern, and leaves it unchanged while the
        // pattern is in use.
        return kloc::pattern(std::string_view(holder));
    }
    // An item number of 0 is a value like any other and is used as given; only None falls back to
    // the caller's default.
    return kloc::item{item_number.value_or(default_item)};
}

// The spellings are compared exactly: "UTF-8" is accepted, while "UTF8" or "Utf-8" raises
// ValueError.
kloc::encoding parse_encoding(const std::string& name) {
    if (name == "utf8" || name == "utf-8" || name == "UTF-8") return kloc::encoding::utf8;
    if (name == "single") return kloc::encoding::single_byte;
    throw py::value_error("encoding must be 'utf8' or 'single', not '" + name + "'");
}

// The caller runs this before it releases the GIL, so a misspelt basis raises ValueError before
// any zone question is asked.
kloc::zone_basis parse_basis(const std::string& name) {
    if (name == "local") return kloc::zone_basis::local;
    if (name == "utc") return kloc::zone_basis::utc;
    if (name == "standard") return kloc::zone_basis::standard;
    if (name == "daylight") return kloc::zone_basis::daylight;
    throw py::value_error("basis must be 'local', 'utc', 'standard' or 'daylight', not '" + name + "'");
}

// The letters are case-sensitive: "V" is taken, "v" raises ValueError.
kloc::week_convention parse_convention(const std::string& name) {
    if (name == "U") return kloc::week_convention::U;
    if (name == "W") return kloc::week_convention::W;
    if (name == "V") return kloc::week_convention::V;
    throw py::value_error("convention must be 'U', 'W' or 'V', not '" + name + "'");
}

// The form only decides how column results are handed back; the formatting of the elements is the
// same for all three.
text_form parse_text_form(const std::string& name) {
    if (name == "list") return text_form::list;
    if (name == "array") return text_form::str_array;
    if (name == "bytes") return text_form::bytes_array;
    throw py::value_error("out must be 'list', 'array' or 'bytes', not '" + name + "'");
}

// Shared by the scalar and the column reader, so that both accept the same four names and fail
// with the same message.
kloc::locale::number_kind parse_number_kind(const std::string& name) {
    if (name == "number") return kloc::locale::number_kind::number;
    if (name == "money") return kloc::locale::number_kind::money;
    if (name == "international_money") return kloc::locale::number_kind::international_money;
    if (name == "percent") return kloc::locale::number_kind::percent;
    throw py::value_error("kind must be 'number', 'money', 'international_money' or 'percent', not '" + name + "'");
}

// A view, not a copy: the array must outlive the span. The c_style flag guarantees contiguous
// elements, and size() counts all of them, so an array of 2 by 3 is seen as 6 counts in row order.
// Without forcecast a float array is refused rather than cut to integers.
std::span<const std::int64_t> int64_span(const py::array_t<std::int64_t, py::array::c_style>& a) {
    return {a.data(), static_cast<std::size_t>(a.size())};
}

// Bytes that are not valid UTF-8 become U+FFFD instead of raising, so a formatted text or an error
// message always reaches the caller. The decoder returns a new reference, hence the steal. The GIL
// must be held here.
py::str utf8_str(const std::string& text) {
    return py::reinterpret_steal<py::str>(
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace"));
}

// None and an empty path reach kloc::module::open as the same empty text.
kloc::module open_module(const std::optional<std::string>& path) {
    return without_gil([&] { return kloc::module::open(path.value_or("")); });
}

// Scalar methods call `loc` directly. Column methods cut the column into parts across
// loc.threads() threads and give each part to a one-thread copy of the locale, so that a part is
// not divided a second time. Every method is const and keeps no state between calls.
struct py_locale {
    kloc::locale loc;

    // The type of the value picks both the conversion and the default item. Each case converts
    // under the GIL, formats without it into `out`, and the text becomes a Python str only after
    // the switch, with the GIL held again.
    py::str format_scalar(const py::handle& value, const py::handle& text,
                          std::optional<std::int32_t> item_number) const {
        std::string holder;
        std::string out;
        switch (type_of(value.ptr())) {
            case value_type::date: {
                const kloc::date d = to_date(value.ptr());
                const kloc::pattern p = make_pattern(text, item_number, kloc::ITEM_DATE_FORMAT, holder);
                out = without_gil([&] { return loc.format(d, p); });
                break;
            }
            case value_type::datetime: {
                const kloc::datetime dt = to_datetime(value.ptr());
                const kloc::pattern p = make_pattern(text, item_number, kloc::ITEM_DATETIME_FORMAT, holder);
                out = without_gil([&] { return loc.format(dt, p); });
                break;
            }
            case value_type::time:
            case value_type::timedelta: {
                // The two types share this case because both end as a time_of_day formatted with
                // the time item; only the conversion differs, so the type is asked again here.
                const kloc::time_of_day t = type_of(value.ptr()) == value_type::time ? to_time(value.ptr())
                                                                                      : timedelta_to_time(value.ptr());
                const kloc::pattern p = make_pattern(text, item_number, kloc::ITEM_TIME_FORMAT, holder);
                out = without_gil([&] { return loc.format_time(t, p); });
                break;
            }
            // Leaves by exception, so the conversion after the switch is reached only with a
            // formatted text in `out`.
            case value_type::other:
                throw py::type_error(std::string("format takes a datetime.date, datetime.datetime, datetime.time, "
                                                 "datetime.timedelta or a column of them, not ") +
                                     Py_TYPE(value.ptr())->tp_name);
        }
        return utf8_str(out);
    }

    // Day counts (datetime64[D] as int64) or microsecond counts (datetime64[us]); NaT is missing.
    py::tuple format_counts(const py::array_t<std::int64_t, py::array::c_style>& counts, bool microseconds,
                            const py::handle& text, std::optional<std::int32_t> item_number,
                            const std::string& out) const {
        std::string holder;
        // Made once for the whole column and shared read-only by all parts. The default item
        // follows the unit: date and time for microseconds, the date alone for days.
        const kloc::pattern p = make_pattern(text, item_number,
                                             microseconds ? kloc::ITEM_DATETIME_FORMAT : kloc::ITEM_DATE_FORMAT, holder);
        const std::span<const std::int64_t> all = int64_span(counts);
        // The threads are spent on the parts; with more than one here, each part could start
        // threads of its own.
        const kloc::locale one = loc.with_threads(1);
        // Parsed ahead of the formatting, so an unknown form fails before any element is written.
        const text_form form = parse_text_form(out);
        if (!microseconds) {
            // Tried for day counts only. A million dates spanning 10,000 days pass, since 10,000
            // is within 1,000,000 / 4 = 250,000; 1,000 dates spanning 365 days do not, since 365
            // is over 250. A column that holds only NaT gives no days either, and both go on to
            // the element-by-element path below.
            const std::optional<distinct_days> days =
                without_gil([&] { return find_distinct_days(all, NAT, loc.threads()); });
            if (days) {
                // Here `r` counts places in days->days, not elements of the column: each distinct
                // day is formatted once, and `all` is passed along so that each element can be
                // matched to its day's text.
                return column_out_of_days(all, NAT, *days, loc.threads(), form, [&](kloc::api::part_range r) {
                    return one.format_day_counts(std::span(days->days).subspan(r.begin, r.end - r.begin), p, NAT);
                });
            }
        }
        // Here `r` counts elements of the column itself, so repeated values are formatted wherever
        // they occur.
        return column_out(all.size(), loc.threads(), form, [&](kloc::api::part_range r) {
            const std::span<const std::int64_t> part = all.subspan(r.begin, r.end - r.begin);
            return microseconds ? one.format_microsecond_counts(part, p, NAT) : one.format_day_counts(part, p, NAT);
        });
    }

    // The input is copied into a std::string first, because the reading runs without the GIL. The
    // kind then picks the reader, the default item and the Python type that comes back.
    py::object read_scalar(const std::string& kind, const py::handle& input_object, const py::handle& text,
                           std::optional<std::int32_t> item_number) const {
        const std::string input = text_argument(input_object, "the text to read");
        std::string holder;
        if (kind == "date") {
            const kloc::pattern p = make_pattern(text, item_number, kloc::ITEM_DATE_FORMAT, holder);
            // from_date stands outside the lambda because it makes a Python object and needs the
            // GIL back; the other two kinds are nested the same way.
            return from_date(without_gil([&] { return loc.read_date(input, p); }));
        }
        if (kind == "datetime") {
            const kloc::pattern p = make_pattern(text, item_number, kloc::ITEM_DATETIME_FORMAT, holder);
            return from_datetime(without_gil([&] { return loc.read_datetime(input, p); }));
        }
        // Reached by every kind other than "date" and "datetime", so the time reader is the
        // fallback.
        const kloc::pattern p = make_pattern(text, item_number, kloc::ITEM_TIME_FORMAT, holder);
        return from_time(without_gil([&] { return loc.read_time(input, p); }));
    }

    // A column of texts read to datetime64[D] or datetime64[us], NaT where a text does not read.
    py::tuple read_counts(const py::handle& texts, bool microseconds, const py::handle& text,
                          std::optional<std::int32_t> item_number) const {
        std::string holder;
        const kloc::pattern p = make_pattern(text, item_number,
                                             microseconds ? kloc::ITEM_DATETIME_FORMAT : kloc::ITEM_DATE_FORMAT, holder);
        text_input input(texts, loc.threads());
        const auto n = static_cast<py::ssize_t>(input.size());
        // NumPy keeps both datetime64 units as 64-bit counts, which is what allows the readers to
        // write through an int64 pointer. The unit must agree with the reader chosen below, and
        // both follow `microseconds`.
        py::array values(py::dtype(microseconds ? "M8[us]" : "M8[D]"), std::vector<py::ssize_t>{n});
        py::array_t<std::int32_t> statuses(n);
        auto* out = static_cast<std::int64_t*>(values.mutable_data());
        std::int32_t* status_out = statuses.mutable_data();
        // The hint has to come before the first write, since a page is given its memory when it is
        // first touched. For 600,000 texts the counts take 4,800,000 bytes, over the 4 MiB
        // threshold of 4,194,304, and get the hint; the statuses take 2,400,000 and do not.
        prefer_huge_pages(out, input.size() * sizeof(std::int64_t));
        prefer_huge_pages(status_out, input.size() * sizeof(std::int32_t));
        const kloc::locale one = loc.with_threads(1);
        // The raw pointers were taken while the GIL was held, and `values` and `statuses` keep the
        // memory alive. Each part writes only its own slice starting at r.begin, so the threads
        // need no lock among themselves.
        without_gil([&] {
            input.read_in_parts([&](kloc::api::part_range r, std::span<const std::string_view> part) {
                const std::span<std::int64_t> part_out(out + r.begin, part.size());
                const std::span<std::int32_t> part_statuses(status_out + r.begin, part.size());
                if (microseconds) {
                    one.read_microsecond_counts(part, p, part_out, part_statuses, NAT);
                } else {
                    one.read_day_counts(part, p, part_out, part_statuses, NAT);
                }
            });
        });
        // The tuple holds references to the two arrays, not copies. Element i of one belongs to
        // element i of the other, so a text that fails is reported by its status while the rest of
        // the column stands.
        return py::make_tuple(values, statuses);
    }

    // With forcecast, amounts of another numeric type, integers for example, are converted to
    // double before the call, unlike the count columns, which accept no lossy conversion. Decimals
    // of None stay an empty optional all the way to kloc.
    py::tuple money_column(const py::array_t<double, py::array::c_style | py::array::forcecast>& amounts,
                           std::optional<std::int32_t> decimals, bool international, const std::string& out) const {
        const std::span<const double> all(amounts.data(), static_cast<std::size_t>(amounts.size()));
        const kloc::locale one = loc.with_threads(1);
        return column_out(all.size(), loc.threads(), parse_text_form(out), [&](kloc::api::part_range r) {
            return one.money(all.subspan(r.begin, r.end - r.begin), {.decimals = decimals, .international = international});
        });
    }

    // The kind is checked before the text, so a wrong kind raises even when the input is not a
    // text either.
    double read_number_scalar(const std::string& kind, const py::handle& input_object) const {
        const kloc::locale::number_kind k = parse_number_kind(kind);
        const std::string input = text_argument(input_object, "the text to read");
        return without_gil([&] {
            switch (k) {
                case kloc::locale::number_kind::number: return loc.read_number(input);
                case kloc::locale::number_kind::money: return loc.read_money(input);
                // The flag is all that separates international money from plain money; both go
                // through read_money.
                case kloc::locale::number_kind::international_money: return loc.read_money(input, true);
                case kloc::locale::number_kind::percent: return loc.read_percent(input);
            }
            // parse_number_kind yields only the four kinds handled above, so this line serves to
            // give the lambda a return on every path.
            return 0.0;
        });
    }

    // Works as read_counts does, with doubles for counts. The kind goes to one column reader as a
    // parameter instead of choosing among several functions, and no missing value is passed.
    py::tuple read_numbers(const std::string& kind, const py::handle& texts) const {
        const kloc::locale::number_kind k = parse_number_kind(kind);
        text_input input(texts, loc.threads());
        const auto n = static_cast<py::ssize_t>(input.size());
        py::array_t<double> values(n);
        py::array_t<std::int32_t> statuses(n);
        double* value_out = values.mutable_data();
        std::int32_t* status_out = statuses.mutable_data();
        prefer_huge_pages(value_out, input.size() * sizeof(double));
        prefer_huge_pages(status_out, input.size() * sizeof(std::int32_t));
        const kloc::locale one = loc.with_threads(1);
        without_gil([&] {
            input.read_in_parts([&](kloc::api::part_range r, std::span<const std::string_view> part) {
                // `part` holds the texts of the range `r`, so offsetting both outputs by r.begin
                // keeps values and statuses in the order of the input.
                one.read_numbers(part, k, std::span<double>(value_out + r.begin, part.size()),
                                 std::span<std::int32_t>(status_out + r.begin, part.size()));
            });
        });
        return py::make_tuple(values, statuses);
    }

    // The zone, the instant and the basis are all converted to C++ values first, so a bad argument
    // raises before the GIL is released.
    py::dict lookup_zone(const py::handle& zone_object, const py::handle& at, const std::string& basis) const {
        const std::string zone = text_argument(zone_object, "the zone");
        const kloc::datetime instant = to_datetime(at.ptr());
        const kloc::zone_basis b = parse_basis(basis);
        const kloc::zone_answer a = without_gil([&] { return loc.lookup_zone(zone, instant, b); });
        // Filled from the finished answer with the GIL held. The offset and the daylight shift are
        // in seconds.
        py::dict out;
        out["abbreviation"] = utf8_str(a.abbreviation);
        out["offset"] = a.offset_seconds;
        out["daylight_shift"] = a.daylight_shift_seconds;
        out["daylight"] = a.daylight;
        return out;
    }
};

// Stricter than require_date: a plain datetime.date is refused. `what` opens the message, as in
// "the instant is a datetime.datetime, not str".
void require_datetime(const py::handle& value, const char* what) {
    if (type_of(value.ptr()) != value_type::datetime) {
        throw py::type_error(std::string(what) + " is a datetime.datetime, not " + Py_TYPE(value.ptr())->tp_name);
    }
}

// A datetime is accepted as well and goes through the same to_date. `call` opens the message, and
// a str gets an extra hint: "week_date takes a datetime.date, not str (read a text with
// Locale.read_date first)".
kloc::date require_date(const py::handle& value, const char* call) {
    const value_type t = type_of(value.ptr());
    if (t != value_type::date && t != value_type::datetime) {
        throw py::type_error(std::string(call) + " takes a datetime.date, not " + Py_TYPE(value.ptr())->tp_name +
                             (PyUnicode_Check(value.ptr()) ? " (read a text with Locale.read_date first)" : ""));
    }
    return to_date(value.ptr());
}

}  // namespace

// Runs once, when the extension is imported. Module is registered ahead of Locale, whose
// constructor takes one, so that the generated signature can name the Python class.
PYBIND11_MODULE(_kloc, m) {
    m.doc() = "kloc's C++ front door; use the package kloc";
    m.attr("__version__") = kloc::library_version();
    // Placed ahead of all bindings, so it has run before any call can convert a date or time.
    import_datetime();

    // Static because the translator below captures nothing and must still reach it for as long as
    // the process raises errors. With ValueError as the base, callers that catch ValueError catch
    // KlocError too.
    static py::exception<kloc::error> kloc_error(m, "KlocError", PyExc_ValueError);
    // Only kloc::error is handled; any other exception leaves the lambda again and goes on to the
    // next translator, so value_error and type_error keep their usual Python types.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const kloc::error& e) {
            const std::string message = e.what();
            // The instance is made by hand so that `status` can be set on it before it is raised;
            // raising with the message alone would lose the code.
            py::object instance = py::handle(kloc_error.ptr())(utf8_str(message));
            instance.attr("status") = e.status();
            PyErr_SetObject(kloc_error.ptr(), instance.ptr());
        }
    });

    m.def("status_meaning", [](std::int32_t status) { return kloc::api::status_meaning(status); }, py::arg("status"));
    m.def(
        "item_number",
        [](const std::string& key) {
            std::string upper = key;
            // Changes ASCII letters only, whatever the C locale: 'd' becomes 'D', and bytes of
            // other characters stay as they are.
            for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            const std::int32_t n = kloc::item_number_of_key(upper);
            // A negative number means the key is not in the catalog. At most 60 bytes of it are
            // quoted; if the cut splits a character, utf8_str turns the broken piece into U+FFFD.
            if (n < 0) throw kloc::error(kloc::KLOC_BAD_ARGUMENT, "unknown item key '" + key.substr(0, 60) + "'");
            return n;
        },
        py::arg("key"));

    // The methods follow one order: arguments become C++ values, the GIL is released for the call,
    // and the result is converted after it.
    py::class_<kloc::module>(m, "Module")
        .def(py::init(&open_module), py::arg("path") = py::none())
        .def_property_readonly("path", &kloc::module::path)
        .def_property_readonly("version", &kloc::module::version)
        .def(
            "zone_known",
            [](const kloc::module& self, const py::handle& name) {
                const std::string text = text_argument(name, "the zone name");
                return without_gil([&] { return self.zone_known(text); });
            },
            py::arg("name"))
        .def("utc_offset_text", &kloc::module::utc_offset_text, py::arg("seconds"),
             py::call_guard<py::gil_scoped_release>())
        .def(
            "week_date",
            [](const kloc::module& self, const py::handle& d, const std::string& c) {
                const kloc::date day = require_date(d, "week_date");
                const kloc::week_convention convention = parse_convention(c);
                return without_gil([&] { return self.week_date(day, convention); });
            },
            py::arg("date"), py::arg("convention") = "V")
        .def(
            "week_number",
            [](const kloc::module& self, const py::handle& d, const std::string& c) {
                const kloc::date day = require_date(d, "week_number");
                const kloc::week_convention convention = parse_convention(c);
                return without_gil([&] { return self.week_number(day, convention); });
            },
            py::arg("date"), py::arg("convention") = "V")
        .def(
            "read_week_date",
            [](const kloc::module& self, const py::handle& text, const std::string& c) {
                const std::string input = text_argument(text, "the week-date text");
                const kloc::week_convention convention = parse_convention(c);
                return from_date(without_gil([&] { return self.read_week_date(input, convention); }));
            },
            py::arg("text"), py::arg("convention") = "V");

    // Methods bound without py::arg can be called by position only, so the order of their C++
    // parameters is part of the contract with the Python package.
    py::class_<py_locale>(m, "Locale")
        .def(py::init([](const kloc::module& mod, const py::handle& name, const py::handle& zone,
                         const std::string& encoding, unsigned threads) {
                 const std::string locale_name = text_argument(name, "the locale name");
                 // None and an empty zone text are the same to kloc::locale, which gets an empty
                 // name for both.
                 const std::string zone_name = zone.is_none() ? std::string() : text_argument(zone, "the zone");
                 const kloc::encoding e = parse_encoding(encoding);
                 return without_gil([&] {
                     return py_locale{
                         kloc::locale(mod, locale_name, {.zone = zone_name, .text_encoding = e, .threads = threads})};
                 });
             }),
             py::arg("module"), py::arg("name"), py::arg("zone"), py::arg("encoding"), py::arg("threads") = 0)
        .def_property_readonly("name", [](const py_locale& self) { return self.loc.name(); })
        .def_property_readonly("threads", [](const py_locale& self) { return self.loc.threads(); })
        .def("format_scalar", &py_locale::format_scalar)
        .def("format_counts", &py_locale::format_counts)
        .def("read_scalar", &py_locale::read_scalar)
        .def("read_counts", &py_locale::read_counts)
        .def("money_scalar",
             [](const py_locale& self, double amount, std::optional<std::int32_t> decimals, bool international) {
                 return utf8_str(without_gil(
                     [&] { return self.loc.money(amount, {.decimals = decimals, .international = international}); }));
             })
        .def("money_column", &py_locale::money_column)
        .def("read_number_scalar", &py_locale::read_number_scalar)
        .def("read_numbers", &py_locale::read_numbers)
        .def("item_text",
             [](const py_locale& self, std::int32_t n) -> py::object {
                 const std::optional<std::string> text = without_gil([&] { return self.loc.item_text(n); });
                 // An item without a text gives None, which keeps it apart from an item whose text
                 // is empty.
                 if (!text) return py::none();
                 return utf8_str(*text);
             })
        .def("zone_name", [](const py_locale& self) { return utf8_str(without_gil([&] { return self.loc.zone_name(); })); })
        .def("zone_abbreviation",
             [](const py_locale& self) { return utf8_str(without_gil([&] { return self.loc.zone_abbreviation(); })); })
        .def("zone_offset_at",
             [](const py_locale& self, const py::handle& at, const std::string& basis) {
                 // Checked ahead of the conversion, so that a date or a text raises a TypeError
                 // that names the argument.
                 require_datetime(at, "the instant");
                 const kloc::datetime instant = to_datetime(at.ptr());
                 const kloc::zone_basis b = parse_basis(basis);
                 return without_gil([&] { return self.loc.zone_offset(instant, b); });
             })
        .def("zone_offset_of",
             [](const py_locale& self, const py::handle& zone) {
                 const std::string name = text_argument(zone, "the zone");
                 // The string_view picks the overload that answers for a zone by name; the one
                 // above takes an instant and a basis.
                 return without_gil([&] { return self.loc.zone_offset(std::string_view(name)); });
             })
        .def("lookup_zone", &py_locale::lookup_zone);
}
