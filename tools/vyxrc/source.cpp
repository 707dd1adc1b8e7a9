/*
 * Parses a resource text line by line into a ResourceSource. Each line is split into tokens:
 * words, numbers, quoted texts and bars, with # starting a comment. A LineReader consumes those
 * tokens in order and throws ParseError on anything unexpected. The Parser holds at most one open
 * block (strings, dialog, menu, accelerators or toolbar) and sends each line to that block's
 * handler until its end line moves the finished entry into the output. Outside a block, a line
 * starts with a keyword. ParseResourceSource numbers the lines, calls Finish to refuse an unclosed
 * block, and formats the first error as "file:line: message".
 */
#include "source.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace vyx::vyxrc {
namespace {

// number matters only for Number tokens; text holds the spelling for words and numbers, and the
// unescaped content for quoted text.
struct Token {
    enum Kind { Word, Number, Text, Bar } kind = Word;
    std::string text;  // word, or the unescaped text
    long long number = 0;
};

// Thrown inside the parser only, caught by ParseResourceSource.
struct ParseError {
    std::string message;
};

// Only n, r, t, quote and backslash are known; any other character returns false, and the caller
// reports an unknown escape.
bool Unescape(char c, std::string& out) {
    switch (c) {
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        default: return false;
    }
}

std::vector<Token> Tokenize(const std::string& line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // A carriage return left by a CRLF line ending is skipped like a blank.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '|') {
            tokens.push_back({Token::Bar, "|", 0});
            ++i;
        } else if (c == '"') {
            Token t{Token::Text, {}, 0};
            for (++i;; ++i) {
                // A text must close on the line it opens.
                if (i >= line.size()) throw ParseError{"unterminated text"};
                if (line[i] == '"') break;
                if (line[i] == '\\') {
                    if (++i >= line.size() || !Unescape(line[i], t.text))
                        throw ParseError{"unknown escape in text"};
                } else {
                    t.text += line[i];
                }
            }
            ++i;
            tokens.push_back(std::move(t));
        } else {
            // A word runs to the next blank, bar, quote or #, so a|b is three tokens.
            size_t end = line.find_first_of(" \t\r|\"#", i);
            std::string word = line.substr(i, end == std::string::npos ? end : end - i);
            i = end == std::string::npos ? line.size() : end;
            char* stop = nullptr;
            // Base 0 lets strtoll read decimal, 0x hexadecimal and leading-0 octal; 010 is 8.
            long long n = std::strtoll(word.c_str(), &stop, 0);
            // A token is numeric only if it starts with a digit or minus and strtoll used every
            // character, so 12px, - and -x stay words.
            bool numeric = (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-') &&
                           *stop == '\0';
            tokens.push_back({numeric ? Token::Number : Token::Word, word, n});
        }
    }
    return tokens;
}

// Each getter checks the next token's kind, advances one token, and throws when the kind differs
// or the line has ended; it holds a reference, so the tokens must outlive it.
class LineReader {
public:
    explicit LineReader(const std::vector<Token>& tokens) : tokens_(tokens) {}

    bool AtEnd() const { return pos_ >= tokens_.size(); }

    long long Number(const char* what, long long low, long long high) {
        if (AtEnd() || tokens_[pos_].kind != Token::Number)
            throw ParseError{std::string("expected ") + what};
        long long n = tokens_[pos_++].number;
        // Both bounds are inclusive, and a value strtoll clamped on overflow still fails them.
        if (n < low || n > high) throw ParseError{std::string(what) + " out of range"};
        return n;
    }
    uint16_t Id(const char* what) { return static_cast<uint16_t>(Number(what, 0, 0xFFFF)); }
    int16_t Unit(const char* what) {
        return static_cast<int16_t>(Number(what, -32768, 32767));
    }

    std::string Text(const char* what) {
        if (AtEnd() || tokens_[pos_].kind != Token::Text)
            throw ParseError{std::string("expected ") + what + " in quotes"};
        return tokens_[pos_++].text;
    }
    bool NextIsText() const { return !AtEnd() && tokens_[pos_].kind == Token::Text; }
    bool NextIsNumber() const { return !AtEnd() && tokens_[pos_].kind == Token::Number; }

    std::string Word(const char* what) {
        if (AtEnd() || tokens_[pos_].kind != Token::Word)
            throw ParseError{std::string("expected ") + what};
        return tokens_[pos_++].text;
    }

    // "A | B | ~C | 0x10": bits set by the names, minus the bits after "~".
    void Style(uint32_t& value) {
        if (AtEnd()) throw ParseError{"expected a style"};
        for (;;) {
            const Token& t = tokens_[pos_++];
            // Words are never empty, so text[0] always exists.
            bool clear = t.kind == Token::Word && t.text[0] == '~';
            uint32_t bits = 0;
            if (t.kind == Token::Number) {
                bits = static_cast<uint32_t>(t.number);
            } else if (t.kind == Token::Word) {
                // The name is looked up without its ~.
                auto v = StyleValue(clear ? t.text.substr(1) : t.text);
                if (!v) throw ParseError{"unknown style name " + t.text};
                bits = *v;
            } else {
                throw ParseError{"expected a style name or number"};
            }
            value = clear ? (value & ~bits) : (value | bits);
            if (AtEnd()) return;
            if (tokens_[pos_].kind != Token::Bar) throw ParseError{"expected | between styles"};
            ++pos_;
        }
    }

    // Called after a line's fields, so a leftover token is reported by its text.
    void End() {
        if (!AtEnd()) throw ParseError{"unexpected " + tokens_[pos_].text};
    }

private:
    const std::vector<Token>& tokens_;
    size_t pos_ = 0;
};

// Every control starts with these bits; its style list adds to or clears from them.
constexpr uint32_t kChildDefaults = 0x40000000 | 0x10000000;         // WS_CHILD | WS_VISIBLE
// A dialog's starting style; a style line keeps only the set-font bit of it.
constexpr uint32_t kDialogDefaults = 0x80000000 | 0x00C00000 | 0x00080000 | 0x0080;
// Set by a font line and kept across a later style line.
constexpr uint32_t kSetFont = 0x0040;

class Parser {
public:
    Parser(const std::filesystem::path& file, ResourceSource& out) : file_(file), out_(out) {}

    // Blank and comment-only lines are skipped even inside blocks; otherwise an open block takes
    // every line, so blocks cannot nest except pop-ups within a menu.
    void Line(const std::string& text, int number) {
        std::vector<Token> tokens = Tokenize(text);
        if (tokens.empty()) return;
        LineReader r(tokens);
        // At most one block is open, since only the keyword branch below opens one.
        if (inStrings_) return StringLine(r, number);
        if (dialog_) return DialogLine(r);
        if (menu_) return MenuLine(r);
        if (accelerators_) return AcceleratorLine(r);
        if (toolbar_) return ToolBarLine(r);
        std::string keyword = r.Word("a keyword");
        if (keyword == "language") {
            // The language applies to every entry started after this line until the next language
            // line; it starts at 0.
            language_ = r.Id("a language identifier");
        } else if (keyword == "strings") {
            inStrings_ = true;
        } else if (keyword == "bitmap" || keyword == "icon") {
            FileResource f{keyword == "bitmap" ? FileResource::Bitmap : FileResource::Icon,
                           r.Id("an identifier"), language_, {}, number};
            // A relative file name is taken from the resource text's directory; an absolute one
            // stands as given.
            f.file = file_.parent_path() / r.Text("a file name");
            out_.files.push_back(f);
        } else if (keyword == "dialog") {
            DialogEntry d;
            d.id = r.Id("an identifier");
            d.language = language_;
            d.x = r.Unit("x");
            d.y = r.Unit("y");
            d.cx = r.Unit("cx");
            d.cy = r.Unit("cy");
            // The dialog starts with the default style, no font and no controls, and later lines
            // fill it in until end.
            d.style = kDialogDefaults;
            d.line = number;
            dialog_ = std::move(d);
        } else if (keyword == "menu" || keyword == "menuex") {
            menu_ = MenuEntry{r.Id("an identifier"), language_, keyword == "menuex", {}, number};
        } else if (keyword == "accelerators") {
            accelerators_ = AcceleratorTableEntry{r.Id("an identifier"), language_, {}, number};
        } else if (keyword == "toolbar") {
            toolbar_ = ToolBarEntry{r.Id("an identifier"), language_, 0, 0, {}, number};
            // Button sizes must lie from 1 to 256.
            toolbar_->width = static_cast<uint16_t>(r.Number("a button width", 1, 256));
            toolbar_->height = static_cast<uint16_t>(r.Number("a button height", 1, 256));
        } else {
            throw ParseError{"unknown keyword " + keyword};
        }
        r.End();
    }

    void Finish() {
        // Finish runs after the last line, so these errors carry the text's last line number.
        if (inStrings_) throw ParseError{"strings block without end"};
        if (dialog_) throw ParseError{"dialog " + std::to_string(dialog_->id) + " without end"};
        if (menu_) throw ParseError{"menu " + std::to_string(menu_->id) + " without end"};
        if (accelerators_)
            throw ParseError{"accelerators " + std::to_string(accelerators_->id) + " without end"};
        if (toolbar_) throw ParseError{"toolbar " + std::to_string(toolbar_->id) + " without end"};
    }

private:
    void StringLine(LineReader& r, int number) {
        if (!r.NextIsNumber()) {
            // In a strings block a line is either an id and text, or end alone.
            if (r.Word("a string identifier or end") != "end") throw ParseError{"expected end"};
            inStrings_ = false;
            return r.End();
        }
        // Brace initialisation evaluates left to right, so the id is read before the text.
        StringEntry s{r.Id("a string identifier"), language_, r.Text("the string"), number};
        r.End();
        // Only strings of this text are compared; the same id in another language is allowed.
        for (const StringEntry& other : out_.strings)
            if (other.id == s.id && other.language == s.language)
                throw ParseError{"string " + std::to_string(s.id) + " already defined on line " +
                                 std::to_string(other.line)};
        out_.strings.push_back(std::move(s));
    }

    void DialogLine(LineReader& r) {
        DialogEntry& d = *dialog_;
        std::string keyword = r.Word("a dialog keyword");
        if (keyword == "end") {
            r.End();
            out_.dialogs.push_back(std::move(d));
            dialog_.reset();
            return;
        }
        if (keyword == "caption") {
            d.caption = r.Text("the caption");
        } else if (keyword == "style") {
            // A style line replaces the defaults and keeps only the set-font bit: a font line then
            // style 0x10 gives 0x0040 | 0x10 = 0x50.
            d.style = d.style & kSetFont;
            r.Style(d.style);
        } else if (keyword == "exstyle") {
            r.Style(d.exStyle);
        } else if (keyword == "font") {
            d.pointSize = static_cast<uint16_t>(r.Number("a point size", 1, 72));
            d.face = r.Text("the font face");
            d.style |= kSetFont;
        } else if (keyword == "control") {
            d.controls.push_back(Control(r));
        } else {
            throw ParseError{"unknown dialog keyword " + keyword};
        }
        r.End();
    }

    // Menu lines: items, separators and pop-up menus, each pop-up closed by
    // "end", the menu by a last "end".
    void MenuLine(LineReader& r) {
        std::string keyword = r.Word("a menu keyword");
        // New items join the innermost open pop-up's list, or the menu's own list when no pop-up
        // is open.
        std::vector<MenuItemEntry>& level = popups_.empty() ? menu_->items : popups_.back().items;
        if (keyword == "end") {
            r.End();
            if (popups_.empty()) {
                out_.menus.push_back(std::move(*menu_));
                menu_.reset();
                return;
            }
            // An end with a pop-up open closes it into the level around it; only an end with none
            // open finishes the menu.
            MenuItemEntry popup = std::move(popups_.back());
            popups_.pop_back();
            (popups_.empty() ? menu_->items : popups_.back().items).push_back(std::move(popup));
            return;
        }
        MenuItemEntry item;
        if (keyword == "separator") {
            item.kind = MenuItemEntry::Separator;
        } else if (keyword == "item" || keyword == "popup") {
            item.kind = keyword == "popup" ? MenuItemEntry::Popup : MenuItemEntry::Item;
            item.text = r.Text("the item text");
            // Pop-ups take no command identifier; an item requires one after its text.
            if (item.kind == MenuItemEntry::Item) item.id = r.Id("a command identifier");
            // Remaining words are flags, in any order and repeatable.
            while (!r.AtEnd()) {
                std::string flag = r.Word("grayed or checked");
                if (flag == "grayed") item.grayed = true;
                else if (flag == "checked") item.checked = true;
                else throw ParseError{"unknown item flag " + flag};
            }
        } else {
            throw ParseError{"unknown menu keyword " + keyword};
        }
        r.End();
        // A pop-up stays on popups_ until its end so that later lines fill it; at most 8 may be
        // open at once.
        if (item.kind == MenuItemEntry::Popup) {
            if (popups_.size() >= 8) throw ParseError{"pop-up menus nested too deep"};
            popups_.push_back(std::move(item));
        } else {
            level.push_back(std::move(item));
        }
    }

    void AcceleratorLine(LineReader& r) {
        // A bare word is end or a key name, a number is a key code from 1 to 255, and quoted text
        // is one letter or digit stored upper-case, so "a" and "A" both give 65.
        if (!r.NextIsText() && !r.NextIsNumber()) {
            std::string word = r.Word("a key or end");
            if (word == "end") {
                r.End();
                // An end with no keys is refused, so a table always has at least one entry.
                if (accelerators_->entries.empty()) throw ParseError{"accelerators without keys"};
                out_.accelerators.push_back(std::move(*accelerators_));
                accelerators_.reset();
                return;
            }
            auto key = VirtualKeyValue(word);
            if (!key) throw ParseError{"unknown key name " + word};
            return Accelerator(r, *key);
        }
        if (r.NextIsNumber()) return Accelerator(r, static_cast<uint16_t>(r.Number("a key", 1, 255)));
        std::string text = r.Text("a key");
        unsigned char c = text.size() == 1 ? static_cast<unsigned char>(text[0]) : 0;
        if (!std::isalnum(c)) throw ParseError{"a key in quotes is one letter or digit"};
        Accelerator(r, static_cast<uint16_t>(std::toupper(c)));
    }

    void Accelerator(LineReader& r, uint16_t key) {
        // Modifiers start at 0 and gather from the remaining words: ctrl and shift together give
        // 0x0C.
        AcceleratorEntry entry{key, r.Id("a command identifier"), 0};
        while (!r.AtEnd()) {
            std::string word = r.Word("shift, ctrl or alt");
            if (word == "shift") entry.modifiers |= 0x04;
            else if (word == "ctrl") entry.modifiers |= 0x08;
            else if (word == "alt") entry.modifiers |= 0x10;
            else throw ParseError{"unknown modifier " + word};
        }
        accelerators_->entries.push_back(entry);
    }

    // A toolbar with no buttons is accepted.
    void ToolBarLine(LineReader& r) {
        std::string keyword = r.Word("button, separator or end");
        if (keyword == "end") {
            out_.toolbars.push_back(std::move(*toolbar_));
            toolbar_.reset();
        } else if (keyword == "button") {
            uint16_t id = r.Id("a command identifier");
            // Command 0 marks a separator, so no button may use it.
            if (id == 0) throw ParseError{"a button's command is not 0"};
            toolbar_->buttons.push_back(id);
        } else if (keyword == "separator") {
            toolbar_->buttons.push_back(0);
        } else {
            throw ParseError{"unknown toolbar keyword " + keyword};
        }
        r.End();
    }

    ControlEntry Control(LineReader& r) {
        ControlEntry c;
        // The class may be quoted or a bare word; the encoder turns six known lower-case names
        // into atoms and writes any other as text.
        c.className = r.NextIsText() ? r.Text("a class name") : r.Word("a control class");
        c.id = r.Id("a control identifier");
        // Quoted text is the control's text; a number instead names it by identifier.
        if (r.NextIsText())
            c.text = r.Text("the control text");
        else
            c.textId = r.Id("the control text");
        c.x = r.Unit("x");
        c.y = r.Unit("y");
        c.cx = r.Unit("cx");
        c.cy = r.Unit("cy");
        c.style = kChildDefaults;
        // Styles on the line combine with the child defaults; without any, the defaults stand.
        if (!r.AtEnd()) r.Style(c.style);
        return c;
    }

    std::filesystem::path file_;
    ResourceSource& out_;
    uint16_t language_ = 0;
    bool inStrings_ = false;
    // dialog_, menu_, accelerators_ and toolbar_ are set only while their block is open and reset
    // at its end.
    std::optional<DialogEntry> dialog_;
    std::optional<MenuEntry> menu_;
    std::vector<MenuItemEntry> popups_;  // the pop-up menus open, outermost first
    std::optional<AcceleratorTableEntry> accelerators_;
    std::optional<ToolBarEntry> toolbar_;
};

}  // namespace

bool ParseResourceSource(const std::string& text, const std::filesystem::path& file,
                         ResourceSource& out, std::string& error) {
    Parser parser(file, out);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    try {
        while (std::getline(in, line)) parser.Line(line, ++number);
        parser.Finish();
    } catch (const ParseError& e) {
        // Entries parsed before the error stay in out.
        error = file.string() + ":" + std::to_string(number) + ": " + e.message;
        return false;
    }
    return true;
}

}  // namespace vyx::vyxrc
