// A new championship and its calendar made through the real program, key by
// key and click by click, from the main menu.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "support/campionato_script.h"
#include "support/cartella.h"
#include "support/programma.h"

namespace {

using prova::Giornata;
using prova::Incontro;

int numero(const char* nome)
{
    for (int i = 0; i < MAX_SQUADRE; i++)
        if (squadre[i][0] && std::strcmp(squadre[i], nome) == 0)
            return i + 1;
    return 0;
}

std::vector<Giornata> calendario_in_memoria(int n)
{
    std::vector<Giornata> r;
    for (int g = 0; g < giornate_totali(n); g++) {
        Giornata giornata;
        for (int m = 0; m < n / 2; m++)
            giornata.push_back({numero(matrice[g][m][0]), numero(matrice[g][m][1])});
        r.push_back(giornata);
    }
    return r;
}

const std::vector<Giornata> esempio_4 = {{{1, 2}, {3, 4}}, {{1, 3}, {4, 2}}, {{4, 1}, {2, 3}},
                                         {{2, 1}, {4, 3}}, {{3, 1}, {2, 4}}, {{1, 4}, {3, 2}}};
const std::vector<Giornata> esempio_5 = {{{1, 2}, {3, 4}}, {{5, 1}, {2, 3}}, {{4, 5}, {1, 3}}, {{2, 4}, {3, 5}},
                                         {{1, 4}, {5, 2}}, {{2, 1}, {4, 3}}, {{1, 5}, {3, 2}}, {{5, 4}, {3, 1}},
                                         {{4, 2}, {5, 3}}, {{4, 1}, {2, 5}}};

std::vector<Giornata> andata(const std::vector<Giornata>& tutto)
{
    return {tutto.begin(), tutto.begin() + static_cast<long>(tutto.size() / 2)};
}

class EsempioLavorato : public ::testing::TestWithParam<int> {};

TEST_P(EsempioLavorato, FirstLegClickedAndSecondLegMirroredGiveTheWorkedExample)
{
    prova::CartellaTemporanea c;
    int n = GetParam();
    const auto& esempio = n == 4 ? esempio_4 : esempio_5;
    prova::NuovoCampionato nc;
    nc.squadre = prova::nomi_squadre(n);
    nc.giornate = andata(esempio);
    auto h = prova::esegui(prova::script_nuovo_campionato(nc));
    ASSERT_EQ(h->end(), headless::RunEnd::Idle) << h->idle_reason();
    EXPECT_EQ(h->idle_reason(), "");
    EXPECT_EQ(calendario_in_memoria(n), esempio);
    for (int i = 0; i < n; i++) {
        EXPECT_STREQ(squadre[i], ("Squadra " + std::to_string(i + 1)).c_str());
        EXPECT_STREQ(record[i].nome, squadre[i]);
    }
    EXPECT_STREQ(squ_vis, "AAA");
    // Back at the main menu, which was drawn again.
    EXPECT_GE(prova::conta_testi(*h, "Gestione Camp."), 4);
    EXPECT_EQ(prova::ultimo_testo(*h, "Vuoi la compilazione automatica ? [s/n]")->colour, 1);
}

INSTANTIATE_TEST_SUITE_P(Squadre, EsempioLavorato, ::testing::Values(4, 5));

// A second championship replaces the first once the offer to save it is declined.
TEST(NuovoCampionato, ReplacesTheOneInMemory)
{
    prova::CartellaTemporanea c;
    prova::NuovoCampionato primo;
    primo.squadre = {"Uno", "Due", "Tre", "Quattro", "Cinque", "Sei"};
    primo.giornate = prova::andata_completa(6);
    prova::NuovoCampionato secondo;
    secondo.squadre = prova::nomi_squadre(5);
    secondo.giornate = andata(esempio_5);
    secondo.campionato_in_memoria = true;
    auto h = prova::esegui(prova::script_nuovo_campionato(primo) + prova::script_nuovo_campionato(secondo));
    EXPECT_EQ(h->idle_reason(), "");
    EXPECT_EQ(prova::conta_testi(*h, "Vuoi salvare i dati [s/n] ?"), 1);
    EXPECT_EQ(calendario_in_memoria(5), esempio_5);
    EXPECT_EQ(squadre[5][0], '\0');
    EXPECT_EQ(record[5].nome[0], '\0');
}

// Italian names typed by a quick typist, one key every 10 ms: whole in the
// list, on the disk as their code page 437 bytes, and the same once loaded.
TEST(NuovoCampionato, ItalianNamesTypedQuicklyArriveWholeAndComeBackFromTheFiles)
{
    prova::CartellaTemporanea c;
    prova::NuovoCampionato nc;
    nc.squadre = {"Forlì", "Cantù", "Paternò", "Sant'Elia Città"};
    nc.passo_ms = 10;
    nc.giornate = prova::andata_completa(4);
    auto h = prova::esegui(prova::script_nuovo_campionato(nc) + "key f\nkey 2\ntype italia\nkey Enter\n" +
                           "key Esc\nkey s\nkey n\nkey x\n");
    ASSERT_EQ(h->exit_code(), 0);
    for (size_t i = 0; i < nc.squadre.size(); i++) {
        const std::string& nome = nc.squadre[i];
        EXPECT_NE(prova::trova_testo(*h, std::to_string(i + 1) + "\xC2\xB0 " + nome), nullptr) << nome;  // the list
        EXPECT_NE(prova::leggi_file("italia.cal").find(plat::utf8_to_cp437(nome)), std::string::npos) << nome;
    }
    auto l = prova::esegui("key f\nkey 1\nkey Enter\nkey Esc\nkey s\nkey n\nkey x\n");
    ASSERT_EQ(l->exit_code(), 0);
    std::vector<std::string> caricati;
    for (int i = 0; i < 4; i++)
        caricati.push_back(plat::cp437_to_utf8(squadre[i]));
    EXPECT_EQ(caricati, nc.squadre);
    EXPECT_EQ(calendario_in_memoria(4).front(), nc.giornate.front());
}

std::string righe(std::initializer_list<std::string> r)
{
    std::string s;
    for (const auto& x : r)
        s += x + "\n";
    return s;
}

std::string clic(int k) { return prova::clic_squadra(k); }

// The dialogue up to the first round for typed teams, without highlight.
std::string inizio(const std::vector<std::string>& nomi)
{
    std::string s = righe({"key G", "key 1"});
    s += righe({"key n", "key Backspace", "type " + std::to_string(nomi.size()), "key Enter", "key Enter", "key n"});
    for (const auto& n : nomi)
        s += righe({"type " + n, "key Enter"});
    return s + righe({"key s", "key n", "key n"});
}

const headless::TextEvent* testo_a(const headless::HeadlessHost& h, const std::string& t, int x, int y)
{
    for (const auto& e : h.texts())
        if (e.utf8 == t && e.x == x && e.y == y)
            return &e;
    return nullptr;
}

int campanelli(const headless::HeadlessHost& h)
{
    int n = 0;
    for (char c : h.console())
        n += c == '\a';
    return n;
}

// The highlighted team is typed first, listed in red and drawn yellow in the
// round; correcting it in the review renames the highlight too.
TEST(Evidenza, HighlightedTeamIsTeamOneAndFollowsACorrection)
{
    prova::CartellaTemporanea c;
    std::string s =
        righe({"key G", "key 1", "key n", "key Backspace", "type 4", "key Enter", "key Enter", "key s", "type Juve",
               "key Enter", "type Bari", "key Enter", "type Como", "key Enter", "type Pisa", "key Enter",
               // Confermi le squadre ? n: team 1 becomes Roma
               "key n", "key Backspace", "type 1", "key Enter", "key Backspace", "key Backspace", "key Backspace",
               "key Backspace", "type Roma", "key Enter", "key n", "key n", "key n", clic(1), clic(2), clic(3), clic(4),
               "key s", "key n"});
    auto h = prova::esegui(s);
    EXPECT_EQ(h->idle_reason(), "");
    EXPECT_STREQ(squ_vis, "Roma");
    EXPECT_STREQ(squadre[0], "Roma");
    EXPECT_STREQ(record[0].nome, "Roma");
    EXPECT_EQ(record[0].evidenza, 1);
    EXPECT_EQ(record[1].evidenza, 0);
    EXPECT_NE(prova::trova_testo(*h, "Quale :"), nullptr);
    // The name entry starts at team 2; "1° Squadra" comes only with the correction.
    const headless::TextEvent* primo = nullptr;
    for (const auto& e : h->texts())
        if (!primo && e.utf8.size() > 8 && e.utf8.substr(e.utf8.size() - 8) == " Squadra")
            primo = &e;
    ASSERT_NE(primo, nullptr);
    EXPECT_EQ(primo->utf8, "2° Squadra");
    const auto* juve = testo_a(*h, "1° Juve", 40, 145);
    ASSERT_NE(juve, nullptr);
    EXPECT_EQ(juve->colour, 4);
    EXPECT_EQ(testo_a(*h, "2° Bari", 40, 158)->colour, 0);
    const auto* roma = testo_a(*h, "1° Roma", 40, 148);
    ASSERT_NE(roma, nullptr);
    EXPECT_EQ(roma->colour, 4);
    EXPECT_EQ(testo_a(*h, "Roma", 282, 230)->colour, 14);
    EXPECT_EQ(testo_a(*h, "Bari", 456, 230)->colour, 1);
    // The list was redrawn at 148 + 13i, but the marks keep to the list of the name entry.
    EXPECT_NE(testo_a(*h, "*", 28, 140), nullptr);
    EXPECT_NE(testo_a(*h, "*", 28, 179), nullptr);
}

// A team picked twice in a round rings the bell; a row with no team does
// nothing; the correction takes a team already playing.
TEST(Selezione, RepeatedTeamRingsEmptyRowIsIgnoredCorrectionTakesAnyTeam)
{
    prova::CartellaTemporanea c;
    std::string s = inizio(prova::nomi_squadre(4)) +
                    righe({clic(1), clic(1), clic(12), "click 100 140", clic(2), clic(3), clic(4), "key n",
                           "key Backspace", "type 2", "key Enter", clic(1), clic(3), "key n", "key n"});
    auto h = prova::esegui(s);
    EXPECT_EQ(h->idle_reason(), "");
    EXPECT_EQ(campanelli(*h), 1);
    EXPECT_STREQ(matrice[0][0][0], "Squadra 1");
    EXPECT_STREQ(matrice[0][0][1], "Squadra 2");
    EXPECT_STREQ(matrice[0][1][0], "Squadra 1");
    EXPECT_STREQ(matrice[0][1][1], "Squadra 3");
    // The field offers the last match; the new teams show in the correction bar.
    EXPECT_NE(testo_a(*h, "2", 230, 455), nullptr);
    EXPECT_NE(testo_a(*h, "Squadra 1", 314, 455), nullptr);
    EXPECT_NE(testo_a(*h, "Squadra 3", 477, 455), nullptr);
    EXPECT_NE(prova::trova_testo(*h, "Ancora modifiche ? [s/n]"), nullptr);
}

// A pair that already met in this leg, either way round, is refused with the
// round it met in, and the away team is picked again; in the other leg it
// meets again as it must.
TEST(Selezione, APairThatMetInThisLegIsRefused)
{
    prova::CartellaTemporanea c;
    std::string s = inizio(prova::nomi_squadre(4)) +
                    righe({clic(1), clic(2), clic(3), clic(4), "key s", "key s",
                           // round 2: 2 against 1 refused, 2 - 4 and 3 - 1
                           clic(2), clic(1), "shot rifiutato", clic(4), clic(3), clic(1), "key s", "key s",
                           // round 3: 4 against 3 refused, 4 - 1 and 2 - 3; then the second leg by hand
                           clic(4), clic(3), clic(1), clic(2), clic(3), "key s", "key s", "key n", clic(1), clic(2),
                           clic(3), clic(4), "key s", "key n"});
    auto h = prova::esegui(s);
    EXPECT_EQ(h->idle_reason(), "");
    auto cal = calendario_in_memoria(4);
    EXPECT_EQ(cal[1], (Giornata{{2, 4}, {3, 1}}));
    EXPECT_EQ(cal[2], (Giornata{{4, 1}, {2, 3}}));
    EXPECT_EQ(cal[3], (Giornata{{1, 2}, {3, 4}}));
    EXPECT_EQ(prova::conta_testi(*h, "Incontro già nella 1° giornata !!"), 2);
    const auto* avviso = testo_a(*h, "Incontro già nella 1° giornata !!", 30, 455);
    ASSERT_NE(avviso, nullptr);
    EXPECT_EQ(avviso->colour, 4);
    int rosso = 0;
    for (int x = 30; x < 290; x++)
        for (int y = 455; y < 463; y++)
            rosso += prova::pixel(*h->shot("rifiutato"), x, y) == 4;
    EXPECT_GT(rosso, 100) << "the warning is on the screen while the pick waits";
}

TEST(Selezione, CorrectionAnsweredZeroOrCutByEscChangesNothing)
{
    prova::CartellaTemporanea c;
    std::string s = inizio(prova::nomi_squadre(4)) +
                    righe({clic(1), clic(2), clic(3), clic(4), "key n", "key Backspace", "type 1", "key Enter", clic(4),
                           "click 180 400", "key s", "key Backspace", "type 0", "key Enter", "key n"});
    auto h = prova::esegui(s);
    EXPECT_EQ(h->idle_reason(), "");
    EXPECT_STREQ(matrice[0][0][0], "Squadra 1");
    EXPECT_STREQ(matrice[0][0][1], "Squadra 2");
    // Redrawn from the calendar after the correction: no highlight colour there.
    EXPECT_EQ(prova::ultimo_testo(*h, "Squadra 1")->colour, 1);
}

// "ESC" at y = 410 away from the button abandons the new championship, once
// the user has said so.
TEST(Selezione, AClickAtTheBottomAnywhereIsEsc)
{
    prova::CartellaTemporanea c;
    std::string s = inizio(prova::nomi_squadre(4)) + righe({clic(1), "click 600 410", "key s", "key G", "key 2"});
    auto h = prova::esegui(s);
    EXPECT_EQ(h->idle_reason(), "");
    EXPECT_NE(prova::trova_testo(*h, "Nessun dato in memoria !!!"), nullptr);
}

// Stopped after round 1, resumed through "2) Calendario" with the colours and
// the list of the continuation; "ESC" there undoes the round being entered.
TEST(Continuazione, ResumesAtRoundTwoAndEscUndoesTheRound)
{
    prova::CartellaTemporanea c;
    std::string s =
        inizio(prova::nomi_squadre(4)) + righe({clic(1), clic(2), clic(3), clic(4), "key s", "key n",
                                                // 2) Calendario: round 2, then round 3 left with ESC
                                                "key G", "key 2", "shot ripresa", clic(1), clic(3), clic(4), clic(2),
                                                "key s", "key s", "shot terza", clic(4), "click 180 400",
                                                // again: round 3 from scratch, then the mirror
                                                "key G", "key 2", clic(4), clic(1), clic(2), clic(3), "key s", "key s",
                                                "shot compilazione", "key s", "key G", "key 2"});
    auto h = prova::esegui(s);
    EXPECT_EQ(h->idle_reason(), "");
    EXPECT_NE(prova::trova_testo(*h, "Campionato file "), nullptr);
    EXPECT_EQ(prova::conta_testi(*h, " 2° Giornata "), 2);  // shadow and face, once
    EXPECT_EQ(prova::conta_testi(*h, " 3° Giornata "), 4);  // twice: after the ESC it is entered again
    const auto* ripresa = h->shot("ripresa");
    ASSERT_NE(ripresa, nullptr);
    EXPECT_EQ(prova::pixel(*ripresa, 300, 400), 4);  // the round frame of a continuation is red
    EXPECT_EQ(prova::pixel(*ripresa, 100, 426), 2);  // the first list is the short one, on green
    const auto* terza = h->shot("terza");
    EXPECT_EQ(prova::pixel(*terza, 100, 426), 7);  // redrawn for round 3 down to 432
    EXPECT_EQ(prova::pixel(*h->shot("compilazione"), 300, 400), 4);
    EXPECT_NE(testo_a(*h, "*", 28, 141), nullptr);       // team 1 in the continuation
    EXPECT_NE(testo_a(*h, "*", 28, 141 + 39), nullptr);  // team 4
    EXPECT_NE(prova::trova_testo(*h, "Calendario già definito !!!"), nullptr);
    EXPECT_EQ(calendario_in_memoria(4), esempio_4);
}

// The Esc key on the round entry does what its "ESC" button does: in a new
// championship it asks, and "n" goes on picking; in a continuation it leaves
// at once. It is never kept for a later question, nor is any other key the
// picker does not read ("s" here, which would answer "Confermi").
TEST(EscDaTastiera, ActsAsTheButtonAndNoLaterQuestionIsAnsweredByIt)
{
    prova::CartellaTemporanea c;
    std::string s =
        inizio(prova::nomi_squadre(4)) + righe({clic(1), "key Esc", "key n", clic(2), "key s", clic(3), clic(4),
                                                "key n", "key Backspace", "type 0", "key Enter", "key n",
                                                // 2) Calendario: Esc at the first pick, then the main menu again
                                                "key G", "key 2", "key Esc", "shot menu"});
    auto h = prova::esegui(s);
    EXPECT_EQ(h->idle_reason(), "");
    EXPECT_EQ(prova::conta_testi(*h, "Abbandoni il campionato ? [s/n]"), 1);
    EXPECT_NE(prova::trova_testo(*h, "Quale vuoi modificare"), nullptr) << "\"n\" answered \"Confermi\"";
    EXPECT_EQ(calendario_in_memoria(4)[0], (Giornata{{1, 2}, {3, 4}}));
    EXPECT_FALSE(giornata_definita(1));
    EXPECT_EQ(prova::trova_testo(*h, " Vuoi uscire s/n ? "), nullptr);
    EXPECT_EQ(prova::pixel(*h->shot("menu"), 300, 400), 6) << "back at the main screen";

    // Said "s", the new championship is gone, as by the button.
    auto a = prova::esegui(inizio(prova::nomi_squadre(4)) + righe({clic(1), "key Esc", "key s", "key G", "key 2"}));
    EXPECT_EQ(a->idle_reason(), "");
    EXPECT_NE(prova::trova_testo(*a, "Nessun dato in memoria !!!"), nullptr);
    EXPECT_EQ(prova::trova_testo(*a, " Vuoi uscire s/n ? "), nullptr);
}

TEST(UnaSquadra, RoundsWithoutMatchesNeverCountAsDefined)
{
    prova::CartellaTemporanea c;
    prova::NuovoCampionato nc;
    nc.squadre = {"Sola"};
    nc.giornate = {{}};
    nc.ritorno_automatico = false;
    std::string s = prova::script_nuovo_campionato(nc) + righe({"key G", "key 2", "key s", "key s", "key s"});
    auto h = prova::esegui(s);
    EXPECT_EQ(h->idle_reason(), "");
    EXPECT_EQ(prova::conta_testi(*h, " 1° Giornata "), 4);  // once in each dialogue
    EXPECT_EQ(prova::conta_testi(*h, " 2° Giornata "), 0);
    EXPECT_EQ(prova::conta_testi(*h, "Vuoi la compilazione automatica ? [s/n]"), 1);
    EXPECT_FALSE(giornata_definita(0));
}

// What follows a field's NUL is noise here, as an older writer might leave it.
std::string campo(const std::string& t, size_t l)
{
    std::string c = t + '\0';
    while (c.size() < l)
        c += static_cast<char>(0xB0 + c.size() % 7);
    return c;
}

std::string archivio(const std::string& n, const std::string& evidenza, const std::vector<std::string>& nomi)
{
    std::string s = campo(n, 40) + campo("2", 40) + campo(evidenza, 21);
    for (const auto& q : nomi)
        s += campo(q, 21);
    return s;
}

// From "Calendario automatico ?", answered "n", to the end of round 1.
std::string fine_prima_giornata() { return righe({"key n", clic(1), clic(2), clic(3), clic(4), "key s", "key n"}); }

TEST(Archivio, SavedArchiveOfFourTeamsIsTheDocumentedFile)
{
    prova::CartellaTemporanea c;
    std::string s = inizio(prova::nomi_squadre(4));
    s = s.substr(0, s.size() - 2 * std::string("key n\n").size());  // "s" to the archive this time
    s += righe({"key s", "type serie", "key Enter"}) + fine_prima_giornata();
    auto h = prova::esegui(s);
    EXPECT_EQ(h->idle_reason(), "");
    std::string f = prova::leggi_file("serie.abc");
    ASSERT_EQ(f.size(), 185u);
    EXPECT_STREQ(f.c_str(), "4");
    EXPECT_STREQ(f.c_str() + 40, "3");
    EXPECT_STREQ(f.c_str() + 80, "AAA");
    EXPECT_STREQ(f.c_str() + 164, "Squadra 4");
    EXPECT_NE(prova::trova_testo(*h, "Vuoi salvarlo come archivio ?[s/n]"), nullptr);
    EXPECT_EQ(prova::trova_testo(*h, "Errore scrittura file"), nullptr);
    EXPECT_EQ(calendario_in_memoria(4)[0], (Giornata{{1, 2}, {3, 4}}));
}

// The stored highlight wins over the first stored name; the noise is not read.
TEST(Archivio, LoadedArchiveGivesItsTeamsAndItsHighlight)
{
    prova::CartellaTemporanea c;
    prova::scrivi_file("rumore.abc", archivio("4", "Como", {"Alfa", "Beta", "Gamma", "Delta"}));
    std::string s =
        righe({"key G", "key 1", "key s", "type rumore", "key Enter", "key s", "key n"}) + fine_prima_giornata();
    auto h = prova::esegui(s);
    EXPECT_EQ(h->idle_reason(), "");
    const auto* nome = testo_a(*h, "rumore", 390, 15);
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->colour, 1);
    EXPECT_NE(prova::trova_testo(*h, "Numero di squadre : 4"), nullptr);
    EXPECT_NE(prova::trova_testo(*h, "Punti per Vittoria : 2"), nullptr);
    EXPECT_NE(prova::trova_testo(*h, "In evidenza : Como"), nullptr);
    EXPECT_EQ(testo_a(*h, "1° Como", 40, 145)->colour, 4);
    EXPECT_EQ(testo_a(*h, "2° Beta", 40, 158)->colour, 0);
    EXPECT_EQ(testo_a(*h, "Nuovo campionato", 240, 22)->colour, 1);
    EXPECT_STREQ(squadre[0], "Como");
    EXPECT_STREQ(squadre[3], "Delta");
    EXPECT_STREQ(record[0].nome, "Como");
    EXPECT_EQ(record[0].evidenza, 1);
    EXPECT_EQ(testo_a(*h, "Como", 282, 230)->colour, 14);
}

class ArchivioRifiutato : public ::testing::TestWithParam<const char*> {};

// Refused like a file that cannot be opened, and no championship is left.
TEST_P(ArchivioRifiutato, IsReportedAndLeavesNoChampionship)
{
    prova::CartellaTemporanea c;
    prova::scrivi_file("strano.abc", archivio(GetParam(), "AAA", std::vector<std::string>(21, "Xx")));
    auto h =
        prova::esegui(righe({"key G", "key 1", "key s", "type strano", "key Enter", "key Space", "key G", "key 2"}));
    EXPECT_EQ(h->idle_reason(), "");
    EXPECT_NE(h->console().find("\nErrore lettura file"), std::string::npos);
    EXPECT_NE(prova::trova_testo(*h, "Nessun dato in memoria !!!"), nullptr);
    EXPECT_EQ(prova::trova_testo(*h, "Numero di squadre : 21"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Squadre, ArchivioRifiutato, ::testing::Values("0", "21"));

// A name that would leave the folder cannot be created, said with its
// reason; the set-up goes on.
TEST(Archivio, ANameThatCannotBeWrittenIsReportedAndTheSetUpGoesOn)
{
    prova::CartellaTemporanea c;
    std::string s = righe({"key G", "key 1", "key s", "key Enter"});
    auto h0 = prova::esegui(s);
    EXPECT_NE(prova::trova_testo(*h0, "Nessun Archivio Trovato"), nullptr);

    s = inizio(prova::nomi_squadre(4));
    s = s.substr(0, s.size() - 2 * std::string("key n\n").size());
    s += righe({"key s", "type ../fuori", "key Enter", "key Space"}) + fine_prima_giornata();
    auto h = prova::esegui(s);
    EXPECT_EQ(h->idle_reason(), "");
    const auto* errore = testo_a(*h, "\"/\" nel nome non ammesso", 30, 455);
    ASSERT_NE(errore, nullptr);
    EXPECT_EQ(errore->colour, 0);
    EXPECT_FALSE(prova::esiste("../fuori.abc"));
    EXPECT_NE(prova::trova_testo(*h, " 1° Giornata "), nullptr);
    EXPECT_STREQ(matrice[0][1][1], "Squadra 4");
}

// The helper's first leg clicked in full, mirrored by the program: every
// pair meets once each way and, with an odd count, every team rests twice.
class GironeCompleto : public ::testing::TestWithParam<int> {};

TEST_P(GironeCompleto, EveryPairMeetsOnceEachWay)
{
    prova::CartellaTemporanea c;
    int n = GetParam();
    prova::NuovoCampionato nc;
    nc.squadre = prova::nomi_squadre(n);
    nc.giornate = prova::andata_completa(n);
    auto h = prova::esegui(prova::script_nuovo_campionato(nc));
    EXPECT_EQ(h->idle_reason(), "");
    std::map<Incontro, int> incontri;
    std::map<int, int> riposi;
    for (const Giornata& g : calendario_in_memoria(n)) {
        std::set<int> in_campo;
        for (const Incontro& i : g) {
            incontri[i]++;
            in_campo.insert(i.first);
            in_campo.insert(i.second);
        }
        EXPECT_EQ(in_campo.size(), 2 * g.size());
        for (int k = 1; k <= n; k++)
            riposi[k] += !in_campo.count(k);
    }
    EXPECT_EQ(incontri.size(), static_cast<size_t>(n * (n - 1)));
    for (const auto& [i, volte] : incontri) {
        EXPECT_NE(i.first, i.second);
        EXPECT_EQ(volte, 1);
    }
    for (int k = 1; k <= n; k++)
        EXPECT_EQ(riposi[k], n % 2 ? 2 : 0) << k;
}

INSTANTIATE_TEST_SUITE_P(Squadre, GironeCompleto, ::testing::Values(7, 20));

// "s" to the highlight with no name: nobody is highlighted, and an archive says "AAA".
TEST(Evidenza, AnEmptyHighlightNameMeansNone)
{
    prova::CartellaTemporanea c;
    std::string s =
        righe({"key G",     "key 1",    "key n",     "key Backspace", "type 2",    "key Enter", "key Enter", "key s",
               "key Enter", "type Uno", "key Enter", "type Due",      "key Enter", "key s",     "key s",     "type due",
               "key Enter", "key n",    clic(2),     clic(1),         "key s",     "key n"});
    auto h = prova::esegui(s);
    EXPECT_EQ(h->idle_reason(), "");
    EXPECT_STREQ(squ_vis, "AAA");
    EXPECT_EQ(record[0].evidenza, 0);
    EXPECT_STREQ(prova::leggi_file("due.abc").c_str() + 80, "AAA");
    EXPECT_EQ(testo_a(*h, "1° Uno", 40, 148)->colour, 0);
    EXPECT_STREQ(matrice[0][0][0], "Due");
}

}  // namespace

namespace {

int toni(const headless::HeadlessHost& h)
{
    int n = 0;
    for (const auto& t : h.tones())
        n += t.hz == 659;
    return n;
}

}  // namespace

// "AAA" is what the files write for no highlighted team: refused as the
// highlighted name, when it is typed and when team 1 is renamed to it; any
// other team may have it.
TEST(Evidenza, AAAIsRefusedAsTheHighlightedTeamWithTheReason)
{
    prova::CartellaTemporanea c;
    std::string s = righe({"key G", "key 1", "key n", "key Backspace", "type 3", "key Enter", "key Enter", "key s",
                           "type AAA", "key Enter", "shot riservato", "key Space", "type Juve", "key Enter",
                           "type Bari", "key Enter", "type AAA", "key Enter",
                           // the review: team 1 renamed AAA, refused, kept as it was
                           "key n", "key Backspace", "type 1", "key Enter", "key Backspace", "key Backspace",
                           "key Backspace", "key Backspace", "type AAA", "key Enter", "key Space", "key Enter", "key n",
                           "key n", "key n", clic(1), clic(2), "key s", "key n"});
    auto h = prova::esegui(s);
    EXPECT_EQ(h->idle_reason(), "");
    EXPECT_STREQ(squ_vis, "Juve");
    EXPECT_STREQ(squadre[0], "Juve");
    EXPECT_EQ(record[0].evidenza, 1);
    EXPECT_STREQ(squadre[2], "AAA");
    EXPECT_EQ(record[2].evidenza, 0);
    const auto* panello = testo_a(*h, "AAA non si può evidenziare !!", 300, 85);
    ASSERT_NE(panello, nullptr);
    EXPECT_EQ(panello->colour, 4);
    EXPECT_NE(testo_a(*h, "(nei file vuol dire nessuna)", 300, 105), nullptr);
    EXPECT_NE(testo_a(*h, "AAA non si può evidenziare !!", 30, 455), nullptr);
    EXPECT_EQ(toni(*h), 2 * 4);
}
