/*
 * Implements the shell-link COM object. CShellLink holds one LinkData, the file it was last loaded
 * from or saved to, and a dirty flag. IShellLinkA setters change the LinkData and set the flag.
 * IPersistFile::Load replaces the whole LinkData with a decoded file, and Save encodes it and
 * writes the file through link_file_io. Instances reach callers only through the class factory
 * that ShellLinkClassObject creates.
 */
#include "shell_link.h"

#include <cstring>
#include <string>

#include "com/class_factory.h"
#include "com/object.h"
#include "link_file.h"
#include "link_file_io.h"
#include "machine/machine.h"
#include "win32.h"
#include "win32/shlobj.h"

namespace vyx::shell32 {
namespace {

// Texts longer than a path are refused, as the shell refuses them.
bool Fits(LPCSTR text) { return text && std::strlen(text) < MAX_PATH; }

// Text too long for the buffer is cut short but still returns S_OK. For example, "abcdef" with
// room 4 gives "abc".
HRESULT CopyOut(const std::string& text, LPSTR out, int room) {
    if (!out || room <= 0) return E_INVALIDARG;
    size_t n = std::min(text.size(), size_t(room - 1));
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return S_OK;
}

// Refused text, null or MAX_PATH characters and longer, leaves both the field and the dirty flag
// unchanged.
HRESULT SetText(LPCSTR text, std::string& field, bool& dirty) {
    if (!Fits(text)) return E_INVALIDARG;
    field = text;
    dirty = true;
    return S_OK;
}

class CShellLink : public com::Object<CShellLink, IShellLinkA, IPersistFile> {
public:
    // IShellLinkA
    HRESULT STDMETHODCALLTYPE GetPath(LPSTR file, int room, WIN32_FIND_DATAA* found,
                                      DWORD) override {
        if (found) std::memset(found, 0, sizeof *found);
        if (HRESULT r = CopyOut(link_.path, file, room); FAILED(r)) return r;
        // S_FALSE tells the caller that no target is set; the buffer then holds an empty string.
        return link_.path.empty() ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIDList(LPITEMIDLIST* list) override {
        if (list) *list = nullptr;
        return E_NOTIMPL;  // the platform keeps no item-identifier lists
    }
    HRESULT STDMETHODCALLTYPE SetIDList(LPCITEMIDLIST) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDescription(LPSTR text, int room) override {
        return CopyOut(link_.description, text, room);
    }
    HRESULT STDMETHODCALLTYPE SetDescription(LPCSTR text) override {
        return SetText(text, link_.description, dirty_);
    }
    HRESULT STDMETHODCALLTYPE GetWorkingDirectory(LPSTR dir, int room) override {
        return CopyOut(link_.workingDirectory, dir, room);
    }
    HRESULT STDMETHODCALLTYPE SetWorkingDirectory(LPCSTR dir) override {
        return SetText(dir, link_.workingDirectory, dirty_);
    }
    HRESULT STDMETHODCALLTYPE GetArguments(LPSTR args, int room) override {
        return CopyOut(link_.arguments, args, room);
    }
    HRESULT STDMETHODCALLTYPE SetArguments(LPCSTR args) override {
        return SetText(args, link_.arguments, dirty_);
    }
    HRESULT STDMETHODCALLTYPE GetHotkey(WORD* hotkey) override {
        if (!hotkey) return E_INVALIDARG;
        *hotkey = link_.hotkey;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHotkey(WORD hotkey) override {
        link_.hotkey = hotkey;
        dirty_ = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetShowCmd(int* show) override {
        if (!show) return E_INVALIDARG;
        *show = link_.showCommand;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetShowCmd(int show) override {
        link_.showCommand = show;
        dirty_ = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIconLocation(LPSTR path, int room, int* index) override {
        if (!index) return E_INVALIDARG;
        *index = link_.iconIndex;
        return CopyOut(link_.iconLocation, path, room);
    }
    HRESULT STDMETHODCALLTYPE SetIconLocation(LPCSTR path, int index) override {
        link_.iconIndex = index;
        return SetText(path, link_.iconLocation, dirty_);
    }
    HRESULT STDMETHODCALLTYPE SetRelativePath(LPCSTR path, DWORD) override {
        return SetText(path, link_.relativePath, dirty_);
    }
    // The target is not searched for when it moved: the link stays as it is.
    HRESULT STDMETHODCALLTYPE Resolve(HWND, DWORD) override {
        return link_.path.empty() ? E_FAIL : S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetPath(LPCSTR file) override;

    // IPersistFile
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override {
        if (!clsid) return E_POINTER;
        *clsid = CLSID_ShellLink;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(LPCOLESTR file, DWORD mode) override;
    HRESULT STDMETHODCALLTYPE Save(LPCOLESTR file, BOOL remember) override;
    HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR* file) override;

private:
    LinkData link_;
    std::string current_;  // the file the link was loaded from or saved to
    bool dirty_ = false;
};

// The target is kept as a full path, with what the target is now (its
// attributes and size) for the file's header.
HRESULT CShellLink::SetPath(LPCSTR file) {
    // An empty target is refused as well as an overlong one.
    if (!Fits(file) || !file[0]) return E_INVALIDARG;
    TargetFacts facts = FactsOf(file);
    link_.path = facts.fullPath.empty() ? file : facts.fullPath;
    link_.fileAttributes = facts.attributes;
    link_.fileSize = facts.size;
    dirty_ = true;
    // A target that does not exist is still stored; S_FALSE only reports that it was not found.
    return facts.exists ? S_OK : S_FALSE;
}

HRESULT CShellLink::Load(LPCOLESTR file, DWORD) {
    std::string path;
    if (!AnsiPath(file, path)) return E_INVALIDARG;
    std::string bytes;
    if (HRESULT r = ReadLinkFile(path, bytes); FAILED(r)) return r;
    LinkData read;
    // Decoded into a local so that a file which is not a shortcut leaves the current link, its
    // file name and its dirty flag as they were.
    if (!DecodeLinkFile(bytes, machine::Current().Desc().codePage, read)) return E_FAIL;
    link_ = std::move(read);
    current_ = path;
    dirty_ = false;
    return S_OK;
}

HRESULT CShellLink::Save(LPCOLESTR file, BOOL remember) {
    std::string path = current_;
    // A null file name saves to the current file. With no current file the save is refused.
    if (file && !AnsiPath(file, path)) return E_INVALIDARG;
    if (path.empty()) return E_INVALIDARG;
    if (HRESULT r = WriteLinkFile(path, EncodeLinkFile(link_)); FAILED(r)) return r;
    // Saving a copy to another file without `remember` keeps the current file and leaves the link
    // dirty.
    if (remember || !file) {
        current_ = path;
        dirty_ = false;
    }
    return S_OK;
}

HRESULT CShellLink::GetCurFile(LPOLESTR* file) {
    if (!file) return E_POINTER;
    *file = nullptr;
    // S_FALSE with a null name means the link has never been loaded or saved with its file
    // remembered.
    if (current_.empty()) return S_FALSE;
    return WidePath(current_, *file);
}

}  // namespace

HRESULT ShellLinkClassObject(REFIID iid, void** out) {
    // Returns a class factory, not a link; each CreateInstance on it makes a new CShellLink.
    return com::CreateAndQuery<com::ClassFactory<CShellLink>>(iid, out);
}

}  // namespace vyx::shell32
