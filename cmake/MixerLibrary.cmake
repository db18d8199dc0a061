# SDL2_mixer from its library alone, where its development package is missing: Debian's arm64 one
# cannot be installed beside the native one (its MIDI chain conflicts), while the arm64 library can,
# and the header is the same on every architecture.
find_path(SDL2_MIXER_INCLUDE_DIR SDL_mixer.h PATH_SUFFIXES SDL2 REQUIRED)
find_library(SDL2_MIXER_LIBRARY NAMES SDL2_mixer libSDL2_mixer-2.0.so.0 REQUIRED)
add_library(SDL2_mixer::SDL2_mixer UNKNOWN IMPORTED)
set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES
  IMPORTED_LOCATION ${SDL2_MIXER_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${SDL2_MIXER_INCLUDE_DIR}
  INTERFACE_LINK_LIBRARIES SDL2::SDL2)
message(STATUS "SDL2_mixer: no development package; using ${SDL2_MIXER_LIBRARY}")
