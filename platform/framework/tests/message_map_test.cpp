/*
 * Checks how windows built on CWindowBase route messages through their message maps and how their
 * objects follow the life of their windows. CParent's map answers a private message, commands by
 * id, one control code and one notification; CReflectingChild answers some of its own
 * notifications and commands when the parent reflects them. A table of cases sends each kind and
 * checks the returned value and that at most one handler spoke. Later tests cover creation hooks
 * and self-deletion with CRefusingWindow, and subclassing an existing window with CTextWatcher and
 * letting it go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework.h"
#include "testing/test_machine.h"

using vyx::testing::TestMachine;

namespace {

std::vector<std::string> g_heard;

constexpr UINT kChildId = 102;
constexpr UINT kReflectedCode = 8;

// A control that handles some of what it sends its parent itself.
class CReflectingChild : public CWindowBase {
public:
    // Setting *result makes 11 the value the parent's SendMessage returns.
    void OnOwnNotify(NMHDR*, LRESULT* result) {
        g_heard.push_back("child notify");
        *result = 11;
    }
    void OnOwnClick() { g_heard.push_back("child click"); }

protected:
    const CMessageMap* MessageMap() const override {
        // Chained to the base map, so messages not listed here still reach CWindowBase.
        static const CMessageMap map(CWindowBase::MessageMap(), {
            CMessageMap::ReflectedNotify(kReflectedCode, &CReflectingChild::OnOwnNotify),
            CMessageMap::ReflectedCommand(BN_CLICKED, &CReflectingChild::OnOwnClick),
        });
        return &map;
    }
};

class CParent : public CWindowBase {
public:
    // The return value becomes the send's result; for wParam 2 and lParam 3 it records "app 5".
    LRESULT OnApp(WPARAM w, LPARAM l) {
        g_heard.push_back("app " + std::to_string(w + l));
        return 42;
    }
    void OnMenu() { g_heard.push_back("menu 100"); }
    void OnChange() { g_heard.push_back("change 101"); }
    void OnNotify7(NMHDR* header, LRESULT* result) {
        g_heard.push_back("notify " + std::to_string(header->idFrom));
        *result = 9;
    }
    void OnChildClick() { g_heard.push_back("parent click"); }

protected:
    const CMessageMap* MessageMap() const override {
        static const CMessageMap map(CWindowBase::MessageMap(), {
            CMessageMap::Message(WM_APP + 1, &CParent::OnApp),
            CMessageMap::Command(100, &CParent::OnMenu),
            CMessageMap::ControlCode(EN_CHANGE, 101, &CParent::OnChange),
            CMessageMap::Notify(kChildId, 7, &CParent::OnNotify7),
            CMessageMap::Command(kChildId, &CParent::OnChildClick),
        });
        return &map;
    }
    // A cracked handler gets the timer id out of wParam: WM_TIMER with 3 records "timer 3".
    void OnTimer(UINT_PTR id) override { g_heard.push_back("timer " + std::to_string(id)); }
};

RECT Place() { return RECT{0, 0, 200, 100}; }

}  // namespace

TEST(MessageMap, DispatchesMessagesCommandsAndNotifications) {
    TestMachine m;
    CParent parent;
    CReflectingChild child;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, Place(), nullptr, 0));
    ASSERT_TRUE(child.CreateEx(0, nullptr, "child", WS_CHILD, Place(), parent, kChildId));
    HWND childWindow = child.Handle();
    auto command = [&](UINT id, UINT code, HWND from) {
        return parent.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(from));
    };
    auto notify = [&](UINT code) {
        // The header lives on the stack; that is enough because SendMessage returns only after it
        // is handled.
        NMHDR header{childWindow, kChildId, code};
        return parent.SendMessage(WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&header));
    };

    struct Case {
        const char* what;
        std::function<LRESULT()> send;
        LRESULT result;
        const char* heard;  // "" when nothing in the map answers
    } cases[] = {
        {"own message", [&] { return parent.SendMessage(WM_APP + 1, 2, 3); }, 42, "app 5"},
        {"menu command", [&] { return command(100, 0, nullptr); }, 0, "menu 100"},
        {"accelerator", [&] { return command(100, 1, nullptr); }, 0, "menu 100"},
        {"control code", [&] { return command(101, EN_CHANGE, nullptr); }, 0, "change 101"},
        {"other code of a command id", [&] { return command(100, EN_CHANGE, nullptr); }, 0, ""},
        {"notification", [&] { return notify(7); }, 9, "notify 102"},
        {"unknown notification", [&] { return notify(70); }, 0, ""},
        {"reflected notification", [&] { return notify(kReflectedCode); }, 11, "child notify"},
        {"reflected command", [&] { return command(kChildId, BN_CLICKED, childWindow); }, 0,
         "child click"},
        {"cracked handler", [&] { return parent.SendMessage(WM_TIMER, 3, 0); }, 0, "timer 3"},
    };
    for (const Case& c : cases) {
        g_heard.clear();
        EXPECT_EQ(c.send(), c.result) << c.what;
        std::string heard = g_heard.empty() ? "" : g_heard[0];
        EXPECT_EQ(heard, c.heard) << c.what;
        // A message answered both by the child and by the parent would show as two entries here.
        EXPECT_LE(g_heard.size(), 1u) << c.what << ": heard twice";
    }
    parent.DestroyWindow();
    // Destroying the parent takes the child window with it, and the child object is detached.
    EXPECT_EQ(CWindowBase::FromHandle(childWindow), nullptr);
    EXPECT_EQ(child.Handle(), nullptr);
}

namespace {

// Refuses its creation; deletes itself when its window is gone.
class CRefusingWindow : public CWindowBase {
public:
    explicit CRefusingWindow(bool refuse, bool* deleted) : refuse_(refuse), deleted_(deleted) {}
    ~CRefusingWindow() override { *deleted_ = true; }

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override {
        // Adds a border to every creation; the test finds WS_BORDER in the style.
        cs.style |= WS_BORDER;
        return TRUE;
    }
    int OnCreate(CREATESTRUCTA* cs) override {
        g_heard.push_back(std::string("create ") + cs->lpszName);
        // Returning -1 makes CreateEx fail, yet OnDestroy and PostNcDestroy still run.
        return refuse_ ? -1 : 0;
    }
    void OnDestroy() override { g_heard.push_back("destroy"); }
    // Objects of this class must be made with new, since the object deletes itself after its
    // window ends.
    void PostNcDestroy() override { delete this; }

private:
    bool refuse_;
    bool* deleted_;
};

}  // namespace

TEST(WindowObject, CreationHooksAndTheEndOfTheWindow) {
    TestMachine m;
    bool deleted = false;
    g_heard.clear();
    auto* kept = new CRefusingWindow(false, &deleted);
    ASSERT_TRUE(kept->CreateEx(0, nullptr, "kept", WS_POPUP, Place(), nullptr, 0));
    HWND window = kept->Handle();
    EXPECT_EQ(CWindowBase::FromHandle(window), kept);
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_BORDER) << "pre-create hook";
    DestroyWindow(window);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWindowBase::FromHandle(window), nullptr);

    deleted = false;
    auto* refused = new CRefusingWindow(true, &deleted);
    EXPECT_FALSE(refused->CreateEx(0, nullptr, "refused", WS_POPUP, Place(), nullptr, 0));
    EXPECT_EQ((std::vector<std::string>{"create kept", "destroy", "create refused", "destroy"}),
              g_heard);
    EXPECT_TRUE(deleted) << "a refused window is taken apart like any other";
}

namespace {

class CTextWatcher : public CWindowBase {
public:
    LRESULT OnSetText(WPARAM, LPARAM lParam) {
        g_heard.push_back(reinterpret_cast<LPCSTR>(lParam));
        // Default passes the message on to the window's own procedure, so the text is still set.
        return Default();
    }

protected:
    const CMessageMap* MessageMap() const override {
        static const CMessageMap map(nullptr, {CMessageMap::Message(WM_SETTEXT, &CTextWatcher::OnSetText)});
        return &map;
    }
};

}  // namespace

// A class of the test's own, with its own procedure, as a control would have.
LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// Called more than once: a repeated RegisterClassA fails because the class exists, and the name is
// returned either way.
LPCSTR PlainClass() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "VyxTestPlain";
    RegisterClassA(&wc);
    return wc.lpszClassName;
}

TEST(WindowObject, SubclassingAControlAndLettingGo) {
    TestMachine m;
    HWND button = CreateWindowExA(0, PlainClass(), "old", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    g_heard.clear();
    {
        CTextWatcher watcher;
        ASSERT_TRUE(watcher.SubclassWindow(button));
        // A window already held by one object is refused to a second.
        EXPECT_FALSE(CTextWatcher().SubclassWindow(button)) << "one object per window";
        SetWindowTextA(button, "new");
        char text[16] = "";
        GetWindowTextA(button, text, sizeof text);
        EXPECT_STREQ(text, "new") << "the control's own procedure still sets it";
    }
    // The object went first: the control has its own procedure back.
    EXPECT_EQ(CWindowBase::FromHandle(button), nullptr);
    // Not recorded: the watcher's scope ended and the window no longer reaches its map.
    SetWindowTextA(button, "later");
    EXPECT_EQ(g_heard, std::vector<std::string>{"new"});

    // A window of another class made by CreateEx is subclassed at once.
    CTextWatcher made;
    // CreateEx with another class's name is expected to route its messages through this object's
    // map from the start.
    ASSERT_TRUE(made.CreateEx(0, PlainClass(), "s", WS_POPUP, Place(), nullptr, 0));
    SetWindowTextA(made, "set");
    EXPECT_EQ(g_heard.back(), "set");
    DestroyWindow(button);
}
