# Cross-building for 64-bit Windows with Debian's mingw-w64. The "-posix"
# flavour of the compilers, since the default one has no std::thread or
# std::mutex with GCC 12, and the printing code and the hosts use both.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ligar_triplet x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ligar_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ligar_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${ligar_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ligar_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Nothing but Windows' own DLLs beside the programs: the C++ runtime and the
# threads library go inside each of them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The tests, and the build's own generators, run under Wine.
find_program(LIGAR_WINE NAMES wine64 wine)
if(LIGAR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LIGAR_WINE})
endif()

# pkg-config must not offer this machine's libraries (Cairo, Pango) to the
# target: it looks only where the target's would be.
set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_FIND_ROOT_PATH}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
