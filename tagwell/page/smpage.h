// The "Setting Manager" page of the display properties: the tags of the
// store in one list, buttons that create, rename, delete, save, load and
// reset them, the game-tracking switches, and the stored values of the
// selected tag below. Every action writes the store at once; the page takes
// no part in the sheet's OK, Cancel and Apply.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devicecontext.h"
#include "dib.h"
#include "framework.h"
#include "handles.h"
#include "valueview.h"

class CVyxSheet;
class HelpPopup;
class SheetLogo;
class TagList;
struct GameTag;
struct NormalTag;

// One row's data: which list and slot the row's tag is, and the row index,
// brought up to date whenever the row becomes selected. Tags are found again
// by slot, so a row never points into a list that has since changed.
struct TagItemData {
    int isGame = 0;
    int row = 0;
    int slot = 0;
};

class CSMPage : public CPropertyPageWindow {
public:
    // sheet: the extension that created the page and outlives it; the page
    // shows the display device it is about.
    explicit CSMPage(CVyxSheet& sheet);
    // A page for a display device in a sheet of another kind.
    explicit CSMPage(std::string deviceName);
    ~CSMPage() override;

    // Without a tag store the page shows nothing and returns 3.
    INT_PTR DoModal() override;

    CVyxSheet* Sheet() const { return m_sheet; }
    const std::string& DeviceName() const { return m_deviceName; }
    TagList* Tags() const { return m_tags.get(); }
    CTreeFrame* ValueView() const { return m_valueView; }
    const TagItemData* SelectedTag() const { return m_selected; }
    HelpPopup* OpenHelpPopup() const { return m_helpPopup; }
    // Realizes the background's palette through a context of the display
    // device (as a background palette unless `foreground`); the number of
    // entries that changed.
    int RealizeBackgroundPalette(int foreground);

protected:
    BOOL OnInitDialog() override;
    const CMessageMap* MessageMap() const override;
    void OnDestroy() override;
    // Skin (smpage_skin.cpp).
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind) override;
    BOOL OnQueryNewPalette() override;
    void OnPaletteChanged(HWND changer) override;
    void OnWindowPosChanged(WINDOWPOS* pos) override;
    LRESULT OnDisplayModeChanged(WPARAM, LPARAM);
    // Help (smpage_help.cpp).
    BOOL OnHelpInfo(HELPINFO* info) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void OnActivate(UINT state, HWND other, BOOL minimized) override;
    void OnTimer(UINT_PTR id) override;

private:
    // Initialisation and rows (smpage.cpp).
    void SetControlTexts();
    void LayOutWithoutAddDelete();
    void CheckDefaultList();
    void ReadEnableSM();
    void PrepareTagList();
    void FillRows();
    void CreateValueView();
    int InsertRow(int position, const std::string& name, int isGame, int slot);
    void DeleteRows();
    void SetEnableTagLabel(int row);
    std::string RowText(int row) const;
    int FindRow(const std::string& name) const;
    int RowOf(const TagItemData* data) const;
    TagItemData* RowData(int row) const;
    void SelectRow(int row);
    const GameTag* SelectedGame() const;
    const NormalTag* SelectedNormal() const;
    std::string SelectedName() const;
    std::string SelectedFilePath() const;
    void ClearSelection();

    // Messages (smpage.cpp).
    int Ask(UINT id, const std::string& insert);
    void Tell(UINT id, const std::string& insert, UINT icon);
    std::string LoadText(UINT id) const;

    // Tag handlers (smpage_tags.cpp).
    void OnSelectionChanged(NMHDR* header, LRESULT* result);
    void RefreshSelectedTag();
    void DropSelectedTag();
    void RemoveSelectedRow();
    bool NameRefused(const std::string& name, int except);
    void OnAddNormalTag();
    void OnAddAutoDetectTag();
    void OnDeleteTag();
    void OnRenameTag();
    LRESULT OnReloadTags(WPARAM, LPARAM);
    void ReloadTagList();
    void ShowStoredTrees();
    void DetachValueView();

    // Actions (smpage_actions.cpp).
    void OnSave();
    void OnLoad();
    void OnLoadDefault();
    void OnEnableTag();
    void OnAutoRestore();
    void OnApplyTagStatus();
    void OnEnableSM();
    void WriteGameStatus(bool enableFromCheck, bool autoFromCheck);

    // Skin (smpage_skin.cpp).
    void LoadPictures();
    void ReplaceLogo();

    // Help (smpage_help.cpp).
    void CloseHelpPopup();

    // A handler that may show a box or dialog: a tag reload asked for while
    // one runs waits until the outermost handler has returned, so no handler
    // finds its tag freed under it.
    class HandlerScope {
    public:
        explicit HandlerScope(CSMPage& page);
        ~HandlerScope();

    private:
        CSMPage& m_page;
    };
    int m_handlerDepth = 0;
    bool m_reloadPending = false;

    std::unique_ptr<SheetLogo> m_logo;
    CVyxSheet* m_sheet = nullptr;
    std::string m_deviceName;
    RECT m_clientRect{};
    int m_colourDepth = 0;
    int m_logoHidden = 1;
    std::string m_caption;
    DisplayDeviceContext m_context;
    CDib m_background;
    UniqueBitmap m_logoBitmap;
    UniquePalette m_backgroundPalette;
    HelpPopup* m_helpPopup = nullptr;
    UniqueBrush m_helpBrush;
    TagItemData* m_selected = nullptr;
    CTreeFrame* m_valueView = nullptr;
    std::unique_ptr<TagList> m_tags;
    HWND m_list = nullptr;
    UniqueImageList m_rowImages;
    int m_defaultFilePresent = 0;
};
