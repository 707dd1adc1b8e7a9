// user32: message boxes, dialogs and the basic controls they hold (static,
// button, check box, group box, edit). Message boxes and dialogs are windows
// of class "#32770", visible to other processes while they are open.
#pragma once

#include "messages.h"
#include "types.h"

// Declares the user32 calls for message boxes, modal and modeless dialogs, and the button, edit
// and static controls inside them, with the packed template records that dialogs can be built from
// in memory. A dialog procedure (DLGPROC) receives the dialog's messages, and the Param forms pass
// initParam to it with WM_INITDIALOG. DialogBox* calls run modal and return what EndDialog was
// given. CreateDialog* calls return the window at once, and a modeless dialog's keys reach its
// controls through IsDialogMessageA in the caller's loop.
typedef INT_PTR(CALLBACK* DLGPROC)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Message boxes.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
// The MessageBoxA style packs separate fields: buttons in the low nibble, the icon in the next and
// the default button in the third. Each mask picks one field out; for example, MB_YESNO |
// MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124, which masks back to 0x4, 0x20 and 0x100.
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0L
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Returns the ID of the button chosen (IDOK to IDNO), or 0 when the box cannot be shown.
VYXAPI int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Dialog templates: 16-bit fields packed as the platform lays them out, texts
// UTF-16. After the header: menu, class, caption, and with DS_SETFONT the
// point size and face; each item starts on a 4-byte boundary.
#pragma pack(push, 2)
typedef struct {
    // With 2-byte packing this header is 18 bytes (4+4+2+4×2), so a template in memory can be read
    // field by field; natural alignment would pad it to 20.
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
} DLGTEMPLATE, *LPDLGTEMPLATEA;
// Each item record is also 18 bytes; its class, title and creation data follow, and the next item
// starts at the next 4-byte boundary.
typedef struct {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
} DLGITEMTEMPLATE;
#pragma pack(pop)
typedef const DLGTEMPLATE* LPCDLGTEMPLATEA;

// Dialog styles.
#define DS_ABSALIGN 0x0001L
#define DS_SYSMODAL 0x0002L
#define DS_3DLOOK 0x0004L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_SETFOREGROUND 0x0200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

// Runs its own message loop until EndDialog is called and returns that call's result, or -1 when
// the dialog cannot be created.
VYXAPI INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner,
                                      DLGPROC proc, LPARAM initParam);
VYXAPI INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate,
                                              HWND owner, DLGPROC proc, LPARAM initParam);
VYXAPI HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner,
                                      DLGPROC proc, LPARAM initParam);
VYXAPI HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate,
                                              HWND owner, DLGPROC proc, LPARAM initParam);
#define DialogBoxA(i, t, o, p) DialogBoxParamA(i, t, o, p, 0)
#define CreateDialogA(i, t, o, p) CreateDialogParamA(i, t, o, p, 0)
VYXAPI BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);
VYXAPI LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Returns TRUE when it handled msg itself (Tab, arrows, Enter, Escape); the caller must then not
// translate or dispatch that message.
VYXAPI BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg);
VYXAPI BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect);
VYXAPI LONG WINAPI GetDialogBaseUnits(void);

VYXAPI BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
VYXAPI UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int bufferMax);
VYXAPI BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
VYXAPI UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
VYXAPI LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam,
                                          LPARAM lParam);
VYXAPI BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check);
VYXAPI UINT WINAPI IsDlgButtonChecked(HWND dialog, int id);

// Buttons.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_GROUPBOX 0x00000007L
// The button type is a field, not a set of flags: BS_AUTOCHECKBOX (3) contains BS_DEFPUSHBUTTON's
// bit (1), so compare style & BS_TYPEMASK for equality.
#define BS_TYPEMASK 0x0000000FL

#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_PUSHED 0x0004

#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5

#define BN_CLICKED 0

// Edit controls.
#define ES_LEFT 0x0000L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_AUTOHSCROLL 0x0080L
#define ES_READONLY 0x0800L
#define ES_NUMBER 0x2000L

#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_GETLIMITTEXT 0x00D5

#define EN_CHANGE 0x0300
#define EN_MAXTEXT 0x0501

// Static controls.
#define SS_LEFT 0x0000L
#define SS_CENTER 0x0001L
#define SS_ICON 0x0003L
#define SS_BITMAP 0x000EL
// Static types are values too: SS_ICON (3) & SS_CENTER (1) is nonzero, so test (style &
// SS_TYPEMASK) == SS_ICON rather than a single bit.
#define SS_TYPEMASK 0x001FL
#define SS_SUNKEN 0x1000L

#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1

// Keys the dialogs and edit controls act on.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#define VK_F1 0x70
