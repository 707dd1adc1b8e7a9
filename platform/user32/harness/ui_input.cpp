/*
 * Turns the driver's clicks, drags and key presses into INPUT records and hands each batch to
 * SendInput in a single call. Window coordinates become screen coordinates by adding the window
 * rectangle's top-left corner. The cursor is placed with SetCursorPos first, so the button events
 * then act at that spot.
 */
#include "ui_input.h"
#include "win32.h"

namespace vyx::user32::ui {
namespace {

// The caller's vector is always emptied afterwards. An empty batch makes no SendInput call.
void Send(std::vector<INPUT>& inputs) {
    if (!inputs.empty()) SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    inputs.clear();
}

INPUT Mouse(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    return in;
}

INPUT KeyInput(WORD key, WORD scan, DWORD flags) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.wScan = scan;
    in.ki.dwFlags = flags;
    return in;
}

POINT OnScreen(HWND window, POINT at) {
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{r.left + at.x, r.top + at.y};
}

}  // namespace

void ClickAt(HWND window, POINT at) {
    POINT p = OnScreen(window, at);
    SetCursorPos(p.x, p.y);
    std::vector<INPUT> inputs{Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)};
    Send(inputs);
}

// The mouse moves there in a few steps, as a hand would.
void DragAcross(HWND window, POINT at, POINT to) {
    constexpr int kSteps = 4;
    POINT from = OnScreen(window, at);
    SetCursorPos(from.x, from.y);
    std::vector<INPUT> inputs{Mouse(MOUSEEVENTF_LEFTDOWN)};
    for (int i = 1; i <= kSteps; ++i) {
        INPUT move = Mouse(MOUSEEVENTF_MOVE);
        // Each step is the difference of two rounded-down fractions of the whole distance, so the
        // steps add up exactly. For example, 10 across 4 steps gives 2, 3, 2, 3. Without
        // MOUSEEVENTF_ABSOLUTE these are relative moves.
        move.mi.dx = (to.x - at.x) * i / kSteps - (to.x - at.x) * (i - 1) / kSteps;
        move.mi.dy = (to.y - at.y) * i / kSteps - (to.y - at.y) * (i - 1) / kSteps;
        inputs.push_back(move);
    }
    inputs.push_back(Mouse(MOUSEEVENTF_LEFTUP));
    Send(inputs);
}

void PressKeys(HWND window, const std::vector<Step::Stroke>& strokes) {
    if (GetForegroundWindow() != window) SetForegroundWindow(window);
    std::vector<INPUT> inputs;
    for (const Step::Stroke& s : strokes) {
        for (WORD key : s.chord) inputs.push_back(KeyInput(key, 0, 0));
        // Chord keys go down in order and come up in reverse, so a key listed first, such as Shift
        // in Shift+Tab, is held around the rest.
        for (auto k = s.chord.rbegin(); k != s.chord.rend(); ++k) inputs.push_back(KeyInput(*k, 0, KEYEVENTF_KEYUP));
        for (char16_t c : s.typed) {
            // With KEYEVENTF_UNICODE the UTF-16 unit travels in wScan with no virtual key.
            inputs.push_back(KeyInput(0, c, KEYEVENTF_UNICODE));
            inputs.push_back(KeyInput(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
        }
    }
    Send(inputs);
}

}  // namespace vyx::user32::ui
