#include "settingtree.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "listsection.h"
#include "profile.h"

namespace {

constexpr DWORD kValueSize = 64;
constexpr int kReadDefaultInt = -1;

std::string KeyBase(const char* prefix, int a, int b) {
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%d%d", a, b);
    return std::string(prefix) + numbers;
}

// The prefix of the first child of the node (prefix, a, b).
std::string ChildPrefix(const char* prefix, int a, int b) {
    return KeyBase(prefix, a, b) + "00";
}

// Sets the keys of a chain into the section: every node of the chain, then
// the children of its nodes from the last to the first (the order the files
// have always had). The chain is walked node by node rather than by
// recursing into each sibling, so that a long chain costs no stack.
void SetChain(const SettingNode* node, int a, int b, const std::string& prefix,
              ListSection& lines) {
    std::vector<std::pair<const SettingNode*, int>> parents;
    int ai = a;
    for (const SettingNode* n = node; n; n = n->nextSibling, ++ai) {
        std::string key = KeyBase(prefix.c_str(), ai, b);
        lines.Set((key + "C").c_str(), n->firstChild ? "1" : "0");
        lines.Set((key + "Nx").c_str(), n->nextSibling ? "1" : "0");
        lines.Set((key + "ID").c_str(), std::to_string(n->identifier));
        if (n->firstChild)
            parents.emplace_back(n, ai);
        else
            lines.Set((key + "V").c_str(), SettingNode::Text(n->value));
    }
    for (auto it = parents.rbegin(); it != parents.rend(); ++it)
        SetChain(it->first->firstChild, it->second, b + 1,
                 ChildPrefix(prefix.c_str(), it->second, b), lines);
}

// Writes the section in one step; the warning when it cannot be.
int WriteWhole(const ListSection& lines, const char* file) {
    if (lines.Write(file)) return 1;
    ShowDamagedFilesWarning(file);
    return 0;
}

struct TreeReader {
    const char* section;
    const char* file;
    TreeReadLimits limits;
    int nodesLeft;
    bool warned = false;

    bool Read(const std::string& key, int* value) const {
        return ProfileReadInt(section, key.c_str(), kReadDefaultInt, file, value);
    }

    void StopAtBound() {
        if (!warned) ShowDamagedFilesWarning();
        warned = true;
    }

    // Reads one node's keys; false leaves the node as it was.
    bool ReadNode(SettingNode* n, const std::string& key, int* hasChild, int* hasNext) {
        if (!Read(key + "C", hasChild) || !Read(key + "Nx", hasNext)) return false;
        int identifier = 0;
        if (Read(key + "ID", &identifier)) n->identifier = identifier;
        SettingNode::SetText(n->keyPath, key.c_str());
        if (*hasChild) return true;
        char value[kValueSize];
        if (!ProfileReadString(section, (key + "V").c_str(), "Error", value, kValueSize, file))
            return false;
        // The profile file ends lines at LF alone, so a lone CR can sit in a
        // value; no writer puts one there, and none could write it back.
        if (std::strpbrk(value, "\r\n")) {
            ShowDamagedFilesWarning(file);
            return false;
        }
        SettingNode::SetText(n->value, value);
        return true;
    }

    // A fresh node hung below or beside another, while the bound allows.
    SettingNode* Hang(SettingNode*& link) {
        if (nodesLeft <= 0) {
            StopAtBound();
            return nullptr;
        }
        --nodesLeft;
        link = new SettingNode;
        return link;
    }

    int ReadChain(SettingNode* node, int a, int b, const std::string& prefix, int depth) {
        std::vector<std::pair<SettingNode*, int>> parents;
        int result = 1;
        int ai = a;
        for (SettingNode* n = node; n; ++ai) {
            int hasChild = 0, hasNext = 0;
            if (!ReadNode(n, KeyBase(prefix.c_str(), ai, b), &hasChild, &hasNext)) {
                if (n == node) result = 0;
                break;
            }
            if (hasChild) parents.emplace_back(n, ai);
            n = hasNext ? Hang(n->nextSibling) : nullptr;
        }
        for (auto& [parent, pa] : parents) {
            if (depth >= limits.maxDepth) {
                StopAtBound();
                break;
            }
            if (SettingNode* child = Hang(parent->firstChild))
                ReadChain(child, pa, b + 1, ChildPrefix(prefix.c_str(), pa, b), depth + 1);
        }
        return result;
    }
};

}  // namespace

int WriteSettingTree(const SettingNode* node, int a, int b, const char* prefix,
                     const char* section, const char* file) {
    ListSection lines(section);
    if (!lines.Read(file)) {
        ShowDamagedFilesWarning(file);
        return 0;
    }
    SetChain(node, a, b, prefix, lines);
    return WriteWhole(lines, file);
}

int WriteComponentSection(const SettingNode* root, const char* section, const char* file) {
    ListSection lines(section);
    lines.Set("000V", SettingNode::Text(root->value));
    if (root->identifier != -1) lines.Set("000ID", std::to_string(root->identifier));
    if (root->firstChild) SetChain(root->firstChild, 1, 1, "0", lines);
    return WriteWhole(lines, file);
}

int ReadSettingTree(SettingNode* node, int a, int b, const char* prefix, const char* section,
                    const char* file, const TreeReadLimits& limits) {
    TreeReader reader{section, file, limits, limits.maxNodes - 1};
    return reader.ReadChain(node, a, b, prefix, 1);
}

int FreeSettingTree(SettingNode* node) {
    while (node) {
        SettingNode* next = node->nextSibling;
        FreeSettingTree(node->firstChild);
        node->nextSibling = nullptr;
        node->firstChild = nullptr;
        delete node;
        node = next;
    }
    return 1;
}

int CopySettingTree(SettingNode* destination, const SettingNode* source) {
    for (SettingNode* d = destination; source; source = source->nextSibling) {
        if (*SettingNode::Text(source->itemName)) SettingNode::SetText(d->itemName, source->itemName);
        if (source->firstChild) {
            d->firstChild = new SettingNode;
            CopySettingTree(d->firstChild, source->firstChild);
        } else {
            if (*SettingNode::Text(source->value)) SettingNode::SetText(d->value, source->value);
            if (*SettingNode::Text(source->valueText))
                SettingNode::SetText(d->valueText, source->valueText);
        }
        if (!source->nextSibling) break;
        d->nextSibling = new SettingNode;
        d = d->nextSibling;
    }
    return 1;
}

bool FileLacksSection(const char* file, const char* section) {
    if (GetFileAttributesA(file) == INVALID_FILE_ATTRIBUTES) return false;
    char lines[4];
    SetLastError(ERROR_SUCCESS);
    return GetPrivateProfileSectionA(section, lines, sizeof lines, file) == 0 &&
           GetLastError() == ERROR_SUCCESS;
}

SettingNode* TakeHolderTree(SettingNode* holder) {
    SettingNode* tree = holder->firstChild;
    holder->firstChild = nullptr;
    delete holder;
    return tree;
}
