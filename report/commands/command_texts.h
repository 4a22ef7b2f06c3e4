// The texts of the command line: help, usage errors, and the messages about the outputs.
// UTF-8 literals, like every text inside the report.
#ifndef STHENOLOG_REPORT_COMMAND_TEXTS_H
#define STHENOLOG_REPORT_COMMAND_TEXTS_H

// The command line.
inline constexpr char kTextProgramDescription[] =
    "月ごとのプロジェクトファイル (.pjt) を読んで、検査、CSV・JSON への書き出し、進捗レポートの作成を行います。";
inline constexpr char kTextHelpOption[] = "この説明を表示して終了します";
inline constexpr char kTextOptionsGroup[] = "オプション";
inline constexpr char kTextCommandsGroup[] = "サブコマンド";
inline constexpr char kTextUsageLabel[] = "使い方";
inline constexpr char kTextOptionsLabel[] = "オプション";
inline constexpr char kTextCommandLabel[] = "サブコマンド";
inline constexpr char kTextArgumentsLabel[] = "引数";
inline constexpr char kTextRequiredLabel[] = "(必須)";
inline constexpr char kTextPathDescription[] =
    "プロジェクトファイル (.pjt)、またはフォルダ (中とその下のフォルダの .pjt を読みます)";
inline constexpr char kTextCheckDescription[] =
    "ファイルを1つずつ読み、正常か、どこがどう壊れているかを1行ずつ表示します";
inline constexpr char kTextExportDescription[] =
    "データを CSV または JSON で書き出します (-o がなければ標準出力へ)";
inline constexpr char kTextHtmlDescription[] =
    "進捗レポートを1つの HTML ファイルとして書き出します";
// The choices named here and the default repeat what runExport accepts through oneOf and what
// ExportOptions starts with, so a new format has to be added in both places.
inline constexpr char kTextFormatOption[] = "書き出す形式: csv (既定) または json";
inline constexpr char kTextTableOption[] =
    "CSV の表: exercises (エクササイズ1行ごと、既定) または days (1日ごと)";
inline constexpr char kTextEncodingOption[] =
    "CSV の文字コード: utf-8 (BOM 付き、既定) または cp932 (BOM なし)";
inline constexpr char kTextHeadersOption[] = "CSV の見出し: ja (既定) または en";
inline constexpr char kTextExportOutputOption[] = "書き出すファイル (なければ標準出力)";
// The default named here is the initial value of HtmlOptions::output, and "-" is the value
// writeHtmlReport compares with to choose standard output.
inline constexpr char kTextHtmlOutputOption[] =
    "書き出すファイル (既定は今のフォルダの report.html、- なら標準出力)";
inline constexpr char kTextOpenOption[] = "書き出したレポートを既定のブラウザで開きます";
inline constexpr char kTextWithoutNotesOption[] =
    "メモ、日付の備考、エクササイズの備考を入れずに書き出します (人に渡すレポートに)";
// The two literals join into one string. The period forms are listed again in addHtmlCommand, in
// the option's type name and in its error message, and all three have to agree.
inline constexpr char kTextPeriodOption[] =
    "最初に表示する期間: 4w (4週間)、3m (3か月)、12m (12か月)、年 (2024 など) または all (すべて)。"
    "既定は 12 か月 (記録がそれより短ければすべて)";
inline constexpr char kTextMainLiftsOption[] =
    "概要に推定1RMを出す主な種目 (種目名をカンマで区切って)。既定は、期間中のセッションが最も多い、"
    "推定1RMのある4種目";
// The direction matters: with "A=B" the records of A count under the name B. Export and html share
// this text.
inline constexpr char kTextSameOption[] =
    "2つの名前を同じ種目として数えます: \"A=B\" (A の記録を B の名前で)。何回でも指定できます。"
    "フォルダの names.txt の same: の行と同じです";

// Usage errors.
inline constexpr char kMsgNoCommand[] = "サブコマンドを指定してください (check, export, html, import)";
inline constexpr char kMsgUnknownCommand[] = "そのようなサブコマンドはありません";
inline constexpr char kMsgUnknownArgument[] = "使えない引数です";
inline constexpr char kMsgMissingValue[] = "オプションの値がありません";
inline constexpr char kMsgBadCommandLine[] = "コマンドラインが正しくありません";
// Given by check, export and html when the list of paths is empty, before a file is read.
inline constexpr char kMsgNoPath[] = "PATH (ファイルまたはフォルダ) を指定してください";
// Callers add the option, the value and the choices, as in "--format xml (csv, json)".
inline constexpr char kMsgBadChoice[] = "値が正しくありません";
inline constexpr char kMsgNoSuchExercise[] = "その名前のエクササイズの記録がありません";
inline constexpr char kMsgBadSameRule[] = "「名前=名前」の形ではありません";
inline constexpr char kMsgNamesFileUnreadable[] = "名前のファイルを読めませんでした";
// Begins with the Japanese counter for lines, so it reads properly only straight after a line
// number.
inline constexpr char kMsgNamesFileBadLine[] =
    "行目が名前の決まり (same: A = B または bodyweight: 名前) として読めません";
// Speaks of a year, and writeHtmlReport adds "--period" and the value that was typed. A value of
// the wrong form gets kMsgBadChoice instead.
inline constexpr char kMsgNoSuchPeriod[] = "その年の記録がありません";
inline constexpr char kMsgHelpHint[] = "使い方は次で表示されます:";
inline constexpr char kMsgGivenTwice[] = "同じオプションが2回以上指定されています";
inline constexpr char kMsgEmptyValue[] = "オプションの値が空です";
inline constexpr char kMsgEmptyOutput[] = "出力先の名前が空です";
inline constexpr char kMsgOpenNeedsFile[] = "--open はファイルに書き出すときだけ使えます (-o - とは一緒に使えません)";

// Writing the outputs and opening the report.
inline constexpr char kMsgNoOutputFolder[] = "出力先のフォルダがありません";
inline constexpr char kMsgOutputIsFolder[] = "出力先はフォルダです";
// Also used by import when the path of a month file is too long.
inline constexpr char kMsgOutputPathTooLong[] = "出力先のパスが長すぎます";
inline constexpr char kMsgOutputReadOnly[] = "出力先のファイルは読み取り専用なので、書き換えません";
inline constexpr char kMsgOutputIsDiaryFile[] =
    "月のファイル (.pjt) やテンプレート (.tpl) の名前には書き出しません";
inline constexpr char kMsgOutputIsInput[] = "読み込むファイルの1つなので、書き出しません";
inline constexpr char kMsgStandardOutputFailed[] = "標準出力に書き込めませんでした";
// Tells of success, yet goes through printError like the failures.
inline constexpr char kMsgReportWritten[] = "レポートを書き出しました";
inline constexpr char kMsgCannotOpenBrowser[] = "ブラウザでレポートを開けませんでした";
// Shown by runDefaultReport after a failure, and only when the program has its console to itself,
// where the window would otherwise close before the messages are read.
inline constexpr char kMsgPressEnter[] = "Enter キーを押すと閉じます。";

#endif
