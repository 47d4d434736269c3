// Registers the published properties of the two controls with the window-description
// reader and writer. Call once before reading a description that names them (calling
// it again does no harm).
#pragma once

namespace lx {

void RegisterLXGauge();
void RegisterLXVertLabel();
inline void RegisterLXComponents() {
    RegisterLXGauge();
    RegisterLXVertLabel();
}

}  // namespace lx
