/*
 * Turns a command line into one scripted run of a program and an exit status. runner_main reads
 * the options and the script, settles the paths and the working folder, then builds a HeadlessHost
 * and lets it drive the program. The host opens its trace file as it is built, so the trace path
 * has to be final by then. run_script is the short way for callers in C++: it takes the script as
 * text, leaves the working folder alone and returns the host so that its records can be read.
 */
#include "platform/headless/runner.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host_calls.h"

namespace headless {

namespace {

// Returns 2 so that a caller can refuse and set the exit status in one statement.
int usage(const char* why)
{
    std::fprintf(stderr,
                 "ligar-headless: %s\n"
                 "usage: ligar-headless --script FILE [--dir DIR] [--shots DIR] [--trace FILE]\n"
                 "       [--printer FILE] [--printer-status ready|offline|nopaper] [--time HH:MM:SS]\n"
                 "       [--no-graphics] [--no-mouse] [--shots-cursor]\n",
                 why);
    return 2;
}

// create_directories returns false for a folder that already exists, so the answer comes from
// looking at the path afterwards.
bool make_dirs(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(plat::os::path_of(path), ec);
    return std::filesystem::is_directory(plat::os::path_of(path), ec);
}

// An empty path stays empty because it stands for an option not given; if the path cannot be
// resolved, it is returned as it came.
std::string absolute(const std::string& path)
{
    if (path.empty())
        return path;
    std::error_code ec;
    std::filesystem::path a = std::filesystem::absolute(plat::os::path_of(path), ec);
    return ec ? path : plat::os::utf8_of(a);
}

// What the command line asks for.
struct CommandLine {
    Options opts;
    std::string script_file, dir, printer_file;
};

// Empty, or why the command line is refused.
std::string read_command_line(int argc, char** argv, CommandLine& c)
{
    Options& opts = c.opts;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option;
        // false when the option came last.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--script") {
            if (!value(c.script_file))
                return "--script needs a file";
        } else if (a == "--dir") {
            if (!value(c.dir))
                return "--dir needs a folder";
        } else if (a == "--shots") {
            if (!value(opts.shots_dir))
                return "--shots needs a folder";
        } else if (a == "--trace") {
            if (!value(opts.trace_file))
                return "--trace needs a file";
        } else if (a == "--printer") {
            if (!value(c.printer_file))
                return "--printer needs a file";
        } else if (a == "--printer-status") {
            // The status is stored inside the test: an unknown word gives -1 and is refused, while
            // offline is 0 and passes.
            if (!value(v) || (opts.printer_status = printer_status_named(v)) < 0)
                return "--printer-status takes ready, offline or nopaper";
        } else if (a == "--time") {
            int h, m, s;
            char extra;
            // The %c catches anything after the seconds: 10:30:00 converts three fields and
            // passes, 10:30:00x converts four and 10:30 two, and both are refused.
            if (!value(v) || std::sscanf(v.c_str(), "%d:%d:%d%c", &h, &m, &s, &extra) != 3 || h < 0 || h > 23 ||
                m < 0 || m > 59 || s < 0 || s > 59)
                return "--time takes HH:MM:SS";
            opts.start_hour = h;
            opts.start_minute = m;
            opts.start_second = s;
        } else if (a == "--no-graphics") {
            opts.no_graphics = true;
        } else if (a == "--no-mouse") {
            opts.no_mouse = true;
        } else if (a == "--shots-cursor") {
            opts.shots_cursor = true;
        } else {
            return "unknown option " + a;
        }
    }
    return {};
}

}  // namespace

int runner_main(int argc, char** argv, const std::function<int()>& program)
{
    CommandLine c;
    std::string refused = read_command_line(argc, argv, c);
    if (!refused.empty())
        return usage(refused.c_str());
    Options& opts = c.opts;
    std::string &script_file = c.script_file, &dir = c.dir, &printer_file = c.printer_file;
    if (script_file.empty())
        return usage("--script is required");
    std::ifstream in(plat::os::path_of(script_file), std::ios::binary);
    if (!in)
        return usage(("cannot read " + script_file).c_str());
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptEvent> script;
    std::string error;
    // Parsed before any folder is made, so a bad script leaves nothing behind.
    if (!parse_script(text.str(), script, error))
        return usage(error.c_str());

    // Output paths are taken from where the runner was started, before it
    // moves into the championships' folder.
    opts.trace_file = absolute(opts.trace_file);
    printer_file = absolute(printer_file);
    if (!opts.shots_dir.empty()) {
        opts.shots_dir = absolute(opts.shots_dir);
        if (!make_dirs(opts.shots_dir))
            return usage(("cannot create " + opts.shots_dir).c_str());
    }
    std::error_code ec;
    // The comma runs current_path first and then tests ec, which is how that call reports failure.
    // A relative dir is taken from the starting folder.
    if (!dir.empty() && (!make_dirs(dir) || (std::filesystem::current_path(plat::os::path_of(dir), ec), ec)))
        return usage(("cannot use folder " + dir).c_str());

    // A real process of the program hears a logout as the real one does.
    plat::install_quit_signals();
    // Nobody reads the recordings of a run from the command line but through
    // its trace and its shots' files: a run of virtual hours keeps nothing.
    opts.keep_records = false;
    HeadlessHost host(opts);
    host.run(script, program);
    if (!printer_file.empty()) {
        std::ofstream out(plat::os::path_of(printer_file), std::ios::binary);
        out << host.capture_printer().bytes();
    }
    // Checked first because run sets no exit code when the program idles, and the host's initial 0
    // would pass for success.
    if (host.end() == RunEnd::Idle)
        return 3;
    return host.exit_code();
}

std::unique_ptr<HeadlessHost> run_script(const std::string& script, const std::function<int()>& program,
                                         const Options& opts)
{
    std::vector<ScriptEvent> events;
    std::string error;
    if (!parse_script(script, events, error)) {
        std::fprintf(stderr, "bad test script: %s\n", error.c_str());
        std::abort();
    }
    // With default options keep_records is on, so the returned host still holds the texts, tones,
    // console bytes and shots.
    auto host = std::make_unique<HeadlessHost>(opts);
    host->run(events, program);
    return host;
}

}  // namespace headless
