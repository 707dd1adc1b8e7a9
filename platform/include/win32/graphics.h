// gdi32: bitmaps, DIB sections, brushes, pens, palettes, block transfers and
// system colours; the image loading of user32 (LoadImageA, CopyImage).
#pragma once

#include "types.h"

// Declares gdi32's drawing objects and calls, together with the image loading and text formatting
// that user32 adds on the platform: colour values, DIB headers and bitmaps, palettes, brushes,
// pens, stock objects, raster operations, fonts and text output. Objects are made by the Create*
// calls and put into a device context with SelectObject, which returns the object of that kind it
// replaced. An object is freed with DeleteObject once it is no longer selected. Text calls take
// ANSI bytes, so double-byte characters count twice in their lengths.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
// A COLORREF holds red in its low byte, green in the next and blue in the third: RGB(0x12, 0x34,
// 0x56) is 0x00563412, from which GetRValue, GetGValue and GetBValue take back 0x12, 0x34 and
// 0x56.
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
// The high byte gives the kind of COLORREF: 0x01 names an entry of the selected palette by index,
// and 0x02 asks for the nearest palette match to an RGB value. PALETTEINDEX(5) is 0x01000005.
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))
#define CLR_INVALID 0xFFFFFFFF

// Blue comes first here, the reverse of COLORREF's byte order, as in DIB colour tables.
typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

#pragma pack(push, 2)
// Packed to 2 bytes, this header is 14 bytes as in a .bmp file, with bfSize at offset 2; natural
// alignment would move bfSize to offset 4 and make the header 16 bytes.
typedef struct tagBITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
} BITMAPFILEHEADER;
#pragma pack(pop)

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // Positive for a bottom-up bitmap, whose first row in memory is the bottom row; negative for a
    // top-down one.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Declared with one entry, but the colour table holds as many as the header calls for.
    // Allocate sizeof(BITMAPINFOHEADER) plus count × sizeof(RGBQUAD); for 8 bits per pixel that is
    // 40 + 256×4 = 1064 bytes.
    RGBQUAD bmiColors[1];
} BITMAPINFO, *LPBITMAPINFO;

#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

// The bitmap record: 24 bytes on the platform; with its bits pointer it
// takes 32 in this 64-bit build.
typedef struct tagBITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    // The pointer is why this record's size differs between builds, so pass sizeof(BITMAP) to
    // GetObjectA rather than a fixed count.
    LPVOID bmBits;
} BITMAP, *LPBITMAP;

// GetObjectA fills the whole record when given sizeof(DIBSECTION) for a DIB section; given
// sizeof(BITMAP), it fills only dsBm.
typedef struct tagDIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
} DIBSECTION;

typedef struct tagPALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
} PALETTEENTRY, *LPPALETTEENTRY;

typedef struct tagLOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    // Like bmiColors, declared with one entry: allocate 4 + count × 4 bytes, so 256 entries need
    // 1028 bytes.
    PALETTEENTRY palPalEntry[1];
} LOGPALETTE;

typedef struct tagLOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
} LOGBRUSH;

typedef struct tagLOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
} LOGPEN;

// These brush styles share the BS_ prefix with the button styles of dialogs.h; BS_NULL (1) equals
// BS_DEFPUSHBUTTON, so the two sets must not be mixed.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define PS_SOLID 0
#define PS_NULL 5

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define DEFAULT_PALETTE 15

// Object types (GetObjectType).
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

// Raster operations.
#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define NOTSRCCOPY 0x00330008
#define DSTINVERT 0x00550009
#define PATCOPY 0x00F00021
#define PATINVERT 0x005A0049
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// Stretch modes.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// System colours (Windows 9x defaults in GetSysColor).
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT

VYXAPI DWORD WINAPI GetSysColor(int index);
VYXAPI HBRUSH WINAPI GetSysColorBrush(int index);

// Device contexts in memory, and of windows (user32 on the platform).
VYXAPI HDC WINAPI CreateCompatibleDC(HDC dc);
// A DC from GetDC or GetWindowDC goes back with ReleaseDC on the same window; one from
// CreateCompatibleDC is freed with DeleteDC instead.
VYXAPI HDC WINAPI GetDC(HWND window);
VYXAPI HDC WINAPI GetWindowDC(HWND window);
VYXAPI int WINAPI ReleaseDC(HWND window, HDC dc);

// Objects.
VYXAPI HGDIOBJ WINAPI GetStockObject(int index);
VYXAPI HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
VYXAPI HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type);
VYXAPI BOOL WINAPI DeleteObject(HGDIOBJ object);
VYXAPI int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID out);
VYXAPI DWORD WINAPI GetObjectType(HGDIOBJ object);

// Bitmaps.
VYXAPI HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                                   const void* bits);
// Pass a screen or window DC: a new memory DC holds a 1×1 monochrome bitmap, so a bitmap
// compatible with it would be monochrome.
VYXAPI HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
VYXAPI HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                       HANDLE section, DWORD offset);
VYXAPI int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits,
                            LPBITMAPINFO info, UINT usage);
VYXAPI int WINAPI SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
                            const BITMAPINFO* info, UINT usage);
VYXAPI UINT WINAPI GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);
VYXAPI UINT WINAPI SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);

// Brushes and pens.
VYXAPI HBRUSH WINAPI CreateSolidBrush(COLORREF color);
VYXAPI HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush);
VYXAPI HPEN WINAPI CreatePen(int style, int width, COLORREF color);

// Drawing.
VYXAPI BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int srcX,
                          int srcY, DWORD rop);
VYXAPI BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC source,
                              int srcX, int srcY, int srcWidth, int srcHeight, DWORD rop);
VYXAPI BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
VYXAPI int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
VYXAPI COLORREF WINAPI GetPixel(HDC dc, int x, int y);
VYXAPI COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color);
VYXAPI int WINAPI SetStretchBltMode(HDC dc, int mode);
VYXAPI int WINAPI GetStretchBltMode(HDC dc);
VYXAPI COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
VYXAPI COLORREF WINAPI GetTextColor(HDC dc);
VYXAPI COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
VYXAPI COLORREF WINAPI GetBkColor(HDC dc);
VYXAPI int WINAPI SetBkMode(HDC dc, int mode);
VYXAPI int WINAPI GetBkMode(HDC dc);

// Fonts and text.
#define LF_FACESIZE 32

typedef struct tagLOGFONTA {
    LONG lfHeight;  // negative: the character height; positive: the cell height; 0: default
    LONG lfWidth;   // average character width; 0: in proportion to the height
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *LPLOGFONTA;

typedef struct tagTEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRICA, *LPTEXTMETRICA;

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define HANGUL_CHARSET 129
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// tmPitchAndFamily: the pitch bit is set for a proportional font.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04

// Stock fonts.
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

// Text alignment: the reference point of TextOutA.
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
// Horizontal values form a field: TA_CENTER (6) contains TA_RIGHT's bit (2), so test (align &
// TA_CENTER) == TA_RIGHT. Likewise TA_BASELINE (24) contains TA_BOTTOM (8).
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define GDI_ERROR 0xFFFFFFFFL

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

VYXAPI HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font);
VYXAPI HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation,
                                int weight, DWORD italic, DWORD underline, DWORD strikeOut,
                                DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                                DWORD quality, DWORD pitchAndFamily, LPCSTR face);
// Strings are in the machine's ANSI code page; a double-byte character
// counts as two bytes in `count`.
VYXAPI BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
// How many bytes of `text` fit in `maxExtent` pixels (`fit`), and the
// extent after each byte (`extents`; both bytes of a double-byte character
// get the extent after it). Either may be null.
VYXAPI BOOL WINAPI GetTextExtentExPointA(HDC dc, LPCSTR text, int count, int maxExtent,
                                         LPINT fit, LPINT extents, LPSIZE size);
VYXAPI BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
VYXAPI int WINAPI GetTextFaceA(HDC dc, int size, LPSTR face);
VYXAPI BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
// `widths`, when given, holds an advance for each byte: a double-byte
// character advances by the sum of its two.
VYXAPI BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect,
                               LPCSTR text, UINT count, const INT* widths);
VYXAPI UINT WINAPI SetTextAlign(HDC dc, UINT align);
VYXAPI UINT WINAPI GetTextAlign(HDC dc);

// Formatted text (user32 on the platform).
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
// Without this flag, & underlines the character after it and && draws a single &.
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000
#define DT_HIDEPREFIX 0x00100000

// Returns the height of the text drawn (DT_CALCRECT: measured, with `rect`
// grown or shrunk to hold it); 0 on failure.
VYXAPI int WINAPI DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);

// Palettes.
VYXAPI HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette);
VYXAPI HPALETTE WINAPI CreateHalftonePalette(HDC dc);
VYXAPI HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL background);
VYXAPI UINT WINAPI RealizePalette(HDC dc);
VYXAPI UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count,
                                     LPPALETTEENTRY entries);
VYXAPI UINT WINAPI GetSystemPaletteEntries(HDC dc, UINT start, UINT count,
                                           LPPALETTEENTRY entries);

// Images (user32 on the platform).
#define LR_DEFAULTCOLOR 0x0000
#define LR_LOADFROMFILE 0x0010
#define LR_DEFAULTSIZE 0x0040
#define LR_CREATEDIBSECTION 0x2000
#define LR_COPYDELETEORG 0x0008
#define LR_COPYRETURNORG 0x0004
// Repeated loads of the same resource return the same handle, which belongs to the system and is
// not to be deleted.
#define LR_SHARED 0x8000

VYXAPI HANDLE WINAPI LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width,
                                int height, UINT flags);
VYXAPI HANDLE WINAPI CopyImage(HANDLE image, UINT type, int width, int height, UINT flags);
