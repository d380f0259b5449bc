# Every dependency comes from Debian's archive; scripts/install-deps.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CURL REQUIRED)
# The game server's HTTP layer: Beast over Asio, header-only.
find_package(Boost 1.74 REQUIRED)
# An HTTP client and scripted servers for the tests and benchmarks.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
# The game server's PostgreSQL store (zorvek-server only; the game embeds the SQLite one).
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
# The trigger conditions' expression evaluator.
pkg_check_modules(MUPARSERX REQUIRED IMPORTED_TARGET muparserx)
if(ZORVEK_WINDOW)
  find_package(SDL2 REQUIRED)
  pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
endif()
