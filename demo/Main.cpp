// SPDX-License-Identifier: MIT
// The demonstration program: creates the main form from its built-in description and runs
// the application until the window is closed.
#include "Resources.h"
#include "Unit1.h"
#include "platform/qt/app/QtApplication.h"

int main(int argc, char** argv) {
    vcl::RegisterQtApplication();
    vcl::TApplication application(argc, argv);
    InstallMainIcon(application);
    application.CreateForm(Form1);
    // 0 once the window is closed; non-zero when the window could not be built.
    return application.Run();
}
