// The compiler's check of printf-like formats, as the C library that prints
// them reads them: on Windows that is mingw-w64's C99 printf, which GCC
// calls gnu_printf there (its "printf" is the old runtime's).
#pragma once

#if defined(__MINGW32__)
#define LIGAR_PRINTF(formato, primo) __attribute__((format(gnu_printf, formato, primo)))
#else
#define LIGAR_PRINTF(formato, primo) __attribute__((format(printf, formato, primo)))
#endif
