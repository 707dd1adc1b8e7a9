// The top-most box without caption that the game exports show while they
// set or restore the environment, and when they ask a question: a message,
// optionally Yes and No, a picture and an animation played from the
// installation directory.
#pragma once

#include <string>

#include "win32.h"

class NoticeDialog {
public:
    enum Animation { kStart = 0, kStop = 1, kAddTag = 2 };

    NoticeDialog(const char* text, int question, int animationKind);
    ~NoticeDialog();
    NoticeDialog(const NoticeDialog&) = delete;
    NoticeDialog& operator=(const NoticeDialog&) = delete;

    // The question, run modally: 1 for Yes (the first button), 2 for No.
    INT_PTR DoModal();
    // The timed notice: the window without owner, not modal; the caller lets
    // it stand and then destroys it.
    BOOL Create();
    void DestroyWindow();
    HWND Window() const { return m_window; }

    // Set once an animation file could not be opened; from then on no
    // notice of the process tries to play one.
    static bool AnimationFailed();

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnInitDialog();
    void ShowButtons();
    void StartAnimation(const std::string& path);
    void OnDestroy();

    HWND m_window = nullptr;
    std::string m_text;
    int m_question;
    int m_animationKind;
};
