// Exports of comctl32.dll that programs look up by name. Window classes:
// "SysAnimate32" (animate.cpp), "SysTabControl32" (tab/), "SysListView32"
// (listview/), "SysTreeView32" (treeview/), and the property sheet's frame
// and pages (propsheet/). Image lists: imagelist/.
#include "kernel32/builtin_modules.h"
#include "win32.h"

// The library's resources (propsheet/sheet.vrc), handed out as every
// module's are.
extern "C" const unsigned char* VyxComctl32Resources(void);

namespace {

using vyx::kernel32::AsFarProc;

vyx::kernel32::BuiltinExportRegistration g_exports(
    "comctl32.dll", {
                        {"InitCommonControls", AsFarProc(&InitCommonControls)},
                        {"InitCommonControlsEx", AsFarProc(&InitCommonControlsEx)},
                        {"PropertySheetA", AsFarProc(&PropertySheetA)},
                        {"CreatePropertySheetPageA", AsFarProc(&CreatePropertySheetPageA)},
                        {"DestroyPropertySheetPage", AsFarProc(&DestroyPropertySheetPage)},
                        {"ImageList_Create", AsFarProc(&ImageList_Create)},
                        {"ImageList_Destroy", AsFarProc(&ImageList_Destroy)},
                        {"ImageList_Add", AsFarProc(&ImageList_Add)},
                        {"ImageList_AddMasked", AsFarProc(&ImageList_AddMasked)},
                        {"ImageList_ReplaceIcon", AsFarProc(&ImageList_ReplaceIcon)},
                        {"ImageList_Draw", AsFarProc(&ImageList_Draw)},
                        {"ImageList_GetImageCount", AsFarProc(&ImageList_GetImageCount)},
                        {"ImageList_LoadImageA", AsFarProc(&ImageList_LoadImageA)},
                        {"VyxModuleResources", AsFarProc(&VyxComctl32Resources)},
                    });

}  // namespace
