# Writes a C++ source that registers one resource file's bytes with the embedded-resource
# registry. Run as: cmake -DIN=file -DOUT=source -DTYPE=type -DNAME=name -P EmbedResources.cmake
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUT}.tmp"
"// Generated from the resource ${TYPE}/${NAME} by cmake/EmbedResources.cmake.
#include \"platform/win32/EmbeddedResources.h\"

namespace {

// One byte past the block keeps the array legal for an empty file.
const unsigned char kBytes[] = {
    ${bytes}0};

const ZanEmbeddedResourceRegistration kRegistration(\"${TYPE}\", \"${NAME}\", kBytes, ${size});

}  // namespace
")
file(RENAME "${OUT}.tmp" "${OUT}")
