/*
 * Loads registry text into the store and dumps the store back out as text. On import, a file with
 * the UTF-16 mark is first decoded to the code page. The whole text is then parsed into RegChange
 * records, and only after that are they applied inside one store transaction, so a parse error
 * leaves the store untouched. The public entry points run ImportInto and ExportFrom through
 * WithStore on the current machine's registry, with `message` passed along for errors in opening
 * it.
 */
#include "registry_text.h"

#include <fstream>
#include <sstream>

#include "regedit_reader.h"
#include "regedit_unicode.h"

namespace vyx::advapi32 {
namespace {

std::vector<std::string_view> Views(const std::vector<std::string>& names) {
    return {names.begin(), names.end()};
}

// `current` carries the key made by the last kKey record, so each value record acts on the key of
// the section before it.
LONG Apply(Store& store, const RegChange& change, KeyRef& current) {
    KeyRef root = store.Root(change.root), key;
    bool created = false;
    switch (change.kind) {
        case RegChange::kKey:
            return store.CreateKey(root, Views(change.names), current, created);
        case RegChange::kDeleteKey: {
            LONG e = store.OpenKey(root, Views(change.names), key);
            // A key or value that is already missing counts as deleted, so the same file can be
            // imported twice.
            if (e == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
            // Passing true deletes the key with all its sub-keys on either OS family.
            return e ? e : store.DeleteKey(key, true);
        }
        case RegChange::kSetValue:
            return store.SetValue(current, change.valueName, change.value.type,
                                  change.value.bytes.data(), change.value.bytes.size());
        case RegChange::kDeleteValue: {
            LONG e = store.DeleteValue(current, change.valueName);
            return e == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : e;
        }
    }
    // Reached only for a kind outside the enum.
    return ERROR_INVALID_DATA;
}

}  // namespace

LONG ImportInto(Store& store, std::string_view text, const std::string& file,
                std::string& message) {
    std::vector<RegChange> changes;
    std::string decoded;
    if (HasUnicodeMark(text)) {
        if (!DecodeUnicodeFile(text, store.CodePage(), decoded)) {
            message = file + ": UTF-16 text that is cut short or holds a character code page " +
                      std::to_string(store.CodePage()) + " lacks";
            return ERROR_INVALID_DATA;
        }
        // From here `text` views `decoded`, which lives until the function returns.
        text = decoded;
    }
    if (!ParseRegText(text, file, store.CodePage(), changes, message)) return ERROR_INVALID_DATA;
    return store.Transaction([&]() -> LONG {
        KeyRef current;
        for (const RegChange& change : changes) {
            if (LONG e = Apply(store, change, current)) {
                message = file + ":" + std::to_string(change.line) + ": cannot apply to the registry " +
                          store.File() + " (error " + std::to_string(e) + ")";
                return e;
            }
        }
        return ERROR_SUCCESS;
    });
}

LONG OpenRegistry(std::string& message) {
    return WithStore([](Store&) -> LONG { return ERROR_SUCCESS; }, &message);
}

LONG ImportRegText(std::string_view text, const std::string& file, std::string& message) {
    return WithStore([&](Store& store) { return ImportInto(store, text, file, message); },
                     &message);
}

LONG ImportRegFile(const std::filesystem::path& file, std::string& message) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // A file that cannot be opened, or a stream error, is reported as ERROR_FILE_NOT_FOUND.
    if (!in || in.bad()) {
        message = "cannot read " + file.string();
        return ERROR_FILE_NOT_FOUND;
    }
    return ImportRegText(text.str(), file.string(), message);
}

LONG ExportRegText(std::string& out, std::string& message, bool unicode) {
    return WithStore(
        [&](Store& store) {
            LONG e = ExportFrom(store, out, message, unicode);
            // A generic message is used only when ExportFrom left none. Either way, the message is
            // prefixed with the store's file.
            if (e && message.empty())
                message = "cannot read the registry (error " + std::to_string(e) + ")";
            if (e) message = store.File() + ": " + message;
            return e;
        },
        &message);
}

}  // namespace vyx::advapi32
