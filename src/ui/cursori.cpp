// The fifteen pointer shapes. The arrow and the hand keep their historical
// masks word for word; the others are drawn here as pictures, one character a
// pixel: '.' transparent, '#' white, 'o' black, '~' the screen inverted.
#include <cstdint>

#include "ui/mouse.h"

namespace {

// Words 0 to 15 are the screen mask and 16 to 31 the cursor mask, one word a row. This is the
// usual mouse driver layout: the screen is ANDed with the first mask, then XORed with the second.
struct Forma {
    uint16_t maschere[32];
};

// Rows need 16 characters, as da_disegno reads columns 0 to 15 without checking. One character
// short, the closing NUL is taken as black; shorter still, the read leaves the literal and the
// constexpr shape does not compile.
struct Disegno {
    const char* righe[16];
};

// The shapes are constexpr, so the pictures become masks at compile time and nothing has to run
// before the first cursor is requested.
constexpr Forma da_disegno(Disegno d)
{
    const auto& righe = d.righe;
    Forma f{};
    for (int r = 0; r < 16; r++) {
        uint16_t schermo = 0, cursore = 0;
        for (int c = 0; c < 16; c++) {
            // The leftmost column is the highest bit: column 0 gives 0x8000 and column 15 gives
            // 0x0001.
            uint16_t bit = static_cast<uint16_t>(1u << (15 - c));
            // A screen bit of 1 keeps the pixel beneath and 0 blanks it; a cursor bit of 1 then
            // flips the outcome. So '#' is 0 and 1, white, while '~' is 1 and 1, the inverted
            // screen.
            switch (righe[r][c]) {
            case '.': schermo |= bit; break;
            case '#': cursore |= bit; break;
            case '~':
                schermo |= bit;
                cursore |= bit;
                break;
            // 'o' ends here with both bits 0, which forces black. So does any unknown character,
            // and a typing slip in a picture shows as a black dot.
            default: break;
            }
        }
        // For example, the row "o##o##o" followed by nine dots gives 0x01FF for the screen and
        // 0x6C00 for the cursor.
        f.maschere[r] = schermo;
        f.maschere[16 + r] = cursore;
    }
    return f;
}

// Words n and n + 16 describe the same row, so a change to one usually needs a matching change to
// the other.
constexpr Forma freccia{{0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF,
                         0x10FF, 0x30FF, 0x787F, 0xF87F, 0xFC7F, 0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
                         0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000}};

constexpr Forma mano{{0xF3FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE04F, 0xE001, 0xE000, 0x8000, 0x0000, 0x0000,
                      0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0C00, 0x1200, 0x1200, 0x1200, 0x1200, 0x13B0,
                      0x124E, 0x1249, 0x7249, 0x9001, 0x9001, 0x9001, 0x8001, 0x8001, 0x8001, 0xFFFF}};

// The white stroke has black on both sides, so it stays visible on light and dark backgrounds
// alike.
constexpr Forma edit = da_disegno({{
    "ooo.ooo.........",
    "o##o##o.........",
    "ooo#ooo.........",
    "..o#o...........",
    "..o#o...........",
    "..o#o...........",
    "..o#o...........",
    "..o#o...........",
    "..o#o...........",
    "..o#o...........",
    "..o#o...........",
    "..o#o...........",
    "ooo#ooo.........",
    "o##o##o.........",
    "ooo.ooo.........",
    "................",
}});

// Rows 1 to 4 grow by one column each and rows 5 to 7 shrink again, which gives the flag its point
// at column 14.
constexpr Forma bandiera = da_disegno({{
    "oo..............",
    "o#oooooooooo....",
    "o#o#########o...",
    "o#o##########o..",
    "o#o###########o.",
    "o#o##########o..",
    "o#o#########o...",
    "o#oooooooooo....",
    "o#o.............",
    "o#o.............",
    "o#o.............",
    "o#o.............",
    "o#o.............",
    "o#o.............",
    "o#o.............",
    "ooo.............",
}});

// The inside is 'o' and not '.', so the face hides the screen beneath it in rows 0 to 14.
constexpr Forma viso = da_disegno({{
    "oooooooooooooooo",
    "o##############o",
    "o#oooooooooooo#o",
    "o#oo##oooo##oo#o",
    "o#oo##oooo##oo#o",
    "o#oooooooooooo#o",
    "o#ooooo##ooooo#o",
    "o#ooooo##ooooo#o",
    "o#oooooooooooo#o",
    "o#o##oooooo##o#o",
    "o#oo########oo#o",
    "o#oooooooooooo#o",
    "o#oooooooooooo#o",
    "o##############o",
    "oooooooooooooooo",
    "................",
}});

constexpr Forma faccia = da_disegno({{
    ".....oooooo.....",
    "...oo######oo...",
    "..o##########o..",
    ".o############o.",
    ".o###oo##oo###o.",
    "o####oo##oo####o",
    "o##############o",
    "o######oo######o",
    "o##############o",
    "o##o########o##o",
    ".o##o######o##o.",
    ".o###oooooo###o.",
    "..o##########o..",
    "...oo######oo...",
    ".....oooooo.....",
    "................",
}});

// The cross uses 15 rows and 15 columns, an odd size that lets both strokes meet on one pixel, row
// 7 and column 7.
constexpr Forma ics = da_disegno({{
    "#o...........o#.",
    "o#o.........o#o.",
    ".o#o.......o#o..",
    "..o#o.....o#o...",
    "...o#o...o#o....",
    "....o#o.o#o.....",
    ".....o#o#o......",
    "......o#o.......",
    ".....o#o#o......",
    "....o#o.o#o.....",
    "...o#o...o#o....",
    "..o#o.....o#o...",
    ".o#o.......o#o..",
    "o#o.........o#o.",
    "#o...........o#.",
    "................",
}});

// The strokes cross at row 7 and column 7, but the bar fills all 16 columns, so its right arm is
// one pixel longer.
constexpr Forma croce = da_disegno({{
    "......ooo.......",
    "......o#o.......",
    "......o#o.......",
    "......o#o.......",
    "......o#o.......",
    "......o#o.......",
    "oooooooooooooooo",
    "o##############o",
    "oooooooooooooooo",
    "......o#o.......",
    "......o#o.......",
    "......o#o.......",
    "......o#o.......",
    "......o#o.......",
    "......ooo.......",
    "................",
}});

// All three faces are white, and only the black edges between them give the depth.
constexpr Forma cubo = da_disegno({{
    "....ooooooooooo.",
    "...o#########oo.",
    "..o#########o#o.",
    ".o#########o##o.",
    "ooooooooooo###o.",
    "o#########o###o.",
    "o#########o###o.",
    "o#########o###o.",
    "o#########o###o.",
    "o#########o###o.",
    "o#########o##o..",
    "o#########o#o...",
    "o#########oo....",
    "ooooooooooo.....",
    "................",
    "................",
}});

// Rows 8 to 10 have dots between the walls, so the screen shows through the lower half while the
// upper half is solid white.
constexpr Forma clessidra = da_disegno({{
    "oooooooooooooo..",
    "o############o..",
    "oooooooooooooo..",
    ".o##########o...",
    "..o########o....",
    "...o######o.....",
    "....o####o......",
    ".....o##o.......",
    "....o#..#o......",
    "...o#....#o.....",
    "..o#......#o....",
    ".o##########o...",
    "oooooooooooooo..",
    "o############o..",
    "oooooooooooooo..",
    "................",
}});

// This is the one picture with '~': the pixel at row 7, column 7 is inverted, so the centre mark
// contrasts with what lies under it.
constexpr Forma mirino = da_disegno({{
    "ooooooo.ooooooo.",
    "o#####o.o#####o.",
    "o#oooo...oooo#o.",
    "o#o....o....o#o.",
    "o#o....#....o#o.",
    "oo.....#.....oo.",
    "....ooo#ooo.....",
    ".......~........",
    "....ooo#ooo.....",
    "oo.....#.....oo.",
    "o#o....#....o#o.",
    "o#o....o....o#o.",
    "o#oooo...oooo#o.",
    "o#####o.o#####o.",
    "ooooooo.ooooooo.",
    "................",
}});

constexpr Forma frecciasu = da_disegno({{
    ".......oo.......",
    "......o##o......",
    ".....o####o.....",
    "....o######o....",
    "...o########o...",
    "..o##########o..",
    ".o############o.",
    "oooooo####oooooo",
    ".....o####o.....",
    ".....o####o.....",
    ".....o####o.....",
    ".....o####o.....",
    ".....o####o.....",
    ".....o####o.....",
    ".....oooooo.....",
    "................",
}});

// Rows 0 to 14 are those of frecciasu in reverse order, with row 7 shared, so a change to one
// arrow has to be mirrored in the other.
constexpr Forma frecciagiu = da_disegno({{
    ".....oooooo.....",
    ".....o####o.....",
    ".....o####o.....",
    ".....o####o.....",
    ".....o####o.....",
    ".....o####o.....",
    ".....o####o.....",
    "oooooo####oooooo",
    ".o############o.",
    "..o##########o..",
    "...o########o...",
    "....o######o....",
    ".....o####o.....",
    "......o##o......",
    ".......oo.......",
    "................",
}});

// The point is at the top left; from row 3 to row 12 the body moves one column right with each
// row.
constexpr Forma matita = da_disegno({{
    "#o..............",
    "o#o.............",
    ".o#oo...........",
    ".o###o..........",
    "..o###o.........",
    "...o###o........",
    "....o###o.......",
    ".....o###o......",
    "......o###o.....",
    ".......o###o....",
    "........o###o...",
    ".........o###o..",
    "..........o###o.",
    "...........o##o.",
    "............oo..",
    "................",
}});

// A smaller hourglass, 11 by 13 pixels against the 14 by 15 of clessidra.
constexpr Forma cless = da_disegno({{
    "ooooooooooo.....",
    "o#########o.....",
    "ooooooooooo.....",
    ".o#######o......",
    "..o#####o.......",
    "...o###o........",
    "....o#o.........",
    "...o#o#o........",
    "..o#####o.......",
    ".o#######o......",
    "ooooooooooo.....",
    "o#########o.....",
    "ooooooooooo.....",
    "................",
    "................",
    "................",
}});

// The position is the number passed to Forma_Cursore: 0 is freccia, 6 is ics, 14 is cless.
// Inserting a shape in the middle renumbers those after it, and a longer table also needs a new
// upper limit there.
constexpr const Forma* forme[15] = {&freccia, &mano,      &edit,   &bandiera,  &viso,       &faccia, &ics,  &croce,
                                    &cubo,    &clessidra, &mirino, &frecciasu, &frecciagiu, &matita, &cless};

}  // namespace

const uint16_t* Forma_Cursore(int n)
{
    // Numbers outside the table fall back to the arrow: -1 and 15 both give freccia.
    if (n < 0 || n > 14)
        n = 0;
    // The 32 words are constants with static storage, so the pointer stays valid for the whole run
    // and must not be freed.
    return forme[n]->maschere;
}
