// A single-document program: its settings key, its recent-file list, its one
// document kind and the default processing of its command line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/document.h"

// What a program's start is asked to do. A default-made one asks for a new,
// empty document whatever the command line says; ParseCommandLine fills it
// from the command line.
struct CCommandLineInfo {
    enum Command { FileNew, FileOpen };
    Command command = FileNew;
    std::string fileName;  // FileOpen: the file the command line names
};

class CDocumentApp : public CProgramApp {
public:
    // The company of the settings key that a program made from the
    // framework's program template keeps until it names its own.
    static constexpr const char* kDefaultCompany = "Vyx Framework Applications";

    // Settings go below HKEY_CURRENT_USER\Software\<company>\<program name>.
    void SetRegistryKey(LPCSTR company = kDefaultCompany);
    const std::string& ProfileKey() const { return profileKey_; }
    UINT GetProfileInt(LPCSTR section, LPCSTR entry, UINT fallback) const;
    BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, UINT value) const;
    std::string GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR fallback) const;
    BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) const;

    // Reads the recent-file list ("Recent File List", File1 .. FileN).
    void LoadStdProfileSettings(UINT recentCount = 4);
    const std::vector<std::string>& RecentFiles() const { return recent_; }
    void AddToRecentFileList(LPCSTR path);

    void AddDocumentKind(std::unique_ptr<CDocumentKind> kind) { kind_ = std::move(kind); }
    CDocumentKind* DocumentKind() const { return kind_.get(); }

    // No command line: a new document; otherwise the command line names the
    // file to open.
    void ParseCommandLine(CCommandLineInfo& info) const;
    // Does what `info` asks. The document's frame becomes the main window,
    // and closing it ends the program.
    BOOL ProcessShellCommand(const CCommandLineInfo& info);
    // ParseCommandLine, then ProcessShellCommand.
    BOOL ProcessShellCommand();
    virtual BOOL OnFileNew();
    virtual BOOL OpenDocumentFile(LPCSTR path);

    // Saves the recent-file list.
    int ExitInstance() override;

private:
    BOOL TakeFrameAsMain();

    std::string profileKey_;
    std::vector<std::string> recent_;
    UINT recentCount_ = 0;
    std::unique_ptr<CDocumentKind> kind_;
};
