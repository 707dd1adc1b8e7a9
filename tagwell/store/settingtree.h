// Setting trees in setting files: a node's keys are made from a key base
// (prefix, then two numbers) as described in docs/setting-store.md, written a
// whole section at a time and read through the profile functions one key at
// a time.
#pragma once

#include "settingnode.h"

// How far the reader follows a file. A damaged file may describe a sibling
// chain of any length or chain keys into one another; the reader stops at
// these bounds with the tree read so far and shows the damaged-files warning
// once.
struct TreeReadLimits {
    int maxDepth = 32;
    int maxNodes = 100000;
};

// Writes node, its siblings and their descendants into the section, keeping
// the section's other keys; the section is written once, so the cost per key
// does not grow with the tree. 0 (nothing written) when it cannot be.
int WriteSettingTree(const SettingNode* node, int a, int b, const char* prefix,
                     const char* section, const char* file);
// Replaces the whole section by a component root: 000V, 000ID (left out for
// identifier -1, which reads back as damage) and the tree below the root.
int WriteComponentSection(const SettingNode* root, const char* section, const char* file);
// Fills a fresh node and builds its siblings and descendants; 0 when one of
// node's own keys could not be read. Whatever follows is read as far as it
// goes.
int ReadSettingTree(SettingNode* node, int a, int b, const char* prefix, const char* section,
                    const char* file, const TreeReadLimits& limits = TreeReadLimits());
// Deletes node with its siblings and descendants, each through its own
// virtual destructor.
int FreeSettingTree(SettingNode* node);
// Copies source, its siblings and descendants into a fresh destination: item
// names, and the value and value text of nodes without children.
int CopySettingTree(SettingNode* destination, const SettingNode* source);

// Whether an existing file lacks the section: a setting file captured while a
// component's module was missing holds nothing of that component. False
// when the file is not there or cannot be read.
bool FileLacksSection(const char* file, const char* section);

// Detaches the tree a component hung at a holder and deletes the holder alone.
SettingNode* TakeHolderTree(SettingNode* holder);
