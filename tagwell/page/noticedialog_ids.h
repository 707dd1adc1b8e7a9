// Resource identifiers of the notice dialog (template 219).
#pragma once

constexpr int IDD_NOTICE = 219;
constexpr int IDB_NOTICE_PICTURE = 221;
constexpr int IDC_NOTICE_PICTURE = 1072;
constexpr int IDC_NOTICE_TEXT = 1071;
constexpr int IDC_NOTICE_ANIMATION = 1075;
constexpr int IDS_YES = 6;
constexpr int IDS_NO = 7;
