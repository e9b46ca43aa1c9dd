#pragma once

#include <string>

namespace headless {
// A JSON string literal for UTF-8 text.
std::string json_string(const std::string& utf8);
}  // namespace headless
