// The window description and the icon, compiled into the program.
#include "Unit1.h"

#include "kForm1Description.inc"
#include "kMainIcon.inc"
#include "Resources.h"

vcl::String Form1Description() {
    return vcl::String(reinterpret_cast<const char*>(kForm1Description), kForm1DescriptionSize);
}

const vcl::Byte* MainIconData() { return kMainIcon; }
std::size_t MainIconSize() { return kMainIconSize; }
