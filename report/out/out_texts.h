// The texts of the outputs: the headers of the export's tables and the labels of the HTML
// report. UTF-8 literals.
#ifndef STHENOLOG_REPORT_OUT_TEXTS_H
#define STHENOLOG_REPORT_OUT_TEXTS_H

// The export's tables: the headers in Japanese and in English.
inline constexpr const char* kExerciseHeadersJa[] = {
    "日付", "曜日", "No.", "エクササイズ", "部位", "ウェイト(kg)", "レップ数", "セット数",
    "ボリューム(kg)", "備考"};
// The ten entries stand in the same order as kExerciseHeadersJa, so a column added, moved or
// dropped in one array needs the same change in the other.
inline constexpr const char* kExerciseHeadersEn[] = {
    "date", "weekday", "number", "exercise", "body_part", "weight_kg", "reps", "sets",
    "volume_kg", "note"};
// Seventeen columns, matched entry by entry with kDayHeadersEn.
inline constexpr const char* kDayHeadersJa[] = {
    "日付", "曜日", "身長", "体重", "体脂肪率", "除脂肪体重", "強度", "ターゲット",
    "総摂取カロリー", "蛋白質量(g)", "炭水化物量(g)", "摂取脂肪量(g)", "体調", "サプリメント",
    "エクササイズ数", "日付の備考", "備考"};
inline constexpr const char* kDayHeadersEn[] = {
    "date", "weekday", "height_cm", "weight_kg", "body_fat_percent", "lean_body_mass_kg",
    "intensity", "targets", "calories_kcal", "protein_g", "carbohydrate_g", "fat_g",
    "condition", "supplements", "exercise_count", "date_note", "memo"};

// The HTML report: the page's frame. The script (out/page/report.js) has the texts of what it
// draws.
inline constexpr char kHtmlTitle[] = "トレーニングの進捗レポート";
inline constexpr char kHtmlPeriods[] = "期間";
inline constexpr char kHtmlNeedsScript[] =
    "このレポートの表とグラフは、ページの中のスクリプトが描きます。スクリプトを有効にして開いてください。";
inline constexpr char kHtmlSummary[] = "概要";
inline constexpr char kHtmlBody[] = "体の記録";
inline constexpr char kHtmlBodyNote[] =
    "点は毎日の値、線はトレンド (毎日の値へ 10 % ずつ近づく指数平滑平均。値のない日はそのまま続きます)。";
inline constexpr char kHtmlCalendar[] = "トレーニングカレンダー";
inline constexpr char kHtmlCalendarNote[] =
    "1行が1年、1列が1週 (月曜始まり)。色が濃いほど、その日のボリュームが大きい日です。";
inline constexpr char kHtmlSets[] = "部位別のセット数と頻度";
inline constexpr char kHtmlSetsNote[] =
    "ISO 週 (月曜始まり) ごとの部位別のセット数 (レップ数 1 以上の行のセット数)。帯は 1 週あたり";
inline constexpr char kHtmlSetsNoteEnd[] = "セットの目安です。";
inline constexpr char kHtmlWeekly[] = "部位別の週間ボリューム";
inline constexpr char kHtmlWeeklyNote[] = "ISO 週ごとのボリューム (kg) を部位別に積み上げています。";
inline constexpr char kHtmlRecords[] = "自己記録";
inline constexpr char kHtmlRepMaxes[] = "レップ数ごとの最高重量";
inline constexpr char kHtmlRepMaxesNote[] =
    "その回数以上できた最も重いウェイト (12 回を超えるセットは 12 回に数えます)。「13回以上」は 12 回を超えるセットのうち"
    "最も重いセットです。期間中のセッションの多い、ウェイトのある種目 (最大8種目) について示します。";
// Said on the screen only: the paper prints the dates under the weights.
inline constexpr char kHtmlRepMaxesScreenNote[] =
    "日付はセルに重ねると出ます。ほかの種目は「種目ごとの記録」で選べます。";
inline constexpr char kHtmlRecordTimeline[] = "自己ベストの更新 (新しい順)";
inline constexpr char kHtmlRecordTimelineNote[] =
    "推定1RM の自己ベストと、推定1RM は更新しなくても前のセッションのレップ数ごとの最高重量を超えたセッション "
    "(その最も多いレップ数の記録として)。";
inline constexpr char kHtmlExercises[] = "エクササイズ";
inline constexpr char kHtmlOneExercise[] = "種目ごとの記録";
inline constexpr char kHtmlE1rmCharts[] = "推定1RMの推移";
inline constexpr char kHtmlE1rmNote[] =
    "期間中のセッションの多いエクササイズ (最大8種目) について、セッションごとの最高の推定1RM を示します。";
inline constexpr char kHtmlFiles[] = "ファイル";
inline constexpr char kHtmlFile[] = "ファイル";
inline constexpr char kHtmlState[] = "状態";

#endif
