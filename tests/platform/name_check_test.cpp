// The one rule for the names the user types for files: what each system
// would read as something other than a file of the current folder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/name_check.h"
#include "platform/utf16.h"

namespace {

using plat::NameFault;

struct Caso {
    const char* nome;
    NameFault windows;  // and on Linux: only the separator "/", a leading "." and tab or line ends
    NameFault su_linux;
    const char* perche;  // Windows' words, code page 437
};

// clang-format off
const Caso CASI[] = {
    {"Coppa Forl\x8D", NameFault::None,      NameFault::None,      ""},
    {"",               NameFault::Empty,     NameFault::Empty,     "Nessun nome"},
    {"sotto/x",        NameFault::Separator, NameFault::Separator, "\"/\" nel nome non ammesso"},
    {"..\\x",          NameFault::Separator, NameFault::Hidden,    "\"\\\" nel nome non ammesso"},
    {"..",             NameFault::Hidden,    NameFault::Hidden,    "\".\" iniziale non ammesso"},
    {"a:b",            NameFault::Character, NameFault::None,      "\":\" nel nome non ammesso"},
    {"c:",             NameFault::Character, NameFault::None,      "\":\" nel nome non ammesso"},
    {"x<y", NameFault::Character, NameFault::None, "\"<\" nel nome non ammesso"},
    {"x>y", NameFault::Character, NameFault::None, "\">\" nel nome non ammesso"},
    {"x\"y", NameFault::Character, NameFault::None, "\"\"\" nel nome non ammesso"},
    {"x|y", NameFault::Character, NameFault::None, "\"|\" nel nome non ammesso"},
    {"x?y", NameFault::Character, NameFault::None, "\"?\" nel nome non ammesso"},
    {"x*y", NameFault::Character, NameFault::None, "\"*\" nel nome non ammesso"},
    {"tab\tx",         NameFault::Control,   NameFault::Control,   "Carattere di controllo nel nome"},
    {"riga\nx",        NameFault::Control,   NameFault::Control,   "Carattere di controllo nel nome"},
    {"x\x01y",         NameFault::Control,   NameFault::None,      "Carattere di controllo nel nome"},
    {"x\x1Fy",         NameFault::Control,   NameFault::None,      "Carattere di controllo nel nome"},
    {"fine.",          NameFault::Ending,    NameFault::None,      "\".\" finale non ammesso"},
    {"fine ",          NameFault::Ending,    NameFault::None,      "Spazio finale non ammesso"},
    {"CON",            NameFault::Device,    NameFault::None,      "\"CON\" \x8A un nome del sistema"},
    {"nul",            NameFault::Device,    NameFault::None,      "\"nul\" \x8A un nome del sistema"},
    {"Prn.txt",        NameFault::Device,    NameFault::None,      "\"Prn\" \x8A un nome del sistema"},
    {"aux.a.b",        NameFault::Device,    NameFault::None,      "\"aux\" \x8A un nome del sistema"},
    {"COM1",           NameFault::Device,    NameFault::None,      "\"COM1\" \x8A un nome del sistema"},
    {"com9.x",         NameFault::Device,    NameFault::None,      "\"com9\" \x8A un nome del sistema"},
    {"LPT5",           NameFault::Device,    NameFault::None,      "\"LPT5\" \x8A un nome del sistema"},
    {"COM\xFD",        NameFault::Device,    NameFault::None,      "\"COM\xFD\" \x8A un nome del sistema"},
    {"CON  .x",        NameFault::Device,    NameFault::None,      "\"CON\" \x8A un nome del sistema"},
    {"conout$",        NameFault::Device,    NameFault::None,      "\"conout$\" \x8A un nome del sistema"},
    // Names like the devices' that are none.
    {"COM0",           NameFault::None,      NameFault::None,      ""},
    {"LPT10",          NameFault::None,      NameFault::None,      ""},
    {"CONSOLE",        NameFault::None,      NameFault::None,      ""},
    {"Console.it",     NameFault::None,      NameFault::None,      ""},
    {"nulla",          NameFault::None,      NameFault::None,      ""},
    {"x.CON",          NameFault::None,      NameFault::None,      ""},
    {" spazio",        NameFault::None,      NameFault::None,      ""},
    {"a.b",            NameFault::None,      NameFault::None,      ""},
};
// clang-format on

TEST(NameCheck, EachSystemRefusesWhatItWouldTakeForSomethingElse)
{
    for (const Caso& c : CASI) {
        SCOPED_TRACE(c.nome);
        plat::NameCheck w = plat::check_name(c.nome, true);
        EXPECT_EQ(w.fault, c.windows);
        char perche[64];
        plat::name_fault_text(w, perche, sizeof perche);
        EXPECT_STREQ(perche, c.perche);
        EXPECT_EQ(plat::check_name(c.nome, false).fault, c.su_linux);
        // The reason fits the line under the save's name field.
        EXPECT_LE(std::strlen(perche), 31u);
    }
    // UTF-8 names are read byte by byte alike: no byte of a longer
    // character is one of the signs looked for.
    EXPECT_EQ(plat::check_name("Citt\xC3\xA0 \xC5\x81\xC3\xB3"
                               "d\xC5\xBA",
                               true)
                  .fault,
              NameFault::None);
}

// What Windows' calls get and give: a name outside the first plane is a
// pair of units, and what cannot be a character is U+FFFD, never dropped.
TEST(Utf16, NamesGoAndComeBackWhole)
{
    for (const std::string& s : {std::string("Forl\xC3\xAC"),
                                 std::string("\xC5\x81\xC3\xB3"
                                             "d\xC5\xBA"),
                                 std::string("\xF0\x9F\x8F\x86 coppa"), std::string()})
        EXPECT_EQ(plat::from_utf16(plat::to_utf16(s)), s);
    EXPECT_EQ(plat::to_utf16("\xF0\x9F\x8F\x86"), (std::wstring{wchar_t(0xD83C), wchar_t(0xDFC6)}));
    EXPECT_EQ(plat::to_utf16("a\xFF"
                             "b"),
              (std::wstring{L'a', wchar_t(0xFFFD), L'b'}));
    EXPECT_EQ(plat::from_utf16(std::wstring{L'x', wchar_t(0xD800)}), "x\xEF\xBF\xBD");
    EXPECT_EQ(plat::from_utf16(std::wstring{wchar_t(0xDC00), L'y'}), "\xEF\xBF\xBDy");
}

// A path must mean what it says: the exact faces give up where the others guess.
TEST(Utf16, ExactConversionsRefuseWhatIsNotACharacter)
{
    std::wstring w;
    std::string u;
    ASSERT_TRUE(
        plat::to_utf16_exact("\xC5\x81\xC3\xB3"
                             "d\xC5\xBA",
                             &w));
    ASSERT_TRUE(plat::from_utf16_exact(w, &u));
    EXPECT_EQ(u,
              "\xC5\x81\xC3\xB3"
              "d\xC5\xBA");
    EXPECT_FALSE(plat::to_utf16_exact("a\xFF", &w));
    EXPECT_FALSE(plat::to_utf16_exact("\xC0\xAF", &w));  // an overlong "/"
    EXPECT_FALSE(plat::from_utf16_exact(std::wstring{L'x', wchar_t(0xD800)}, &u));
}

}  // namespace
