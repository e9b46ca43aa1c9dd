# Our own code builds with every useful warning on, and a warning stops the build.
# Left out or kept as mere warnings: -Wnull-dereference, and -Wrestrict under
# -O3, which GCC 12 reports from inside the standard library's inlined strings
# where nothing is null and nothing overlaps.
function(ligar_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wformat=2 -Wcast-align -Wimplicit-fallthrough -Werror
    # GCC's alone; clang (the fuzz build) does not know it.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict>)
endfunction()
