// The main window: a tool bar, a status bar and, between them, a static
// splitter with the folder tree on the left and the folder's contents on
// the right.
#pragma once

#include "framework.h"

class CFolderTreeView;
class CFileListView;

class CMainFrame : public CFrameWindow {
public:
    CFolderTreeView* TreeView() const;
    CFileListView* ListView() const;
    // Tells the status bar what the list shows.
    void ShowStatus(const std::string& text);

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
    BOOL OnCreateClient(CREATESTRUCTA* cs, CCreateContext* context) override;
    const CMessageMap* MessageMap() const override;

private:
    void OnRefresh();
    void OnAbout();

    CStaticSplitter splitter_;
    CToolBarWindow toolBar_;
    CStatusBarWindow statusBar_;
};
