// Backend side. Compiled into every program that links the Qt backend: registers the Qt
// widget set before main runs, as a program that uses a widget set's unit gets it.
namespace vcl {
void RegisterQtWidgetSet();
namespace {
const bool gQtWidgetSetRegistered = (RegisterQtWidgetSet(), true);
}  // namespace
}  // namespace vcl
