// What the program shows, written down once for every test that checks it: the questions
// and their captions, the body parts, the menu helps and the toolbar tips. These are the
// tests' own literals, not the program's texts, so that a text changed in the program fails
// the tests that show it.
#ifndef STHENOLOG_EXPECTED_TEXTS_H
#define STHENOLOG_EXPECTED_TEXTS_H

#include <cstddef>
#include <string>

#include "resource.h"

namespace uiText {

// ---- questions, with the caption of their box ----

// The exit of a month without changes; one with changes is asked the save question below
// under this caption.
inline constexpr char kExitCaption[] = "終了確認";
inline constexpr char kExitQuestion[] = "終了してもよろしいですか？";
// New, Open and the exit on a month with changes, naming the month's title.
inline constexpr char kSaveQuestionCaption[] = "保存の確認";
inline std::string saveQuestion(const std::string& title) {
    return "「" + title + "」への変更を保存しますか？";
}
// The caption of the boxes that tell of a failure.
inline constexpr char kErrorBoxCaption[] = "エラー";
// The toolbar's delete-all on a day with exercises.
inline constexpr char kDeleteAllCaption[] = "削除の確認";

// ---- the window ----

// The default window at 96 DPI on the tests' screen: 600 pixels high and as wide as the day
// panels need to show whole in the fonts of the tests' Wine prefix (more than 800).
inline constexpr int kDefaultWindowWidth = 861;
inline constexpr int kDefaultWindowHeight = 600;

// ---- body parts, by index ----

inline constexpr int kBodyPartCount = 11;
inline constexpr const char* kBodyParts[kBodyPartCount] = {
    "上腕二頭筋", "上腕三頭筋", "前腕",       "胸筋郡", "背筋郡", "腹筋群",
    "大腿四頭筋", "大腿二頭筋", "下腿",       "肩筋郡", "その他",
};

// ---- texts of commands ----

struct CommandText {
    unsigned command;
    const char* text;
};

// The status-bar help of the items of the menu bar's menus (File, Edit, Settings, Help).
inline constexpr CommandText kMainMenuHelps[] = {
    {CMD_NEW, "新しいプロジェクトを作成します"},
    {CMD_OPEN, "既存のプロジェクトを開きます"},
    {CMD_SAVE_AS, "編集中のプロジェクトに名前を付けて保存します"},
    {CMD_SAVE, "編集中のプロジェクトを上書きします"},
    {CMD_EXPORT_LSV, "トレーニングメソッドをlsv形式でファイルに書き出します"},
    {CMD_OPEN_TEMPLATE, "テンプレートからトレーニングメソッドを読み込みます"},
    {CMD_SAVE_TEMPLATE, "編集中のトレーニングメソッドをテンプレートとして保存します"},
    {CMD_EXIT, "終了します"},
    {CMD_UNDO, "直前の変更を取り消します"},
    {CMD_REDO, "取り消した変更をやり直します"},
    {CMD_SETTINGS, "環境設定を行います"},
    {CMD_ABOUT, "バージョン情報を表示します"},
};

// The status-bar help of each item of the exercise popup menu.
inline constexpr CommandText kExercisePopupHelps[] = {
    {CMD_SELECT_ALL, "エクササイズを全て選択します"},
    {CMD_COPY, "選択中のエクササイズをメモリにコピーします"},
    {CMD_CUT, "選択中のエクササイズをメモリにコピーして一覧から削除します"},
    {CMD_PASTE, "メモリからエクササイズを貼り付けます"},
    {CMD_MOVE_UP, "このエクササイズを一段上に移動させます"},
    {CMD_MOVE_DOWN, "このエクササイズを一段下に移動させます"},
    {CMD_ADD_EXERCISE, "新しいエクササイズを追加します"},
    {CMD_EDIT_EXERCISES, "選択中のエクササイズを編集します"},
    {CMD_DELETE_EXERCISES, "選択中のエクササイズを削除します"},
    {CMD_DUPLICATE_EXERCISES, "選択中のエクササイズを複製して追加します"},
    {CMD_RENUMBER_EXERCISES, "全てのエクササイズに新しいNo.を割り当てます"},
};

// The tooltip of each toolbar button, in the order of the buttons.
inline constexpr CommandText kToolbarTips[] = {
    {CMD_NEW, "プロジェクトの新規作成"},
    {CMD_OPEN, "プロジェクトを開く"},
    {CMD_SAVE, "上書き保存"},
    {CMD_DELETE_ALL_EXERCISES, "プログラムを全て削除"},
    {CMD_COPY, "コピー"},
    {CMD_CUT, "切り取り"},
    {CMD_PASTE, "貼り付け"},
    {CMD_UNDO, "元に戻す"},
    {CMD_REDO, "やり直し"},
};

// The text a table gives a command; a text the program never shows when the table has none.
template <size_t N>
constexpr const char* textOf(const CommandText (&table)[N], unsigned command) {
    for (const CommandText& entry : table)
        if (entry.command == command) return entry.text;
    return "(no text in the table for this command)";
}

}  // namespace uiText

#endif
