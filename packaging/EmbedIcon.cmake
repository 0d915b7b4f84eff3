# Writes the PNG file INPUT into the C++ source OUTPUT as the window icon's bytes
# (engine/gl/WindowIcon.h declares them).
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Made by packaging/EmbedIcon.cmake from the 64-pixel icon; do not edit.
#include \"engine/gl/WindowIcon.h\"

namespace Engine::Gl {
const unsigned char kWindowIconPng[] = {
${bytes}
};
const std::size_t kWindowIconPngSize = ${size};
}  // namespace Engine::Gl
")
