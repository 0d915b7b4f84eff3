# The libraries of the browser build. Emscripten's ports download at build time, so none is used:
# Bullet and SQLite compile from Debian's source packages (scripts/install-web-deps unpacks them
# under build/web-src), the header-only libraries come from Debian's packages, and OpenAL, WebGL2
# and the page's events are built into emscripten. The results stay in the build folder, so a
# rebuild compiles them again only when their sources change.
set(ROLLWAY_WEB_SOURCES ${CMAKE_SOURCE_DIR}/build/web-src CACHE PATH "Debian source packages of Bullet and SQLite")
foreach(pkg bullet sqlite3)
  if(NOT EXISTS ${ROLLWAY_WEB_SOURCES}/${pkg})
    message(FATAL_ERROR "the sources of ${pkg} are missing in ${ROLLWAY_WEB_SOURCES}: run scripts/install-web-deps")
  endif()
endforeach()

# Header-only libraries: a folder of links to exactly those headers, since /usr/include as a whole
# would bring the host's C library headers in.
set(rollway_web_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${rollway_web_headers})
foreach(dir nlohmann glm CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${rollway_web_headers}/${dir} SYMBOLIC)
endforeach()
add_library(rollway_web_headers INTERFACE)
target_include_directories(rollway_web_headers SYSTEM INTERFACE ${rollway_web_headers})
add_library(nlohmann_json::nlohmann_json ALIAS rollway_web_headers)
add_library(glm::glm ALIAS rollway_web_headers)
add_library(CLI11::CLI11 ALIAS rollway_web_headers)

# Bullet: the three libraries the game uses, without the unity-build files.
set(bullet_src ${ROLLWAY_WEB_SOURCES}/bullet/src)
file(GLOB_RECURSE bullet_sources ${bullet_src}/LinearMath/*.cpp ${bullet_src}/BulletCollision/*.cpp
     ${bullet_src}/BulletDynamics/*.cpp)
list(FILTER bullet_sources EXCLUDE REGEX "All\\.cpp$")
add_library(rollway_bullet STATIC ${bullet_sources})
target_include_directories(rollway_bullet SYSTEM PUBLIC ${bullet_src})
target_compile_options(rollway_bullet PRIVATE -w)
set(ROLLWAY_BULLET rollway_bullet)

# SQLite: the amalgamation made from the source package, one thread, no extensions.
set(sqlite_dir ${ROLLWAY_WEB_SOURCES}/sqlite3)
if(NOT EXISTS ${sqlite_dir}/sqlite3.c)
  message(FATAL_ERROR "${sqlite_dir}/sqlite3.c is missing: run scripts/install-web-deps")
endif()
add_library(rollway_sqlite STATIC ${sqlite_dir}/sqlite3.c)
target_include_directories(rollway_sqlite SYSTEM PUBLIC ${sqlite_dir})
target_compile_definitions(rollway_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                           SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(rollway_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS rollway_sqlite)

# Emscripten's tools need their environment at every step, also when the build is run again by
# hand: its library cache (the package's own is read-only) and Debian's JavaScript modules.
set(ROLLWAY_EM_CACHE ${CMAKE_SOURCE_DIR}/build/web-cache CACHE PATH "emscripten's library cache")
set(rollway_em_env env EM_CACHE=${ROLLWAY_EM_CACHE} EM_FROZEN_CACHE= NODE_PATH=/usr/share/nodejs)
list(JOIN rollway_em_env " " rollway_em_env)
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE "${rollway_em_env}")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${rollway_em_env}")

# The page has no threads, and the data files sit at /content in its file system.
set(ROLLWAY_THREADS OFF)
set(ROLLWAY_CONTENT_AT /content)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
