// Golden pictures: a screen compared as colour indices with a PNG kept in
// tests/golden, and files kept there byte for byte. On a difference the actual picture and a diff picture are
// written next to the build; LIGAR_UPDATE_GOLDEN=1 rewrites the golden instead.
#pragma once

#include <cstdint>
#include <string>

namespace prova {

// Empty when the picture matches; otherwise what differs and where the
// pictures were written.
std::string confronta_golden(const std::string& nome, const uint8_t* pixels);

// The same for bytes kept whole as `nome` beside the pictures: a saved file,
// a printed report, a record of texts.
std::string confronta_byte(const std::string& nome, const std::string& byte);

}  // namespace prova
