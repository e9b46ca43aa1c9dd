// The printer port: a status byte with the PC's bits and a byte stream. Each
// use of the printing command is one job, begun and ended by the program.
#pragma once

#include "platform/formato.h"

#include <cstddef>
#include <string>

#include "platform/printer_backend.h"

int printer_status();
// A look at the status that does not hold the program while a printer on
// the network takes its time: asked, then waited for with the window alive.
// With or_key the wait ends as well when a key is typed (false, the key left
// to be read); a key typed while or_key is false waits in the buffer.
void printer_status_ask();
bool printer_status_wait(bool or_key, int* status);
// The look under way is given up, its answer never used.
void printer_status_drop();
void printer_begin_job();
void printer_write(const char* bytes, std::size_t n);
void printer_puts(const char* text);
LIGAR_PRINTF(1, 2) void printer_printf(const char* format, ...);
// False when the job could not be handed over to the printer.
bool printer_end_job();
// Why, as the backend puts it.
std::string printer_last_error();
