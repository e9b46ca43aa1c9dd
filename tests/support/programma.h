// Runs the real program under the headless host, as a person would use it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/headless/runner.h"

namespace prova {

// The program from a fresh start, on a script (lines as ligar-headless takes them).
std::unique_ptr<headless::HeadlessHost> esegui(const std::string& script, const headless::Options& opzioni = {});

// What a run drew, texts compared as UTF-8.
// How many times t was drawn; the first time and the last, or nullptr.
int conta_testi(const headless::HeadlessHost& h, const std::string& t);
const headless::TextEvent* trova_testo(const headless::HeadlessHost& h, const std::string& t);
const headless::TextEvent* ultimo_testo(const headless::HeadlessHost& h, const std::string& t);
// The first time t was drawn with its reference point at (x, y).
const headless::TextEvent* testo_a(const headless::HeadlessHost& h, const std::string& t, int x, int y);
// Every time t was drawn, from time da on.
std::vector<const headless::TextEvent*> occorrenze(const headless::HeadlessHost& h, const std::string& t,
                                                   uint64_t da = 0);
// The texts drawn with their reference point at (x, y), from time da on; the last one there.
std::vector<std::string> testi_a(const headless::HeadlessHost& h, int x, int y, uint64_t da = 0);
const headless::TextEvent* ultimo_a(const headless::HeadlessHost& h, int x, int y);

// When a shot was taken (UINT64_MAX for none): what was drawn after it came
// after that script line.
uint64_t momento(const headless::HeadlessHost& h, const std::string& shot);

// How many refusal warnings (Input_Sound: four pairs of 659 and 880 Hz, 20 ms
// each) were sounded from time da on.
int avvisi(const headless::HeadlessHost& h, uint64_t da = 0);

// The colour index at (x, y) of a shot.
int pixel(const headless::ShotEvent& s, int x, int y);

}  // namespace prova
