// Runs the real program under the headless host, as a person would use it.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/headless_host.h"
#include "platform/headless/runner.h"

namespace prova {

// The program from a fresh start, on a script (lines as ligar-headless takes them).
std::unique_ptr<headless::HeadlessHost> esegui(const std::string& script, const headless::Options& opzioni = {});

// The texts drawn, as UTF-8, that equal t; and the first such text or nullptr.
int conta_testi(const headless::HeadlessHost& h, const std::string& t);
const headless::TextEvent* trova_testo(const headless::HeadlessHost& h, const std::string& t);
// The last time t was drawn.
const headless::TextEvent* ultimo_testo(const headless::HeadlessHost& h, const std::string& t);

// The colour index at (x, y) of a shot.
int pixel(const headless::ShotEvent& s, int x, int y);

}  // namespace prova
