// A machine for the page's tests, and the page itself in a modeless sheet
// of the platform, driven as a person would through the UI driver.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "smpage.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_record.h"
#include "win32.h"

namespace page_test {

using vyx::testing::DescriptionBuilder;

constexpr const char* kInstallDir = "C:\\Program Files\\Vyx";

// The default machine with the component modules and tagwell.dll (a module
// named in `missing` left out) at the given depth.
DescriptionBuilder PageDescription(int bits = 32, const std::vector<std::string>& missing = {});

// The paths, the profile, the status key (TargetDir, EnableSM 0, DisableAD
// as given) and Tagwell's start-up run in this process.
class PageMachine {
public:
    explicit PageMachine(const DescriptionBuilder& description = PageDescription(),
                         DWORD disableAD = 0);
    const vyx::testing::TestMachine& Machine() const { return machine_; }
    void WriteText(const std::string& windowsPath, const std::string& text) const;
    bool Exists(const std::string& windowsPath) const;
    // Tags made through a store of their own, holding the current settings.
    int AddTag(bool isGame, const std::string& name, const std::string& exe = "") const;
    // The shipped default list with one game and its setting file.
    void ShipDefaultGame(const std::string& exe) const;
    DWORD Status(const char* name, DWORD missing = 0xDEAD) const;
    void WriteStatus(const char* name, DWORD value) const;

private:
    vyx::testing::TestMachine machine_;
};

// The page in a modeless sheet; the sheet is destroyed with the object.
class OpenPage {
public:
    OpenPage();
    ~OpenPage();
    CSMPage& Page() { return *page_; }
    HWND Window() const { return page_->Handle(); }
    HWND Sheet() const { return sheet_; }
    HWND Control(int id) const { return GetDlgItem(page_->Handle(), id); }
    std::string Text(int id) const;
    // Row texts, top to bottom, and the selected row (-1: none).
    std::vector<std::string> Rows() const;
    int SelectedRow() const;
    // The steps the UI driver takes for the boxes the click opens, then the click.
    void Click(int id, const std::string& steps = "");
    void SelectRow(const std::string& name);
    // Closes the page's window and its sheet (as the sheet's OK would).
    void Close();

private:
    std::unique_ptr<CSMPage> page_;
    HWND sheet_ = nullptr;
};

// Boxes shown since `from` (an index into ReadShown()).
std::vector<vyx::user32::ui::Shown> BoxesSince(size_t from);

}  // namespace page_test
