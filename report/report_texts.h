// The texts of sthenolog-report: messages, help, and the labels of the exports and the
// report. CP932 literals like every text of the diary; console.h and text_convert.h turn
// them into UTF-8 where they are written out.
#ifndef STHENOLOG_REPORT_TEXTS_H
#define STHENOLOG_REPORT_TEXTS_H

// The command line.
inline constexpr char kTextProgramDescription[] =
    "月ごとのプロジェクトファイル (.pjt) を読んで、検査、CSV・JSON への書き出し、進捗レポートの作成を行います。";
inline constexpr char kTextHelpOption[] = "この説明を表示して終了します";
// The group names and the labels further down read alike for options and subcommands but are
// separate constants, so a change of wording has to be made in both.
inline constexpr char kTextOptionsGroup[] = "オプション";
inline constexpr char kTextCommandsGroup[] = "サブコマンド";
inline constexpr char kTextUsageLabel[] = "使い方";
inline constexpr char kTextOptionsLabel[] = "オプション";
inline constexpr char kTextCommandLabel[] = "サブコマンド";
inline constexpr char kTextArgumentsLabel[] = "引数";
inline constexpr char kTextRequiredLabel[] = "(必須)";
// The promise about subfolders is kept by walkFolder, which descends into each folder it finds.
inline constexpr char kTextPathDescription[] =
    "プロジェクトファイル (.pjt)、またはフォルダ (中とその下のフォルダの .pjt を読みます)";
inline constexpr char kTextCheckDescription[] =
    "ファイルを1つずつ読み、正常か、どこがどう壊れているかを1行ずつ表示します";
inline constexpr char kTextExportDescription[] =
    "データを CSV または JSON で書き出します (-o がなければ標準出力へ)";
inline constexpr char kTextHtmlDescription[] =
    "進捗レポートを1つの HTML ファイルとして書き出します";
// The accepted values and the default are part of this text, as in the option texts below. A new
// choice or another default has to be entered here by hand, or the help will disagree with the
// program.
inline constexpr char kTextFormatOption[] = "書き出す形式: csv (既定) または json";
inline constexpr char kTextTableOption[] =
    "CSV の表: exercises (エクササイズ1行ごと、既定) または days (1日ごと)";
inline constexpr char kTextEncodingOption[] =
    "CSV の文字コード: utf-8 (BOM 付き、既定) または cp932 (BOM なし)";
// The two values correspond to the header arrays ending in Ja and En.
inline constexpr char kTextHeadersOption[] = "CSV の見出し: ja (既定) または en";
inline constexpr char kTextExportOutputOption[] = "書き出すファイル (なければ標準出力)";
// The default file name is spelled out here too and must agree with the name actually used.
inline constexpr char kTextHtmlOutputOption[] = "書き出すファイル (既定は今のフォルダの report.html)";
inline constexpr char kTextOpenOption[] = "書き出したレポートを既定のブラウザで開きます";

// Usage errors.
inline constexpr char kMsgNoCommand[] = "サブコマンドを指定してください (check, export, html, import)";
inline constexpr char kMsgUnknownCommand[] = "そのようなサブコマンドはありません";
inline constexpr char kMsgUnknownArgument[] = "使えない引数です";
inline constexpr char kMsgMissingValue[] = "オプションの値がありません";
inline constexpr char kMsgBadCommandLine[] = "コマンドラインが正しくありません";
inline constexpr char kMsgNoPath[] = "PATH (ファイルまたはフォルダ) を指定してください";
inline constexpr char kMsgBadChoice[] = "値が正しくありません";
// Ends in a colon because the command to type is meant to follow it.
inline constexpr char kMsgHelpHint[] = "使い方は次で表示されます:";

// Writing the outputs and opening the report.
inline constexpr char kMsgNoOutputFolder[] = "出力先のフォルダがありません";
inline constexpr char kMsgOutputIsFolder[] = "出力先はフォルダです";
inline constexpr char kMsgOutputPathTooLong[] = "出力先のパスが長すぎます";
inline constexpr char kMsgReportWritten[] = "レポートを書き出しました";
inline constexpr char kMsgCannotOpenBrowser[] = "ブラウザでレポートを開けませんでした";
// Tells the user that the window waits for a key, so it is of use only where something then reads
// that key.
inline constexpr char kMsgPressEnter[] = "Enter キーを押すと閉じます。";

// Finding and reading the month files.
inline constexpr char kMsgPathMissing[] = "見つかりません";
inline constexpr char kMsgNoMonthFile[] = "プロジェクトファイル (.pjt) がありません";
inline constexpr char kMsgPathUnreadable[] = "読めません (ファイルでもフォルダでもないか、開けません)";
inline constexpr char kMsgNothingToRead[] = "読めるプロジェクトファイルがありません";
inline constexpr char kMsgTooLarge[] = "ファイルが大きすぎます (256 MB まで)";

// The export's tables: the headers in Japanese and in English.
inline constexpr const char* kExerciseHeadersJa[] = {
    "日付", "曜日", "No.", "エクササイズ", "部位", "ウェイト(kg)", "レップ数", "セット数",
    "ボリューム(kg)", "備考"};
// Same ten columns in the same order as the Japanese array: position 5 is the weight in both. A
// column added, removed or moved in one must be changed in the other and in the rows written below
// it, or values end up under the wrong header. The volume is not a field of ExerciseLine and has
// to be worked out.
inline constexpr const char* kExerciseHeadersEn[] = {
    "date", "weekday", "number", "exercise", "body_part", "weight_kg", "reps", "sets",
    "volume_kg", "note"};
// Seventeen columns, in an order of their own: the date note comes before the memo, the reverse of
// DayData. Weekday, lean body mass and exercise count are not stored in DayData as such and have
// to be derived.
inline constexpr const char* kDayHeadersJa[] = {
    "日付", "曜日", "身長", "体重", "体脂肪率", "除脂肪体重", "強度", "ターゲット",
    "総摂取カロリー", "蛋白質量(g)", "炭水化物量(g)", "摂取脂肪量(g)", "体調", "サプリメント",
    "エクササイズ数", "日付の備考", "備考"};
// Parallel to the Japanese array, position by position. The English names carry units where some
// Japanese ones have none: "height_cm" stands for "身長".
inline constexpr const char* kDayHeadersEn[] = {
    "date", "weekday", "height_cm", "weight_kg", "body_fat_percent", "lean_body_mass_kg",
    "intensity", "targets", "calories_kcal", "protein_g", "carbohydrate_g", "fat_g",
    "condition", "supplements", "exercise_count", "date_note", "memo"};

// The HTML report.
inline constexpr char kHtmlTitle[] = "トレーニングの進捗レポート";
inline constexpr char kHtmlSummary[] = "概要";
inline constexpr char kHtmlPeriod[] = "期間";
inline constexpr char kHtmlMonths[] = "月数";
// Counts months, as in "3か月" for a span of three; kHtmlMonth further down is the plain word for a
// month.
inline constexpr char kHtmlMonthsUnit[] = "か月";
inline constexpr char kHtmlTrainingDays[] = "トレーニング日";
inline constexpr char kHtmlExerciseLines[] = "エクササイズの行";
inline constexpr char kHtmlTotalVolume[] = "総ボリューム";
inline constexpr char kHtmlDaysPerWeek[] = "1週あたりのトレーニング日 (平均)";
// Stands between the two ends of a range, first date before it and last date after it.
inline constexpr char kHtmlUntil[] = "〜";
inline constexpr char kHtmlDay[] = "日";
inline constexpr char kHtmlBody[] = "体の記録";
inline constexpr char kHtmlWeight[] = "体重";
inline constexpr char kHtmlLeanBodyMass[] = "除脂肪体重";
inline constexpr char kHtmlBodyFat[] = "体脂肪率";
// Names the right-hand scale, so it is true only while body fat is drawn against that axis and not
// the one of the weights.
inline constexpr char kHtmlBodyFatAxis[] = "体脂肪率 (%、右の目盛り)";
inline constexpr char kHtmlMonthlyAverages[] = "月ごとの平均";
inline constexpr char kHtmlMonth[] = "月";
// For a diary without values to draw; kHtmlNoTraining below does the same for exercises.
inline constexpr char kHtmlNoBodyValues[] = "体重と体脂肪率の記録がありません。";
inline constexpr char kHtmlCalendar[] = "トレーニングカレンダー";
// Describes the layout in words: a row per year, a column per week, Monday first, darker for more
// volume. A change to the drawing of the calendar needs a change here.
inline constexpr char kHtmlCalendarNote[] =
    "1行が1年、1列が1週 (月曜始まり)。色が濃いほど、その日のボリュームが大きい日です。";
inline constexpr char kHtmlRestDay[] = "トレーニングなし";
inline constexpr char kHtmlLess[] = "少";
inline constexpr char kHtmlMore[] = "多";
inline constexpr char kHtmlWeekly[] = "部位別の週間ボリューム";
// An ISO week belongs to the year that holds its Thursday, so weeks at the turn of the year may
// count for the neighbouring one: Monday 30 December 2024 is in week 1 of 2025.
inline constexpr char kHtmlWeeklyNote[] = "ISO 週 (月曜始まり) ごとのボリューム (kg) を部位別に積み上げています。";
inline constexpr char kHtmlNoTraining[] = "エクササイズの記録がありません。";
// Same word as the next constant, but under two names, as with kHtmlFiles and kHtmlFile, so that a
// heading and a column label can be reworded apart.
inline constexpr char kHtmlExercises[] = "エクササイズ";
inline constexpr char kHtmlExercise[] = "エクササイズ";
inline constexpr char kHtmlBodyPart[] = "部位";
inline constexpr char kHtmlSessions[] = "セッション";
inline constexpr char kHtmlFirst[] = "最初";
inline constexpr char kHtmlLast[] = "最後";
inline constexpr char kHtmlBestSet[] = "ベストセット";
inline constexpr char kHtmlBestE1rm[] = "最高の推定1RM";
inline constexpr char kHtmlLargestVolume[] = "最大のセッションボリューム";
inline constexpr char kHtmlE1rmCharts[] = "推定1RMの推移";
// The limit of eight exercises is part of the sentence and must match the number of charts drawn.
inline constexpr char kHtmlE1rmNote[] =
    "セッションの多いエクササイズ (最大8種目) について、セッションごとの最高の推定1RM を示します。";
inline constexpr char kHtmlSessionPoint[] = "セッションの推定1RM";
inline constexpr char kHtmlRecord[] = "自己ベスト";
inline constexpr char kHtmlFiles[] = "ファイル";
inline constexpr char kHtmlFile[] = "ファイル";
inline constexpr char kHtmlState[] = "状態";
inline constexpr char kHtmlTimes[] = "×";
inline constexpr char kHtmlRepsUnit[] = "回";
// A dash for a place without a value, which keeps it apart from a recorded zero.
inline constexpr char kHtmlNone[] = "—";
// One string of seven characters, each longer than one byte in CP932 and in UTF-8, so a day cannot
// be picked with a plain byte index. It starts on Monday, while DiaryTexts::weekdays starts on
// Sunday: index 0 there is the last character here, and index 1 the first.
inline constexpr char kHtmlWeekdaysMondayFirst[] = "月火水木金土日";
inline constexpr char kHtmlVolume[] = "ボリューム";
inline constexpr char kHtmlE1rm[] = "推定1RM";

// What became of a file (check and the report's list of files).
inline constexpr char kTextFileFine[] = "正常";
// The label stands before its number and kTextDaysUnit after it, so neither is a full phrase
// alone.
inline constexpr char kTextTrainingDays[] = "トレーニング日";
inline constexpr char kTextDaysUnit[] = "日";
inline constexpr char kTextExerciseLines[] = "エクササイズ";
inline constexpr char kTextLinesUnit[] = "行";
inline constexpr char kTextYear[] = "年";
inline constexpr char kTextMonth[] = "月";
// Follows a line number counted from 1.
inline constexpr char kTextLine[] = "行目";
inline constexpr char kTextCutTexts[] = "長すぎるテキストを切り詰めて読みました";
inline constexpr char kTextCount[] = "件";
inline constexpr char kTextFirstAt[] = "最初は";
inline constexpr char kTextSameMonthAs[] = "同じ月の";
// Begins with "より" and so needs the name of the older file in front of it; the next text likewise
// needs the name of the newer one.
inline constexpr char kTextOlderUsed[] = "より後に更新されているので、こちらを使います";
inline constexpr char kTextNewerNotUsed[] = "のほうが後に更新されているので、こちらは使いません";
inline constexpr char kTextModified[] = "更新日時";
inline constexpr char kTextThisFile[] = "こちら";
inline constexpr char kTextOtherFile[] = "そちら";
inline constexpr char kTextCountTooLarge[] = "エクササイズの数が多すぎます";
inline constexpr char kTextIncomplete[] = "ファイルの途中までしか読めませんでした";
// Continues a line label without a space, which is why it starts with "から".
inline constexpr char kTextMissingFrom[] = "から先が欠けています";
inline constexpr char kTextNotUsed[] = "使いません";
// The Japanese comma, which needs no space after it; it joins both names in a list and whole
// remarks.
inline constexpr char kTextComma[] = "、";

#endif
