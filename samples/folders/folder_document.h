// The document: the folder the program browses. A command line names it;
// without one the program starts at C:\.
#pragma once

#include <string>
#include <vector>

#include "framework.h"

struct FolderEntry {
    std::string name;
    bool isFolder = false;
    DWORD size = 0;
};

class CFolderDocument : public CDocumentBase {
public:
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCSTR path) override;
    const std::string& Root() const { return root_; }

    // What a folder holds, folders first, each part in the order found.
    static std::vector<FolderEntry> ListFolder(const std::string& folder);

private:
    std::string root_;
};
