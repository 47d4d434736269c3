// The program's icon MAINICON: one 32 x 32, 16-colour image.
#pragma once

#include <cstddef>

#include "platform/Types.h"

const vcl::Byte* MainIconData();
std::size_t MainIconSize();
