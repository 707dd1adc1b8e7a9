/*
 * A document kind owns one document and makes one frame for it. OpenDocument creates the document
 * on first use, reads it or starts it new, records its path, and then makes the frame; the view is
 * linked to the document through the create context. The frame is looked up by handle each time,
 * so a destroyed frame counts as missing and the next open makes a new one.
 */
#include "framework/document.h"

#include <vector>

BOOL CDocumentBase::OnOpenDocument(LPCSTR path) {
    // The base reads nothing; it only insists that the file exists.
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

CFrameWindow* CDocumentKind::Frame() const {
    return dynamic_cast<CFrameWindow*>(CWindowBase::FromHandle(frame_));
}

BOOL CDocumentKind::MakeFrame(HINSTANCE resources, BOOL makeVisible) {
    if (Frame()) return TRUE;
    CFrameWindow* frame = makeFrame_();
    if (!frame) return FALSE;
    CCreateContext context{makeView_, document_.get()};
    if (!frame->LoadFrame(resources, resourceId_, WS_OVERLAPPEDWINDOW, nullptr, &context))
        return FALSE;
    frame_ = frame->Handle();
    frame->InitialUpdateFrame(makeVisible);
    return TRUE;
}

CDocumentBase* CDocumentKind::OpenDocument(HINSTANCE resources, LPCSTR path, BOOL makeVisible) {
    if (!document_) {
        document_.reset(makeDocument_());
        if (!document_) return nullptr;
    }
    BOOL ready = path ? document_->OnOpenDocument(path) : document_->OnNewDocument();
    if (!ready) return nullptr;
    document_->pathName_ = path ? path : "";
    if (!MakeFrame(resources, makeVisible)) return nullptr;
    return document_.get();
}
