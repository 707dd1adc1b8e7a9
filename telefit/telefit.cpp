// Telefit: carries out the action that the registry prescribes for the
// active TV project, during start-up, and ends. It takes no arguments, shows
// no window (its main frame stays hidden) and runs no message loop.
#include "framework.h"
#include "project.h"

namespace {

class CMainFrame : public CFrameWindow {};

class CTelefitApp : public CProgramApp {
public:
    BOOL InitInstance() override {
        auto* frame = new CMainFrame;
        RECT place{0, 0, CW_USEDEFAULT, CW_USEDEFAULT};
        if (!frame->CreateFrame("Telefit", WS_OVERLAPPEDWINDOW, place)) return FALSE;
        SetMainWindow(frame);
        ProjectRecord record;
        if (ReadProjectRecord(record)) RunProjectAction(record);
        frame->DestroyWindow();
        SetMainWindow(nullptr);
        return FALSE;  // the work is done: no message loop
    }
};

}  // namespace

int main(int argc, char** argv) {
    CTelefitApp app;
    return app.RunProgram(argc, argv);
}
