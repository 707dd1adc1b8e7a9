// Which free face draws each Windows face: one table, and the choice of a
// row for a logical font on this machine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win32.h"

namespace vyx::gdi32 {

// Font files below the system's font folder; null when the face has no such
// style (bold or italic are then made from the regular outlines).
struct FaceFiles {
    const char* regular;
    const char* bold;
    const char* italic;
    const char* boldItalic;
};

struct FaceRow {
    const char* windowsName;  // as GetTextFaceA reports it (UTF-8 for the CJK names)
    BYTE pitchAndFamily;
    FaceFiles files;
    // Present whatever the machine's font list says (the system's own faces),
    // or present on a machine of this ANSI code page (0: no such rule).
    bool alwaysPresent;
    UINT codePage;
    // The Windows face's cell height per pixel of character height, where the
    // free face's differs (0: the free face's own).
    double cellPerEm = 0;
};

// The row of a logical font: the face asked for when the machine has it,
// else a face of the family and pitch asked for.
const FaceRow& ChooseFace(const LOGFONTA& font, const std::vector<std::string>& installed,
                          UINT codePage);

// The rows of the faces present on this machine, in the table's order,
// leaving out the names that only stand for another face (MS Shell Dlg, Helv).
std::vector<const FaceRow*> PresentFaces(const std::vector<std::string>& installed,
                                         UINT codePage);

// A UTF-8 face name in the machine's ANSI code page (as it is when it cannot be).
std::string Utf8ToAnsi(const char* utf8);

// The face that draws the characters the chosen face lacks (CJK ideographs,
// kana, hangul).
const FaceRow& FallbackFace();

// Full path of a file of the table.
std::string FontFilePath(const char* file);

}  // namespace vyx::gdi32
