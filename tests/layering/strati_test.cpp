// The three layers hold by a check, not by goodwill: SDL only in its host,
// the application only over the platform, and never a clock, a sleep or an
// exit of its own; the platform's core knows no host; and the program's own
// code is plain, as the design has it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads source files as text and matches them line by line against regular expressions. sorgenti
// lists the files of a folder and leggi loads each one; violazioni blanks comments and literals
// through solo_codice and returns one message for each rule a line breaks, which the tests turn
// into failures. The rules are constants shared by pointer, and which rules a file meets depends
// on its folder. The first test feeds the checker small samples, so that a pattern gone blind
// shows up apart from the real sources.
const char* const cartelle_applicazione[] = {"state",  "app", "calendar", "results", "files",  "standings",
                                             "output", "ui",  "genera",   "esporta", "comandi"};
// The program itself, without the companion commands: those build texts of
// any length (pages, lists, messages) with the standard library.
const char* const cartelle_programma[] = {"state", "app", "calendar", "results", "files", "standings", "output", "ui"};

// The text with comments and string and character literals blanked out, so
// that words in them are not taken for calls.
std::string solo_codice(const std::string& s)
{
    // Characters are overwritten in place, not removed, so the text keeps its length and
    // violazioni can walk it beside the original. The quotes themselves stay; only what is between
    // them goes.
    std::string out = s;
    enum { CODICE, RIGA, BLOCCO, STRINGA, CARATTERE } stato = CODICE;
    for (size_t i = 0; i < out.size(); i++) {
        // The look-ahead is '\0' at the last character, so a slash or star ending the text opens
        // or closes nothing.
        char c = out[i], n = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (stato) {
        case CODICE:
            if (c == '/' && n == '/')
                stato = RIGA;
            else if (c == '/' && n == '*')
                stato = BLOCCO;
            else if (c == '"')
                stato = STRINGA;
            else if (c == '\'')
                stato = CARATTERE;
            break;
        case RIGA:
            if (c == '\n')
                stato = CODICE;
            else
                out[i] = ' ';
            break;
        case BLOCCO:
            if (c == '*' && n == '/') {
                stato = CODICE;
                // Both characters of the closing mark are blanked and the second is skipped, so
                // its slash cannot pair with a following one and open a new comment.
                out[i] = out[i + 1] = ' ';
                i++;
            } else if (c != '\n')
                out[i] = ' ';
            break;
        case STRINGA:
        case CARATTERE:
            // An escape takes the next character with it. In "a\"b" the middle quote is blanked
            // here and the literal runs on to the last one; without this the text after it would
            // be read with code and literal swapped.
            if (c == '\\') {
                out[i] = ' ';
                if (i + 1 < out.size())
                    out[++i] = ' ';
            } else if (c == (stato == STRINGA ? '"' : '\''))
                stato = CODICE;
            else if (c != '\n')
                out[i] = ' ';
            break;
        }
    }
    return out;
}

std::string leggi(const fs::path& p)
{
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Regola {
    // This text ends every message of the rule, and the clock test also searches messages for it
    // to recognise memory violations.
    const char* perche;
    std::regex schema;
};

// What application code must leave to the platform.
const std::vector<Regola>& regole_applicazione()
{
    // Static, so the expressions are compiled once and the pointers the tests take to the elements
    // stay valid.
    static const std::vector<Regola> r = {
        {"includes SDL", std::regex(R"(#\s*include\s*[<"]SDL)")},
        {"includes a host", std::regex(R"(#\s*include\s*"platform/(headless|sdl)/)")},
        {"uses a system header for time, threads or processes",
         std::regex(R"(#\s*include\s*<(chrono|thread|ctime|time\.h|unistd\.h|sys/time\.h|signal\.h|csignal)>)")},
        {"ends the process itself", std::regex(R"(\b(std::)?(exit|_exit|_Exit|quick_exit|abort)\s*\()")},
        {"sleeps or reads a clock itself",
         std::regex(
             R"(\b(std::)?(sleep|usleep|nanosleep|sleep_for|sleep_until|clock|time|gettimeofday|clock_gettime|localtime|gmtime|difftime)\s*\()")},
        {"uses std::chrono or std::this_thread", std::regex(R"(\bstd::(chrono|this_thread)\b)")},
        {"runs a command", std::regex(R"(\b(system|popen|exec[lv]p?e?)\s*\()")},
    };
    return r;
}

// Plain global tables and records, free functions, integer results: no
// classes, no exceptions, and no memory taken at run time but the clock's
// saved screen area.
const Regola classe{"declares a class", std::regex(R"(\b(class|virtual)\b)")};
const Regola eccezioni{"uses exceptions", std::regex(R"(\b(throw|try|catch)\b)")};
// The adjacent raw strings join into one expression. Word boundaries keep it to whole names:
// "free(" matches but "free_slot(" does not, since the underscore continues the word. Giving
// memory back counts as much as taking it.
const Regola memoria{"takes memory at run time",
                     std::regex(R"(\bnew\b|\bdelete\b|\b(std::)?(malloc|calloc|realloc|free|strdup)\s*\(|)"
                                R"(\bstd::(vector|string|basic_string|map|multimap|set|multiset|list|forward_list|)"
                                R"(deque|unordered_\w+|unique_ptr|shared_ptr|function|any|\w*stringstream)\b|)"
                                R"(\bmake_(unique|shared)\b)")};
// The name must follow the angle bracket directly, so <string> is caught and <cstring> passes.
const Regola intestazioni{
    "includes a header of containers, owners or exceptions",
    std::regex(R"(#\s*include\s*<(vector|string|map|set|list|forward_list|deque|unordered_map|unordered_set|)"
               R"(memory|functional|any|sstream|stdexcept|exception)>)")};
const std::vector<const Regola*> codice_semplice{&classe, &eccezioni, &memoria, &intestazioni};
// The one allocation there is.
const fs::path area_dell_orologio = fs::path("ui") / "orologio.cpp";

const Regola host_nel_nucleo{"includes a host", std::regex(R"(#\s*include\s*"platform/(headless|sdl)/)")};

const Regola sdl_fuori_posto{"includes SDL outside src/platform/sdl", std::regex(R"(#\s*include\s*[<"]SDL)")};
// The folders named here are those of cartelle_applicazione; a new application folder has to be
// added to both.
const Regola applicazione_nella_piattaforma{
    "includes application code",
    std::regex(R"(#\s*include\s*"(state|app|calendar|results|files|standings|output|ui|genera|esporta|comandi)/)")};

// A line gives at most one message per rule, however often it matches, but may break several
// rules: "try { f(); } catch (...) {}" counts once, while usleep and std::this_thread on one line
// count twice.
std::vector<std::string> violazioni(const std::string& testo, const std::vector<const Regola*>& regole)
{
    // Include lines are read as written (their names are literals); every
    // other line without its comments and literals.
    std::vector<std::string> out;
    std::istringstream codice(solo_codice(testo)), grezzo(testo);
    std::string riga, originale;
    int n = 0;
    while (std::getline(codice, riga) && std::getline(grezzo, originale)) {
        n++;
        // Whether a line is an include is judged on the blanked text, so a commented-out one does
        // not count. The original is then searched, because blanking would have emptied a name in
        // quotes such as "platform/sdl/...".
        bool include = std::regex_search(riga, std::regex(R"(^\s*#\s*include)"));
        for (const Regola* r : regole)
            if (std::regex_search(include ? originale : riga, r->schema))
                out.push_back("line " + std::to_string(n) + " " + r->perche);
    }
    return out;
}

std::vector<fs::path> sorgenti(const fs::path& dir)
{
    std::vector<fs::path> out;
    // Iterating over a missing folder would throw. It gives an empty list instead, and the tests'
    // minimum file counts catch a wrong source path.
    if (!fs::exists(dir))
        return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        auto ext = e.path().extension();
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".h"))
            out.push_back(e.path());
    }
    return out;
}

const fs::path src = fs::path(LIGAR_SOURCE_DIR) / "src";

TEST(Strati, TheCheckerSeesWhatItMustAndNotWhatItMustNot)
{
    std::vector<const Regola*> app;
    for (const Regola& r : regole_applicazione())
        app.push_back(&r);
    EXPECT_EQ(violazioni("  exit(1);\n", app).size(), 1u);
    EXPECT_EQ(violazioni("#include <SDL2/SDL.h>\n", app).size(), 1u);
    EXPECT_EQ(violazioni("usleep(100); std::this_thread::yield();\n", app).size(), 2u);
    EXPECT_EQ(violazioni("#include \"platform/headless/script.h\"\n", app).size(), 1u);
    // Near misses: in "program_exit" and "gettime" the forbidden word is only the tail of a longer
    // name, so there is no word boundary before it.
    EXPECT_TRUE(violazioni("program_exit(0); gettime(&t); delay(10);\n", app).empty());
    EXPECT_TRUE(violazioni("// exit(1) would be wrong here\nconst char* s = \"time(\";\n", app).empty());

    EXPECT_EQ(violazioni("class Campo {};\nstruct S { virtual void f(); };\n", codice_semplice).size(), 2u);
    EXPECT_EQ(violazioni("try { f(); } catch (...) {}\nthrow 1;\n", codice_semplice).size(), 2u);
    EXPECT_EQ(violazioni("int* p = new int;\nstd::vector<int> v;\nvoid* q = std::malloc(4);\n", codice_semplice).size(),
              3u);
    EXPECT_EQ(violazioni("#include <vector>\n#include <memory>\n", codice_semplice).size(), 2u);
    EXPECT_TRUE(violazioni("#include <cstring>\nstruct Bottone { int x; };\nint nuovo = 0, classe = 1;\n"
                           "// a new try\nconst char* s = \"class\";\nfree_slot(3);\n",
                           codice_semplice)
                    .empty());
}

TEST(Strati, ApplicationCodeUsesOnlyThePlatform)
{
    std::vector<const Regola*> app;
    for (const Regola& r : regole_applicazione())
        app.push_back(&r);
    int letti = 0;
    for (const char* c : cartelle_applicazione) {
        for (const auto& f : sorgenti(src / c)) {
            letti++;
            for (const auto& v : violazioni(leggi(f), app))
                ADD_FAILURE() << fs::relative(f, src).string() << ": " << v;
        }
    }
    // A floor, not an exact count: with no files read, the loops above would pass without checking
    // anything.
    EXPECT_GT(letti, 20);
}

TEST(Strati, TheProgramIsPlainCodeWithTheClocksAreaItsOneAllocation)
{
    int letti = 0, allocazioni_orologio = 0;
    for (const char* c : cartelle_programma) {
        for (const auto& f : sorgenti(src / c)) {
            letti++;
            fs::path nome = fs::relative(f, src);
            for (const auto& v : violazioni(leggi(f), codice_semplice)) {
                // Only memory violations in this one file are excused; a class or an exception
                // there still fails. The search is for a part of the message because it starts
                // with the line number.
                if (nome == area_dell_orologio && v.find(memoria.perche) != std::string::npos)
                    allocazioni_orologio++;
                else
                    ADD_FAILURE() << nome.string() << ": " << v;
            }
        }
    }
    EXPECT_GT(letti, 20);
    // Lines are counted, not calls, so taking and releasing the area must stand on two separate
    // lines.
    EXPECT_EQ(allocazioni_orologio, 2) << "the clock takes its saved area and gives it back";
}

TEST(Strati, OnlyTheSdlHostIncludesSdlAndThePlatformKnowsNoApplication)
{
    int letti = 0;
    for (const auto& f : sorgenti(src / "platform")) {
        letti++;
        std::string dove = fs::relative(f, src / "platform").string();
        // rfind with position 0 tests for a prefix, so "sdl/" deeper in the path does not count.
        bool in_sdl = dove.rfind("sdl/", 0) == 0;
        bool in_un_host = in_sdl || dove.rfind("headless/", 0) == 0;
        // Rules add up by place: a file under sdl/ meets this one alone, one under headless/ also
        // the SDL rule, and the core all three.
        std::vector<const Regola*> regole{&applicazione_nella_piattaforma};
        if (!in_sdl)
            regole.push_back(&sdl_fuori_posto);
        if (!in_un_host)
            regole.push_back(&host_nel_nucleo);
        for (const auto& v : violazioni(leggi(f), regole))
            ADD_FAILURE() << fs::relative(f, src).string() << ": " << v;
    }
    // Code in src/main may include both the application and the hosts, so only direct use of SDL
    // is checked; these files are not in the count below.
    for (const auto& f : sorgenti(src / "main"))
        for (const auto& v : violazioni(leggi(f), {&sdl_fuori_posto}))
            ADD_FAILURE() << fs::relative(f, src).string() << ": " << v;
    EXPECT_GT(letti, 20);
}

// A companion command works on the championship's files alone: no screen,
// no keyboard or mouse, no clock, no host.
TEST(Strati, CompanionCommandsDrawNothing)
{
    // The closing [._] accepts "printer.h" and "printer_cups.h" alike, yet leaves other platform
    // headers such as "cp437.h" allowed.
    const Regola schermo{"reaches the screen, the input or a host",
                         std::regex(R"(#\s*include\s*"(ui/|app/|output/|platform/(headless|sdl)/|)"
                                    R"(platform/(graphics|mouse|keyboard|console|timing|host|text|printer)[._]))")};
    std::vector<fs::path> file = sorgenti(src / "genera");
    for (const char* c : {"esporta", "comandi"})
        for (const auto& f : sorgenti(src / c))
            file.push_back(f);
    // These two files of src/main are added by name; the rest of that folder is not held to this
    // rule.
    file.push_back(src / "main" / "ligar_calendario.cpp");
    file.push_back(src / "main" / "ligar_esporta.cpp");
    for (const auto& f : file)
        for (const auto& v : violazioni(leggi(f), {&schermo}))
            ADD_FAILURE() << fs::relative(f, src).string() << ": " << v;
    EXPECT_GT(file.size(), 15u);
    EXPECT_EQ(violazioni("#include \"ui/toolkit.h\"\n#include \"platform/graphics.h\"\n", {&schermo}).size(), 2u);
    EXPECT_TRUE(violazioni("#include \"platform/cp437.h\"\n#include \"files/formato.h\"\n", {&schermo}).empty());
}

}  // namespace
