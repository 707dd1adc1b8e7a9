#!/usr/bin/env bash
# Every exported function of the platform's DLLs is a function-try-block whose
# handler fails through kernel32/entry_guard.h (see there for the few left
# bare, and the profile functions that keep their own try). Lists any export
# whose body opens without `try` and fails when there is one.
# Usage: entry_guards_check.sh PLATFORM_DIR
set -euo pipefail
platform=$1
bare="GetLastError SetLastError ExitProcess GetCurrentProcess GetCurrentProcessId
GetCurrentThreadId lstrlenA lstrcmpA lstrcmpiA MulDiv GetACP GetVersion GetTickCount
SetRectEmpty CommDlgExtendedError"
exports=$(grep -ho 'VYXAPI .* WINAPI [A-Za-z0-9_]*(' "$platform"/include/win32/*.h |
    sed -E 's/.* WINAPI ([A-Za-z0-9_]+)\(/\1/' | sort -u)
unguarded=$(find "$platform"/{kernel32,advapi32,user32,gdi32,ddraw,comctl32,ole32,shell32} -name '*.cpp' \
        -not -path '*/tests/*' -not -name 'profile*' -print0 |
    xargs -0 awk -v exports="$exports" -v bare="$bare" '
        BEGIN {
            split(exports, e); for (i in e) exported[e[i]] = 1
            split(bare, b); for (i in b) delete exported[b[i]]
        }
        FNR == 1 { name = "" }
        name == "" && match($0, /^[A-Za-z_][A-Za-z0-9_ *]* WINAPI [A-Za-z0-9_]+\(/) {
            n = $0; sub(/\(.*/, "", n); sub(/.* /, "", n)
            if (n in exported) { name = n; where = FILENAME ":" FNR }
        }
        name != "" && /\{/ {
            if ($0 !~ /\) try \{$/) print where ": " name
            name = ""
        }')
if [ -n "$unguarded" ]; then
    echo "exports without the entry guard (a function-try-block; see kernel32/entry_guard.h):"
    echo "$unguarded"
    exit 1
fi
echo "every export is guarded"
