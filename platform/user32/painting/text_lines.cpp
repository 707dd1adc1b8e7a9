#include "text_lines.h"

#include <algorithm>

#include "win32.h"

namespace vyx::user32 {
namespace {

constexpr int kTabChars = 8;  // tab stops every eight average characters
const std::string kEllipsis = "...";

// Bytes of the character at s[i]: 2 for a double-byte character.
size_t CharAt(const std::string& s, size_t i) {
    return IsDBCSLeadByte(BYTE(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// Takes & prefixes out: "&&" is one "&", "&x" marks x.
TextLine WithoutPrefixes(const std::string& s) {
    TextLine line;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != '&' && line.underline < 0) line.underline = int(line.text.size());
        }
        line.text += s[i];
        if (CharAt(s, i) == 2) line.text += s[++i];
    }
    return line;
}

std::vector<std::string> Paragraphs(const std::string& text, UINT format) {
    std::vector<std::string> out(1);
    if (format & DT_SINGLELINE) {
        out[0] = text;
        return out;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.emplace_back();
        } else {
            out.back() += text[i];
        }
    }
    return out;
}

// Where the line starting at `start` ends to fit `width`: after the last
// space run or before a double-byte character that fits, else after the last
// character that fits (at least one). `next` is where the next line starts.
size_t BreakAt(const std::string& s, const std::vector<int>& at, size_t start, int width,
               size_t& next) {
    size_t lastFit = start, lastBreak = 0, breakNext = 0;
    for (size_t i = start; i < s.size();) {
        size_t n = CharAt(s, i);
        if (s[i] == ' ') {
            size_t end = i;
            while (i < s.size() && s[i] == ' ') ++i;
            lastBreak = end;
            breakNext = i;
            continue;
        }
        if (n == 2 && i > start) {
            lastBreak = i;
            breakNext = i;
        }
        if (at[i + n] - at[start] > width) break;
        lastFit = i + n;
        i += n;
    }
    if (lastFit >= s.size()) {
        next = s.size();
        return s.size();
    }
    if (lastBreak > start) {
        next = breakNext;
        return lastBreak;
    }
    if (lastFit == start) lastFit = start + CharAt(s, start);
    next = lastFit;
    return next;
}

int WidthOf(HDC dc, const std::string& text, UINT format) {
    return Positions(dc, text, format).back();
}

// The longest start of the line, in whole characters, that fits `width`
// with the ellipsis after it; with `wordsOnly`, it ends before a space.
size_t FittingStart(HDC dc, const TextLine& line, UINT format, int width, bool wordsOnly) {
    std::vector<int> at = Positions(dc, line.text, format);
    int dots = WidthOf(dc, kEllipsis, format);
    size_t keep = 0;
    for (size_t i = 0; i < line.text.size();) {
        size_t n = CharAt(line.text, i);
        if (at[i + n] + dots > width) break;
        i += n;
        if (!wordsOnly || (i < line.text.size() && line.text[i] == ' ')) keep = i;
    }
    return keep;
}

// Cuts the line so that it and an ellipsis after it fit `width`: after the
// last character that fits, or (DT_WORD_ELLIPSIS) the last word that does.
void EllipsizeEnd(HDC dc, TextLine& line, UINT format, int width) {
    size_t keep = 0;
    if (format & DT_WORD_ELLIPSIS) keep = FittingStart(dc, line, format, width, true);
    if (!keep) keep = FittingStart(dc, line, format, width, false);
    line.text = line.text.substr(0, keep) + kEllipsis;
    if (line.underline >= int(keep)) line.underline = -1;
}

// DT_PATH_ELLIPSIS: the ellipsis goes in the middle, keeping what follows the
// last backslash (the file's name) whole as long as it fits.
void EllipsizePath(HDC dc, TextLine& line, UINT format, int width) {
    size_t slash = line.text.rfind('\\');
    if (slash == std::string::npos || slash == 0) return EllipsizeEnd(dc, line, format, width);
    std::string tail = kEllipsis + line.text.substr(slash);
    int tailWidth = WidthOf(dc, tail, format);
    TextLine head{line.text.substr(0, slash)};
    size_t keep = FittingStart(dc, head, format, width - tailWidth + WidthOf(dc, kEllipsis, format),
                               false);
    line.text = head.text.substr(0, keep) + tail;
    line.underline = -1;
    if (WidthOf(dc, line.text, format) > width) EllipsizeEnd(dc, line, format, width);
}

}  // namespace

std::vector<int> Positions(HDC dc, const std::string& line, UINT format) {
    std::vector<int> extents(line.size());
    SIZE size{};
    if (!line.empty())
        GetTextExtentExPointA(dc, line.c_str(), int(line.size()), -1, nullptr, extents.data(),
                              &size);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    int tab = std::max<int>(1, kTabChars * tm.tmAveCharWidth);
    std::vector<int> at(line.size() + 1, 0);
    int pen = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        at[i] = pen;
        int advance = extents[i] - (i ? extents[i - 1] : 0);
        if (line[i] == '\t' && (format & DT_EXPANDTABS)) advance = tab - pen % tab;
        pen += advance;
    }
    at[line.size()] = pen;
    return at;
}

std::vector<TextLine> BreakText(HDC dc, const std::string& text, UINT format, int width) {
    std::vector<TextLine> lines;
    bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    for (const std::string& paragraph : Paragraphs(text, format)) {
        TextLine whole = (format & DT_NOPREFIX) ? TextLine{paragraph} : WithoutPrefixes(paragraph);
        std::vector<int> at = Positions(dc, whole.text, format);
        size_t start = 0;
        do {
            size_t next = whole.text.size();
            size_t end = wrap ? BreakAt(whole.text, at, start, width, next) : next;
            TextLine line{whole.text.substr(start, end - start)};
            if (whole.underline >= int(start) && whole.underline < int(end))
                line.underline = whole.underline - int(start);
            lines.push_back(std::move(line));
            start = next;
        } while (start < whole.text.size());
    }
    for (TextLine& line : lines) {
        line.width = Positions(dc, line.text, format).back();
        if (line.width <= width) continue;
        if (format & DT_PATH_ELLIPSIS) EllipsizePath(dc, line, format, width);
        else if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) EllipsizeEnd(dc, line, format, width);
        line.width = WidthOf(dc, line.text, format);
    }
    return lines;
}

}  // namespace vyx::user32
