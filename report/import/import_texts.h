// The texts of sthenolog-report import: help, messages, the summary and the reasons a row is
// not taken. UTF-8 literals, like every text inside the report.
#ifndef STHENOLOG_REPORT_IMPORT_TEXTS_H
#define STHENOLOG_REPORT_IMPORT_TEXTS_H

// The command line.
inline constexpr char kTextImportDescription[] =
    "CSV (このプログラムの書き出し、1行1セットのトレーニング記録、または1行1種目の表) から月ごとのプロジェクトファイルを作ります";
// A unit column outranks the option row by row, so one file can mix kg and lb rows.
inline constexpr char kTextUnitOption[] =
    "Weight 列が単位を示さない CSV のウェイトの単位: kg (既定) または lb (Weight Unit 列があればその行はそちら)";
inline constexpr char kTextImportEncodingOption[] =
    "CSV の文字コード: utf-8、cp932、cp1252 (西欧の Windows)、utf-16 (なければバイトオーダーマークと中身から決めます)";
// A row such as 13/02/2024 can only be day first, since there is no month 13, and so settles the
// order. 01/02/2024 reads both ways.
inline constexpr char kTextDateOrderOption[] =
    "01/02/2024 のような日付の順: dmy (日/月/年) か mdy (月/日/年) (なければ 12 を超える日のある行から決めます)";
inline constexpr char kTextKeepDuplicatesOption[] =
    "同じワークアウトの前の行とすべての値が同じ行も取り込みます (既定では飛ばします)";
inline constexpr char kTextDryRunOption[] = "何も書き込まず、書き込む内容を表示します";
inline constexpr char kTextImportOutputOption[] =
    "月ごとのファイル (YYYY-MM.pjt) を書き込むフォルダ (なければ上のフォルダごと作ります)";
inline constexpr char kTextImportFiles[] =
    "エクササイズの CSV、続けて日ごとの値の CSV (このプログラムの --table days の書き出し)";

// Usage errors.
inline constexpr char kMsgNoOutputFolderGiven[] = "書き込むフォルダを -o で指定してください";
inline constexpr char kMsgNoCsvGiven[] = "取り込む CSV ファイルを指定してください";
inline constexpr char kMsgTooManyCsv[] = "CSV ファイルは2つまでです (エクササイズ、日ごとの値)";
// Belongs to layouts whose weight header already states the unit; taking --unit there would let
// the command line contradict the file.
inline constexpr char kMsgUnitOnlyForSets[] =
    "--unit は、ウェイトの列が単位を示さない CSV (Weight の列) にだけ使えます (この CSV のウェイトの単位は列の名前にあります)";

// Reading the CSV files.
inline constexpr char kMsgUnknownLayout[] =
    "見出しの行から CSV の形式がわかりません。取り込める形式と、それぞれに要る列は次のとおりです:";
inline constexpr char kMsgMissingColumns[] = "次の列がありません";
inline constexpr char kMsgLooksLike[] = "この形式のようです";
// True only for a file that starts with a UTF-8 byte order mark, as the text says so. Without a
// mark, bytes that fail as UTF-8 may still be CP932, and kMsgNeitherEncoding speaks for the case
// where both fail.
inline constexpr char kMsgNotUtf8[] = "UTF-8 ではないバイトがあります (バイトオーダーマークは UTF-8 を示しています)";
inline constexpr char kMsgNotUtf16[] = "UTF-16 として正しくない文字があります";
inline constexpr char kMsgNeitherEncoding[] = "UTF-8 でも CP932 (Shift_JIS) でもないバイトがあります";
inline constexpr char kMsgNotCp932[] = "CP932 (Shift_JIS) として正しくないバイトがあります";
// One byte from A1 to DF is a half-width katakana in CP932 but mostly a letter or sign in CP1252:
// C9 is ﾉ in the one and É in the other. Both readings are valid, so the user has to choose.
inline constexpr char kMsgAmbiguousEncoding[] =
    "CP932 (Shift_JIS) として読めるのは英字の隣の半角カタカナのところだけで、西欧の文字 (CP1252) かもしれません。"
    "--encoding cp1252 か --encoding cp932 で文字コードを指定してください";
inline constexpr char kMsgEmptyFile[] = "ファイルが空です (見出しの行も値もありません)";
inline constexpr char kMsgWorkbook[] =
    "表計算ソフトのブック (.xlsx などの zip の形式) で、CSV ではありません。CSV として保存してから取り込んでください";
inline constexpr char kMsgSeparatorLine[] = "1行目の「sep=」は区切りの指定として読みました";
// Goes with TableResult::titleRow, which needs that no header was found. A title above a usable
// header is no error; headerLine then simply points below it.
inline constexpr char kMsgTitleRow[] =
    "1行目は見出しではなく表の題 (値が1つだけの行) のようです。その下の行にも取り込める見出しがありません";

// The layouts, named by their columns.
inline constexpr char kTextLayoutExercises[] = "このプログラムの書き出し (エクササイズの表)";
inline constexpr char kTextLayoutDays[] = "このプログラムの書き出し (日ごとの値の表)";
inline constexpr char kTextLayoutSetOrder[] = "1行1セットの記録 (Set Order の列がある形式)";
inline constexpr char kTextLayoutSetType[] = "1行1セットの記録 (set_type と weight_kg の列がある形式)";
inline constexpr char kTextLayoutCategory[] = "1行1セットの記録 (Category の列がある形式)";
inline constexpr char kTextLayoutSheet[] = "1行に1種目の表 (セット数の列がある形式)";
inline constexpr char kTextDaysColumns[] = "日付 (date) と、身長 (height_cm) など日ごとの値の列";

// The encodings and separators, as the summary names them.
inline constexpr char kTextUtf8[] = "UTF-8";
inline constexpr char kTextUtf8WithMark[] = "UTF-8 (BOM 付き)";
inline constexpr char kTextUtf16Le[] = "UTF-16 (リトルエンディアン)";
inline constexpr char kTextUtf16Be[] = "UTF-16 (ビッグエンディアン)";
inline constexpr char kTextCp932[] = "CP932 (Shift_JIS)";
inline constexpr char kTextCommaSeparator[] = "カンマ (,)";
inline constexpr char kTextSemicolonSeparator[] = "セミコロン (;)";
inline constexpr char kTextTabSeparator[] = "タブ";
inline constexpr char kTextFileRead[] = "読んだファイル";
inline constexpr char kTextLayoutLabel[] = "形式";
inline constexpr char kTextEncodingLabel[] = "文字コード";
inline constexpr char kTextSeparatorLabel[] = "区切り";
inline constexpr char kTextSeparatorFromLine[] = "(1行目の sep= による)";
inline constexpr char kTextHeaderAt[] = "見出し";
inline constexpr char kTextCp1252[] = "CP1252 (西欧の Windows)";
// Tells the user of an assumption that cannot be seen in the result: if the file was in lb, 100
// would be stored as 100 kg instead of 45.36 kg.
inline constexpr char kTextUnitAssumedKg[] =
    "ウェイトの単位: 見出しにも単位の列にもないため kg とみなしました (lb なら --unit lb)";
inline constexpr char kTextUnitGivenLb[] = "ウェイトの単位: --unit lb のとおり lb (kg なら --unit kg)";
inline constexpr char kTextUnitGivenKg[] = "ウェイトの単位: --unit kg のとおり kg (lb なら --unit lb)";
// The order matters because file 0 is the exercises CSV and file 1 the days table, also in the
// refused rows.
inline constexpr char kMsgDaysTableFirst[] =
    "これは日ごとの値の表です。エクササイズの CSV を先に、日ごとの値の CSV を2つ目に指定してください";
inline constexpr char kMsgNotDaysTable[] =
    "2つ目のファイルは日ごとの値の表 (このプログラムの --table days の書き出し) ではありません";
inline constexpr char kMsgNothingToImport[] = "取り込める行がありません";

// Writing the month files.
inline constexpr char kMsgOutputNotFolder[] = "書き込み先はフォルダではありません";
inline constexpr char kMsgCannotMakeFolder[] = "書き込み先のフォルダを作れません";
inline constexpr char kMsgTargetsExist[] =
    "次のファイルがもうあるので、何も書き込みませんでした (上書きはしません)";
// Speaks of months where kMsgTargetsExist speaks of files: a month already in the folder blocks
// the import even if its YYYY-MM.pjt name is free.
inline constexpr char kMsgMonthsExist[] =
    "次の月は書き込み先のフォルダにもうあるので、何も書き込みませんでした (同じ月のファイルを2つ作りません)";
// The bracket is still open after the last colon, so whatever prints this has to add the rest and
// the closing bracket. kTextExists is complete as it stands.
inline constexpr char kTextMonthExists[] = "(この月はもうあります: 書き込めません:";
// Promises all or nothing, so it may be shown only when no month file of this run is left behind.
inline constexpr char kMsgNothingWritten[] = "書き込めなかったので、どのファイルも書き込みませんでした";
inline constexpr char kTextWritten[] = "書き込みました";
inline constexpr char kTextWouldWrite[] = "書き込みます";
inline constexpr char kTextDryRunNote[] = "(--dry-run: 何も書き込んでいません)";
inline constexpr char kTextExists[] = "(もうあります: 書き込めません)";

// The summary.
inline constexpr char kTextSummary[] = "取り込みの結果";
inline constexpr char kTextSumMonths[] = "月";
inline constexpr char kTextSumDays[] = "エクササイズのある日";
inline constexpr char kTextSumValueDays[] = "日ごとの値を取り込んだ日";
inline constexpr char kTextSumLines[] = "エクササイズの行";
inline constexpr char kTextSumSets[] = "セット";
// 135 lb is 61.23497 kg and is stored as 61.23. Such rows are taken, not refused.
inline constexpr char kTextSumRounded[] = "0.01 kg に丸めたウェイト";
inline constexpr char kTextSumReplaced[] = "CP932 にないため「?」にした文字";
// Kept apart from the "?" count because the text still reads the same: a wave dash U+301C, for
// example, becomes the CP932 character that Windows maps to U+FF5E.
inline constexpr char kTextSumTwins[] = "CP932 で同じ文字に当たるものにした文字 (波ダッシュ、マイナス記号など)";
// A cut never splits a character: a name holds 59 bytes, so of 30 two-byte characters (60 bytes)
// 29 remain, in 58 bytes.
inline constexpr char kTextSumCut[] = "長すぎるため切り詰めたテキスト";
inline constexpr char kTextSumKept[] = "欄がないため備考に入れた値 (距離、時間、RPE、セットの種類、ワークアウトのメモ)";
// "Of those" refers to kTextSumKept, so this has to follow it directly. The values are part of
// that count and must not be added to it.
inline constexpr char kTextSumNotKept[] = "そのうち備考に入りきらなかった値";
inline constexpr char kTextSumRest[] = "セットではないため飛ばした休憩タイマーの行";
// Quotes the word that the notes of warm-up lines begin with; if that word changes, this text has
// to change too.
inline constexpr char kTextSumWarmUps[] = "ウォームアップのセット (備考が「ウォームアップ」で始まる別の行にしました)";
inline constexpr char kTextSumWorkoutNames[] = "日付の備考に入れたワークアウト名";
inline constexpr char kTextSumWorkoutNamesNotKept[] = "日付の備考がもうあるため入れなかったワークアウト名";
// The number beside each column counts the rows with a value there, not all rows, so it shows how
// much was left out.
inline constexpr char kTextSumDropped[] = "取り込まなかった列 (値のある行の数)";
inline constexpr char kTextSumDuplicates[] = "前の行と同じため飛ばした行 (--keep-duplicates で取り込みます)";
inline constexpr char kTextSumRenamed[] = "ファイルと違う名前で保存する種目";
inline constexpr char kTextFirstLine[] = "最初は";
inline constexpr char kTextSumRefused[] = "取り込まなかった行";
inline constexpr char kTextDaysUnitShort[] = "日";
inline constexpr char kTextLinesUnitShort[] = "行";
inline constexpr char kTextSetsUnit[] = "セット";
inline constexpr char kTextLineNumber[] = "行目";
inline constexpr char kTextRangeJoiner[] = "-";

// Why a row is not taken: "the column's header: what is wrong".
inline constexpr char kWhyNotNumber[] = "数値ではありません";
inline constexpr char kWhyNegative[] = "負の数です";
// 65535 is the largest value of the uint16_t reps and sets of ImportedLine.
inline constexpr char kWhyAbove65535[] = "65535 を超えています";
inline constexpr char kWhyNotWhole[] = "整数ではありません";
inline constexpr char kWhyOnePlace[] = "小数は1桁までにしてください";
inline constexpr char kWhyTwoPlaces[] = "小数は2桁までにしてください";
inline constexpr char kWhyOutOfRange[] = "大きすぎるか小さすぎます";
inline constexpr char kWhyNotDate[] = "日付ではありません (YYYY-MM-DD)";
inline constexpr char kTextRpe[] = "RPE";
// Up to 9999 the year fits the four digits of a month's file name.
inline constexpr char kWhyYearRange[] = "1900年から9999年までの日付にしてください";
inline constexpr char kWhyUnknownUnit[] = "kg か lb にしてください";
inline constexpr char kWhyNoName[] = "エクササイズの名前がありません";
// An open quote takes in separators and line breaks alike, so the rows after it are swallowed too.
// The line reported is where the row starts, which is near the quote to mend.
inline constexpr char kWhyOpenQuote[] =
    "引用符 (\") が閉じていません (ファイルの終わりまでが1つの値になります)";
// Ends in a colon because the allowed choices are appended; the same holds for
// kWhyJoinedChoicesOf.
inline constexpr char kWhyChoiceOf[] = "次のどれかにしてください:";
inline constexpr char kWhyJoinedChoicesOf[] = "次のものを「・」でつないでください:";
inline constexpr char kWhySameDayAgain[] = "同じ日付の行がもう前にあります";
// A date without a year borrows it from the other rows only if they all agree; with rows of both
// 2024 and 2025 it stays open.
inline constexpr char kWhyNoYear[] = "年がありません (ほかの行の年が1つではないので決められません)";
inline constexpr char kWhyDateOrder[] =
    "日と月のどちらが先かわかりません: --date-order dmy (日/月/年) か mdy (月/日/年) を指定してください";
// For a value such as "100 lb" in a kg column: converting it or dropping the unit would both be a
// guess.
inline constexpr char kWhyUnitDisagrees[] = "数値の後の単位が列の単位と合いません";
// This and kTextFailureSet are no reasons but wordings for set types, which have no field of their
// own and go into the note.
inline constexpr char kTextDropSet[] = "ドロップセット";
inline constexpr char kTextFailureSet[] = "限界まで";
// An unquoted decimal comma does this in a comma-separated file: 62,5 becomes two fields and moves
// every later value one column on.
inline constexpr char kWhyTooManyFields[] = "見出しより値が多くあります (区切りの数が見出しの行と合いません)";

#endif
