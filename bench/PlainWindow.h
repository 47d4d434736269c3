// SPDX-License-Identifier: MIT
// A window like the demonstration's, built with Qt's own widgets only: the same controls
// at the same places, each made of the same kinds of widgets as the platform's peers
// make it (a spin edit is a line edit with two tool buttons, a radio group a group box
// with radio buttons, the window a scroll area). It is the plain program that the
// demonstration's start is compared with, and the peer of building the form.
#pragma once

#include <memory>

class QWidget;

namespace lxbench {

// The window, not shown yet.
std::unique_ptr<QWidget> BuildPlainWindow();

}  // namespace lxbench
