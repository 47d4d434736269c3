// SPDX-License-Identifier: MIT
// The window description and the icon, compiled into the program.
#include "Resources.h"

#include "Unit1.h"
#include "kForm1Description.inc"
#include "kMainIcon.inc"

vcl::String Form1Description() {
    return vcl::String(reinterpret_cast<const char*>(kForm1Description), kForm1DescriptionSize);
}

bool InstallMainIcon(vcl::TApplication& application) {
    return application.Icon()->LoadFromData(kMainIcon, kMainIconSize);
}
