// The three layers hold by a check, not by goodwill: SDL only in its host,
// the application only over the platform, and never a clock, a sleep or an
// exit of its own; the platform's core knows no host; below the screens the
// tables, the rules and the file format, and the companion commands over
// them, include nothing of a screen; and the program's own code is plain, as
// the design has it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the project's sources as text and searches them with regular expressions, so that a broken
// layer shows as a failed test. sorgenti lists a folder's files, leggi loads one, violazioni
// blanks comments and literals through solo_codice and applies a set of Regola patterns, and the
// tests turn what comes back into failures. The contract of the hosts takes another path:
// intestazioni_per_un_host collects the headers they may include and fuori_dal_contratto compares
// with that set. Some checks run on made-up lines, since a pattern that matches nothing would
// otherwise pass in silence.
const char* const cartelle_applicazione[] = {"state",     "rules",  "app", "calendar", "results", "files",
                                             "standings", "output", "ui",  "genera",   "esporta", "comandi"};
// The program itself, without the companion commands: those build texts of
// any length (pages, lists, messages) with the standard library.
const char* const cartelle_programma[] = {"state", "rules",     "app",    "calendar", "results",
                                          "files", "standings", "output", "ui"};

// The text with comments and string and character literals blanked out, so
// that words in them are not taken for calls.
std::string solo_codice(const std::string& s)
{
    // Characters are overwritten in place and none is removed, so the copy keeps the length of the
    // input; violazioni counts on the lines of the two still matching.
    std::string out = s;
    enum { CODICE, RIGA, BLOCCO, STRINGA, CARATTERE } stato = CODICE;
    for (size_t i = 0; i < out.size(); i++) {
        char c = out[i], n = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (stato) {
        case CODICE:
            // The first slash stays in the output and the rest of the comment becomes spaces: "a;
            // // exit(1)" leaves "a; /" and blanks.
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
            // The newline ends the comment and is kept, or the following line would be joined to
            // this one and the line numbers would shift.
            if (c == '\n')
                stato = CODICE;
            else
                out[i] = ' ';
            break;
        case BLOCCO:
            if (c == '*' && n == '/') {
                stato = CODICE;
                out[i] = out[i + 1] = ' ';
                i++;
            } else if (c != '\n')
                out[i] = ' ';
            break;
        case STRINGA:
        case CARATTERE:
            // An escape takes two characters at once, so the quote in "a\"b" does not end the
            // string; the bounds check covers a backslash that is the last character.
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

// A file that cannot be opened gives an empty string, which breaks no rule; the tests therefore
// also check how many files they found.
std::string leggi(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Regola {
    // Goes into the failure message, and also serves to recognise a finding of the memoria rule
    // later on. It is a bare pointer, so it must point to text that lives as long as the rule,
    // such as a literal.
    const char* perche;
    // Searched for anywhere in a single line, so a construct split over two lines is seen only as
    // far as one of them matches.
    std::regex schema;
};

// What application code must leave to the platform.
const std::vector<Regola>& regole_applicazione()
{
    // Static because the tests keep pointers to the elements; a vector built anew at each call
    // would leave them dangling. In the patterns for calls, \b before the name lets program_exit(
    // pass, as the underscore counts as part of the word.
    static const std::vector<Regola> r = {
        {"includes SDL", std::regex(R"(#\s*include\s*[<"]SDL)")},
        {"includes a host", std::regex(R"(#\s*include\s*"platform/(headless|sdl|win|web)/)")},
        {"includes a header of Windows", std::regex(R"(#\s*include\s*<(windows|windowsx|mmsystem|shlobj)\.h>)")},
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
// The adjacent literals join into one pattern. The calls need an opening parenthesis after the
// name, so free(p) matches and free_slot(3) does not.
const Regola memoria{"takes memory at run time",
                     std::regex(R"(\bnew\b|\bdelete\b|\b(std::)?(malloc|calloc|realloc|free|strdup)\s*\(|)"
                                R"(\bstd::(vector|string|basic_string|map|multimap|set|multiset|list|forward_list|)"
                                R"(deque|unordered_\w+|unique_ptr|shared_ptr|function|any|\w*stringstream)\b|)"
                                R"(\bmake_(unique|shared)\b)")};
// The name must fill the angle brackets, so <string> matches and <cstring> does not.
const Regola intestazioni{
    "includes a header of containers, owners or exceptions",
    std::regex(R"(#\s*include\s*<(vector|string|map|set|list|forward_list|deque|unordered_map|unordered_set|)"
               R"(memory|functional|any|sstream|stdexcept|exception)>)")};
const std::vector<const Regola*> codice_semplice{&classe, &eccezioni, &memoria, &intestazioni};
// The one allocation there is.
const fs::path area_dell_orologio = fs::path("ui") / "orologio.cpp";

// The slash after the folder name matters: "platform/sdl/x.h" is a break, while "platform/host.h"
// is open to the core.
const Regola host_nel_nucleo{"includes a host", std::regex(R"(#\s*include\s*"platform/(headless|sdl|win|web)/)")};

// SDL must follow the opening quote or bracket directly and in capitals, so a path such as
// "platform/sdl/sdl_keys.h" is not taken for the library's header.
const Regola sdl_fuori_posto{"includes SDL outside src/platform/sdl", std::regex(R"(#\s*include\s*[<"]SDL)")};
// Repeats the folders of cartelle_applicazione by hand; a folder added there has to be added here
// too, or the platform could include it unnoticed.
const Regola applicazione_nella_piattaforma{
    "includes application code",
    std::regex(
        R"(#\s*include\s*"(state|rules|app|calendar|results|files|standings|output|ui|genera|esporta|comandi)/)")};

std::vector<std::string> violazioni(const std::string& testo, const std::vector<const Regola*>& regole)
{
    // Include lines are read as written (their names are literals); every
    // other line without its comments and literals.
    std::vector<std::string> out;
    // The stripped text and the original are read in step, so the same line number holds for both.
    std::istringstream codice(solo_codice(testo)), grezzo(testo);
    std::string riga, originale;
    int n = 0;
    while (std::getline(codice, riga) && std::getline(grezzo, originale)) {
        n++;
        // Tested on the stripped line, so an include that is commented out does not count as one.
        // The original is then needed because a quoted name has been blanked: #include "ui/x.h"
        // has only spaces between its quotes.
        bool include = std::regex_search(riga, std::regex(R"(^\s*#\s*include)"));
        // A rule adds at most one finding per line however often it matches: "try { f(); } catch
        // (...) {}" counts once for exceptions. A line that breaks two rules gives two findings.
        for (const Regola* r : regole)
            if (std::regex_search(include ? originale : riga, r->schema))
                out.push_back("line " + std::to_string(n) + " " + r->perche);
    }
    return out;
}

std::vector<fs::path> sorgenti(const fs::path& dir)
{
    std::vector<fs::path> out;
    // The directory iterator would throw on a missing folder; here it yields an empty list, and
    // the minimum counts in the tests are what notices when too little was read.
    if (!fs::exists(dir))
        return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        auto ext = e.path().extension();
        // Subfolders are walked as well, and a directory whose name happens to end in .h is left
        // out.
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
    // Two different rules on one line: usleep( breaks the one on sleeping, std::this_thread the
    // one on the standard library's threads.
    EXPECT_EQ(violazioni("usleep(100); std::this_thread::yield();\n", app).size(), 2u);
    EXPECT_EQ(violazioni("#include \"platform/headless/script.h\"\n", app).size(), 1u);
    EXPECT_TRUE(violazioni("program_exit(0); gettime(&t); delay(10);\n", app).empty());
    EXPECT_TRUE(violazioni("// exit(1) would be wrong here\nconst char* s = \"time(\";\n", app).empty());

    EXPECT_EQ(violazioni("class Campo {};\nstruct S { virtual void f(); };\n", codice_semplice).size(), 2u);
    EXPECT_EQ(violazioni("try { f(); } catch (...) {}\nthrow 1;\n", codice_semplice).size(), 2u);
    EXPECT_EQ(violazioni("int* p = new int;\nstd::vector<int> v;\nvoid* q = std::malloc(4);\n", codice_semplice).size(),
              3u);
    EXPECT_EQ(violazioni("#include <vector>\n#include <memory>\n", codice_semplice).size(), 2u);
    // Near misses that must pass: <cstring> beside <string>, nuovo and classe beside the keywords,
    // Bottone as a plain struct, keywords within a comment or a string, and free_slot( beside
    // free(.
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
            // ADD_FAILURE does not stop the test, so one run lists the breaks of all the files it
            // reads.
            for (const auto& v : violazioni(leggi(f), app))
                ADD_FAILURE() << fs::relative(f, src).string() << ": " << v;
        }
    }
    // A wrong source path would give empty lists and a test that passes without checking anything;
    // this minimum makes it fail.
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
                // Only findings of the memoria rule in this one file are excused, and they are
                // counted; a class or an exception there is still a failure. The comparison works
                // because nome is relative to src, like area_dell_orologio.
                if (nome == area_dell_orologio && v.find(memoria.perche) != std::string::npos)
                    allocazioni_orologio++;
                else
                    ADD_FAILURE() << nome.string() << ": " << v;
            }
        }
    }
    EXPECT_GT(letti, 20);
    // The count is of lines, not of calls: one line that takes the memory and one that releases
    // it. A further allocation in the clock breaks the test even though the file is excused.
    EXPECT_EQ(allocazioni_orologio, 2) << "the clock takes its saved area and gives it back";
}

TEST(Strati, OnlyTheSdlHostIncludesSdlAndThePlatformKnowsNoApplication)
{
    int letti = 0;
    for (const auto& f : sorgenti(src / "platform")) {
        letti++;
        std::string dove = fs::relative(f, src / "platform").string();
        // rfind with position 0 looks at the start of the string only, so this is a prefix test.
        bool in_sdl = dove.rfind("sdl/", 0) == 0;
        bool in_un_host =
            in_sdl || dove.rfind("headless/", 0) == 0 || dove.rfind("win/", 0) == 0 || dove.rfind("web/", 0) == 0;
        // The rules add up by place: a file in sdl/ gets this one alone, one in headless/ also the
        // ban on SDL, and one in the platform's core, such as graphics.h, the ban on hosts as
        // well. A host is spared that last one because it includes its own folder.
        std::vector<const Regola*> regole{&applicazione_nella_piattaforma};
        if (!in_sdl)
            regole.push_back(&sdl_fuori_posto);
        if (!in_un_host)
            regole.push_back(&host_nel_nucleo);
        for (const auto& v : violazioni(leggi(f), regole))
            ADD_FAILURE() << fs::relative(f, src).string() << ": " << v;
    }
    // Files in main may include application code and hosts, so only the ban on SDL applies to
    // them.
    for (const auto& f : sorgenti(src / "main"))
        for (const auto& v : violazioni(leggi(f), {&sdl_fuori_posto}))
            ADD_FAILURE() << fs::relative(f, src).string() << ": " << v;
    EXPECT_GT(letti, 20);
}

// Below the screens, each over the ones under it only: the tables in
// memory, the rules, the file format; and the companion commands over those
// and the platform. A quoted include outside the folders named is a break;
// of the platform, what draws, reads input or is a host is one too.
Regola solo_da(const char* perche, const std::string& cartelle, bool piattaforma)
{
    // A negative lookahead left open on purpose: the parenthesis that closes it is added at the
    // return. With "rules|state" a quote followed by rules/ or state/ passes and other quoted
    // paths match, even a bare "stato.h" without a folder. Includes in angle brackets have no
    // quote and do not match.
    std::string altrove = R"(#\s*include\s*"(?!()" + cartelle + R"()/)";
    // A second lookahead inside the first reverses the sense for the listed names:
    // "platform/fileset.h" is allowed, "platform/graphics.h" is a break. The [._] after a name
    // covers both host.h and host_calls.h without catching longer words that merely begin the same
    // way.
    if (piattaforma)
        altrove +=
            R"(|platform/(?!(graphics|mouse|keyboard|console|timing|host|text|printer)[._]|headless/|sdl/|win/|web/))";
    return {perche, std::regex(altrove + ")")};
}
const Regola regole_pure = solo_da("the rules include what is not a rule or the tables", "rules|state", false);
const Regola tabelle_pure = solo_da("the tables include what is not the tables", "state", false);
const Regola formato_senza_dialogo =
    solo_da("the file format includes a screen, the toolkit or a host", "files|rules|state", true);
const Regola comando_senza_schermo = solo_da("a companion command includes a screen, the toolkit or a host",
                                             "genera|esporta|comandi|files|rules|state", true);

TEST(Strati, TheCheckerKnowsWhatEachLayerBelowTheScreensMayInclude)
{
    struct Caso {
        const Regola* regola;
        const char* riga;
        bool rotta;
    };
    const Caso casi[] = {
        {&regole_pure, "#include \"state/stato.h\"", false},
        {&regole_pure, "#include \"rules/forma.h\"", false},
        {&regole_pure, "#include <cstring>", false},
        {&regole_pure, "#include \"ui/toolkit.h\"", true},
        {&regole_pure, "#include \"calendar/giornate.h\"", true},
        {&regole_pure, "#include \"files/formato.h\"", true},
        {&regole_pure, "#include \"platform/graphics.h\"", true},
        {&tabelle_pure, "#include \"rules/forma.h\"", true},
        {&formato_senza_dialogo, "#include \"platform/fileset.h\"", false},
        {&formato_senza_dialogo, "#include \"rules/conteggio.h\"", false},
        {&formato_senza_dialogo, "#include \"ui/toolkit.h\"", true},
        {&formato_senza_dialogo, "#include \"app/campionato.h\"", true},
        {&formato_senza_dialogo, "#include \"platform/graphics.h\"", true},
        {&formato_senza_dialogo, "#include \"platform/host.h\"", true},
        {&comando_senza_schermo, "#include \"platform/cp437.h\"", false},
        {&comando_senza_schermo, "#include \"files/file_campionato.h\"", false},
        {&comando_senza_schermo, "#include \"rules/ordina.h\"", false},
        {&comando_senza_schermo, "#include \"standings/classifica.h\"", true},
        {&comando_senza_schermo, "#include \"results/risultati.h\"", true},
        {&comando_senza_schermo, "#include \"platform/keyboard.h\"", true},
        {&comando_senza_schermo, "#include \"platform/headless/script.h\"", true},
    };
    // One line against one rule, so the result is exactly one finding or none; the line itself is
    // printed when the expectation fails.
    for (const Caso& c : casi)
        EXPECT_EQ(violazioni(std::string(c.riga) + "\n", {c.regola}).size(), c.rotta ? 1u : 0u) << c.riga;
}

TEST(Strati, BelowTheScreensEachLayerIncludesOnlyWhatIsUnderIt)
{
    struct Strato {
        std::vector<fs::path> file;
        const Regola* regola;
        // The least number of files the layer must have, so that a moved or renamed folder does
        // not leave its rule with nothing to check.
        size_t almeno;
    };
    std::vector<fs::path> comandi = sorgenti(src / "genera");
    for (const char* c : {"esporta", "comandi"})
        for (const auto& f : sorgenti(src / c))
            comandi.push_back(f);
    // These two are named singly because the rule for the commands holds for them and not for
    // whatever else is in main.
    comandi.push_back(src / "main" / "ligar_calendario.cpp");
    comandi.push_back(src / "main" / "ligar_esporta.cpp");
    const Strato strati[] = {
        {sorgenti(src / "state"), &tabelle_pure, 2},
        {sorgenti(src / "rules"), &regole_pure, 10},
        {sorgenti(src / "files"), &formato_senza_dialogo, 4},
        {comandi, &comando_senza_schermo, 15},
    };
    for (const Strato& s : strati) {
        EXPECT_GE(s.file.size(), s.almeno) << s.regola->perche;
        for (const auto& f : s.file)
            for (const auto& v : violazioni(leggi(f), {s.regola}))
                ADD_FAILURE() << fs::relative(f, src).string() << ": " << v;
    }
}

// A host is written from the two host headers: what it implements
// (platform/host.h) and what it may call (platform/host_calls.h). Of the
// platform it includes those, what they include, and its own folder's files.
std::set<std::string> intestazioni_per_un_host()
{
    std::set<std::string> ammesse;
    // Headers still to be read, starting from the two of the contract. What they include is added
    // in turn, so a new platform include in any header reached here opens that header to all the
    // hosts.
    std::vector<std::string> da_leggere{"platform/host.h", "platform/host_calls.h"};
    // The delimiter re is needed because the pattern itself contains a parenthesis followed by a
    // quote, which would end a plain raw string.
    const std::regex include_piattaforma(R"re(#\s*include\s*"(platform/[^"]+)")re");
    while (!da_leggere.empty()) {
        std::string h = da_leggere.back();
        da_leggere.pop_back();
        // insert reports false for a header already seen; skipping it keeps headers that include
        // each other from looping forever.
        if (!ammesse.insert(h).second)
            continue;
        std::string testo = leggi(src / h);
        for (std::sregex_iterator i(testo.begin(), testo.end(), include_piattaforma), fine; i != fine; ++i)
            da_leggere.push_back((*i)[1]);
    }
    return ammesse;
}

std::vector<std::string> fuori_dal_contratto(const std::string& testo, const std::string& cartella,
                                             const std::set<std::string>& ammesse)
{
    std::vector<std::string> out;
    // Here the raw lines are read, not the stripped ones; the anchor at the start of the line
    // keeps out an include behind //.
    const std::regex include_piattaforma(R"re(^\s*#\s*include\s*"(platform/[^"]+)")re");
    std::istringstream righe(testo);
    std::string riga;
    for (int n = 1; std::getline(righe, riga); n++) {
        std::smatch m;
        if (!std::regex_search(riga, m, include_piattaforma))
            continue;
        std::string h = m[1];
        // Two ways to pass: the host's own folder, or the collected set. For "sdl",
        // "platform/sdl/sdl_keys.h" passes by the first and "platform/host_calls.h" by the second,
        // while "platform/headless/json.h" belongs to another host and is reported.
        if (h.rfind("platform/" + cartella + "/", 0) != 0 && !ammesse.count(h))
            out.push_back("line " + std::to_string(n) + " includes " + h +
                          ", which is not in the host's contract (platform/host.h, platform/host_calls.h)");
    }
    return out;
}

TEST(Strati, AHostUsesOfThePlatformOnlyWhatTheTwoHostHeadersDeclare)
{
    const std::set<std::string> ammesse = intestazioni_per_un_host();
    EXPECT_TRUE(ammesse.count("platform/cp437.h")) << "the code page table is a host's service";
    // The set grows by itself through includes, so these two lines make sure that drawing and the
    // keyboard have not slipped into it by way of another header.
    EXPECT_FALSE(ammesse.count("platform/graphics.h"));
    EXPECT_FALSE(ammesse.count("platform/keyboard.h"));
    EXPECT_EQ(fuori_dal_contratto("#include \"platform/mouse.h\"\n#include \"platform/sdl/sdl_keys.h\"\n"
                                  "#include \"platform/host_calls.h\"\n#include \"platform/headless/json.h\"\n",
                                  "sdl", ammesse)
                  .size(),
              2u);

    int letti = 0;
    for (const char* cartella : {"sdl", "headless", "win", "web"}) {
        for (const auto& f : sorgenti(src / "platform" / cartella)) {
            letti++;
            for (const auto& v : fuori_dal_contratto(leggi(f), cartella, ammesse))
                ADD_FAILURE() << fs::relative(f, src).string() << ": " << v;
        }
    }
    EXPECT_GT(letti, 10);
}

}  // namespace
