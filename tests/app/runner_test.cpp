// The ligar-headless command as a person or a script uses it: a script file
// in, shots, a JSON Lines trace and an exit status out.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "support/cartella.h"

namespace {

// Launches the built command through the shell and judges it by what it leaves behind: exit
// status, shots, trace and captured output. Each test writes its script first, runs the command,
// then reads the files by relative path, so the current folder ties the steps together. Each
// launch overwrites uscita.txt, so its text has to be read before the next one. A process that did
// not exit normally gives -1, which no test expects.
int esegui_comando(const std::string& opzioni)
{
    std::string cmd = std::string(LIGAR_HEADLESS) + " " + opzioni + " >uscita.txt 2>&1";
    int r = std::system(cmd.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

// Takes the first pair of this field name and an integer in a trace line by pattern, without
// parsing the JSON. Both quotes belong to the pattern, so asking for x cannot pick up x1. A
// missing field gives -999, a value no caller compares with, so such a line just fails to match.
int intero(const std::string& riga, const std::string& campo)
{
    std::smatch m;
    if (!std::regex_search(riga, m, std::regex("\"" + campo + "\":(-?[0-9]+)")))
        return -999;
    return std::stoi(m[1]);
}

TEST(Runner, MainScreenShotTraceAndExitCode)
{
    prova::CartellaTemporanea tmp;
    prova::scrivi_file("s.txt", "shot main\nkey Esc\nkey s\nkey n\nkey x\n");
    ASSERT_EQ(esegui_comando("--script s.txt --shots foto --trace t.jsonl"), 0) << prova::leggi_file("uscita.txt");
    EXPECT_TRUE(std::filesystem::exists("foto/main.png"));

    std::string trace = prova::leggi_file("t.jsonl");
    std::istringstream righe(trace);
    std::string riga;
    bool titolo = false, uscita = false, targa_prima = false;
    int etichette_centrate = 0;
    const struct {
        const char* testo;
        int x, y, x1, y1;
    } bottoni[] = {{"Help", 40, 150, 180, 180},
                   {"Files", 40, 200, 180, 230},
                   {"Dati Statistici", 40, 250, 180, 280},
                   {"Gestione Camp.", 40, 300, 180, 330},
                   {"Visualizza", 40, 350, 180, 380},
                   {"Risultati", 220, 150, 360, 180},
                   {"Orologio", 220, 200, 360, 230},
                   {"Stampa", 220, 250, 360, 280},
                   {"Classifica", 220, 300, 360, 330},
                   {"ESC) Esco al DOS", 220, 350, 360, 380}};
    while (std::getline(righe, riga)) {
        if (riga.find("\"text\":\" Tornexo V4.3 \"") != std::string::npos && intero(riga, "x") == 170 &&
            intero(riga, "y") == 25 && intero(riga, "font") == 1 && intero(riga, "size") == 5 &&
            intero(riga, "colour") == 14)
            titolo = true;
        for (const auto& b : bottoni) {
            if (riga.find(std::string("\"text\":\"") + b.testo + "\"") == std::string::npos ||
                intero(riga, "colour") != 15)
                continue;
            std::smatch m;
            ASSERT_TRUE(std::regex_search(riga, m, std::regex(R"("box":\[(-?\d+),(-?\d+),(-?\d+),(-?\d+)\])")));
            // Sums of opposite edges are twice the centre, which avoids halves. Help must give 40
            // + 180 = 220 across and 150 + 180 = 330 down, and a difference of 2 here is one pixel
            // on the screen.
            int cx2 = std::stoi(m[1]) + std::stoi(m[3]), cy2 = std::stoi(m[2]) + std::stoi(m[4]);
            // The label's centre within a pixel of the button's centre.
            if (std::abs(cx2 - (b.x + b.x1)) <= 2 && std::abs(cy2 - (b.y + b.y1)) <= 2)
                etichette_centrate++;
        }
        if (riga.find("Programma realizzato da :") != std::string::npos)
            targa_prima = true;
        // The exit event counts only once the closing plate has been seen in the trace, so the
        // order is tested along with the code.
        if (riga.find("\"ev\":\"exit\"") != std::string::npos)
            uscita = targa_prima && intero(riga, "code") == 0;
    }
    EXPECT_TRUE(titolo);
    EXPECT_GE(etichette_centrate, 10);
    EXPECT_TRUE(uscita);
}

TEST(Runner, NoMouseEndsWithItsMessageAndCodeOne)
{
    prova::CartellaTemporanea tmp;
    prova::scrivi_file("s.txt", "");
    EXPECT_EQ(esegui_comando("--script s.txt --no-mouse --trace t.jsonl"), 1);
    EXPECT_NE(prova::leggi_file("t.jsonl").find("\"ev\":\"console\",\"t\":"), std::string::npos);
    // The trace keeps the line end escaped, so the search is for a backslash followed by n, not
    // for a newline.
    EXPECT_NE(prova::leggi_file("t.jsonl").find("Driver del mouse non presente.\\n"), std::string::npos);
}

TEST(Runner, NoGraphicsShowsTheMessagesWaitsForAKeyAndEndsWithOne)
{
    prova::CartellaTemporanea tmp;
    prova::scrivi_file("s.txt", "key x\n");
    EXPECT_EQ(esegui_comando("--script s.txt --no-graphics --trace t.jsonl"), 1);
    std::string t = prova::leggi_file("t.jsonl");
    EXPECT_NE(t.find("Errore grafico: "), std::string::npos);
    EXPECT_NE(t.find("Premere un tasto per terminare..."), std::string::npos);
}

TEST(Runner, IdleRunsEndWithThreeAndBadCallsWithTwo)
{
    prova::CartellaTemporanea tmp;
    prova::scrivi_file("s.txt", "shot main\n");
    // The script runs out while the program still wants input, which ends the run with 3 instead
    // of leaving it waiting.
    EXPECT_EQ(esegui_comando("--script s.txt"), 3);
    prova::scrivi_file("cattivo.txt", "key Banana\n");
    EXPECT_EQ(esegui_comando("--script cattivo.txt"), 2);
    EXPECT_NE(prova::leggi_file("uscita.txt").find("line 1"), std::string::npos);
    EXPECT_EQ(esegui_comando("--script s.txt --time 25:00:00"), 2);
    EXPECT_EQ(esegui_comando(""), 2);
}

TEST(Runner, ShotsWithTheCursorDrawTheHandOverTheScreen)
{
    prova::CartellaTemporanea tmp;
    prova::scrivi_file("s.txt", "move 300 400\nshot con\nkey Esc\nkey n\nkey Esc\nkey s\nkey n\nkey x\n");
    ASSERT_EQ(esegui_comando("--script s.txt --shots a --shots-cursor"), 0);
    prova::scrivi_file("s.txt", "move 300 400\nshot con\nkey Esc\nkey n\nkey Esc\nkey s\nkey n\nkey x\n");
    ASSERT_EQ(esegui_comando("--script s.txt --shots b"), 0);
    // Both runs use the same script and differ only in --shots-cursor, so the pointer is what has
    // to make the images differ.
    EXPECT_NE(prova::leggi_file("a/con.png"), prova::leggi_file("b/con.png"));
}

}  // namespace
