// Numbers shared by the resource script and the code: commands, controls and strings.
// Dialogs, the accelerator table and the icon are named resources (IDD_NEWDIALOG, MYACCEL,
// MAIN, ...) and so are deliberately not defined here.
#ifndef STHENOLOG_RESOURCE_H
#define STHENOLOG_RESOURCE_H

// Commands (menus, accelerators, toolbar, popups)
#define CMD_NEW                   100
#define CMD_OPEN                  101
#define CMD_SAVE_AS               102
#define CMD_SAVE                  103
#define CMD_EXPORT_LSV            104
#define CMD_OPEN_TEMPLATE         105
#define CMD_SAVE_TEMPLATE         106
#define CMD_EXIT                  107
#define CMD_MOVE_UP               108
#define CMD_MOVE_DOWN             109
#define CMD_ADD_EXERCISE          110
#define CMD_EDIT_EXERCISES        111
#define CMD_DELETE_EXERCISES      112
#define CMD_DUPLICATE_EXERCISES   113
#define CMD_RENUMBER_EXERCISES    114
#define CMD_DELETE_ALL_EXERCISES  115
#define CMD_COPY                  116
#define CMD_CUT                   117
#define CMD_PASTE                 118
#define CMD_SELECT_ALL            119
#define CMD_SIZE_640              120
#define CMD_SIZE_800              121
#define CMD_CENTER                122
#define CMD_UNDO                  123
#define CMD_REDO                  124
#define CMD_SETTINGS              140
#define CMD_ABOUT                 141
#define CMD_EDIT_DATE_NOTE        142
#define CMD_FOCUS_DAY_LIST        151
#define CMD_FOCUS_EXERCISE_LIST   152
#define CMD_FOCUS_PANEL_TABS      153
#define CMD_FOCUS_PANEL           154

// Tooltip texts of the toolbar (string table)
#define IDS_TIP_NEW               60
#define IDS_TIP_OPEN              61
#define IDS_TIP_SAVE              62
#define IDS_TIP_DELETE_ALL        63
#define IDS_TIP_COPY              64
#define IDS_TIP_CUT               65
#define IDS_TIP_PASTE             66
#define IDS_TIP_UNDO              67
#define IDS_TIP_REDO              68

// Child windows of the main window and the panes
#define IDC_DAY_LIST_PANE         1
#define IDC_DAY_EDITOR_PANE       2
#define IDC_DAY_LIST              3
#define IDC_EXERCISE_LIST         4
#define IDC_PANEL_TABS            7
#define IDC_TOOLBAR               59
#define IDC_STATUS_BAR            150

// IDD_NEWDIALOG
#define IDC_NEW_DATE              30
#define IDC_NEW_HEIGHT            31
#define IDC_NEW_WEIGHT            32
#define IDC_NEW_BODYFAT           33
#define IDC_NEW_GROUP             34

// IDD_DATENOTEDIALOG
#define IDC_DATENOTE_EDIT         40

// IDD_ENVIRONMENTALDIALOG
#define IDC_SET_NO_EXIT_CONFIRM   70
#define IDC_SET_RECOVER_POSITION  71
#define IDC_SET_PROJECT_FOLDER    72
#define IDC_SET_TEMPLATE_FOLDER   73
#define IDC_SET_BROWSE_PROJECT    74
#define IDC_SET_BROWSE_TEMPLATE   75
#define IDC_SET_AUTOLOAD          76

// IDD_MDIALOG (basic information panel)
#define IDC_PROFILE_GROUP         10
#define IDC_INTENSITY_GROUP       11
#define IDC_HEIGHT_EDIT           12
#define IDC_WEIGHT_EDIT           13
#define IDC_BODYFAT_EDIT          14
#define IDC_LEANMASS_EDIT         15
#define IDC_INTENSITY_FIRST       16   // 16..20: 高強度, 中強度, 低強度, 休養日, その他
#define IDC_INTENSITY_LAST        20
#define IDC_MEMO_EDIT             21
#define IDC_TARGET_LIST           22
#define IDC_TARGET_LABEL          23
#define IDC_MEMO_LABEL            24

// IDD_MDIALOG2 (health panel)
#define IDC_NUTRITION_GROUP       43
#define IDC_SUPPLEMENT_GROUP      44
#define IDC_CONDITION_GROUP       45
#define IDC_CALORIES_EDIT         46   // 46..49: calories, protein, carbohydrate, fat
#define IDC_PROTEIN_EDIT          47
#define IDC_CARBOHYDRATE_EDIT     48
#define IDC_FAT_EDIT              49
#define IDC_SUPPLEMENT_FIRST      50   // 50..53: プロテイン, ビタミン類, アミノ酸, クレアチン
#define IDC_CREATINE_CHECK        53
#define IDC_CONDITION_FIRST       54   // 54..57: 絶好調, 良好, 普通, 不調
#define IDC_CONDITION_LAST        57

// IDC_METHODDIALOG (exercise editor)
#define IDC_M_NUMBER_EDIT         200
#define IDC_M_WEIGHT_EDIT         201
#define IDC_M_REPS_EDIT           202
#define IDC_M_SETS_EDIT           203
#define IDC_M_NOTE_EDIT           204
#define IDC_M_PART_FIRST          205  // 205..215: body parts 0..10
#define IDC_M_PART_LAST           215
#define IDC_M_NAME_GROUP          216
#define IDC_M_UPDOWN_WEIGHT       217
#define IDC_M_UPDOWN_REPS         218
#define IDC_M_UPDOWN_SETS         219
#define IDC_M_UPDOWN_NUMBER       220
#define IDC_M_PREFIX_LIST         221
#define IDC_M_NAME_COMBO          222
#define IDC_M_APPLY_NAME          223  // 223..229: name, number, weight, reps, sets, body part, note
#define IDC_M_APPLY_NUMBER        224
#define IDC_M_APPLY_WEIGHT        225
#define IDC_M_APPLY_REPS          226
#define IDC_M_APPLY_SETS          227
#define IDC_M_APPLY_PART          228
#define IDC_M_APPLY_NOTE          229
#define IDC_M_CONTENT_GROUP       230
#define IDC_M_PART_GROUP          231
#define IDC_M_NOTE_GROUP          232
#define IDC_M_HISTORY_GROUP       233
#define IDC_M_LAST_TIME           234
#define IDC_M_BEST                235
#define IDC_M_SAME_AS_LAST        236

// IDD_VERSIONINFODIALOG
#define IDC_ABOUT_ICON            80
#define IDC_ABOUT_PRODUCT         81
#define IDC_ABOUT_VERSION         82
#define IDC_ABOUT_DESCRIPTION     83
#define IDC_ABOUT_COMPANY         84

#endif
