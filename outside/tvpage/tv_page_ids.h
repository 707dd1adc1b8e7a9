// Resource identifiers of the TV page (template 200).
#pragma once

constexpr int IDD_TV_PAGE = 200;
constexpr int IDC_TV_ENABLE = 273;
constexpr int IDC_TV_FORMAT = 270;
constexpr int IDC_TV_FORMAT_LABEL = 275;
constexpr int IDC_TV_GROUP = 1218;
constexpr int IDC_TV_DEFAULTS = 1623;
