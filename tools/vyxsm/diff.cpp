// vyxsm diff: which items of a tag differ from the adapter's current
// settings, so that a person or a script sees whether a game tag still holds
// what the game runs at.
#include <cstdio>
#include <map>
#include <string>

#include "commands.h"
#include "paths.h"
#include "profile.h"
#include "taglist.h"

namespace vyxsm {
namespace {

// A leaf of a setting tree: where it sits (item names, or "#identifier"
// where a tree has no name) and its value.
struct Leaf {
    std::string path;
    std::string value;
};
using Leaves = std::map<int, Leaf>;  // by identifier, in identifier order

void CollectLeaves(const SettingNode* node, const std::string& parent, Leaves& leaves) {
    for (; node; node = node->nextSibling) {
        std::string name = SettingNode::Text(node->itemName);
        if (name.empty()) name = "#" + std::to_string(node->identifier);
        std::string path = parent.empty() ? name : parent + "/" + name;
        if (node->firstChild)
            CollectLeaves(node->firstChild, path, leaves);
        else
            leaves[node->identifier] = {path, SettingNode::Text(node->value)};
    }
}

// Prints the items of one component whose values differ; how many.
int PrintDifferences(const char* component, const Leaves& stored, const Leaves& current) {
    int differ = 0;
    auto line = [&](const std::string& path, const std::string& was, const std::string& now) {
        std::printf("%s\t%s\t%s\t%s\n", component, path.c_str(), was.c_str(), now.c_str());
        ++differ;
    };
    for (const auto& [id, leaf] : stored) {
        auto now = current.find(id);
        if (now == current.end())
            line(leaf.path, leaf.value, "(no such item now)");
        else if (now->second.value != leaf.value)
            line(now->second.path, leaf.value, now->second.value);
    }
    for (const auto& [id, leaf] : current)
        if (!stored.count(id)) line(leaf.path, "(not stored)", leaf.value);
    return differ;
}

}  // namespace

int DiffTag(const Options& options, const std::string& name) {
    TagList list;
    FoundTag tag;
    if (int found = FindTag(list, options.lists, name, tag); found != kOk) return found;
    std::string file = ProfileDirectory() + "\\" + tag.settingFile;
    if (!IsPlainFileName(tag.settingFile.c_str()) || !list.LoadSettingsFromFile(file.c_str()))
        return Fail(kStoreFailed, "cannot read the settings of " + Quoted(tag.name) + " from " + file);
    int differ = 0;
    std::string unanswered;
    list.VisitCurrentSettings(CurrentDeviceName().c_str(), [&](int i, const SettingNode* tree) {
        const SettingNode* stored = list.Root(i)->firstChild;
        if (!stored) return;  // a component the tag does not hold is left as it is on load
        if (!tree) {
            unanswered += std::string(unanswered.empty() ? "" : ", ") + ComponentName(i);
            return;
        }
        Leaves was, now;
        CollectLeaves(stored, "", was);
        CollectLeaves(tree->firstChild, "", now);
        differ += PrintDifferences(ComponentName(i), was, now);
    });
    if (!unanswered.empty())
        return Fail(kStoreFailed, "the current settings of " + unanswered + " cannot be read");
    if (differ == 0) {
        std::printf("%s holds the current settings of %s\n", Quoted(tag.name).c_str(),
                    CurrentDeviceName().c_str());
        return kOk;
    }
    return kDiffers;
}

}  // namespace vyxsm
