// SPDX-License-Identifier: MIT
// The demonstration program as demo/Main.cpp builds it, with one addition: it notes its
// first painted frame and quits (see FirstFrame.h). Started by lxstartup.
#include "FirstFrame.h"
#include "demo/Resources.h"
#include "demo/Unit1.h"
#include "platform/qt/app/QtApplication.h"

int main(int argc, char** argv) {
    vcl::RegisterQtApplication();
    vcl::TApplication application(argc, argv);
    lxbench::TFirstFrame probe(argc, argv, [] { vcl::Application->Terminate(); });
    InstallMainIcon(application);
    application.CreateForm(Form1);
    return application.Run();
}
