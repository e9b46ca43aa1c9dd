// Files carried inside the programs: each one becomes an array of its bytes
// in a source of its own, so that nothing is read at run time.
// incorpora OUT.cpp NAME FILE [NAME FILE...]
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "uso: incorpora OUT.cpp NOME FILE [NOME FILE...]\n");
        return 2;
    }
    std::string testo = "// Made by incorpora at build time; not to be edited.\n#include <cstddef>\n\n";
    for (int a = 2; a + 1 < argc; a += 2) {
        std::ifstream in(argv[a + 1], std::ios::binary);
        std::vector<unsigned char> byte((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad() || byte.empty()) {
            std::fprintf(stderr, "incorpora: %s non si legge\n", argv[a + 1]);
            return 1;
        }
        std::string nome = argv[a];
        testo += "extern const unsigned char " + nome + "[];\nextern const std::size_t " + nome + "_dim;\n";
        testo += "alignas(4) const unsigned char " + nome + "[] = {";
        char cifre[8];
        for (std::size_t i = 0; i < byte.size(); i++) {
            std::snprintf(cifre, sizeof cifre, "%s%u,", i % 24 == 0 ? "\n" : "", byte[i]);
            testo += cifre;
        }
        testo += "\n};\nconst std::size_t " + nome + "_dim = sizeof " + nome + ";\n\n";
    }
    std::string temporaneo = std::string(argv[1]) + ".nuovo";
    std::FILE* f = std::fopen(temporaneo.c_str(), "wb");
    if (!f || std::fwrite(testo.data(), 1, testo.size(), f) != testo.size() || std::fclose(f) != 0 ||
        std::rename(temporaneo.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "incorpora: %s non si scrive\n", argv[1]);
        return 1;
    }
    return 0;
}
