// The per-process cache of parsed profile files, and the one way in to read
// or change one. A file is parsed again only when it changed: changes made
// through the profile functions by any process are seen at the next access
// (their file's sequence number moved); copies and deletions made by the
// machine's file functions too (the machine's count of file changes moved);
// changes made behind the machine's back on the host within a tenth of a second.
#pragma once

#include <type_traits>
#include <utility>

#include "win32/types.h"

namespace vyx::kernel32::profile {

class ProfileText;

// A callable passed down without being copied or allocated.
template <typename Argument>
class TextCallback {
public:
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, TextCallback>)
    TextCallback(F&& f)  // NOLINT: made implicitly from a lambda at each call
        : object_(const_cast<void*>(static_cast<const void*>(&f))),
          call_([](void* o, Argument a) { (*static_cast<std::remove_reference_t<F>*>(o))(a); }) {}
    void operator()(Argument a) const { call_(object_, a); }

private:
    void* object_;
    void (*call_)(void*, Argument);
};

// Calls `read` with the current text of the profile file `file` (a name as
// the profile functions take it). Returns 0 or the last-error code;
// ERROR_FILE_NOT_FOUND for a missing file.
DWORD ReadProfile(LPCSTR file, TextCallback<const ProfileText&> read);

// Under the file's writer lock, changes its current text (an empty text when
// the file is missing) with `edit` and writes it back whole. 0 or the
// last-error code.
DWORD EditProfile(LPCSTR file, TextCallback<ProfileText&> edit);

}  // namespace vyx::kernel32::profile
