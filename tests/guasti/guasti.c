/* A fault at one chosen file system call: loaded with LD_PRELOAD into a
 * program that arms it (guasti_arma) around the operation under test. The
 * k-th call made while armed either kills the process before it happens
 * (SIGKILL: the power cut, the logout that does not wait) or fails with EIO
 * as a disk does. Every call counts, so a run that never reaches k tells the
 * caller how many there are. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

enum { MODO_UCCIDI = 1, MODO_ERRORE = 2 };

static int armato;
static long contate, bersaglio, modo;

void guasti_arma(long k, int m)
{
    contate = 0;
    bersaglio = k;
    modo = m;
    armato = 1;
}

long guasti_disarma(void)
{
    armato = 0;
    return contate;
}

/* Whether this call is the one to fail. LIGAR_GUASTI_ELENCO lists the calls
 * counted, to see which call a number is. */
#define colpo() colpo_di(__func__)
static int colpo_di(const char* nome)
{
    if (!armato)
        return 0;
    ++contate;
    if (getenv("LIGAR_GUASTI_ELENCO"))
        fprintf(stderr, "%ld %s\n", contate, nome);
    if (contate != bersaglio)
        return 0;
    if (modo == MODO_UCCIDI)
        kill(getpid(), SIGKILL);
    errno = EIO;
    return 1;
}

/* LIGAR_GUASTI_TRACCIA: every rename, sync and unlink on standard error,
 * armed or not, with its names (a descriptor by the file it is open on), so
 * that a test can check the order of a save's durable steps. */
static void traccia(const char* nome, const char* a, const char* b)
{
    if (getenv("LIGAR_GUASTI_TRACCIA"))
        fprintf(stderr, "%s\t%s\t%s\n", nome, a, b ? b : "");
}

static void traccia_fd(const char* nome, int fd)
{
    if (!getenv("LIGAR_GUASTI_TRACCIA"))
        return;
    char via[64], dove[4096];
    snprintf(via, sizeof via, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(via, dove, sizeof dove - 1);
    dove[n < 0 ? 0 : n] = '\0';
    traccia(nome, dove, NULL);
}

/* LIGAR_GUASTI_SOLA_LETTURA: a folder (its absolute path) that takes no
 * change, as one on a read-only disk: a call that would create, write,
 * rename or remove a file in it fails with EROFS. Counted all the same. */
static int sola_lettura(const char* p)
{
    const char* cartella = getenv("LIGAR_GUASTI_SOLA_LETTURA");
    char pieno[4096];
    if (!cartella || !p)
        return 0;
    if (p[0] == '/') {
        snprintf(pieno, sizeof pieno, "%s", p);
    } else {
        if (!getcwd(pieno, sizeof pieno))
            return 0;
        size_t l = strlen(pieno);
        snprintf(pieno + l, sizeof pieno - l, "/%s", p);
    }
    char* barra = strrchr(pieno, '/');
    if (!barra)
        return 0;
    *barra = '\0';
    if (strcmp(pieno, cartella) != 0)
        return 0;
    errno = EROFS;
    return 1;
}

static int scrive(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

static void* vero(const char* nome)
{
    void* f = dlsym(RTLD_NEXT, nome);
    if (!f) {
        fprintf(stderr, "guasti: %s not found\n", nome);
        _exit(99);
    }
    return f;
}

#define VERO(tipo, nome)  \
    static tipo r_##nome; \
    if (!r_##nome)        \
    r_##nome = (tipo)vero(#nome)

typedef int (*f_open)(const char*, int, ...);
typedef int (*f_openat)(int, const char*, int, ...);
typedef ssize_t (*f_rw)(int, void*, size_t);
typedef ssize_t (*f_w)(int, const void*, size_t);
typedef int (*f_fd)(int);
typedef int (*f_rename)(const char*, const char*);
typedef int (*f_renameat)(int, const char*, int, const char*);
typedef int (*f_renameat2)(int, const char*, int, const char*, unsigned);
typedef int (*f_path)(const char*);
typedef int (*f_unlinkat)(int, const char*, int);
typedef int (*f_flock)(int, int);
typedef int (*f_fchmod)(int, mode_t);
typedef int (*f_fstat)(int, struct stat*);
typedef int (*f_stat)(const char*, struct stat*);
typedef int (*f_fstatat)(int, const char*, struct stat*, int);
typedef int (*f_faccessat)(int, const char*, int, int);

static mode_t modo_di(int flags, va_list a) { return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(a, int) : 0; }

int open(const char* p, int flags, ...)
{
    va_list a;
    va_start(a, flags);
    mode_t m = modo_di(flags, a);
    va_end(a);
    VERO(f_open, open);
    return colpo() || (scrive(flags) && sola_lettura(p)) ? -1 : r_open(p, flags, m);
}

int open64(const char* p, int flags, ...)
{
    va_list a;
    va_start(a, flags);
    mode_t m = modo_di(flags, a);
    va_end(a);
    VERO(f_open, open64);
    return colpo() || (scrive(flags) && sola_lettura(p)) ? -1 : r_open64(p, flags, m);
}

int openat(int d, const char* p, int flags, ...)
{
    va_list a;
    va_start(a, flags);
    mode_t m = modo_di(flags, a);
    va_end(a);
    VERO(f_openat, openat);
    return colpo() || (d == AT_FDCWD && scrive(flags) && sola_lettura(p)) ? -1 : r_openat(d, p, flags, m);
}

int openat64(int d, const char* p, int flags, ...)
{
    va_list a;
    va_start(a, flags);
    mode_t m = modo_di(flags, a);
    va_end(a);
    VERO(f_openat, openat64);
    return colpo() || (d == AT_FDCWD && scrive(flags) && sola_lettura(p)) ? -1 : r_openat64(d, p, flags, m);
}

ssize_t read(int fd, void* b, size_t n)
{
    VERO(f_rw, read);
    return colpo() ? -1 : r_read(fd, b, n);
}

ssize_t write(int fd, const void* b, size_t n)
{
    VERO(f_w, write);
    return colpo() ? -1 : r_write(fd, b, n);
}

/* A failed close still closes, as on Linux. */
int close(int fd)
{
    VERO(f_fd, close);
    int fallisce = colpo();
    int r = r_close(fd);
    if (fallisce) {
        errno = EIO;
        return -1;
    }
    return r;
}

int fsync(int fd)
{
    VERO(f_fd, fsync);
    if (colpo())
        return -1;
    int r = r_fsync(fd);
    if (r == 0)
        traccia_fd("fsync", fd);
    return r;
}

int fdatasync(int fd)
{
    VERO(f_fd, fdatasync);
    if (colpo())
        return -1;
    int r = r_fdatasync(fd);
    if (r == 0)
        traccia_fd("fsync", fd);
    return r;
}

int rename(const char* a, const char* b)
{
    VERO(f_rename, rename);
    if (colpo() || sola_lettura(a) || sola_lettura(b))
        return -1;
    int r = r_rename(a, b);
    if (r == 0)
        traccia("rename", a, b);
    return r;
}

int renameat(int da, const char* a, int db, const char* b)
{
    VERO(f_renameat, renameat);
    return colpo() || (da == AT_FDCWD && sola_lettura(a)) || (db == AT_FDCWD && sola_lettura(b))
               ? -1
               : r_renameat(da, a, db, b);
}

int renameat2(int da, const char* a, int db, const char* b, unsigned f)
{
    VERO(f_renameat2, renameat2);
    return colpo() || (da == AT_FDCWD && sola_lettura(a)) || (db == AT_FDCWD && sola_lettura(b))
               ? -1
               : r_renameat2(da, a, db, b, f);
}

int unlink(const char* p)
{
    VERO(f_path, unlink);
    if (colpo() || sola_lettura(p))
        return -1;
    int r = r_unlink(p);
    if (r == 0)
        traccia("unlink", p, NULL);
    return r;
}

int unlinkat(int d, const char* p, int f)
{
    VERO(f_unlinkat, unlinkat);
    return colpo() || (d == AT_FDCWD && sola_lettura(p)) ? -1 : r_unlinkat(d, p, f);
}

/* LIGAR_GUASTI_NOLCK: a file system without locks, as some network ones. */
int flock(int fd, int op)
{
    VERO(f_flock, flock);
    if (colpo())
        return -1;
    if (getenv("LIGAR_GUASTI_NOLCK")) {
        errno = ENOLCK;
        return -1;
    }
    return r_flock(fd, op);
}

int fchmod(int fd, mode_t m)
{
    VERO(f_fchmod, fchmod);
    return colpo() ? -1 : r_fchmod(fd, m);
}

int fstat(int fd, struct stat* s)
{
    VERO(f_fstat, fstat);
    return colpo() ? -1 : r_fstat(fd, s);
}

int lstat(const char* p, struct stat* s)
{
    VERO(f_stat, lstat);
    return colpo() ? -1 : r_lstat(p, s);
}

int stat(const char* p, struct stat* s)
{
    VERO(f_stat, stat);
    return colpo() ? -1 : r_stat(p, s);
}

int fstatat(int d, const char* p, struct stat* s, int f)
{
    VERO(f_fstatat, fstatat);
    return colpo() ? -1 : r_fstatat(d, p, s, f);
}

int faccessat(int d, const char* p, int m, int f)
{
    VERO(f_faccessat, faccessat);
    return colpo() ? -1 : r_faccessat(d, p, m, f);
}
