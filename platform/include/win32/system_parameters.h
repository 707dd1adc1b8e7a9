// user32: the desktop's non-client and icon metrics, through the system
// parameters. They are kept per user in the registry (the key "Control
// Panel\Desktop\WindowMetrics") when a change asks for it, and every process
// reads them from there. The work area is in monitors.h.
#pragma once

#include "graphics.h"
#include "monitors.h"
#include "types.h"

#define SPI_GETNONCLIENTMETRICS 0x0029
#define SPI_SETNONCLIENTMETRICS 0x002A
#define SPI_GETICONMETRICS 0x002D
#define SPI_SETICONMETRICS 0x002E

// How a change is kept and told.
#define SPIF_UPDATEINIFILE 0x0001
#define SPIF_SENDWININICHANGE 0x0002
#define SPIF_SENDCHANGE SPIF_SENDWININICHANGE

// Sizes in pixels. A caption or menu bar is one line taller than its
// height here (SM_CYCAPTION is iCaptionHeight + 1).
typedef struct tagNONCLIENTMETRICSA {
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTA lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTA lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTA lfMenuFont;
    LOGFONTA lfStatusFont;
    LOGFONTA lfMessageFont;
} NONCLIENTMETRICSA, *LPNONCLIENTMETRICSA;

typedef struct tagICONMETRICSA {
    UINT cbSize;
    int iHorzSpacing;
    int iVertSpacing;
    int iTitleWrap;
    LOGFONTA lfFont;
} ICONMETRICSA, *LPICONMETRICSA;

// The bars drawn with these metrics (SM_CYMENU is in painting.h).
#define SM_CYCAPTION 4
#define SM_CYSMCAPTION 51

// The record requests check cbSize and fail with ERROR_INVALID_PARAMETER
// when it is not the record's size. With SPIF_SENDCHANGE every
// top-level window of the machine is posted WM_SETTINGCHANGE (wParam: the
// request, lParam: 0). SystemParametersInfoA itself is declared in monitors.h.
