/*
 * Parses the machine-description text into a Description in two passes. The first pass splits the
 * lines into sections and key/value entries, with section names and keys lowercased, duplicates
 * rejected and line numbers kept. The second pass reads [machine] and [screen] first, then
 * adapters, monitors and fonts in file order. Resolve then cross-checks monitors against adapters.
 * Every error goes through Checker, which writes "file:line: message" into the caller's
 * DescriptionError and returns false, and the parse then returns nullopt at the first failure.
 */
#include "description.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "codepages.h"

namespace vyx::machine {
namespace {

// The unsigned char cast keeps isspace defined for bytes above 0x7F.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Compares byte by byte with tolower, so lengths must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Splits "adapter 2" into kind and index; a plain section has index -1.
bool SplitIndexed(std::string_view name, std::string& kind, int& index) {
    // "adapter 2" gives kind "adapter" and index 2. "adapter x", "adapter 2x" and "adapter 0"
    // fail. A name without a blank always succeeds, with index -1.
    auto space = name.find(' ');
    if (space == std::string_view::npos) {
        kind = std::string(name);
        index = -1;
        return true;
    }
    kind = std::string(name.substr(0, space));
    auto digits = Trim(name.substr(space + 1));
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return ec == std::errc() && end == digits.data() + digits.size() && index >= 1;
}

// Holds references to the file name and the error, so it must not outlive either. Fail returns
// false so callers can write return check.Fail(...).
class Checker {
public:
    Checker(const std::string& file, DescriptionError& error) : file_(file), error_(error) {}

    bool Fail(int line, const std::string& message) {
        error_.message = file_ + ":" + std::to_string(line) + ": " + message;
        return false;
    }

    // Keys are already lowercased by the parser, so an exact match against these lowercase lists
    // is enough.
    bool OnlyKeys(const Section& s, std::initializer_list<std::string_view> allowed) {
        for (const Entry& e : s.entries) {
            if (std::find(allowed.begin(), allowed.end(), e.key) == allowed.end())
                return Fail(e.line, "unknown field '" + e.key + "' in [" + s.name + "]");
        }
        return true;
    }

    // An absent key leaves out untouched, so callers load the default first. The bounds are
    // inclusive: width = 300 fails against 320..16384.
    bool Number(const Section& s, std::string_view key, long long min, long long max,
                long long& out) {
        const Entry* e = s.Find(key);
        if (!e) return true;
        if (!ParseNumber(e->value, out) || out < min || out > max)
            return Fail(e->line, "'" + e->key + "' must be a number from " + std::to_string(min) +
                                     " to " + std::to_string(max) + ", not '" + e->value + "'");
        return true;
    }

    bool Bool(const Section& s, std::string_view key, bool& out) {
        const Entry* e = s.Find(key);
        if (e && !ParseBool(e->value, out))
            return Fail(e->line, "'" + e->key + "' must be yes or no, not '" + e->value + "'");
        return true;
    }

    // Needs a positive width and height: "10 0 10 768" fails because right equals left.
    bool Rect(const Section& s, std::string_view key, RECT& out) {
        const Entry* e = s.Find(key);
        if (e && (!ParseRect(e->value, out) || out.right <= out.left || out.bottom <= out.top))
            return Fail(e->line, "'" + e->key + "' must be 'left top right bottom', not '" +
                                     e->value + "'");
        return true;
    }

private:
    const std::string& file_;
    DescriptionError& error_;
};

bool ReadMachineSection(const Section& s, Description& d, Checker& check) {
    if (!check.OnlyKeys(s, {"os", "language", "codepage", "safe_mode", "clock_scale"}))
        return false;
    if (const Entry* e = s.Find("os")) {
        auto version = ParseOsName(e->value);
        if (!version)
            return check.Fail(e->line, "unknown os '" + e->value +
                                           "' (one of 95, 98, Me, NT4, 2000)");
        d.os = OsInfoFor(*version);
    }
    // n starts at the current value, so a missing field keeps the default.
    long long n = d.language;
    if (!check.Number(s, "language", 1, 0xffff, n)) return false;
    d.language = static_cast<LANGID>(n);
    // Without a code page the machine takes the one Windows pairs with its language.
    n = d.codePage;
    // With no codepage field, language 0x411 gives 0x411 & 0x3FF = 0x11, so 932. A neutral
    // language gives 0 and leaves the default in place.
    if (!s.Find("codepage") && AnsiCodePageOfLanguage(d.language))
        n = AnsiCodePageOfLanguage(d.language);
    if (!check.Number(s, "codepage", 1, 65535, n)) return false;
    // Whatever n ends as, given or derived, must be one of these code pages.
    static const std::set<long long> kCodePages = {874, 932, 936, 949, 950, 1250, 1251,
                                                   1252, 1253, 1254, 1255, 1256, 1257};
    if (!kCodePages.count(n)) return check.Fail(s.Find("codepage")->line, "unsupported codepage");
    d.codePage = static_cast<UINT>(n);
    if (!check.Bool(s, "safe_mode", d.safeMode)) return false;
    // used must cover the whole text, so "2x" fails. throw 0 sends range errors to the same
    // message as stod's own exceptions.
    if (const Entry* e = s.Find("clock_scale")) {
        try {
            size_t used = 0;
            d.clockScale = std::stod(e->value, &used);
            if (used != e->value.size() || d.clockScale < 1 || d.clockScale > 10000) throw 0;
        } catch (...) {
            return check.Fail(e->line, "'clock_scale' must be a number from 1 to 10000");
        }
    }
    return true;
}

bool ReadScreenSection(const Section& s, Description& d, Checker& check) {
    if (!check.OnlyKeys(s, {"width", "height", "bits_per_pixel", "dpi"})) return false;
    long long w = d.screenWidth, h = d.screenHeight, bpp = d.bitsPerPixel, dpi = d.dpi;
    if (!check.Number(s, "width", 320, 16384, w) || !check.Number(s, "height", 200, 16384, h) ||
        !check.Number(s, "dpi", 48, 480, dpi) || !check.Number(s, "bits_per_pixel", 1, 32, bpp))
        return false;
    // These are the only depths accepted. The 1..32 range check above runs first.
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32)
        return check.Fail(s.Find("bits_per_pixel")->line, "bits_per_pixel must be 4, 8, 16, 24 or 32");
    d.screenWidth = int(w), d.screenHeight = int(h), d.bitsPerPixel = int(bpp), d.dpi = int(dpi);
    return true;
}

// Adapters get no unknown-field check. The whole section is kept in fields, for values such as
// driver_key read elsewhere.
bool ReadAdapterSection(const Section& s, int index, Description& d, Checker& check) {
    Adapter a;
    a.index = index;
    // Index 2 defaults to \\.\DISPLAY2.
    a.device = s.Get("device", "\\\\.\\DISPLAY" + std::to_string(index));
    a.description = s.Get("description", "Display adapter");
    a.fields = s;
    if (!check.Bool(s, "maker_driver", a.makerDriver)) return false;
    // Devices are compared without case, so an explicit device equal to another adapter's default
    // also counts as given twice.
    if (d.FindAdapter(a.device)) return check.Fail(s.line, "device " + a.device + " given twice");
    d.adapters.push_back(a);
    return true;
}

bool ReadMonitorSection(const Section& s, int index, Description& d, Checker& check) {
    if (!check.OnlyKeys(s, {"adapter", "rect", "work", "primary"})) return false;
    Monitor m;
    m.index = index;
    // A monitor without an adapter field sits on adapter 1.
    long long adapter = 1;
    if (!check.Number(s, "adapter", 1, 64, adapter)) return false;
    m.adapter = int(adapter);
    if (!check.Bool(s, "primary", m.primary)) return false;
    // The full screen is only a default for the primary monitor. Any other monitor must give its
    // rect.
    m.rect = {0, 0, d.screenWidth, d.screenHeight};
    if (!s.Find("rect") && !m.primary)
        return check.Fail(s.line, "a monitor that is not primary needs a 'rect'");
    if (!check.Rect(s, "rect", m.rect)) return false;
    // work defaults to the monitor's own rect.
    m.work = m.rect;
    if (!check.Rect(s, "work", m.work)) return false;
    // Only the top edge is clamped to the monitor.
    m.work.top = std::max(m.work.top, m.rect.top);  // a work area never leaves its monitor
    d.monitors.push_back(m);
    return true;
}

bool Resolve(Description& d, Checker& check, int lastLine) {
    if (d.adapters.empty()) return check.Fail(lastLine, "the machine needs at least one [adapter N]");
    // With no [monitor N], one primary monitor covering the screen goes on the adapter listed
    // first in the file.
    if (d.monitors.empty()) {
        Monitor m;
        m.index = 1, m.adapter = d.adapters.front().index, m.primary = true;
        m.rect = m.work = {0, 0, d.screenWidth, d.screenHeight};
        d.monitors.push_back(m);
    }
    int primaries = 0;
    for (Monitor& m : d.monitors) {
        auto it = std::find_if(d.adapters.begin(), d.adapters.end(),
                               [&](const Adapter& a) { return a.index == m.adapter; });
        const Section* s = d.FindSection("monitor " + std::to_string(m.index));
        // The default monitor has no section, so its errors point at the file's last line.
        int line = s ? s->line : lastLine;
        if (it == d.adapters.end())
            return check.Fail(line, "monitor " + std::to_string(m.index) + " names adapter " +
                                        std::to_string(m.adapter) + ", which does not exist");
        // Each adapter may carry at most one monitor. The error is reported on whichever monitor
        // of the pair is checked first.
        for (const Monitor& other : d.monitors)
            if (&other != &m && other.adapter == m.adapter)
                return check.Fail(line, "two monitors on adapter " + std::to_string(m.adapter));
        m.device = it->device;
        // A bool adds 0 or 1, so this counts the primary monitors.
        primaries += m.primary;
    }
    if (primaries != 1) return check.Fail(lastLine, "exactly one monitor must be primary");
    return true;
}

}  // namespace

// Returns the first match. Only [fonts] can hold repeated keys, all named "font".
const Entry* Section::Find(std::string_view key) const {
    for (const Entry& e : entries)
        if (EqualNoCase(e.key, key)) return &e;
    return nullptr;
}

std::string Section::Get(std::string_view key, std::string_view fallback) const {
    const Entry* e = Find(key);
    return e ? e->value : std::string(fallback);
}

const Section* Description::FindSection(std::string_view name) const {
    for (const Section& s : sections)
        if (EqualNoCase(s.name, name)) return &s;
    return nullptr;
}

const Adapter* Description::FindAdapter(std::string_view device) const {
    for (const Adapter& a : adapters)
        if (EqualNoCase(a.device, device)) return &a;
    return nullptr;
}

// Null is possible only before Resolve has checked that exactly one monitor is primary.
const Monitor* Description::PrimaryMonitor() const {
    for (const Monitor& m : monitors)
        if (m.primary) return &m;
    return nullptr;
}

// The table is indexed by the enum's numeric value, so its rows must follow the enum's order. The
// last column is the platform id: 1 for the 9x family, 2 for NT.
const OsInfo& OsInfoFor(OsVersion version) {
    // 9x builds carry the version in the high word of the build number, as 9x reports it.
    static const OsInfo kTable[] = {
        {OsVersion::Win95, "95", 4, 0, 0x040003B6, 1},
        {OsVersion::Win98, "98", 4, 10, 0x040A07CE, 1},
        {OsVersion::WinMe, "Me", 4, 90, 0x045A0BB8, 1},
        {OsVersion::NT4, "NT4", 4, 0, 1381, 2},
        {OsVersion::Win2000, "2000", 5, 0, 2195, 2},
    };
    return kTable[static_cast<int>(version)];
}

// Matching ignores case, so "me" and "nt4" are accepted.
std::optional<OsVersion> ParseOsName(std::string_view name) {
    for (OsVersion v : {OsVersion::Win95, OsVersion::Win98, OsVersion::WinMe, OsVersion::NT4,
                        OsVersion::Win2000}) {
        if (EqualNoCase(name, OsInfoFor(v).name)) return v;
    }
    return std::nullopt;
}

// Trims and lowercases first, so " Yes " works. Unknown text returns false and leaves out
// unchanged.
bool ParseBool(std::string_view text, bool& out) {
    std::string t = Lower(Trim(text));
    if (t == "yes" || t == "true" || t == "1") return out = true, true;
    if (t == "no" || t == "false" || t == "0") return out = false, true;
    return false;
}

// Takes an optional '-' and an optional 0x prefix: "0x409" gives 1033 and "-0x10" gives -16. "+5",
// an empty text and a bare "0x" fail.
bool ParseNumber(std::string_view text, long long& out) {
    text = Trim(text);
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    unsigned long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    // The magnitude is limited to 32 bits before the sign is applied.
    if (value > 0xFFFFFFFFull) return false;
    out = negative ? -static_cast<long long>(value) : static_cast<long long>(value);
    return true;
}

// Numbers are split by a blank, tab or comma, with blanks trimmed around them, so "0, 0,1024 768"
// works. A fifth number makes the trailing check fail.
bool ParseRect(std::string_view text, RECT& out) {
    long long v[4];
    for (int i = 0; i < 4; ++i) {
        text = Trim(text);
        auto end = text.find_first_of(" \t,");
        if (!ParseNumber(text.substr(0, end), v[i])) return false;
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    if (!Trim(text).empty()) return false;
    out = {LONG(v[0]), LONG(v[1]), LONG(v[2]), LONG(v[3])};
    return true;
}

std::optional<Description> ParseDescription(std::string_view text, const std::string& file,
                                            DescriptionError& error) {
    Description d;
    d.file = file;
    d.os = OsInfoFor(OsVersion::Win98);
    Checker check(file, error);
    int lineNo = 0;
    // A final newline adds no empty line, because the loop stops once the text is used up.
    while (!text.empty()) {
        ++lineNo;
        auto nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        if (line.front() == '[') {
            if (line.back() != ']') return check.Fail(lineNo, "a section name ends with ']'"), std::nullopt;
            // "[Adapter 1]" is stored and matched as "adapter 1".
            std::string name = Lower(Trim(line.substr(1, line.size() - 2)));
            std::string kind;
            int index;
            if (!SplitIndexed(name, kind, index))
                return check.Fail(lineNo, "bad section name [" + name + "]"), std::nullopt;
            bool indexed = kind == "adapter" || kind == "monitor";
            bool plain = kind == "machine" || kind == "screen" || kind == "fonts" ||
                         kind == "install";
            // Indexed kinds need an index and plain kinds must not have one, so "[machine 1]" and
            // "[adapter]" are both rejected.
            if (!(indexed && index > 0) && !(plain && index < 0))
                return check.Fail(lineNo, "unknown section [" + name + "]"), std::nullopt;
            if (d.FindSection(name))
                return check.Fail(lineNo, "section [" + name + "] given twice"), std::nullopt;
            d.sections.push_back({name, lineNo, {}});
            continue;
        }
        if (d.sections.empty())
            return check.Fail(lineNo, "a field outside any section"), std::nullopt;
        // A field belongs to the section opened most recently.
        Section& section = d.sections.back();
        // A font line is taken whole, without '=' or comment handling.
        if (section.name == "fonts") {
            section.entries.push_back({"font", std::string(line), lineNo});
            continue;
        }
        if (section.name == "install") {
            // "<Windows path> = <built file>": the path keeps its case.
            auto eq = line.rfind(" = ");
            if (eq == std::string_view::npos)
                return check.Fail(lineNo, "expected '<Windows path> = <built file>'"), std::nullopt;
            d.installs.push_back({std::string(Trim(line.substr(0, eq))),
                                  std::string(Trim(line.substr(eq + 3))), lineNo});
            continue;
        }
        // A comment may follow a value after a blank: "os = 98  # ...".
        for (size_t hash = line.find('#'); hash != std::string_view::npos;
             hash = line.find('#', hash + 1)) {
            if (hash > 0 && std::isspace(static_cast<unsigned char>(line[hash - 1]))) {
                line = Trim(line.substr(0, hash));
                break;
            }
        }
        // The first '=' splits the line, so a value may itself contain '='.
        auto eq = line.find('=');
        if (eq == std::string_view::npos)
            return check.Fail(lineNo, "expected 'field = value'"), std::nullopt;
        std::string key = Lower(Trim(line.substr(0, eq)));
        if (key.empty()) return check.Fail(lineNo, "a field needs a name"), std::nullopt;
        if (section.Find(key))
            return check.Fail(lineNo, "field '" + key + "' given twice"), std::nullopt;
        section.entries.push_back({key, std::string(Trim(line.substr(eq + 1))), lineNo});
    }

    // Screen first: monitors default to its size.
    for (const char* name : {"machine", "screen"}) {
        const Section* s = d.FindSection(name);
        if (!s) continue;
        bool ok = std::string_view(name) == "machine" ? ReadMachineSection(*s, d, check)
                                                      : ReadScreenSection(*s, d, check);
        if (!ok) return std::nullopt;
    }
    // The sections have already been validated, so SplitIndexed cannot fail here. Adapters are
    // added in file order, and Resolve relies on that order for the default monitor.
    for (const Section& s : d.sections) {
        std::string kind;
        int index;
        SplitIndexed(s.name, kind, index);
        bool ok = true;
        if (kind == "adapter") ok = ReadAdapterSection(s, index, d, check);
        if (kind == "monitor") ok = ReadMonitorSection(s, index, d, check);
        if (kind == "fonts")
            for (const Entry& e : s.entries) d.fonts.push_back(e.value);
        if (!ok) return std::nullopt;
    }
    // lineNo is now the last line, used for errors that belong to no section.
    if (!Resolve(d, check, lineNo)) return std::nullopt;
    return d;
}

}  // namespace vyx::machine
