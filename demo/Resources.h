// SPDX-License-Identifier: MIT
// What the program carries besides its code: the icon MAINICON (one 32 x 32, 16-colour
// image) and the window description (Form1Description in Unit1.h).
#pragma once

#include "platform/app/Forms.h"

// Makes MAINICON the application's icon, which every window without its own shows.
bool InstallMainIcon(vcl::TApplication& application);
