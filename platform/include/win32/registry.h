// advapi32: the registry. Functions return an error code (ERROR_SUCCESS when
// they succeed) and leave the thread's last error alone.
#pragma once

#include "sync.h"
#include "types.h"

// The predefined roots. Opened key handles are small numbers and never take
// one of these values.
#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)((LONG)0x80000000))
// Each root is a negative 32-bit LONG cast through ULONG_PTR, so on a 64-bit build it
// sign-extends: HKEY_CURRENT_USER is 0xFFFFFFFF80000001, not 0x80000001. A value compared with
// these roots must go through the same casts, or the comparison never matches.
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))

// Value types.
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
// This has the same value as REG_DWORD (4), so a switch on the value type cannot have a separate
// case for each.
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7

// Access rights.
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
// KEY_READ and KEY_EXECUTE are both 0x20019: the 0x20000 bit plus KEY_QUERY_VALUE,
// KEY_ENUMERATE_SUB_KEYS and KEY_NOTIFY (0x01 + 0x08 + 0x10 = 0x19).
#define KEY_READ 0x20019
#define KEY_EXECUTE 0x20019
// 0x20000 plus KEY_SET_VALUE and KEY_CREATE_SUB_KEY (0x02 + 0x04 = 0x06).
#define KEY_WRITE 0x20006
// The low bits 0x3F cover all six single rights above, from 0x01 up to 0x20.
#define KEY_ALL_ACCESS 0xF003F

// RegCreateKeyExA options and dispositions.
#define REG_OPTION_NON_VOLATILE 0x0
#define REG_OPTION_VOLATILE 0x1
// This shares 0x1 with REG_OPTION_VOLATILE. The options are passed in and the disposition comes
// out through different parameters, so the two sets must not be mixed.
#define REG_CREATED_NEW_KEY 0x1
#define REG_OPENED_EXISTING_KEY 0x2

VYXAPI LONG WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access,
                                 PHKEY result);
VYXAPI LONG WINAPI RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result);
VYXAPI LONG WINAPI RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass,
                                   DWORD options, REGSAM access, LPSECURITY_ATTRIBUTES security,
                                   PHKEY result, LPDWORD disposition);
VYXAPI LONG WINAPI RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result);
VYXAPI LONG WINAPI RegCloseKey(HKEY key);
VYXAPI LONG WINAPI RegFlushKey(HKEY key);
VYXAPI LONG WINAPI RegDeleteKeyA(HKEY key, LPCSTR subKey);

VYXAPI LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type,
                                    LPBYTE data, LPDWORD dataSize);
VYXAPI LONG WINAPI RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type,
                                  const BYTE* data, DWORD dataSize);
VYXAPI LONG WINAPI RegDeleteValueA(HKEY key, LPCSTR valueName);

VYXAPI LONG WINAPI RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD nameSize);
VYXAPI LONG WINAPI RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize,
                                 LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
VYXAPI LONG WINAPI RegQueryInfoKeyA(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD reserved,
                                    LPDWORD subKeys, LPDWORD maxSubKeyLen, LPDWORD maxClassLen,
                                    LPDWORD values, LPDWORD maxValueNameLen, LPDWORD maxValueLen,
                                    LPDWORD securityDescriptor, PFILETIME lastWriteTime);
