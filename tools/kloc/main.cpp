// kloc: try every operation of the kloc module from the shell.
#include <cstdio>
#include <exception>
#include <iostream>

#include "tools/kloc/tool.h"

namespace {

void print_help() {
    std::cout << "usage: kloc COMMAND [ARGS] [--locale L] [--module PATH]\n\ncommands:\n";
    for (const auto& c : kloc::tool::commands()) std::cout << "  " << c.usage << "\n      " << c.summary << "\n";
    std::cout << "\nThe module is loaded from --module PATH, else $KLOC_MODULE, else the build's zubxkloc.so.\n"
                 "The locale is en_US unless --locale names another.\n";
}

int run(kloc::tool::arguments args) {
    using namespace kloc::tool;
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        print_help();
        return args.empty() ? 2 : 0;
    }
    const std::string name = args[0];
    args.erase(args.begin());
    const command* found = nullptr;
    for (const auto& c : commands()) {
        if (name == c.name) found = &c;
    }
    if (found == nullptr) throw usage_error("unknown command '" + name + "' (see kloc --help)");
    if (take_flag(args, "--help")) {
        std::cout << "usage: " << found->usage << "\n  " << found->summary << "\n";
        return 0;
    }

    session s;
    const std::string path = take_option(args, "--module").value_or(kloc::refhost::default_module_path());
    const std::string locale = take_option(args, "--locale").value_or("en_US");
    if (!s.host.has_locale(locale)) throw usage_error("unknown locale '" + locale + "'");
    s.locale = s.host.locale(locale);
    s.host.set_current_locale(s.locale);
    if (found->needs_module) {
        std::string error;
        s.module = kloc::refhost::loaded_module::load(path, s.host, &error);
        if (!s.module) throw usage_error(error);
    }
    return found->run(s, args);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(kloc::tool::arguments(argv + 1, argv + argc));
    } catch (const kloc::tool::usage_error& e) {
        std::cerr << "kloc: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "kloc: " << e.what() << "\n";
        return 1;
    }
}
