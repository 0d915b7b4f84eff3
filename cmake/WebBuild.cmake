# The browser build: the same layers as the desktop's, the web backend in place of the desktop
# one, and the page around it, assembled in ${CMAKE_BINARY_DIR}/site (what scripts/web serves).
target_compile_definitions(rollway_engine PUBLIC ROLLWAY_NO_THREADS=1 PRIVATE ROLLWAY_HAVE_OPENAL=1)
target_link_options(rollway_engine PUBLIC -lopenal)

rollway_layer(rollway_framework DIRS framework DEPS rollway_engine)
rollway_layer(rollway_platform DIRS platform DEPS rollway_framework)
rollway_layer(rollway_application DIRS application DEPS rollway_platform)

# The web backend: the desktop backend's renderer (everything in engine/gl that does not talk to
# SDL) with the page's driver in engine/web.
rollway_layer_includes(rollway_web engine/gl engine/web)
file(GLOB rollway_web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/gl/*.cpp
     ${CMAKE_SOURCE_DIR}/engine/web/*.cpp)
# The desktop-only files are those that talk to SDL (FontFiles.cpp leaves fontconfig out by
# itself); engine/web stands in for the ones the game calls.
foreach(file IN LISTS rollway_web_sources)
  file(STRINGS ${file} desktop_includes REGEX "#include <SDL2/")
  if(desktop_includes AND file MATCHES "/engine/gl/")
    list(REMOVE_ITEM rollway_web_sources ${file})
  endif()
endforeach()
add_library(rollway_web STATIC ${rollway_web_sources})
target_include_directories(rollway_web PUBLIC ${rollway_web_INCLUDE})
target_link_libraries(rollway_web PUBLIC rollway_engine)
set(ROLLWAY_BACKEND rollway_web)

add_subdirectory(apps/rollway)

# The fonts, cut down to the characters the game shows.
set(site ${CMAKE_BINARY_DIR}/site)
set(fonts ${CMAKE_BINARY_DIR}/fonts)
file(GLOB_RECURSE rollway_text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*
     ${CMAKE_SOURCE_DIR}/application/*.cpp ${CMAKE_SOURCE_DIR}/application/*.h
     ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/framework/*.cpp)
set(rollway_font_files Lato-Black.ttf Lato-Bold.ttf wqy-microhei.ttc fontawesome-webfont.ttf)
list(TRANSFORM rollway_font_files PREPEND ${fonts}/ OUTPUT_VARIABLE rollway_fonts)
add_custom_command(OUTPUT ${rollway_fonts}
  COMMAND ${CMAKE_SOURCE_DIR}/web/subset-fonts ${fonts} ${CMAKE_SOURCE_DIR} > ${fonts}.log 2>&1
  DEPENDS ${CMAKE_SOURCE_DIR}/web/subset-fonts ${rollway_text_sources}
  COMMENT "Cutting the fonts down to the game's characters")
add_custom_target(rollway_fonts DEPENDS ${rollway_fonts})

# The game's data and fonts go into one package the page loads before the game starts; the
# fonts sit where the renderer looks for them on the desktop.
set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
foreach(pair lato/Lato-Black.ttf lato/Lato-Bold.ttf wqy/wqy-microhei.ttc
        font-awesome/fontawesome-webfont.ttf)
  get_filename_component(name ${pair} NAME)
  list(APPEND preload "SHELL:--preload-file ${fonts}/${name}@/usr/share/fonts/truetype/${pair}")
endforeach()

set_target_properties(rollway PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
add_dependencies(rollway rollway_fonts)
target_link_options(rollway PRIVATE
  ${preload}
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -lidbfs.js -sFORCE_FILESYSTEM=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  -sENVIRONMENT=web)
set_property(TARGET rollway APPEND PROPERTY LINK_DEPENDS ${rollway_fonts})

# The page itself: copied beside the program; the service worker's cache name changes with
# every build, so a phone that has the game picks up the new one.
file(GLOB rollway_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/site/*)
add_custom_target(rollway_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web/site ${site}
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/finish-site ${site}
  DEPENDS rollway ${rollway_page_files} ${CMAKE_SOURCE_DIR}/web/finish-site
  COMMENT "Assembling the page in ${site}")
