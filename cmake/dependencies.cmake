find_package(PkgConfig REQUIRED)
find_package(BZip2 REQUIRED)
pkg_check_modules(SdlGraphics REQUIRED IMPORTED_TARGET sdl SDL_image SDL_ttf)
pkg_check_modules(SdlSound REQUIRED IMPORTED_TARGET SDL_mixer vorbisfile)

# SMPEG comes without a pkg-config file.
find_path(SMPEG_INCLUDE_DIR smpeg.h PATH_SUFFIXES smpeg REQUIRED)
find_library(SMPEG_LIBRARY smpeg REQUIRED)
add_library(Smpeg UNKNOWN IMPORTED)
set_target_properties(Smpeg PROPERTIES IMPORTED_LOCATION ${SMPEG_LIBRARY}
                                       INTERFACE_INCLUDE_DIRECTORIES ${SMPEG_INCLUDE_DIR})

# Only the example and the tests need it.
find_file(TARVELLINE_FONT VL-Gothic-Regular.ttf PATHS /usr/share/fonts/truetype/vlgothic /usr/share/fonts/vlgothic
          DOC "A TrueType font with Japanese characters")
