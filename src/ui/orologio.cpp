#include "ui/orologio.h"

#include <cstdio>
#include <cstdlib>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "ui/cornici.h"
#include "ui/input.h"

namespace {

// What lies under the clock while it is shown.
void* sotto = nullptr;

}  // namespace

void azzera_orologio()
{
    std::free(sotto);
    sotto = nullptr;
}

int Orologio()
{
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    sotto = std::malloc(imagesize(1, 1, 230, 110));
    if (!sotto) {
        // Without room for what lies under it the clock could not give the
        // screen back: refuse it with the warning rather than spoil the screen.
        Input_Sound();
        return 0;
    }
    getimage(1, 1, 230, 110, sotto);
    Cornice(10, 10, 220, 100);
    Cornice(30, 30, 200, 80);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    do {
        time_of_day t;
        gettime(&t);
        char testo[32];
        std::snprintf(testo, sizeof testo, "%2d: %02d: %2d", t.hour, t.minute, t.second);
        bar(0, 0, 184, 67);
        setcolor(BLACK);
        outtextxy(16, 2, testo);
        delay(300);
    } while (!kbhit());
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    putimage(1, 1, sotto, COPY_PUT);
    azzera_orologio();
    return 0;
}

void Suono_Sirena()
{
    for (unsigned f = 400; f < 1000; f += 8) {
        sound(f);
        delay(10);
    }
    for (unsigned f = 1000; f > 400; f -= 8) {
        sound(f);
        delay(10);
    }
    nosound();
}

void Suono_Telefono()
{
    for (int i = 0; i < 14; i++) {
        sound(440);
        delay(30);
        sound(880);
        delay(30);
    }
    nosound();
}
