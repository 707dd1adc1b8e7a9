// Data exchange between a dialog's controls and its object: one direction at
// a time, initialisation putting the members in, OK taking them out.
#pragma once

#include <string>

#include "win32.h"

class CWindowBase;

class CDataExchange {
public:
    CDataExchange(HWND dialog, BOOL saving) : dialog_(dialog), saving_(saving) {}

    // TRUE: controls to members; FALSE: members to controls.
    BOOL Saving() const { return saving_; }
    // FALSE once a control named by an exchange was missing.
    BOOL Succeeded() const { return !failed_; }

    // The text of a control. maxChars > 0 limits an edit control to that
    // many bytes when the text is put in (the control then keeps to it).
    void Text(int id, std::string& value, int maxChars = 0);
    // A check box's state (BST_UNCHECKED, BST_CHECKED).
    void Check(int id, int& value);
    // Attaches the control to an object by subclassing, once.
    void Control(int id, CWindowBase& control);

private:
    HWND Item(int id);

    HWND dialog_;
    BOOL saving_;
    bool failed_ = false;
};
