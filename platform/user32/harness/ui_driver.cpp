/*
 * Decides what acts on each modal message box or dialog, and on pop-up menus and menu bars, from
 * one process-wide queue of steps. Steps come from AddSteps or, the first time the queue is used,
 * from the script file; most accesses call LoadScriptLocked under the queue's mutex, so the file
 * is read once whichever entry point comes first. DriveIdle, called by a modal loop when idle,
 * handles a pending pause first, then the front step if it fits the window, then the terminal,
 * then the default button. Only the front step is ever considered, so a step that does not fit
 * blocks those after it. Each step taken is carried out through the controls' own messages and
 * recorded.
 */
#include "ui_driver.h"

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>

#include "machine/machine.h"
#include "ui_controls.h"
#include "ui_input.h"
#include "ui_menus.h"
#include "ui_record.h"
#include "user32/messages/message_queue.h"
#include "ui_terminal.h"

namespace vyx::user32::ui {
namespace {

// Timer IDs set on the modal window. IsDriverTimer recognizes both, so the loop does not dispatch
// them.
constexpr UINT_PTR kTerminalTimer = 0x7E57;
constexpr UINT_PTR kPauseTimer = 0x7E58;

// Shared by every thread of the process and touched only under `mutex`. fromScript is set as soon
// as a script path is named, even when the file cannot be read; from then on the terminal is never
// asked.
struct Queue {
    std::mutex mutex;
    std::deque<Step> steps;
    bool scriptLoaded = false;
    bool fromScript = false;
    Fallback fallback = Fallback::DefaultButton;
};

Queue& TheQueue() {
    // Built on first use and never deleted, so the pointer captured by the machine-change callback
    // stays valid. A machine change drops the pending steps and the Wait fallback but leaves
    // scriptLoaded set, so the script is not read again.
    static Queue* queue = [] {
        auto* q = new Queue;
        machine::OnMachineChange([q] {
            std::lock_guard<std::mutex> guard(q->mutex);
            q->steps.clear();
            q->fallback = Fallback::DefaultButton;
        });
        return q;
    }();
    return *queue;
}

// The script file is read once; bad lines are reported and skipped.
void LoadScriptLocked(Queue& q) {
    if (q.scriptLoaded) return;
    q.scriptLoaded = true;
    const char* path = std::getenv("VYX_UI_SCRIPT");
    // An unset or empty variable leaves fromScript false, so a terminal may still drive.
    if (!path || !*path) return;
    q.fromScript = true;
    std::ifstream in(path);
    if (!in) {
        std::cerr << path << ": cannot read the UI script\n";
        return;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        std::string origin = std::string(path) + ":" + std::to_string(++number);
        std::optional<Step> step;
        std::string error;
        // A wait line queues nothing: it switches the fallback for the whole run, wherever it
        // stands in the file. A line that parses to no step is dropped.
        if (!ParseStep(line, origin, step, error))
            std::cerr << origin << ": " << error << " (step skipped)\n";
        else if (step && step->kind == Step::Wait)
            q.fallback = Fallback::Wait;
        else if (step)
            q.steps.push_back(std::move(*step));
    }
}

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// A pause fits any window. A menu step needs a non-message-box window with a menu bar. An answer
// needs a message box whose caption and text contain the step's strings. Every other kind needs a
// window that is not a message box.
bool StepFits(const Step& step, const Modal& modal) {
    if (step.kind == Step::Pause) return true;
    if (step.kind == Step::Menu) return !modal.messageBox && GetMenu(modal.window);
    if (step.kind != Step::Answer) return !modal.messageBox;
    return modal.messageBox && Contains(modal.caption, step.caption) &&
           Contains(modal.text, step.boxText);
}

// Takes the next step if `fits` it.
template <typename Fits>
std::optional<Step> TakeStepIf(Fits&& fits) {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    LoadScriptLocked(q);
    // Only the front step is looked at; one that does not fit stays queued and holds back the
    // rest.
    if (q.steps.empty() || !fits(q.steps.front())) return std::nullopt;
    Step step = std::move(q.steps.front());
    q.steps.pop_front();
    return step;
}

// Takes the next step if it is meant for this box or dialog.
std::optional<Step> TakeStep(const Modal& modal) {
    return TakeStepIf([&](const Step& step) { return StepFits(step, modal); });
}

// AddSteps gives the origin "test"; script lines carry their file and line number as origin.
std::string StepBy(const Step& step) { return step.origin == "test" ? "test" : "script"; }

// Always returns false, so a caller can return Complain(...) as its failure result.
bool Complain(const Step& step, const std::string& what) {
    std::cerr << step.origin << ": " << what << " (step skipped)\n";
    return false;
}

void TypeInto(HWND edit, const std::string& text) {
    SetFocus(edit);
    // Selecting everything first makes the typed characters replace the old contents. For empty
    // text, a backspace deletes the selection.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    if (text.empty()) SendMessageA(edit, WM_CHAR, VK_BACK, 1);
    for (unsigned char c : text) SendMessageA(edit, WM_CHAR, c, 1);
}

// F1 on a control: the help request goes to the window that holds it.
void PressHelp(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    HELPINFO help{};
    help.cbSize = sizeof help;
    help.iContextType = HELPINFO_WINDOW;
    help.iCtrlId = GetDlgCtrlID(control);
    help.hItemHandle = control;
    help.MousePos = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The parent gets WM_HELP as for F1, carrying the control's ID, its handle and the centre of
    // its screen rectangle.
    SendMessageA(GetParent(control), WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
}

// A click on a tab of the dialog's tab control.
bool ClickTab(const Step& step, Modal& modal) {
    HWND tab = nullptr;
    // The first child of the tab-control class is the one used.
    for (HWND c = GetWindow(modal.window, GW_CHILD); c && !tab; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[32] = "";
        GetClassNameA(c, cls, sizeof cls);
        if (std::string(cls) == WC_TABCONTROLA) tab = c;
    }
    RECT r{};
    // TCM_GETITEMRECT fails for an index with no tab, which covers a step.id out of range.
    if (!tab || !SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(step.id),
                              reinterpret_cast<LPARAM>(&r)))
        return Complain(step, "no tab " + std::to_string(step.id) + " here");
    SendMessageA(tab, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    SendMessageA(tab, WM_LBUTTONUP, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    return true;
}

// A file-open dialog: the name typed into its name box, then OK.
bool ChooseFile(const Step& step, Modal& modal) {
    // edt1 and IDOK are the common file dialog's name box and OK button; a dialog lacking either
    // is not treated as one.
    HWND name = GetDlgItem(modal.window, edt1);
    HWND ok = GetDlgItem(modal.window, IDOK);
    if (!name || !ok) return Complain(step, "this is no file-open dialog");
    TypeInto(name, step.text);
    ClickControl(ok);
    return true;
}

bool Act(const Step& step, Modal& modal) {
    // Tab, point, drag and keys steps act on the window itself and need no control. Menu and file
    // steps are handled whole before any control is looked up.
    if (step.kind == Step::Tab) return ClickTab(step, modal);
    if (step.kind == Step::Point) ClickAt(modal.window, step.at);
    if (step.kind == Step::Drag) DragAcross(modal.window, step.at, step.to);
    if (step.kind == Step::Keys) PressKeys(modal.window, step.strokes);
    if (step.kind == Step::Point || step.kind == Step::Drag || step.kind == Step::Keys) return true;
    if (step.kind == Step::Menu) {
        std::string why;
        return ChooseFromMenuBar(modal.window, static_cast<UINT>(step.id), modal.by, why) ||
               Complain(step, why);
    }
    if (step.kind == Step::File) return ChooseFile(step, modal);
    // FindControl also looks in the shown page of a property sheet.
    HWND control = FindControl(modal.window, step.id);
    if (!control) return Complain(step, "no control " + std::to_string(step.id) + " here");
    // A hidden or disabled control is refused, since a person could not use it either.
    if (!IsWindowVisible(control) || !IsWindowEnabled(control))
        return Complain(step, "control " + std::to_string(step.id) + " cannot be used now");
    std::string error;
    switch (step.kind) {
        case Step::Type:
            TypeInto(control, step.text);
            return true;
        case Step::Tick:
        case Step::Untick: {
            bool want = step.kind == Step::Tick;
            // The box is clicked only when its state differs, so ticking an already ticked box
            // leaves it ticked instead of toggling it.
            if ((SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED) != want)
                ClickControl(control);
            return true;
        }
        case Step::Select:
            return ChooseEntry(control, step.text, error) || Complain(step, error);
        // An answer step names a message box button, which is clicked like any other control.
        case Step::Answer:
        case Step::Click:
            ClickControl(control);
            return true;
        case Step::Help:
            PressHelp(control);
            return true;
        // These kinds have returned above or never reach Act, so they report no action.
        case Step::Tab:
        case Step::Menu:
        case Step::File:
        case Step::Pause:  // taken by Pausing
        case Step::Wait:   // taken when the script is read
        case Step::Point:
        case Step::Drag:
        case Step::Keys:
            return false;
    }
    return false;
}

// Every step is recorded as it is taken, with the box or dialog it was for.
void Perform(const Step& step, Modal& modal) {
    Shown shown;
    shown.kind = "step";
    shown.pid = GetCurrentProcessId();
    shown.caption = modal.caption;
    shown.text = step.line;
    // The window handle is recorded as a number, cut to 32 bits.
    shown.owner = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(modal.window));
    shown.by = modal.by;
    // Act runs here, so the record carries whether the step succeeded, as 1 or 0.
    shown.result = Act(step, modal) ? 1 : 0;
    Record(shown);
}

void PressDefault(Modal& modal) {
    modal.by = "default";
    // When no control has the default ID, the window still gets the WM_COMMAND a click on it would
    // send.
    if (HWND button = GetDlgItem(modal.window, modal.defaultButton)) {
        ClickControl(button);
    } else {
        SendMessageA(modal.window, WM_COMMAND, MAKEWPARAM(modal.defaultButton, BN_CLICKED), 0);
    }
}

// Whether a person may be looking at the machine's screen: the fallback
// waits for someone other than the driver, or the terminal's person drives.
bool SomeoneAtTheScreen() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    LoadScriptLocked(q);
    // This is the same terminal test as DriveIdle's: no script, and both stdin and stdout are
    // terminals.
    return q.fallback == Fallback::Wait || (!q.fromScript && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO));
}

// A program's own loop, idle, lets the driver choose from the menu bar of
// the thread's active window.
bool MenuIdleWork() {
    HWND active = GetActiveWindow();
    return active && DriveMenuIdle(active);
}

// Registers MenuIdleWork while this file's globals are initialized; the bool exists only to make
// that call.
const bool g_menuIdleWork = (SetIdleWork(&MenuIdleWork), true);

}  // namespace

bool AddSteps(const std::string& script, std::string& error) {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    LoadScriptLocked(q);
    size_t start = 0;
    // Splits the text on newlines; the `<=` also parses the text after the last newline. "a\nb"
    // parses "a" then "b". "a\n" parses "a" then an empty line, which adds nothing if it parses to
    // no step.
    while (start <= script.size()) {
        size_t end = script.find('\n', start);
        if (end == std::string::npos) end = script.size();
        std::optional<Step> step;
        if (!ParseStep(script.substr(start, end - start), "test", step, error)) return false;
        if (step) q.steps.push_back(std::move(*step));
        start = end + 1;
    }
    return true;
}

void ClearSteps() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    // Leaves the fallback and the script state as they are.
    q.steps.clear();
}

void SetFallback(Fallback fallback) {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    q.fallback = fallback;
}

// While a pause step is next, the box or dialog stays as it is; a timer wakes
// its loop when the pause is over, and the step is taken then.
bool Pausing(Modal& modal) {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> guard(q.mutex);
    LoadScriptLocked(q);
    if (q.steps.empty() || q.steps.front().kind != Step::Pause) return false;
    // The step's id is the pause length in milliseconds, measured against GetTickCount.
    DWORD length = static_cast<DWORD>(q.steps.front().id);
    if (!modal.pausing) {
        modal.pausing = true;
        modal.pauseEnd = GetTickCount() + length;
        // A zero-length pause still sets a 1 ms timer, so the loop wakes and the step is taken.
        SetTimer(modal.window, kPauseTimer, length ? length : 1, nullptr);
        return true;
    }
    // The signed difference survives the tick count wrapping. With pauseEnd 5 and a current count
    // of 0xFFFFFFF0, the difference is 0xFFFFFFEB, which is -21 as an int, so the pause goes on.
    if (static_cast<int>(GetTickCount() - modal.pauseEnd) < 0) return true;
    KillTimer(modal.window, kPauseTimer);
    modal.pausing = false;
    // Returning false once the pause is popped lets DriveIdle go on to the next step in the same
    // call.
    q.steps.pop_front();
    return false;
}

bool DriveIdle(Modal& modal) {
    // A pause holds the box without acting, and the pause timer wakes the loop again.
    if (Pausing(modal)) return false;
    if (std::optional<Step> step = TakeStep(modal)) {
        modal.by = StepBy(*step);
        Perform(*step, modal);
        return true;
    }
    Queue& q = TheQueue();
    bool fromScript, wait;
    {
        std::lock_guard<std::mutex> guard(q.mutex);
        fromScript = q.fromScript;
        wait = q.fallback == Fallback::Wait;
    }
    if (!fromScript && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        if (!modal.terminalTimer) {
            ShowOnTerminal(modal);
            // The 100 ms timer wakes the modal loop, so the terminal is read again even when the
            // window gets no other messages.
            modal.terminalTimer = SetTimer(modal.window, kTerminalTimer, 100, nullptr);
        }
        std::optional<Step> step = ReadTerminalStep(modal);
        if (!step) return false;
        modal.by = "terminal";
        // A terminal answer with ID 0 means the default button. PressDefault sets by to "default",
        // so it is set back to "terminal" afterwards.
        if (step->id == 0 && step->kind == Step::Answer) {
            PressDefault(modal);
            modal.by = "terminal";
        } else {
            Perform(*step, modal);
        }
        return true;
    }
    // With the Wait fallback nothing acts, and the loop waits for someone else to answer.
    if (wait) return false;
    PressDefault(modal);
    return true;
}

PopupChoice DrivePopupMenu(HMENU menu, HWND owner, UINT& command) {
    command = 0;
    std::optional<Step> step = TakeStepIf([](const Step& s) { return s.kind == Step::Menu; });
    // With no menu step at the front, the menu is shown for a person if one may be watching;
    // otherwise it is dismissed.
    if (!step) return SomeoneAtTheScreen() ? PopupChoice::Person : PopupChoice::Dismissed;
    UINT id = static_cast<UINT>(step->id);
    // An ID that is not usable in this menu still uses up the step, and the menu is dismissed.
    if (!UsablePopupItem(menu, id)) {
        Complain(*step, "no usable item " + std::to_string(id) + " in the pop-up menu");
        return PopupChoice::Dismissed;
    }
    RecordMenuChoice(owner, menu, id, StepBy(*step));
    command = id;
    return PopupChoice::Chosen;
}

bool DriveMenuIdle(HWND window) {
    HMENU bar = GetMenu(window);
    if (!bar || !IsWindowEnabled(window)) return false;
    std::optional<Step> step = TakeStepIf([&](const Step& s) {
        // GetMenuState gives 0xFFFFFFFF when the bar has no item with that command, so such a step
        // is left for another window.
        return s.kind == Step::Menu &&
               GetMenuState(bar, static_cast<UINT>(s.id), MF_BYCOMMAND) != 0xFFFFFFFF;
    });
    if (!step) return false;
    std::string why;
    if (!ChooseFromMenuBar(window, static_cast<UINT>(step->id), StepBy(*step), why))
        Complain(*step, why);
    // Returns true even when the choice failed, because the step was used up.
    return true;
}

void EndDrive(Modal& modal) {
    // The window may already be destroyed, and its timers go with it, so KillTimer is skipped
    // then.
    if (modal.terminalTimer && IsWindow(modal.window)) KillTimer(modal.window, kTerminalTimer);
    modal.terminalTimer = 0;
}

bool IsDriverTimer(const MSG& msg) {
    return msg.message == WM_TIMER && (msg.wParam == kTerminalTimer || msg.wParam == kPauseTimer);
}

HWND FindControl(HWND dialog, int id) {
    if (HWND control = GetDlgItem(dialog, id)) return control;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[16] = "";
        GetClassNameA(c, cls, sizeof cls);
        // "#32770" is the dialog class. Only visible child dialogs are searched, so controls on a
        // hidden property-sheet page are not found.
        if (std::string(cls) != "#32770" || !IsWindowVisible(c)) continue;
        if (HWND control = GetDlgItem(c, id)) return control;
    }
    return nullptr;
}

void ClickControl(HWND control) {
    RECT r{};
    // The click is in client coordinates: an 80 by 20 control is clicked at (40, 10).
    GetClientRect(control, &r);
    LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(control, WM_LBUTTONUP, 0, at);
}

}  // namespace vyx::user32::ui
