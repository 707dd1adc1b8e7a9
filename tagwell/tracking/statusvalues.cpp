#include "statusvalues.h"

#include "paths.h"

namespace {

// Null until the process knows its status key, so that nothing lands in
// the root of the local machine.
const char* StatusKey() {
    return StatusKeyPath().empty() ? nullptr : StatusKeyPath().c_str();
}

}  // namespace

int StatusValues::ReadText(const char* name, char* buffer, DWORD size) const {
    return StatusKey() && m_context.ReadValueString(name, buffer, size, StatusKey());
}

int StatusValues::ReadNumber(const char* name, DWORD& value) const {
    return StatusKey() && m_context.ReadValueDword(name, value, StatusKey());
}

int StatusValues::WriteText(const char* name, const char* text) const {
    return StatusKey() && m_context.WriteValueString(name, text, StatusKey());
}

int StatusValues::WriteNumber(const char* name, DWORD value) const {
    return StatusKey() && m_context.WriteValueDword(name, value, StatusKey());
}

void ResetStatusValues() {
    // Only constructed: the status key is a plain registry key on every
    // system, so no device needs to answer.
    DisplayDeviceContext context;
    StatusValues status(context);
    status.WriteNumber(kGameInSMStatus, 0);
    status.WriteNumber(kRestoreSysStatus, 0);
    status.WriteNumber(kDestroyWndStatus, 0);
    status.WriteNumber(kNeedInsertGame, 0);
    status.WriteNumber(kHookHandle, 0);
    status.WriteText(kSMLoader, kNoGame);
    status.WriteText(kGameInProcess, kNoGame);
    status.WriteText(kGameFullNameInProcess, kNoGame);
    status.WriteNumber(kEnableHook, 1);
    status.WriteNumber(kSystemSaved, 0);
}
