// SPDX-License-Identifier: MIT
// The widgets are known to assistive technology as the control they host: the gauge as a
// progress bar with its value, the label by its text.
#pragma once

namespace lxw {

// Safe to call any number of times; each widget calls it as it is made.
void InstallAccessibleFactory();

}  // namespace lxw
