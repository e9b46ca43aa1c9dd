// Pictures of the fonts for the eye: the program's own texts where its screens
// put them, every font at every size, and the whole code page.
//
// ligar_font_campionario DIR   writes DIR/campionario-*.png
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/headless/png_io.h"
#include "platform/headless/runner.h"

namespace {

// Set by main before any drawing starts, since shot builds every path from it.
std::string dir;

// Saves the framebuffer as it stands, so a page must be complete before the call. A failed write
// is only reported, and the remaining pages are still drawn.
void shot(const char* name)
{
    std::string path = dir + "/campionario-" + name + ".png";
    if (!headless::write_png(path, plat::framebuffer()))
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// Takes screen coordinates, hence the viewport reset. It leaves the fill style at `face` and the
// colour at WHITE, so code that fills or draws afterwards has to set its own.
void frame(int l, int t, int r, int b, int face)
{
    setviewport(0, 0, 639, 479, 1);
    setfillstyle(SOLID_FILL, face);
    bar(l, t, r, b);
    setcolor(WHITE);
    rectangle(l, t, r, b);
}

// Left and top, with the program's shadow look.
void text(int x, int y, int font, int size, int colour, const char* s, bool shadow = true)
{
    setviewport(0, 0, 639, 479, 1);
    settextstyle(font, HORIZ_DIR, size);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    // The black copy goes first, one pixel right and down, so that the coloured letters cover all
    // but its edge.
    if (shadow) {
        setcolor(BLACK);
        outtextxy(x + 1, y + 1, s);
    }
    setcolor(colour);
    outtextxy(x, y, s);
}

// Here l, t, r, b become the viewport, so `row` counts from the top of the frame and x from its
// left side. The dark copy is the shadow: in a frame from 150 to 510 it is centred on 180 and the
// coloured one on 179, one row higher.
void centred(int l, int t, int r, int b, int row, int font, int size, int colour, const char* s)
{
    setviewport(l, t, r, b, 1);
    settextstyle(font, HORIZ_DIR, size);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    setcolor(DARKGRAY);
    outtextxy((r - l) / 2, row, s);
    setcolor(colour);
    outtextxy((r - l - 1) / 2, row - 1, s);
    // Puts the full screen back, so that later drawing is not shifted or clipped to this frame.
    setviewport(0, 0, 639, 479, 1);
}

// Draws one page after another on the same framebuffer: clear, draw, then shot. It needs graphics
// mode to be on already. Colour, fill style and text style carry over from one step to the next,
// so moving a block can change what it draws.
void screens()
{
    // The title and the title bar.
    cleardevice();
    frame(50, 130, 580, 330, LIGHTGRAY);
    text(160, 130, TRIPLEX_FONT, 9, YELLOW, "Liga");
    // textwidth measures in the current style, and as an argument it is evaluated before text sets
    // a style of its own. Triplex at size 9 must therefore be in force here for the red r to start
    // where "Liga" ends.
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 9);
    text(160 + textwidth("Liga"), 130, TRIPLEX_FONT, 9, RED, "r");
    text(285, 238, TRIPLEX_FONT, 2, YELLOW, "By");
    frame(50, 20, 585, 90, RED);
    text(170, 25, TRIPLEX_FONT, 5, YELLOW, " Tornexo V4.3 ");
    frame(150, 360, 510, 470, LIGHTGRAY);
    centred(150, 360, 510, 470, 10, TRIPLEX_FONT, 5, WHITE, "Ligar V4.3");
    shot("title");

    // The main panel's work area and the round frame.
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 639, 479);
    frame(7, 120, 630, 406, BROWN);
    text(420, 160, TRIPLEX_FONT, 1, WHITE, " Vuoi uscire s/n ? ", false);
    text(380, 180, TRIPLEX_FONT, 1, BLUE, " Vuoi salvare i dati s/n ? ", false);
    text(373, 200, TRIPLEX_FONT, 1, GREEN, "Nessun dato in memoria !!!", false);
    text(420, 230, TRIPLEX_FONT, 1, WHITE, "1) Nuovo Calendario", false);
    text(420, 260, TRIPLEX_FONT, 1, WHITE, "2) Calendario", false);
    text(460, 290, TRIPLEX_FONT, 1, BLUE, "1) Carica", false);
    text(460, 320, TRIPLEX_FONT, 1, BLUE, "2) Salva", false);
    text(390, 373, SMALL_FONT, 4, MAGENTA, "File abcdefgh.rsl non trovato !!", false);
    setcolor(YELLOW);
    line(625, 130, 625, 392);
    frame(20, 130, 330, 400, GREEN);
    text(40, 140, TRIPLEX_FONT, 1, BLUE, " 12\xF8 Giornata ");
    setcolor(LIGHTGRAY);
    line(30, 180, 320, 180);
    text(40, 190, TRIPLEX_FONT, 1, YELLOW, "Risultati gi\x85 inseriti !!");
    text(40, 215, TRIPLEX_FONT, 1, YELLOW, "Nessun recupero in questa giornata !!");
    // The accented letters are code page 437 bytes. A hex escape takes in every hex digit that
    // follows it, so the blank or backslash after each one is also what ends it.
    text(40, 240, TRIPLEX_FONT, 1, WHITE, "Citt\x85 Perch\x82 Caff\x8A L\x97 Pi\x8D Cos\x95 \x90");
    text(40, 270, TRIPLEX_FONT, 1, RED, "Nuovo campionato");
    text(40, 300, TRIPLEX_FONT, 1, GREEN, "Stampa  (x) [y] {z} |w| gjpqy");
    shot("workarea");

    // The standings: criteria menu, the two-column list, the table frame.
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 639, 479);
    const char* menu[] = {" 0) SOLO PUNTI",    " 1) COMPLETA",      " 2) GOAL FATTI",          " 3) GOAL SUBITI",
                          " 4) PARTITE VINTE", " 5) PARTITE PERSE", " 6) PARTITE PAREGGIATE", " 7) DIFFERENZA RETI"};
    for (int i = 0; i < 8; i++)
        text(10, 20 + 20 * i, TRIPLEX_FONT, 1, WHITE, menu[i], false);
    const char* names[] = {"Sampdoria Genova 1946", "Internazionale Mil.", "Juventus", "Fiorentina",
                           "Hellas Verona"};
    // The right-hand list is the left one in reverse, so the first row pairs names[0] with
    // names[4]. Rows are 33 pixels apart, from y 200 to 332.
    for (int i = 0; i < 5; i++) {
        text(2, 200 + 33 * i, TRIPLEX_FONT, 4, i == 2 ? GREEN : YELLOW, names[i]);
        text(250, 200 + 33 * i, TRIPLEX_FONT, 4, WHITE, "38");
        text(340, 200 + 33 * i, TRIPLEX_FONT, 4, YELLOW, names[4 - i]);
        text(596, 200 + 33 * i, TRIPLEX_FONT, 4, WHITE, "7");
    }
    text(100, 430, TRIPLEX_FONT, 4, YELLOW, " Classifica alla 38\xF8 giornata ");
    shot("standings");

    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 639, 479);
    // The standings frame, as the program writes it.
    const char* rows[] = {
        "╔════════════════╦═════════════════╦═════════════════╦═════════════════╦════╗",
        "║                ║                 ║                 ║                 ║    ║",
        "║                ║                 ║                 ║                 ║    ║",
        "╟─────────────╥──╫──┬──┬──┬──┬──┬──╫──┬──┬──┬──┬──┬──╫──┬──┬──┬──┬──┬──╫────╢",
        "║             ║  ║  │  │  │  │  │  ║  │  │  │  │  │  ║  │  │  │  │  │  ║    ║",
        "║             ╟──╫──┼──┼──┼──┼──┼──║──┼──┼──┼──┼──┼──║──┼──┼──┼──┼──┼──╢    ║",
        "║             ║  ║  │  │  │  │  │  ║  │  │  │  │  │  ║  │  │  │  │  │  ║    ║",
        "║             ║  ║  │  │  │  │  │  ║  │  │  │  │  │  ║  │  │  │  │  │  ║    ║",
        "║             ║  ║  │  │  │  │  │  ║  │  │  │  │  │  ║  │  │  │  │  │  ║    ║",
        "╚═════════════╩══╩══╧══╧══╧══╧══╧══╩══╧══╧══╧══╧══╧══╩══╧══╧══╧══╧══╧══╩════╝",
    };
    // The rows are UTF-8 in the source and need converting to one byte per character before
    // drawing. The step of 8 equals the font's height, so the vertical lines join from row to row.
    for (int i = 0; i < 10; i++)
        text(10, 1 + 8 * i, DEFAULT_FONT, 1, WHITE, plat::utf8_to_cp437(rows[i]).c_str(), false);
    text(55, 15, DEFAULT_FONT, 1, RED, "SQUADRE", false);
    // At size 2 a character is 16 pixels wide, so a whole row of 77 would need 1232 pixels. The
    // first 38 take 608. The cut comes after the conversion, where one byte is one character; on
    // UTF-8 it could split one.
    for (int i = 0; i < 10; i++)
        text(10, 101 + 16 * i, DEFAULT_FONT, 2, WHITE, plat::utf8_to_cp437(rows[i]).substr(0, 38).c_str(), false);
    text(10, 280, DEFAULT_FONT, 1, YELLOW, "Classifica alla 12\xF8 giornata: Citt\x85 Perch\x82 Caff\x8A Pi\x8D Cos\x95 Gi\x97",
         false);
    text(10, 300, DEFAULT_FONT, 2, YELLOW, "12\xF8 Giornata  \x85\x8A\x82\x8D\x95\x97\x90", false);
    shot("table");

    // Statistics, the matchday view and the clock.
    setfillstyle(SOLID_FILL, RED);
    bar(0, 0, 639, 479);
    frame(10, 10, 295, 350, BLUE);
    const char* stats[] = {"Punti : 38",         "Giocate : 31",         "Goals fatti : 100  subiti : 100",
                           "Partite Vinte : 12 Pareg.: 10 Perse : 9", "Media Inglese : -12"};
    for (int i = 0; i < 5; i++)
        text(20, 40 + 13 * i, SMALL_FONT, 4, WHITE, stats[i], false);
    text(20, 125, SMALL_FONT, 4, WHITE, "Partite pareggiate : 10", false);
    text(20, 138, SMALL_FONT, 4, BLACK, "Segni 1=12  X=10  2=9 ", false);
    setcolor(YELLOW);
    line(289, 11, 289, 349);
    frame(310, 40, 630, 300, LIGHTGRAY);
    text(320, 60, SANS_SERIF_FONT, 2, MAGENTA, "38\xF8 Giornata");
    text(320, 160, SANS_SERIF_FONT, 2, RED, "Giornate Finite !!");
    text(320, 210, SANS_SERIF_FONT, 2, MAGENTA, "12\xF8 Giornata");
    setcolor(BLUE);
    line(311, 245, 629, 245);
    frame(10, 360, 220, 450, LIGHTGRAY);
    frame(30, 380, 200, 430, LIGHTGRAY);
    // The clock text is placed relative to this inner viewport: (16, 2) lands at (56, 392) on the
    // screen.
    setviewport(40, 390, 194, 424, 1);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(BLACK);
    outtextxy(16, 2, "23: 59: 59");
    setviewport(0, 0, 639, 479, 1);
    frame(240, 330, 630, 470, GREEN);
    centred(240, 330, 630, 470, 10, TRIPLEX_FONT, 3, DARKGRAY, "Squadre partecipanti");
    text(250, 380, SMALL_FONT, 4, WHITE, "Citt\x85 Perch\x82 Caff\x8A Pi\x8D Cos\x95 Gi\x97 38\xF8 \x90", false);
    text(250, 400, SANS_SERIF_FONT, 1, WHITE, "Citt\x85 Perch\x82 Caff\x8A Pi\x8D Cos\x95 Gi\x97 38\xF8 \x90", false);
    shot("stats");

    // The letters a name field takes beyond ASCII, in every font at the
    // sizes that show team names, and names that carry them.
    setfillstyle(SOLID_FILL, WHITE);
    bar(0, 0, 639, 479);
    std::string lettere;
    // Only the bytes that cp437_text_character accepts are kept, so the samples below follow that
    // function's choice without a list of their own.
    for (int b = 0x80; b <= 0xA5; b++)
        if (plat::cp437_text_character(static_cast<uint8_t>(b)))
            lettere.push_back(static_cast<char>(b));
    const std::string nomi = plat::utf8_to_cp437("Forlì Cantù Paternò Sant'Elia Città");
    int riga = 4;
    for (int font = 0; font <= 3; font++)
        for (int size : {1, 2, 4}) {
            // Leaves sizes 1 and 2 for font 0 and sizes 1 and 4 for fonts 1 to 3, eight
            // combinations of two lines each.
            if ((font == 0 && size == 4) || (font > 0 && size == 2))
                continue;
            settextstyle(font, HORIZ_DIR, size);
            text(4, riga, font, size, BLACK, lettere.c_str(), false);
            // Measures in the style that text has just set, so the step follows the font and size
            // of the line above.
            riga += textheight("A") + 3;
            text(4, riga, font, size, BLUE, nomi.c_str(), false);
            riga += textheight("A") + 6;
        }
    shot("accenti");
    // The fill style is still the solid white set for the previous page, as text does not touch
    // it.
    bar(0, 0, 639, 479);
    riga = 4;
    for (int font = 1; font <= 3; font++)
        for (size_t da = 0; da < lettere.size(); da += 16) {
            settextstyle(font, HORIZ_DIR, 6);
            text(4, riga, font, 6, BLACK, lettere.substr(da, 16).c_str(), false);
            // Each line starts 8 pixels short of the full text height, so neighbouring text boxes
            // overlap by that much.
            riga += textheight("A") - 8;
        }
    shot("accenti-grandi");

    // Every stroked font at every size.
    const char* sample = "Ag\xF8 \x85\x8A\x82\x8D\x95\x97\x90";
    for (int font = 1; font <= 3; font++) {
        setfillstyle(SOLID_FILL, WHITE);
        bar(0, 0, 639, 479);
        int y = 2;
        for (int size = 1; size <= 10; size++) {
            settextstyle(font, HORIZ_DIR, size);
            int h = textheight("A");
            setcolor(LIGHTCYAN);
            // Outlines the measured box before the text goes over it, so ink outside the measured
            // size shows. Corners are inclusive, hence the - 1: a text 50 wide and 20 high at y 2
            // gets columns 4 to 53 and rows 2 to 21.
            rectangle(4, y, 4 + textwidth(sample) - 1, y + h - 1);
            text(4, y, font, size, BLACK, sample, false);
            y += h + 2;
            // Stops once the next sample would start below the last row; one that starts higher
            // may still be clipped at the bottom.
            if (y > 479)
                break;
        }
        char name[16];
        std::snprintf(name, sizeof name, "font%d", font);
        shot(name);
    }

    // The code page in the 8 x 8 font, size 1 and 2, and vertical text.
    cleardevice();
    // A grid of 32 columns by 8 rows. Byte 65 falls in column 1, row 2: at (22, 34) in the small
    // grid and (28, 156) in the large one. Byte 0 would be an empty string, so a blank stands in
    // for it.
    for (int b = 0; b < 256; b++) {
        char s[2] = {static_cast<char>(b), 0};
        text(10 + 12 * (b % 32), 10 + 12 * (b / 32), DEFAULT_FONT, 1, WHITE, b ? s : " ", false);
        text(10 + 18 * (b % 32), 120 + 18 * (b / 32), DEFAULT_FONT, 2, YELLOW, b ? s : " ", false);
    }
    // text and centred both force HORIZ_DIR, so vertical samples have to call outtextxy directly.
    settextstyle(DEFAULT_FONT, VERT_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(LIGHTGREEN);
    outtextxy(600, 270, "Juventus 38");
    settextstyle(TRIPLEX_FONT, VERT_DIR, 4);
    outtextxy(560, 270, "Roma 12");
    shot("codepage");
}

// What one text costs to draw, in microseconds, over many runs.
double cost(int font, int size, const char* s)
{
    // The style is set before the clock starts, so only the drawing loop is timed. Colour and
    // viewport are whatever the caller left.
    settextstyle(font, HORIZ_DIR, size);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    const int runs = 2000;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; i++)
        outtextxy(0, 200, s);
    std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - t0;
    // The mean per call: 2000 runs in 50 ms give 25 microseconds.
    return d.count() / runs;
}

}  // namespace

int main(int argc, char** argv)
{
    dir = argc > 1 ? argv[1] : ".";
    headless::run_script("", [] {
        int d = VGA, m = VGAHI;
        // Has to come before screens and the timings, which all draw in this mode.
        initgraph(&d, &m, "");
        screens();
        cleardevice();
        std::printf("outtextxy, triplex size 1, 20 characters: %.1f us\n", cost(TRIPLEX_FONT, 1, "1) Nuovo Calendario "));
        // 77 characters is the width of one row of the standings frame, so this is the cost of one
        // such line.
        std::printf("outtextxy, 8 x 8 font size 1, 77 characters: %.1f us\n",
                    cost(DEFAULT_FONT, 1, std::string(77, '\xBA').c_str()));
        std::printf("outtextxy, triplex size 9, \"Liga\": %.1f us\n", cost(TRIPLEX_FONT, 9, "Liga"));
        return 0;
    });
    return 0;
}
