// Folders: a small single-document program on the Vyx framework, for
// newcomers to read. The application object starts the program; its one
// document kind joins the document (a folder), the main frame and the view
// under the resource identifier 128 (title, menu, accelerators, tool bar).
//
//   folders.exe            browses the root of drive C
//   folders.exe C:\Games   browses C:\Games
#include "folder_document.h"
#include "folder_views.h"
#include "main_frame.h"
#include "resource_ids.h"

namespace {

class CFoldersApp : public CDocumentApp {
public:
    BOOL InitInstance() override {
        InitCommonControls();
        // Settings (the recent-file list) go below HKCU\Software\Vyx Samples\folders.
        SetRegistryKey("Vyx Samples");
        LoadStdProfileSettings(4);
        AddDocumentKind(std::make_unique<CDocumentKind>(kIdMainFrame, MakeDocument<CFolderDocument>,
                                                        MakeFrame<CMainFrame>,
                                                        MakeView<CFileListView>));
        // A new document, or the folder the command line names; the frame
        // becomes the main window and closing it ends the program.
        return ProcessShellCommand();
    }
};

}  // namespace

int main(int argc, char** argv) {
    CFoldersApp app;
    return app.RunProgram(argc, argv);
}
