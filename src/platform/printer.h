// The printer port: a status byte with the PC's bits and a byte stream. Each
// use of the printing command is one job, begun and ended by the program.
#pragma once

#include <cstddef>
#include <string>

#include "platform/printer_backend.h"

int printer_status();
void printer_begin_job();
void printer_write(const char* bytes, std::size_t n);
void printer_puts(const char* text);
void printer_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// False when the job could not be handed over to the printer.
bool printer_end_job();
// Why, as the backend puts it.
std::string printer_last_error();
