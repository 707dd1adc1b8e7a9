// Magnivue: asks the zoom hook module (msgtrap.dll, beside this program)
// whether TV zoom works on a display device, and when it does keeps the
// module loaded in this process behind a hidden main window, whose handle it
// publishes under HKLM\software\vyx\zoominout. A close request to that
// window ends it.
//
//   magnivue.exe              asks for \\.\Display1
//   magnivue.exe \\.\Display2 asks for the device the whole command line names
#include "magnivue_doc.h"
#include "main_frame.h"
#include "resource_ids.h"
#include "zoom_key.h"
#include "zoom_module.h"

using namespace magnivue;

namespace {

constexpr const char* kDefaultDevice = "\\\\.\\Display1";
constexpr const char* kWarningCaption = "Warning!";
constexpr const char* kWarningText = "TV Zoom In/Out utility \n can't be supported at this mode!";

class CMagnivueApp : public CDocumentApp {
public:
    BOOL InitInstance() override {
        // A key that exists but takes no value ends the start without a word;
        // no key at all is no reason to stop.
        ZoomKey key;
        if (key.IsOpen() && !key.Write(kQueryZoom, 1)) return FALSE;
        std::string device = CommandLine().empty() ? kDefaultDevice : CommandLine();
        if (QueryZoomSupport(device) != ZoomSupport::Supported) return Warn();

        InitCommonControls();
        SetRegistryKey();
        LoadStdProfileSettings(4);
        AddDocumentKind(std::make_unique<CDocumentKind>(kIdMainFrame, MakeDocument<CMagnivueDoc>,
                                                        MakeFrame<CMainFrame>,
                                                        MakeView<CMagnivueView>));
        // The command line names a device, not a document: always a new one.
        if (!ProcessShellCommand(CCommandLineInfo())) return FALSE;
        MainWindow()->ShowWindow(SW_HIDE);
        return TRUE;
    }

private:
    // One warning on the screen at a time: a second start while it shows
    // ends silently.
    BOOL Warn() {
        if (!FindWindowA(nullptr, kWarningCaption))
            MessageBoxA(nullptr, kWarningText, kWarningCaption, MB_OK);
        return FALSE;
    }
};

}  // namespace

int main(int argc, char** argv) {
    CMagnivueApp app;
    return app.RunProgram(argc, argv);
}
