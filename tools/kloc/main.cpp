// kloc: try every operation of the kloc module from the shell.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/kloc/tool.h"

namespace {

using namespace kloc::tool;

// $KLOC_MODULE, else the module installed beside the installed tool, else the build's.
std::string module_path() {
    // A variable set to the empty string counts as unset. A path given here is returned unchecked,
    // with no fallback to the other places; a bad one shows up when run loads it.
    if (const char* env = std::getenv("KLOC_MODULE"); env != nullptr && *env != '\0') return env;
    std::error_code ec;
    // The link leads to the real executable, so the module is found even when the tool is started
    // through a symlink. The error_code overloads turn a failure into the build's default path
    // instead of an exception.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed = self.parent_path() / KLOC_INSTALLED_MODULE_DIR / "zubxkloc.so";
        if (std::filesystem::is_regular_file(installed, ec)) return installed.lexically_normal().string();
    }
    return kloc::refhost::default_module_path();
}

int run(arguments args) {
    if (args.empty()) throw usage_error("no command given (kloc --help lists them)");
    // Has to come before command_first, which refuses a leading "--" word that is neither a common
    // option nor --help.
    if (args[0] == "--version") {
        if (args.size() > 1) throw usage_error("--version takes nothing after it");
        std::cout << "kloc " << KLOC_VERSION << "\n";
        return 0;
    }
    // Common options may come before the command (kloc --locale de_DE format ...).
    args = command_first(std::move(args));
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        // Options given before the command now stand behind it: "--locale de_DE help" has become
        // "help --locale de_DE", so a second word starting with "--" names no command and gets the
        // general help.
        if (args.size() > 1 && args[1].rfind("--", 0) != 0) {
            print_command_help(std::cout, find_command(args[1]));
        } else {
            print_help(std::cout);
        }
        return 0;
    }
    const command& c = find_command(args[0]);
    // Answered before the module is loaded, so help works without one.
    if (take_flag(args, "--help")) {
        print_command_help(std::cout, c);
        return 0;
    }
    session s;
    // Taken out of args here because run_command refuses any --module still among them.
    const std::string path = take_option(args, "--module").value_or(module_path());
    std::string error;
    s.module = kloc::refhost::loaded_module::load(path, s.host, &error);
    if (!s.module) throw usage_error(error);
    // run_command calls command_first again, which moves nothing now that the command stands
    // first.
    return run_command(s, std::move(args));
}

}  // namespace

// Turns every outcome into an exit code: the command's own, 2 for a usage error, a module that
// fails to load included, and 1 for any other exception.
int main(int argc, char** argv) {
    try {
        return run(arguments(argv + 1, argv + argc));
    } catch (const usage_error& e) {
        std::cerr << "kloc: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "kloc: " << printable(e.what()) << "\n";
        return 1;
    } catch (...) {
        std::cerr << "kloc: unexpected failure\n";
        return 1;
    }
}
