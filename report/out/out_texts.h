// The texts of the outputs: the headers of the export's tables and the labels of the HTML
// report. UTF-8 literals.
#ifndef STHENOLOG_REPORT_OUT_TEXTS_H
#define STHENOLOG_REPORT_OUT_TEXTS_H

// The export's tables: the headers in Japanese and in English.
inline constexpr const char* kExerciseHeadersJa[] = {
    "日付", "曜日", "No.", "エクササイズ", "部位", "ウェイト(kg)", "レップ数", "セット数",
    "ボリューム(kg)", "備考"};
inline constexpr const char* kExerciseHeadersEn[] = {
    "date", "weekday", "number", "exercise", "body_part", "weight_kg", "reps", "sets",
    "volume_kg", "note"};
inline constexpr const char* kDayHeadersJa[] = {
    "日付", "曜日", "身長", "体重", "体脂肪率", "除脂肪体重", "強度", "ターゲット",
    "総摂取カロリー", "蛋白質量(g)", "炭水化物量(g)", "摂取脂肪量(g)", "体調", "サプリメント",
    "エクササイズ数", "日付の備考", "備考"};
inline constexpr const char* kDayHeadersEn[] = {
    "date", "weekday", "height_cm", "weight_kg", "body_fat_percent", "lean_body_mass_kg",
    "intensity", "targets", "calories_kcal", "protein_g", "carbohydrate_g", "fat_g",
    "condition", "supplements", "exercise_count", "date_note", "memo"};

// The HTML report.
inline constexpr char kHtmlTitle[] = "トレーニングの進捗レポート";
inline constexpr char kHtmlSummary[] = "概要";
inline constexpr char kHtmlPeriod[] = "期間";
inline constexpr char kHtmlMonths[] = "月数";
inline constexpr char kHtmlMonthsUnit[] = "か月";
inline constexpr char kHtmlTrainingDays[] = "トレーニング日";
inline constexpr char kHtmlExerciseLines[] = "エクササイズの行";
inline constexpr char kHtmlTotalVolume[] = "総ボリューム";
inline constexpr char kHtmlDaysPerWeek[] = "1週あたりのトレーニング日 (平均)";
inline constexpr char kHtmlUntil[] = "～";  // U+FF5E, the full-width tilde
inline constexpr char kHtmlDay[] = "日";
inline constexpr char kHtmlBody[] = "体の記録";
inline constexpr char kHtmlWeight[] = "体重";
inline constexpr char kHtmlLeanBodyMass[] = "除脂肪体重";
inline constexpr char kHtmlBodyFat[] = "体脂肪率";
inline constexpr char kHtmlBodyFatAxis[] = "体脂肪率 (%、右の目盛り)";
inline constexpr char kHtmlMonthlyAverages[] = "月ごとの平均";
inline constexpr char kHtmlMonth[] = "月";
inline constexpr char kHtmlNoBodyValues[] = "体重と体脂肪率の記録がありません。";
inline constexpr char kHtmlCalendar[] = "トレーニングカレンダー";
inline constexpr char kHtmlCalendarNote[] =
    "1行が1年、1列が1週 (月曜始まり)。色が濃いほど、その日のボリュームが大きい日です。";
inline constexpr char kHtmlRestDay[] = "トレーニングなし";
inline constexpr char kHtmlLess[] = "少";
inline constexpr char kHtmlMore[] = "多";
inline constexpr char kHtmlWeekly[] = "部位別の週間ボリューム";
inline constexpr char kHtmlWeeklyNote[] = "ISO 週 (月曜始まり) ごとのボリューム (kg) を部位別に積み上げています。";
inline constexpr char kHtmlNoTraining[] = "エクササイズの記録がありません。";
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
inline constexpr char kHtmlE1rmNote[] =
    "セッションの多いエクササイズ (最大8種目) について、セッションごとの最高の推定1RM を示します。";
inline constexpr char kHtmlSessionPoint[] = "セッションの推定1RM";
inline constexpr char kHtmlRecord[] = "自己ベスト";
inline constexpr char kHtmlFiles[] = "ファイル";
inline constexpr char kHtmlFile[] = "ファイル";
inline constexpr char kHtmlState[] = "状態";
inline constexpr char kHtmlTimes[] = "×";
inline constexpr char kHtmlRepsUnit[] = "回";
inline constexpr char kHtmlNone[] = "―";  // U+2015, the horizontal bar
inline constexpr char kHtmlWeekdaysMondayFirst[] = "月火水木金土日";
inline constexpr char kHtmlVolume[] = "ボリューム";
inline constexpr char kHtmlE1rm[] = "推定1RM";

#endif
