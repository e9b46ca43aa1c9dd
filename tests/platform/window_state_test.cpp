// The window's settings file read back, and what under its name is no
// settings: the window then opens as the first time, at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/window_state.h"
#include "support/cartella.h"

namespace {

namespace fs = std::filesystem;

TEST(Impostazioni, OnlyASmallPlainFileIsRead)
{
    prova::CartellaTemporanea c;
    plat::WindowState scritto{1280, 960, 2, false};
    int err = 0;
    ASSERT_TRUE(plat::write_window_state(c.percorso() + "/ligar/finestra.conf", scritto, &err)) << err;
    plat::WindowState letto;
    ASSERT_TRUE(plat::read_window_state("ligar/finestra.conf", letto));
    EXPECT_EQ(letto.width, 1280);
    EXPECT_EQ(letto.scale, 2);
    EXPECT_EQ(prova::nomi_cartella(), std::vector<std::string>{"ligar"});

    std::vector<const char*> nomi{"grande", "manca"};
#ifndef _WIN32
    ASSERT_EQ(mkfifo("tubo", 0600), 0);
    fs::create_symlink("/dev/zero", "zero");
    nomi.insert(nomi.end(), {"tubo", "zero"});
#endif
    prova::scrivi_file("grande", plat::window_state_text(scritto) + std::string(8000, '#') + "\n");
    for (const char* nome : nomi) {
        plat::WindowState s;
        EXPECT_FALSE(plat::read_window_state(nome, s)) << nome;
        EXPECT_EQ(s.width, 0) << nome;
    }
}

}  // namespace
