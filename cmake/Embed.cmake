# SPDX-License-Identifier: MIT
# Writes the bytes of INPUT as a C++ array named NAME into OUTPUT:
#   cmake -DINPUT=file -DOUTPUT=file.inc -DNAME=symbol -P Embed.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT}; do not edit.\n#include <cstddef>\ninline constexpr unsigned char ${NAME}[] = {\n${bytes}0x00};\ninline constexpr std::size_t ${NAME}Size = ${size};\n")
