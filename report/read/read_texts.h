// The texts of finding and reading the month files, and of what became of each file (check
// and the report's list of files). UTF-8 literals.
#ifndef STHENOLOG_REPORT_READ_TEXTS_H
#define STHENOLOG_REPORT_READ_TEXTS_H

// Finding and reading the month files.
inline constexpr char kMsgPathMissing[] = "見つかりません";
// No .pjt file at all, whereas kMsgNothingToRead says that none can be read.
inline constexpr char kMsgNoMonthFile[] = "プロジェクトファイル (.pjt) がありません";
inline constexpr char kMsgPathUnreadable[] = "読めません (ファイルでもフォルダでもないか、開けません)";
inline constexpr char kMsgPathNoAccess[] = "読めません (フォルダを読む権限がありません)";
inline constexpr char kMsgBrokenLink[] = "読めません (リンク先がありません)";
inline constexpr char kMsgLinkLoop[] = "読めません (リンクが循環しています)";
inline constexpr char kMsgNothingToRead[] = "読めるプロジェクトファイルがありません";
// The limit is spelled out in the text, so a changed size limit needs this wording changed too.
inline constexpr char kMsgTooLarge[] = "ファイルが大きすぎます (256 MB まで)";

// What became of a file (check and the report's list of files).
inline constexpr char kTextFileFine[] = "正常";
inline constexpr char kTextTrainingDays[] = "トレーニング日";
inline constexpr char kTextDaysUnit[] = "日";
inline constexpr char kTextExerciseLines[] = "エクササイズ";
inline constexpr char kTextLinesUnit[] = "行";
inline constexpr char kTextYear[] = "年";
inline constexpr char kTextMonth[] = "月";
// An ordinal suffix, as in "12行目" (the 12th line); kTextLinesUnit counts instead, as in "12行" (12
// lines).
inline constexpr char kTextLine[] = "行目";
inline constexpr char kTextCutTexts[] = "長すぎるテキストを切り詰めて読みました";
// The wording promises that surplus decimals are dropped, not rounded.
inline constexpr char kTextCutValues[] = "小数の桁が多すぎる数を切り捨てて読みました";
inline constexpr char kTextCount[] = "件";
inline constexpr char kTextFirstAt[] = "最初は";
inline constexpr char kTextSameMonthAs[] = "同じ月の";
// Starts with a particle, so the other file's name must come directly before it. Despite the
// constant's name, the file reported on is the later one, and it is used.
inline constexpr char kTextOlderUsed[] = "より後に更新されているので、こちらを使います";
inline constexpr char kTextNewerNotUsed[] = "のほうが後に更新されているので、こちらは使いません";
inline constexpr char kTextSameTimeUsed[] = "と更新日時が同じなので、先に見つかったこちらを使います";
// The counterpart of kTextSameTimeUsed: on equal times the file found first wins, so the two texts
// must keep naming the same winner.
inline constexpr char kTextSameTimeNotUsed[] = "と更新日時が同じなので、先に見つかったそちらを使い、こちらは使いません";
inline constexpr char kTextModified[] = "更新日時";
inline constexpr char kTextThisFile[] = "こちら";
inline constexpr char kTextOtherFile[] = "そちら";
inline constexpr char kTextCountTooLarge[] = "エクササイズの数が多すぎます";
inline constexpr char kTextIncomplete[] = "ファイルの途中までしか読めませんでした";
// Reads on from a place in the file ("from ... on, the rest is missing") and is no sentence alone.
inline constexpr char kTextMissingFrom[] = "から先が欠けています";
inline constexpr char kTextNotUsed[] = "使いません";
inline constexpr char kTextComma[] = "、";
inline constexpr char kTextUtf8Text[] =
    "UTF-8 で保存されたファイルです (日記は CP932 のファイルとして読むため文字化けします。CP932 (Shift_JIS) で保存し直してください)";
inline constexpr char kTextNotMonth[] = "月の行の年が正しくありません";
inline constexpr char kTextLastLineOpen[] = "最後の行に改行がありませんでした";
inline constexpr char kTextCrOnly[] = "行末が CR だけでした (日記が書く行末は CR LF です)";

#endif
