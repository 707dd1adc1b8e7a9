// Animation control. A playing clip advances on a thread of its own, frame
// by frame on the machine's clock, as the platform's control does without
// ACS_TIMER: the owner's thread may sleep or block meanwhile. The player
// draws each frame into the control itself, so the picture moves while the
// owner does not serve its messages; WM_PAINT draws the frame shown now.
#include "animate.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "animate_paint.h"
#include "animate_state.h"
#include "avi_clip.h"
#include "kernel32/clock.h"
#include "machine/machine.h"
#include "machine/paths.h"
#include "win32.h"

namespace vyx::comctl32 {
namespace {

constexpr int kStateSlot = 0;

// Messages on the owner's thread call Open, Play, Stop, Close and Paint; Run alone runs on
// m_player. m_lock guards the frame, the flags and the counter, and it is held whenever m_painter
// draws.
class Animation {
public:
    explicit Animation(HWND window) : m_window(window) {}
    ~Animation() { Close(); }

    BOOL Open(LPCSTR file);
    BOOL Play(int repeat, int from, int to);
    BOOL Stop();
    void Close();
    AnimationState State();
    void Paint();

private:
    void Run(int repeat, int from, int to);
    void Notify(WORD code);
    void DrawFrame(HDC dc);  // with m_lock held

    HWND m_window;
    std::unique_ptr<AviClip> m_clip;
    std::unique_ptr<FramePainter> m_painter;  // draws from m_clip: goes first
    std::thread m_player;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopping = false;
    bool m_playing = false;
    int m_frame = 0;
    unsigned m_advanced = 0;
};

bool ReadClipFile(LPCSTR file, std::string& bytes) {
    machine::ResolvedPath path;
    if (machine::ResolvePath(file, path) != machine::PathStatus::Ok || !path.exists) return false;
    return machine::ReadWholeFile(path.host, bytes);
}

BOOL Animation::Open(LPCSTR file) {
    // Closing first means a failed Open leaves no clip open; a null name only closes and returns
    // TRUE.
    Close();
    // A clip in a module's resources is not supported: the suite plays files.
    if (!file || IS_INTRESOURCE(file)) return file == nullptr;
    std::string bytes, reason;
    auto clip = std::make_unique<AviClip>();
    if (!ReadClipFile(file, bytes) || !ParseAviClip(std::move(bytes), *clip, reason)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    m_clip = std::move(clip);
    // The painter refers to m_clip, so it is made only after the clip has been moved there.
    m_painter = std::make_unique<FramePainter>(*m_clip);
    m_frame = 0;
    m_advanced = 0;
    InvalidateRect(m_window, nullptr, TRUE);  // the first frame shows at once
    if (GetWindowLongA(m_window, GWL_STYLE) & ACS_AUTOPLAY) Play(-1, 0, -1);
    return TRUE;
}

BOOL Animation::Play(int repeat, int from, int to) {
    if (!m_clip) return FALSE;
    int last = int(m_clip->frames.size()) - 1;
    // Both spellings of the last frame are accepted: with 10 frames, a to of -1 or 0xFFFF becomes
    // 9, while from 3 to 2 is refused.
    if (to == 0xFFFF || to == -1) to = last;
    if (from < 0 || from > last || to < from || to > last) return FALSE;
    // Stopping first joins any earlier player, and its ACN_STOP is posted before this clip's
    // ACN_START.
    Stop();
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stopping = false;
        m_playing = true;
        m_frame = from;
    }
    Notify(ACN_START);
    // The thread starts only after the flags and the start frame are set, so the player begins
    // from these values.
    m_player = std::thread(&Animation::Run, this, repeat, from, to);
    return TRUE;
}

void Animation::Run(int repeat, int from, int to) {
    // Whole milliseconds per frame, at least one: 66667 microseconds give 66 ms, and 500 give 0,
    // which is raised to 1.
    auto frameTime = kernel32::RealDuration(DWORD(m_clip->microsPerFrame / 1000 ? m_clip->microsPerFrame / 1000 : 1));
    std::unique_lock<std::mutex> hold(m_lock);
    // A repeat of -1 plays forever; a repeat of 0 skips the loop and ends at once with ACN_STOP.
    for (int pass = 0; repeat == -1 || pass < repeat; ++pass) {
        // The first pass starts after from because Play already shows that frame; later passes
        // show it again.
        for (int frame = pass == 0 ? from + 1 : from; frame <= to; ++frame) {
            // wait_for drops the lock while waiting and returns true once Stop sets m_stopping;
            // leaving here posts no ACN_STOP, because Stop posts it.
            if (m_wake.wait_for(hold, frameTime, [this] { return m_stopping; })) return;
            m_frame = frame;
            ++m_advanced;
            // The player draws through its own DC, so the frame changes even while the owner's
            // thread is not dispatching WM_PAINT.
            HDC dc = GetDC(m_window);
            DrawFrame(dc);
            ReleaseDC(m_window, dc);
        }
    }
    // At a natural end the thread stays joinable; the next Stop joins it and, finding m_playing
    // false, posts no second ACN_STOP.
    m_playing = false;
    hold.unlock();
    Notify(ACN_STOP);
}

BOOL Animation::Stop() {
    // When no player was started or it was already joined, the result is TRUE only if a clip is
    // open.
    if (!m_player.joinable()) return m_clip != nullptr;
    bool wasPlaying;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stopping = true;
        wasPlaying = m_playing;
        m_playing = false;
    }
    // The player is woken outside the lock; join then waits until Run has returned, so no draw is
    // still running afterwards.
    m_wake.notify_all();
    m_player.join();
    if (wasPlaying) Notify(ACN_STOP);
    return TRUE;
}

void Animation::Close() {
    Stop();
    // The player is joined by now, so the painter and then the clip it refers to can go; the
    // control then repaints without a frame.
    if (!m_clip) return;
    m_painter.reset();
    m_clip.reset();
    InvalidateRect(m_window, nullptr, TRUE);
}

void Animation::DrawFrame(HDC dc) {
    if (!m_painter || !dc) return;
    RECT client;
    GetClientRect(m_window, &client);
    m_painter->Draw(dc, client, m_frame, GetWindowLongA(m_window, GWL_STYLE) & ACS_CENTER);
}

// The background is the parent's, as for static text; then the frame.
void Animation::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_window, &paint);
    if (!dc) return;
    HWND parent = GetParent(m_window);
    // The parent may supply a brush for WM_CTLCOLORSTATIC; without a parent or a brush, the 3D
    // face colour fills the client area.
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageA(
                              parent, WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(m_window)))
                        : nullptr;
    RECT client;
    GetClientRect(m_window, &client);
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
    {
        // Held so the player neither changes the frame nor draws with the same painter meanwhile.
        std::lock_guard<std::mutex> hold(m_lock);
        DrawFrame(dc);
    }
    EndPaint(m_window, &paint);
}

AnimationState Animation::State() {
    std::lock_guard<std::mutex> hold(m_lock);
    AnimationState state;
    state.open = m_clip != nullptr;
    state.playing = m_playing;
    state.frameCount = m_clip ? int(m_clip->frames.size()) : 0;
    state.frame = m_frame;
    state.framesAdvanced = m_advanced;
    return state;
}

// Posted, so that the player thread never waits for the parent.
void Animation::Notify(WORD code) {
    HWND parent = GetParent(m_window);
    if (parent)
        PostMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(m_window), code),
                     reinterpret_cast<LPARAM>(m_window));
}

Animation* AnimationOf(HWND window) {
    return reinterpret_cast<Animation*>(GetWindowLongA(window, kStateSlot));
}

LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Animation* animation = AnimationOf(window);
    switch (message) {
        case WM_NCCREATE:
            SetWindowLongA(window, kStateSlot, reinterpret_cast<LONG_PTR>(new Animation(window)));
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_NCDESTROY:
            // Deleting runs ~Animation, which stops and joins the player before the window goes.
            delete animation;
            SetWindowLongA(window, kStateSlot, 0);
            return DefWindowProcA(window, message, wParam, lParam);
        case ACM_OPENA:
            return animation && animation->Open(reinterpret_cast<LPCSTR>(lParam));
        case ACM_PLAY:
            // wParam is the repeat count; the words of lParam, read as signed shorts, are the
            // first and last frame, so 0xFFFF arrives as -1.
            return animation && animation->Play(int(wParam), short(LOWORD(lParam)),
                                                short(HIWORD(lParam)));
        case ACM_STOP:
            return animation && animation->Stop();
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills the background
        case WM_PAINT:
            if (!animation) return DefWindowProcA(window, message, wParam, lParam);
            animation->Paint();
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK AnimateProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return Handle(window, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

bool QueryAnimation(HWND window, AnimationState& state) {
    char name[32] = "";
    if (!GetClassNameA(window, name, sizeof name) || lstrcmpiA(name, ANIMATE_CLASSA) != 0)
        return false;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The slot holds a pointer into this process, so windows of other processes are refused.
    if (process != GetCurrentProcessId()) return false;
    Animation* animation = AnimationOf(window);
    if (!animation) return false;
    state = animation->State();
    return true;
}

}  // namespace vyx::comctl32
