# Our own code builds with every useful warning on, and a warning stops the build.
function(ligar_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wformat=2 -Wcast-align -Wnull-dereference
    -Wimplicit-fallthrough -Werror)
endfunction()
