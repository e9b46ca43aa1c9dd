// The help viewer and the help file that comes with it.
#include <gtest/gtest.h>

#include <string>

#include "app/help_argomenti.h"
#include "platform/cp437.h"
#include "platform/datafile.h"
#include "platform/graphics.h"
#include "support/cartella.h"
#include "support/programma.h"

namespace {

const std::string ESCI = "key Esc\nkey s\nkey n\nkey x\n";

std::string guida() { return prova::leggi_file(std::string(LIGAR_SOURCE_DIR) + "/data/guidax.dat"); }

TEST(FileGuida, TopicTableMatchesTheFile)
{
    const std::string f = guida();
    ASSERT_FALSE(f.empty());
    long prima_fine = -1;
    for (const ArgomentoGuida& a : argomenti_guida) {
        SCOPED_TRACE(a.voce);
        ASSERT_LT(a.inizio, a.fine);
        ASSERT_LE(a.fine, static_cast<long>(f.size()));
        EXPECT_GT(a.inizio, prima_fine);  // topics never run into each other
        EXPECT_TRUE(a.inizio == 0 || f[static_cast<size_t>(a.inizio - 1)] == '\n');
        EXPECT_EQ(f.substr(static_cast<size_t>(a.fine - 2), 2), "\r\n");
        std::string testo = f.substr(static_cast<size_t>(a.inizio), static_cast<size_t>(a.fine - a.inizio));
        int righe = 0;
        size_t pos = 0;
        while (pos < testo.size()) {
            size_t fine = testo.find("\r\n", pos);
            ASSERT_NE(fine, std::string::npos);
            EXPECT_LE(fine - pos, 77u) << testo.substr(pos, fine - pos);
            EXPECT_EQ(testo.substr(pos, fine - pos).find('\n'), std::string::npos);
            righe++;
            pos = fine + 2;
        }
        // The panel holds 27, the help file keeps to 21 a topic.
        EXPECT_LE(righe, 21);
        prima_fine = a.fine;
    }
}

TEST(FileGuida, WrittenInCodePage437)
{
    std::string f = guida();
    EXPECT_NE(plat::cp437_to_utf8(f).find("menù principale"), std::string::npos);
    EXPECT_NE(plat::cp437_to_utf8(f).find("Penalità"), std::string::npos);
}

TEST(Help, MenuTopicsAndFineUnderTheLastLine)
{
    prova::CartellaTemporanea tmp;  // no help file here: the installed one is read
    std::string script = "key H\nkey 9\nkey Left\nkey a\n";
    for (int k = 1; k <= 8; k++)
        script += "key " + std::to_string(k) + "\n";
    auto h = prova::esegui(script + "key Esc\n" + ESCI);

    const auto* voce = prova::trova_testo(*h, " ESC) Per tornare al menù principale ");
    ASSERT_NE(voce, nullptr);
    EXPECT_EQ(voce->x, 160);
    EXPECT_EQ(voce->y, 25 + 15 * 8);
    EXPECT_EQ(voce->colour, BLUE);
    EXPECT_EQ(h->tones().size(), 0u);  // 9, arrows and letters do nothing, without a sound

    // Each topic's lines in red from y 185, ten apart; FINE fifteen under the last one.
    const std::string f = guida();
    int fine_visti = 0;
    for (const ArgomentoGuida& a : argomenti_guida) {
        std::string testo = f.substr(static_cast<size_t>(a.inizio), static_cast<size_t>(a.fine - a.inizio));
        int righe = 0;
        for (char c : testo)
            righe += c == '\n';
        int ultima = 185 + 10 * (righe - 1);
        // Topics of one length share the place of their FINE: each counts once.
        bool visto = false;
        for (const auto& t : h->texts())
            visto = visto || (t.utf8 == "FINE" && t.colour == DARKGRAY && t.y == ultima + 15);
        fine_visti += visto;
    }
    EXPECT_EQ(fine_visti, 8);
    EXPECT_EQ(prova::conta_testi(*h, " Tornexo V4.3 "), 4);  // at start and after the help: two copies each
    EXPECT_EQ(h->exit_code(), 0);
}

TEST(Help, TopicsComeFromTheCurrentFolderFirst)
{
    prova::CartellaTemporanea tmp;
    std::string propria = "Guida di prova\r\n";
    propria.resize(970, 'x');
    prova::scrivi_file("guidax.dat", propria);
    auto h = prova::esegui("key H\nkey 1\nkey Esc\n" + ESCI);
    EXPECT_NE(prova::trova_testo(*h, "Guida di prova "), nullptr);
}

TEST(Help, WithoutTheFileEveryTopicSaysSoAndWaitsForAKey)
{
    prova::CartellaTemporanea tmp;
    plat::set_installed_data_dir(tmp.percorso() + "/nessuna");
    auto h = prova::esegui("key H\nkey 2\nkey x\nkey 5\nkey x\nkey Esc\n" + ESCI);
    plat::reset_installed_data_dir();
    EXPECT_EQ(h->console(), "File GUIDAX.DAT non trovato ! File GUIDAX.DAT non trovato ! ");
    EXPECT_EQ(h->exit_code(), 0);
}

}  // namespace
