// Magnivue's main frame: a plain pop-up with a flat tool bar and a status bar
// of four panes. Its creation publishes its handle under the zoom key and
// loads the zoom hook module for the life of the process; its close request
// takes the handle back.
#pragma once

#include "framework.h"

class CMainFrame : public CFrameWindow {
protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    int OnCreate(CREATESTRUCTA* cs) override;
    void OnClose() override;
    const CMessageMap* MessageMap() const override;

private:
    BOOL CreateBars();
    void OnAbout();

    CToolBarWindow toolBar_;
    CStatusBarWindow statusBar_;
};
