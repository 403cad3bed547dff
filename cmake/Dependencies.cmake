# Every library comes from Debian's packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(Bullet REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

add_library(bullet_deps INTERFACE)
target_include_directories(bullet_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bullet_deps INTERFACE ${BULLET_LIBRARIES})

# SDL_mixer's headers only: the game loads the library when it opens the sound device.
add_library(sdl2_mixer_headers INTERFACE)
target_include_directories(sdl2_mixer_headers SYSTEM INTERFACE ${SDL2_MIXER_INCLUDE_DIRS})
target_link_libraries(sdl2_mixer_headers INTERFACE ${CMAKE_DL_LIBS})

add_library(stb_headers INTERFACE)
target_include_directories(stb_headers SYSTEM INTERFACE /usr/include/stb)

if(HATCHWORKS_TESTS)
  find_package(GTest REQUIRED)
endif()
if(HATCHWORKS_BENCH)
  find_package(benchmark REQUIRED)
endif()
