// Resource identifiers of the Setting Manager page (template 130), its tag
// dialogs (131, 132), their strings and pictures.
#pragma once

constexpr int IDD_SMPAGE = 130;
constexpr int IDD_ADDTAG = 131;
constexpr int IDD_RENAMETAG = 132;

// Pictures: the logo for more than 8 bits per pixel and for 8 or fewer, the
// background, the row images, the value view's icons.
constexpr int IDB_LOGO = 100;
constexpr int IDB_LOGO16 = 101;
constexpr int IDB_BACKGROUND = 103;
constexpr int IDB_ROW_IMAGES = 212;
constexpr int IDI_DISPLAY_MODE = 214;
constexpr int IDI_GAMMA = 215;
constexpr int IDI_VIDEO = 216;
constexpr int IDI_3D = 217;
constexpr int IDI_TREE_ITEM = 218;

// Page controls.
constexpr int IDC_TAGS_LABEL = 1049;
constexpr int IDC_TAG_LIST = 1052;
constexpr int IDC_ADD_NORMAL = 1053;
constexpr int IDC_DELETE = 1054;
constexpr int IDC_VALUES_LABEL = 1055;
constexpr int IDC_STATUS_GROUP = 1056;
constexpr int IDC_AUTO_RESTORE = 1057;
constexpr int IDC_ENABLE_TAG = 1058;
constexpr int IDC_HOT_KEY = 1059;
constexpr int IDC_APPLY = 1060;
constexpr int IDC_SAVE = 1061;
constexpr int IDC_LOAD = 1062;
constexpr int IDC_STATUS_LABEL = 1063;
constexpr int IDC_ENABLE_SM = 1065;
constexpr int IDC_RENAME = 1069;
constexpr int IDC_ADD_GAME = 1070;
constexpr int IDC_LOAD_DEFAULT = 1074;

// Tag dialog controls.
constexpr int IDC_NAME_LABEL = 1067;
constexpr int IDC_NAME_EDIT = 1068;

// Strings.
constexpr int IDS_OK = 1;
constexpr int IDS_CANCEL = 2;
constexpr int IDS_INPUT_NAME = 200;
constexpr int IDS_INPUT_NEW_NAME = 201;
constexpr int IDS_TAGS_LABEL = 202;
constexpr int IDS_ENABLE_SM = 203;
constexpr int IDS_AUTO_RESTORE = 204;
constexpr int IDS_STATUS_LABEL = 205;
constexpr int IDS_ENABLE_TAG = 206;
constexpr int IDS_ADD_NORMAL = 207;
constexpr int IDS_DELETE = 208;
constexpr int IDS_RENAME = 209;
constexpr int IDS_VALUES_LABEL = 210;
constexpr int IDS_SAVE = 211;
constexpr int IDS_LOAD = 212;
constexpr int IDS_ADD_GAME = 213;
constexpr int IDS_LOAD_DEFAULT = 214;
constexpr int IDS_CAPTION = 300;
constexpr int IDS_NO_TAG = 301;
constexpr int IDS_SAVE_DONE = 304;
constexpr int IDS_LOAD_DONE = 305;
constexpr int IDS_SAVE_FAILED = 306;
constexpr int IDS_LOAD_FAILED = 307;
constexpr int IDS_RESTART = 401;
constexpr int IDS_EXISTS = 500;
constexpr int IDS_ASK_DELETE = 501;
constexpr int IDS_ASK_SAVE = 502;
constexpr int IDS_ASK_LOAD = 503;
constexpr int IDS_ASK_DEFAULT = 507;
constexpr int IDS_NO_DEFAULT = 508;
// A name the store would not keep as given (a reserved word, blanks at its ends).
constexpr int IDS_BAD_NAME = 520;
