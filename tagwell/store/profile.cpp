#include "profile.h"

#include <cstdio>

namespace {

constexpr UINT kDamagedFilesText = 302;
constexpr const char* kWarningCaption = "Vyx Information";

HINSTANCE g_stringModule = nullptr;

int Failed() {
    ShowDamagedFilesWarning();
    return 0;
}

}  // namespace

void SetStoreStringModule(HINSTANCE module) { g_stringModule = module; }

void ShowDamagedFilesWarning() {
    char text[512] = "";
    LoadStringA(g_stringModule, kDamagedFilesText, text, sizeof text);
    MessageBoxA(nullptr, text, kWarningCaption, MB_SYSTEMMODAL | MB_ICONWARNING | MB_OK);
}

int ProfileWriteInt(const char* section, const char* key, int value, const char* file) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return ProfileWriteString(section, key, text, file);
}

int ProfileWriteString(const char* section, const char* key, const char* text, const char* file) {
    if (!WritePrivateProfileStringA(section, key, text, file)) return Failed();
    return 1;
}

int ProfileReadInt(const char* section, const char* key, int defaultValue, const char* file,
                   int* out) {
    *out = int(GetPrivateProfileIntA(section, key, defaultValue, file));
    if (*out == defaultValue) return Failed();
    return 1;
}

int ProfileReadString(const char* section, const char* key, const char* defaultText, char* buffer,
                      DWORD size, const char* file) {
    GetPrivateProfileStringA(section, key, defaultText, buffer, size, file);
    if (size == 0 || lstrcmpiA(buffer, defaultText) == 0) return Failed();
    return 1;
}
