// The top-most box without caption that the game exports show while they
// set or restore the environment, and when they ask a question: a message,
// optionally Yes and No, a picture and an animation played from the
// installation directory.
#pragma once

#include <string>

#include "dib.h"
#include "framework.h"

class NoticeDialog : public CDialogWindow {
public:
    enum Animation { kStart = 0, kStop = 1, kAddTag = 2 };

    // No owner; the template is Tagwell's 219. The question runs modally
    // (DoModal: IDOK for Yes, the first button, IDCANCEL for No); the timed
    // notice is made without owner and not modal (CreateModeless), and the
    // caller lets it stand and then destroys it.
    NoticeDialog(const char* text, int question, int animationKind);
    ~NoticeDialog() override;

    // Set once an animation file could not be opened; from then on no
    // notice of the process tries to play one.
    static bool AnimationFailed();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnDestroy() override;
    void OnPaint() override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind) override;

private:
    void ShowButtons();
    void StartAnimation(const std::string& path);

    std::string m_text;
    int m_question;
    int m_animationKind;
    CWindowBase m_animation;  // attached by the data exchange
    CDib m_background;
};
