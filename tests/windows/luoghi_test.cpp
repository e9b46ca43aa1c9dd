// The user's places on Windows: the championships' folder made on first use
// with the sample and entered, whatever its name holds; the settings and the
// recoveries' last resort in the profile's application data folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/datafile.h"
#include "platform/places.h"
#include "platform/utf16.h"
#include "support/cartella.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

void ambiente(const wchar_t* nome, const std::string& valore) { _wputenv_s(nome, plat::to_utf16(valore).c_str()); }

std::string qui()
{
    wchar_t w[32768];
    DWORD n = GetCurrentDirectoryW(32768, w);
    return plat::from_utf16(std::wstring(w, n));
}

bool file_in(const std::string& percorso)
{
    DWORD a = GetFileAttributesW(plat::to_utf16(percorso).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(Luoghi, TheChampionshipsFolderIsMadeWithTheSampleOnFirstUseOnly)
{
    prova::CartellaTemporanea c;
    const std::string cartella = c.percorso() +
                                 "\\\xC5\x81\xC3\xB3"
                                 "d\xC5\xBA\\Campionati di Forl\xC3\xAC";
    ambiente(L"LIGAR_CARTELLA", cartella);
    std::string dove;
    ASSERT_TRUE(plat::enter_championships_folder(&dove));
    EXPECT_EQ(dove, cartella);
    EXPECT_EQ(qui(), cartella);
    const std::string campione = plat::installed_data_dir() + "\\esempio\\esempio.";
    for (const char* e : {"rsl", "cal", "rec"}) {
        ASSERT_TRUE(file_in(cartella + "\\esempio." + e)) << e;
        EXPECT_EQ(prova::leggi_file(std::string("esempio.") + e), prova::leggi_file(campione + e)) << e;
    }
    // A folder already there is the user's: nothing is put back into it.
    DeleteFileW(plat::to_utf16(cartella + "\\esempio.rec").c_str());
    SetCurrentDirectoryW(plat::to_utf16(c.percorso()).c_str());
    ASSERT_TRUE(plat::enter_championships_folder(&dove));
    EXPECT_FALSE(file_in(cartella + "\\esempio.rec"));
    SetCurrentDirectoryW(plat::to_utf16(c.percorso()).c_str());
    // A folder that cannot be made leaves the program where it was.
    ambiente(L"LIGAR_CARTELLA", cartella + "\\esempio.cal\\sotto");
    EXPECT_FALSE(plat::enter_championships_folder(&dove));
    EXPECT_EQ(qui(), c.percorso());
    ambiente(L"LIGAR_CARTELLA", "");
}

TEST(Luoghi, SettingsRoamAndRecoveriesStayOnThisMachine)
{
    prova::CartellaTemporanea c;
    ambiente(L"APPDATA", c.percorso() + "\\Roaming");
    ambiente(L"LOCALAPPDATA", c.percorso() + "\\Local");
    EXPECT_EQ(plat::user_folder("XDG_CONFIG_HOME", ".config"), c.percorso() + "\\Roaming\\Ligar");
    EXPECT_EQ(plat::state_folder(), c.percorso() + "\\Local\\Ligar");
    char dove[1024];
    ASSERT_TRUE(plat::enter_state_folder(dove, sizeof dove));
    EXPECT_EQ(qui(), c.percorso() + "\\Local\\Ligar");
    prova::scrivi_file("recupero.cal", "");
    plat::leave_state_folder();
    EXPECT_EQ(qui(), c.percorso());
    char recupero[1024];
    EXPECT_TRUE(plat::recovery_in_state_folder(recupero, sizeof recupero));
    EXPECT_STREQ(recupero, (c.percorso() + "\\Local\\Ligar").c_str());
    // Without the variables, the profile's own folders.
    ambiente(L"APPDATA", "");
    ambiente(L"LOCALAPPDATA", "relativa");
    std::string impostazioni = plat::user_folder("XDG_CONFIG_HOME", ".config");
    std::string stato = plat::state_folder();
    EXPECT_NE(impostazioni.find("\\AppData\\Roaming\\Ligar"), std::string::npos) << impostazioni;
    EXPECT_NE(stato.find("\\AppData\\Local\\Ligar"), std::string::npos) << stato;
}

}  // namespace
