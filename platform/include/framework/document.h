// Documents and the single-document kind that joins a document, its frame
// and its view under one resource identifier.
#pragma once

#include <memory>
#include <string>

#include "framework/frame.h"
#include "framework/view.h"

class CDocumentBase {
public:
    CDocumentBase() = default;
    virtual ~CDocumentBase() = default;
    CDocumentBase(const CDocumentBase&) = delete;
    CDocumentBase& operator=(const CDocumentBase&) = delete;

    // A fresh, empty document; FALSE keeps the program from starting it.
    virtual BOOL OnNewDocument() { return TRUE; }
    // The document read from a file; FALSE when it cannot be.
    virtual BOOL OnOpenDocument(LPCSTR path);
    const std::string& PathName() const { return pathName_; }

private:
    friend class CDocumentKind;
    std::string pathName_;
};

using CDocumentFactory = CDocumentBase* (*)();
using CFrameFactory = CFrameWindow* (*)();
template <class T>
CDocumentBase* MakeDocument() {
    return new T;
}
template <class T>
CFrameWindow* MakeFrame() {
    return new T;
}

// One document at a time: the first use makes the document, the frame and its
// view; later uses reinitialise the same document in the same frame. The
// frame is made from resource `resourceId` of the module (CFrameWindow::
// LoadFrame): its title, menu and accelerators.
class CDocumentKind {
public:
    CDocumentKind(UINT resourceId, CDocumentFactory document, CFrameFactory frame,
                  CViewFactory view)
        : resourceId_(resourceId), makeDocument_(document), makeFrame_(frame), makeView_(view) {}

    // path null: a new document. Null when the document or its frame cannot be made.
    CDocumentBase* OpenDocument(HINSTANCE resources, LPCSTR path, BOOL makeVisible = TRUE);
    CDocumentBase* Document() const { return document_.get(); }
    CFrameWindow* Frame() const;
    UINT ResourceId() const { return resourceId_; }

private:
    BOOL MakeFrame(HINSTANCE resources, BOOL makeVisible);

    UINT resourceId_;
    CDocumentFactory makeDocument_;
    CFrameFactory makeFrame_;
    CViewFactory makeView_;
    std::unique_ptr<CDocumentBase> document_;
    HWND frame_ = nullptr;  // the frame deletes itself with its window
};
