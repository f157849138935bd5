# Imported targets for the libraries: on Linux the system's SDL 1.2 and companions, GTK 3, X11,
# ALSA and the tests' libraries; on Windows and on the web the cross-built ones.
if(EMSCRIPTEN)
  # The web build's SDL 1.2 and companions, built by scripts/build-web into NURUBERO_WEB_PREFIX.
  set(NURUBERO_WEB_PREFIX "" CACHE PATH "Where scripts/build-web installed the web libraries")
  # Every module finds <SDL/...> there, as the desktop's modules find it in the system's headers.
  include_directories(SYSTEM ${NURUBERO_WEB_PREFIX}/include)
  add_library(sdl_sdl INTERFACE)
  target_include_directories(sdl_sdl SYSTEM INTERFACE ${NURUBERO_WEB_PREFIX}/include)
  target_link_libraries(sdl_sdl INTERFACE ${NURUBERO_WEB_PREFIX}/lib/libSDL.a)
  add_library(sdl::sdl ALIAS sdl_sdl)
  set(sdl_image_libs SDL_image png z)
  set(sdl_ttf_libs SDL_ttf freetype)
  set(sdl_mixer_libs SDL_mixer)
  set(sdl_net_libs SDL_net)
  foreach(lib IN ITEMS image mixer ttf net)
    add_library(sdl_${lib} INTERFACE)
    foreach(file IN LISTS sdl_${lib}_libs)
      target_link_libraries(sdl_${lib} INTERFACE ${NURUBERO_WEB_PREFIX}/lib/lib${file}.a)
    endforeach()
    target_link_libraries(sdl_${lib} INTERFACE sdl_sdl)
    add_library(sdl::${lib} ALIAS sdl_${lib})
  endforeach()
  return()
endif()

if(WIN32)
  # The libraries cross-built by scripts/build-windows into NURUBERO_WINDOWS_PREFIX: SDL 1.2 and
  # libintl as DLLs (through their import libraries), the rest static, so each static one carries
  # what it needs itself. No GTK, X11 or ALSA: the platform layer calls Windows.
  set(NURUBERO_WINDOWS_PREFIX "" CACHE PATH "Folder with the cross-built libraries")
  if(NOT IS_DIRECTORY "${NURUBERO_WINDOWS_PREFIX}/include/SDL")
    message(FATAL_ERROR "NURUBERO_WINDOWS_PREFIX (${NURUBERO_WINDOWS_PREFIX}) holds no SDL: "
                        "build with scripts/build-windows")
  endif()
  set(prefix_lib ${NURUBERO_WINDOWS_PREFIX}/lib)

  add_library(sdl::sdl INTERFACE IMPORTED)
  target_include_directories(sdl::sdl INTERFACE ${NURUBERO_WINDOWS_PREFIX}/include)
  target_link_libraries(sdl::sdl INTERFACE ${prefix_lib}/libSDL.dll.a)
  # Each static library names what it needs itself, so that the link order follows.
  function(nurubero_prefix_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES;NEEDS")
    add_library(${name} INTERFACE IMPORTED)
    list(TRANSFORM arg_FILES PREPEND ${prefix_lib}/)
    target_link_libraries(${name} INTERFACE ${arg_FILES} ${arg_NEEDS})
  endfunction()
  nurubero_prefix_library(windows::z FILES libz.a)
  nurubero_prefix_library(windows::png FILES libpng16.a NEEDS windows::z)
  nurubero_prefix_library(windows::freetype FILES libfreetype.a NEEDS windows::z)
  nurubero_prefix_library(windows::vorbis FILES libvorbisfile.a libvorbis.a libogg.a)
  nurubero_prefix_library(sdl::image FILES libSDL_image.a NEEDS windows::png sdl::sdl)
  nurubero_prefix_library(sdl::mixer FILES libSDL_mixer.a NEEDS windows::vorbis sdl::sdl winmm)
  nurubero_prefix_library(sdl::ttf FILES libSDL_ttf.a NEEDS windows::freetype sdl::sdl)
  nurubero_prefix_library(sdl::net FILES libSDL_net.a NEEDS sdl::sdl ws2_32 iphlpapi)

  # gettext's libintl, for the translation module (the C library has no gettext on Windows).
  add_library(intl::intl INTERFACE IMPORTED)
  target_include_directories(intl::intl INTERFACE ${NURUBERO_WINDOWS_PREFIX}/include)
  target_link_libraries(intl::intl INTERFACE ${prefix_lib}/libintl.dll.a)

  # Everything named by -l linked statically (Windows' own libraries are import libraries), the C
  # and C++ runtimes and the threads library included: the program needs no MinGW DLL beside it,
  # only the two LGPL DLLs, whose import libraries are named by path above.
  add_link_options(-static)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl)
  find_library(SDL_IMAGE_LIB SDL_image REQUIRED)
  find_library(SDL_MIXER_LIB SDL_mixer REQUIRED)
  find_library(SDL_TTF_LIB SDL_ttf REQUIRED)
  find_library(SDL_NET_LIB SDL_net REQUIRED)

  add_library(sdl::sdl ALIAS PkgConfig::SDL)
  foreach(lib IN ITEMS image mixer ttf net)
    string(TOUPPER ${lib} LIB)
    add_library(sdl_${lib} INTERFACE)
    target_link_libraries(sdl_${lib} INTERFACE ${SDL_${LIB}_LIB} PkgConfig::SDL)
    add_library(sdl::${lib} ALIAS sdl_${lib})
  endforeach()

  pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
  pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
endif()

if(NURUBERO_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(NURUBERO_BENCH)
  find_package(benchmark REQUIRED)
endif()
