# Compiler flags shared by every target: warnings, optional -Werror and sanitizers.
add_library(nurubero_flags INTERFACE)
target_compile_options(nurubero_flags INTERFACE -Wall -Wextra)
if(NURUBERO_WERROR)
  target_compile_options(nurubero_flags INTERFACE -Werror)
endif()
if(NURUBERO_SANITIZE)
  target_compile_options(nurubero_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(nurubero_flags INTERFACE -fsanitize=address,undefined)
endif()
