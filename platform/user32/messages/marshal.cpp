/*
 * Carries pointer parameters across processes. MarshalRequest packs what the sender's pointer
 * holds into a byte string. On the receiving thread, ServeCarried points the message at a local
 * copy of those bytes, calls the window, and fills `reply` with what must go back. UnmarshalReply
 * then writes that reply into the sender's own buffer, so the three calls run in that order around
 * the transport.
 */
#include "marshal.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "user32/windows/local_windows.h"

namespace vyx::user32 {
namespace {
bool IsWindowPos(UINT message) {
    return message == WM_WINDOWPOSCHANGING || message == WM_WINDOWPOSCHANGED;
}
}  // namespace

std::string MarshalRequest(UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_SETTEXT && lParam) {
        const char* text = reinterpret_cast<const char*>(lParam);
        // The terminating NUL is carried, so the receiver's c_str is the same text. A null lParam
        // sends an empty payload, which ServeCarried turns back into a null.
        return std::string(text, std::strlen(text) + 1);
    }
    if (IsWindowPos(message) && lParam)
        return std::string(reinterpret_cast<const char*>(lParam), sizeof(WINDOWPOS));
    return {};
}

LRESULT ServeCarried(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     const std::string& payload, std::string& reply) {
    if (message == WM_SETTEXT) {
        LPARAM text = payload.empty() ? 0 : reinterpret_cast<LPARAM>(payload.c_str());
        return CallWindow(window, message, wParam, text);
    }
    if (message == WM_GETTEXT) {
        std::vector<char> buffer(wParam + 1, '\0');
        LRESULT n = CallWindow(window, message, wParam, reinterpret_cast<LPARAM>(buffer.data()));
        // This keeps the copied characters plus their NUL, capped at wParam. For example, with
        // wParam 10, a result of 4 keeps 5 bytes and a result of 20 keeps 10. A negative result
        // keeps 1.
        size_t keep = std::min<size_t>(wParam, static_cast<size_t>(std::max<LRESULT>(n, 0)) + 1);
        reply.assign(buffer.data(), keep);
        return n;
    }
    if (message == TCM_GETITEMRECT) {
        RECT r{};
        LRESULT result = CallWindow(window, message, wParam, reinterpret_cast<LPARAM>(&r));
        reply.assign(reinterpret_cast<const char*>(&r), sizeof r);
        return result;
    }
    // The window may change the structure, so the possibly edited copy becomes the reply.
    if (IsWindowPos(message) && payload.size() == sizeof(WINDOWPOS)) {
        WINDOWPOS pos;
        std::memcpy(&pos, payload.data(), sizeof pos);
        LRESULT r = CallWindow(window, message, wParam, reinterpret_cast<LPARAM>(&pos));
        reply.assign(reinterpret_cast<const char*>(&pos), sizeof pos);
        return r;
    }
    // Any other message passes its parameters through as plain numbers.
    return CallWindow(window, message, wParam, lParam);
}

void UnmarshalReply(UINT message, WPARAM wParam, LPARAM lParam, LRESULT, const std::string& reply) {
    // At most wParam bytes are written into the sender's buffer.
    if (message == WM_GETTEXT && lParam && wParam)
        std::memcpy(reinterpret_cast<char*>(lParam), reply.data(), std::min<size_t>(reply.size(), wParam));
    if (message == TCM_GETITEMRECT && lParam && reply.size() == sizeof(RECT))
        std::memcpy(reinterpret_cast<RECT*>(lParam), reply.data(), sizeof(RECT));
    if (message == WM_WINDOWPOSCHANGING && lParam && reply.size() == sizeof(WINDOWPOS))
        std::memcpy(reinterpret_cast<WINDOWPOS*>(lParam), reply.data(), sizeof(WINDOWPOS));
}

}  // namespace vyx::user32
