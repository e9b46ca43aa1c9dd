// The sample championship kept in data/esempio is what its script makes when
// the program runs it today, and it is the championship it claims to be.
#include <gtest/gtest.h>

#include <string>

#include "rules/conteggio.h"
#include "state/stato.h"
#include "support/cartella.h"
#include "support/programma.h"

namespace {

const std::string CARTELLA = std::string(LIGAR_SOURCE_DIR) + "/data/esempio/";

TEST(Esempio, TheScriptStillMakesTheKeptFiles)
{
    prova::CartellaTemporanea c;
    const std::string script = prova::leggi_file(CARTELLA + "crea.script");
    ASSERT_FALSE(script.empty());
    auto h = prova::esegui(script);
    ASSERT_EQ(h->end(), headless::RunEnd::Exited) << h->idle_reason();
    EXPECT_EQ(h->exit_code(), 0);
    for (const char* e : {".rsl", ".cal", ".rec"}) {
        const std::string tenuto = prova::leggi_file(CARTELLA + "esempio" + e);
        ASSERT_FALSE(tenuto.empty()) << e;
        EXPECT_EQ(prova::leggi_file(std::string("esempio") + e), tenuto) << e;
    }

    // Half a season: seven of fourteen matchdays, one match of them still
    // postponed, one made up, an early match of matchday 8, a correction and
    // a penalty.
    const int n = 8, r = 14;
    EXPECT_EQ(giornate_giocate(r), 7);
    int rinviate = 0, gol = 0;
    for (int g = 0; g < r; g++) {
        for (int m = 0; m < n / 2; m++) {
            rinviate += risultati[g][m][0] == 'P';
            if (risultato_punteggio(risultati[g][m])) {
                int casa, ospite;
                leggi_risultato(risultati[g][m], &casa, &ospite);
                gol += casa + ospite;
            }
        }
    }
    EXPECT_EQ(rinviate, 1);
    EXPECT_TRUE(risultato_vuoto(risultati[7][0]));
    EXPECT_TRUE(risultato_punteggio(risultati[7][3]));
    EXPECT_TRUE(risultato_punteggio(risultati[2][2])) << "the make-up match";
    EXPECT_NE(prova::trova_testo(*h, "Nuovo Risultato "), nullptr) << "the correction";
    int fatti = 0, penalita = 0;
    for (int i = 0; i < n; i++) {
        fatti += record[i].gol_fatti;
        penalita += record[i].punti_casa + record[i].punti_fuori - record[i].punti;
    }
    EXPECT_EQ(fatti, gol) << "the records hold exactly the scores of the entries";
    EXPECT_EQ(penalita, 1);
}

}  // namespace
