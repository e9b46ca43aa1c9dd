// The eight criteria are one table: the export's option takes exactly its
// codes and the head-to-head order's, its help names each as the standings
// menu does, and the JSON schema's enum of criteria is the same list.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "esporta/opzioni.h"
#include "rules/avulsa.h"
#include "rules/criteri.h"

namespace {

// The table's codes in table order, the head-to-head code last; the schema test compares whole
// vectors, so order and duplicates count too.
std::vector<std::string> codici_attesi()
{
    std::vector<std::string> v;
    for (const Criterio& c : criteri)
        v.push_back(c.codice);
    v.push_back(CODICE_AVULSA);
    return v;
}

TEST(Criteri, TheSchemasEnumOfCriteriaIsTheTablesCodesAndTheHeadToHeadOrders)
{
    std::ifstream in(std::string(LIGAR_SOURCE_DIR) + "/docs/ligar-esporta.schema.json");
    ASSERT_TRUE(in) << "the schema is missing";
    std::stringstream s;
    s << in.rdbuf();
    std::string schema = s.str();
    std::smatch m;
    // Matches only where "enum" is the first key of the "codice" object; the group captures what
    // lies between the brackets, line breaks included.
    ASSERT_TRUE(std::regex_search(schema, m, std::regex(R"("codice"\s*:\s*\{\s*"enum"\s*:\s*\[([^\]]*)\])")))
        << "no enum for the criterion's code";
    std::vector<std::string> nello_schema;
    // A named copy, because the iterators below point into it and a temporary would be gone before
    // the loop ran.
    std::string elenco = m[1];
    const std::regex stringa("\"([^\"]*)\"");
    for (std::sregex_iterator i(elenco.begin(), elenco.end(), stringa), fine; i != fine; ++i)
        nello_schema.push_back((*i)[1]);
    EXPECT_EQ(nello_schema, codici_attesi());
}

TEST(Criteri, TheExportTakesExactlyTheTablesCodesAndTheHeadToHeadOrders)
{
    // Runs the parser on "-c valore camp"; the arguments are copied into local arrays because argv
    // needs writable characters.
    auto prova = [](const char* valore, Opzioni* o) {
        char c[] = "ligar-esporta", opz[] = "-c", nome[] = "camp";
        std::string v = valore;
        char* argv[] = {c, opz, v.data(), nome};
        char errore[200];
        return leggi_opzioni(4, argv, o, errore, sizeof errore);
    };
    Opzioni o;
    for (const Criterio& c : criteri) {
        ASSERT_TRUE(prova(c.codice, &o)) << c.codice;
        // The option keeps the code's first character, not its position in the table.
        EXPECT_EQ(o.criterio, c.codice[0]);
    }
    ASSERT_TRUE(prova(CODICE_AVULSA, &o));
    EXPECT_EQ(o.criterio, CRITERIO_AVULSA);
    // "00" and "Avulsa" are longer than one character, and "/" comes just before '0' in ASCII.
    for (const char* rifiutato : {"8", "00", "", "a", "/", "Avulsa"})
        EXPECT_FALSE(prova(rifiutato, &o)) << '"' << rifiutato << '"';
}

TEST(Criteri, TheExportsHelpNamesEachCriterionAsTheStandingsMenuDoes)
{
    std::string elenco;
    for (const Criterio& c : criteri) {
        std::string voce = c.voce;
        // tolower is undefined for negative values, hence the cast to unsigned char.
        for (char& ch : voce)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        elenco += std::string(elenco.empty() ? "" : ", ") + c.codice + " " + voce;
    }
    std::string aiuto = testo_aiuto;
    // The help may wrap inside the list; with each newline a space, an unindented continuation
    // still matches.
    for (char& ch : aiuto)
        if (ch == '\n')
            ch = ' ';
    EXPECT_NE(aiuto.find("Criteri: " + std::string(CODICE_AVULSA) + " "), std::string::npos) << aiuto;
    // The closing full stop makes an extra criterion at the list's end fail.
    EXPECT_NE(aiuto.find(elenco + "."), std::string::npos) << elenco;
}

}  // namespace
