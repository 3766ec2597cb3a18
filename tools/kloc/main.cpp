// kloc: try every operation of the kloc module from the shell.
#include <cstdio>
#include <exception>
#include <iostream>

#include "tools/kloc/tool.h"

namespace {

using namespace kloc::tool;

void print_help() {
    std::cout << "usage: kloc COMMAND [ARGS] [--locale L] [--encoding utf8|single] [--module PATH]\n\ncommands:\n";
    for (const auto& c : commands()) std::cout << "  " << c.usage << "\n      " << c.summary << "\n";
    std::cout << "\nThe module is loaded from --module PATH, else $KLOC_MODULE, else the build's zubxkloc.so.\n"
                 "The locale is en_US unless --locale names another. `kloc COMMAND --help` shows one command.\n";
}

const command& find_command(const std::string& name) {
    for (const auto& c : commands()) {
        if (name == c.name) return c;
    }
    throw usage_error("unknown command '" + name + "' (see kloc --help)");
}

int run(arguments args) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        print_help();
        return args.empty() ? 2 : 0;
    }
    const command& c = find_command(args[0]);
    args.erase(args.begin());
    if (take_flag(args, "--help")) {
        std::cout << "usage: " << c.usage << "\n  " << c.summary << "\n";
        return 0;
    }
    session s;
    const std::string path = take_option(args, "--module").value_or(kloc::refhost::default_module_path());
    if (c.needs_module) {
        std::string error;
        s.module = kloc::refhost::loaded_module::load(path, s.host, &error);
        if (!s.module) throw usage_error(error);
    }
    apply_common_options(s, args);
    return c.run(s, args);
}

}  // namespace

namespace kloc::tool {

void apply_common_options(session& s, arguments& args) {
    const std::string locale = take_option(args, "--locale").value_or("en_US");
    if (!s.host.has_locale(locale)) throw usage_error("unknown locale '" + locale + "'");
    s.locale = s.host.locale(locale);
    s.host.set_current_locale(s.locale);
    const std::string encoding = take_option(args, "--encoding").value_or("single");
    if (encoding == "utf8") {
        s.host.set_encoding(refhost::encoding::utf8);
    } else if (encoding == "single") {
        s.host.set_encoding(refhost::encoding::single_byte);
    } else {
        throw usage_error("--encoding must be utf8 or single, not '" + encoding + "'");
    }
}

}  // namespace kloc::tool

int main(int argc, char** argv) {
    try {
        return run(arguments(argv + 1, argv + argc));
    } catch (const usage_error& e) {
        std::cerr << "kloc: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "kloc: " << e.what() << "\n";
        return 1;
    }
}
