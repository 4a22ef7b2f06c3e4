// The tables of common exercise names and the look-up.
#include "import/import_names.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/text_convert.h"
#include "read/diary_texts.h"

// Matched after the name is folded and brought to lower case with hyphens as spaces; then
// without what stands in parentheses at its end (the equipment: "(Barbell)", "(Machine)"), and
// each of those also without a plural "s" or "es".
const NameCounterpart kEnglishExercises[] = {
    // 上腕二頭筋
    {"bicep curl", "バーベルバイセップスカール"},
    {"biceps curl", "バーベルバイセップスカール"},
    {"barbell curl", "バーベルバイセップスカール"},
    {"ez bar curl", "バーベルバイセップスカール"},
    {"bicep curl (dumbbell)", "ダンベルバイセップスカール"},
    {"dumbbell curl", "ダンベルバイセップスカール"},
    {"incline curl", "ダンベルバイセップスカール"},
    {"bicep curl (cable)", "ケーブルカール"},
    {"cable curl", "ケーブルカール"},
    {"preacher curl", "プリーチャーカール"},
    {"concentration curl", "コンセントレーションカール"},
    {"hammer curl", "ハンマーカール"},
    // 上腕三頭筋
    {"bench press close grip", "ナローベンチプレス"},
    {"close grip bench press", "ナローベンチプレス"},
    {"skullcrusher", "ライイングエクステンション"},
    {"skull crusher", "ライイングエクステンション"},
    {"lying triceps extension", "ライイングエクステンション"},
    {"overhead triceps extension", "ビハインドエクステンション"},
    {"french press", "ビハインドエクステンション"},
    {"triceps extension", "トライセプスエクステンション"},
    {"tricep extension", "トライセプスエクステンション"},
    {"triceps kickback", "トライセプスエクステンション"},
    {"tricep kickback", "トライセプスエクステンション"},
    {"kickback", "トライセプスエクステンション"},
    {"triceps pushdown", "トライセプスプレスダウン"},
    {"tricep pushdown", "トライセプスプレスダウン"},
    {"triceps dip", "ディップス"},
    {"dip", "ディップス"},
    // 前腕
    {"wrist curl", "リストカール"},
    {"reverse wrist curl", "リストカール"},
    {"reverse curl", "リストカール"},
    // 胸筋郡
    {"bench press", "ベンチプレス"},
    {"incline bench press", "ベンチプレス"},
    {"decline bench press", "ベンチプレス"},
    {"chest press", "ベンチプレス"},
    {"push up", "ベンチプレス"},
    {"pushup", "ベンチプレス"},
    {"press up", "ベンチプレス"},
    {"chest dip", "ベンチプレス"},
    {"bench press (dumbbell)", "ダンベルベンチプレス"},
    {"dumbbell bench press", "ダンベルベンチプレス"},
    {"incline bench press (dumbbell)", "ダンベルベンチプレス"},
    {"chest fly", "ダンベルフライ"},
    {"dumbbell fly", "ダンベルフライ"},
    {"incline dumbbell fly", "ダンベルフライ"},
    {"cable crossover", "ケーブルクロスオーバー"},
    {"cable fly", "ケーブルクロスオーバー"},
    {"pullover", "プルオーバー"},
    {"butterfly", "バタフライ"},
    {"pec deck", "バタフライ"},
    // 背筋郡
    {"deadlift", "デッドリフト"},
    {"sumo deadlift", "デッドリフト"},
    {"rack pull", "デッドリフト"},
    {"back extension", "デッドリフト"},
    {"hyperextension", "デッドリフト"},
    {"chin up", "チンニング"},
    {"chinup", "チンニング"},
    {"pull up", "チンニング"},
    {"pullup", "チンニング"},
    {"muscle up", "チンニング"},
    {"lat pulldown", "ラットプルダウン"},
    {"seated row", "ロープーリーローイング"},
    {"seated cable row", "ロープーリーローイング"},
    {"bent over row", "ベントオーバーローイング"},
    {"pendlay row", "ベントオーバーローイング"},
    {"inverted row", "ベントオーバーローイング"},
    {"t bar row", "Ｔバーローイング"},
    {"bent over one arm row", "ワンハンドローイング"},
    {"one arm row", "ワンハンドローイング"},
    {"dumbbell row", "ワンハンドローイング"},
    {"shrug", "シュラッグ"},
    // 腹筋群
    {"crunch", "クランチ"},
    {"cable crunch", "クランチ"},
    {"decline crunch", "クランチ"},
    {"bicycle crunch", "クランチ"},
    {"plank", "クランチ"},
    {"side plank", "クランチ"},
    {"hanging leg raise", "クランチ"},
    {"hanging knee raise", "クランチ"},
    {"leg raise", "クランチ"},
    {"ab wheel", "クランチ"},
    {"ab wheel rollout", "クランチ"},
    {"ab rollout", "クランチ"},
    {"russian twist", "クランチ"},
    {"sit up", "シットアップ"},
    // 大腿四頭筋
    {"squat", "スクワット"},
    {"front squat", "スクワット"},
    {"goblet squat", "スクワット"},
    {"leg press", "レッグプレス"},
    {"leg extension", "レッグエクステンション"},
    {"hack squat", "ハックスクワット"},
    {"lunge", "ランジ"},
    {"walking lunge", "ランジ"},
    {"bulgarian split squat", "ランジ"},
    {"split squat", "ランジ"},
    {"step up", "ランジ"},
    // 大腿二頭筋
    {"leg curl", "レッグカール"},
    {"lying leg curl", "レッグカール"},
    {"seated leg curl", "レッグカール"},
    {"stiff leg deadlift", "スティフレッグドデッドリフト"},
    {"romanian deadlift", "スティフレッグドデッドリフト"},
    {"hip thrust", "スティフレッグドデッドリフト"},
    {"glute bridge", "スティフレッグドデッドリフト"},
    {"good morning", "スティフレッグドデッドリフト"},
    // 下腿
    {"calf raise", "カーフレイズ"},
    {"standing calf raise", "カーフレイズ"},
    {"seated calf raise", "カーフレイズ"},
    {"donkey calf raise", "ドンキーカーフレイズ"},
    // 肩筋郡
    {"overhead press", "ショルダープレス"},
    {"shoulder press", "ショルダープレス"},
    {"military press", "ショルダープレス"},
    {"behind the neck press", "バックプレス"},
    {"shoulder press (dumbbell)", "ダンベルショルダープレス"},
    {"dumbbell shoulder press", "ダンベルショルダープレス"},
    {"arnold press", "ダンベルショルダープレス"},
    {"side lateral raise", "サイドレイズ"},
    {"upright row", "サイドレイズ"},
    {"lateral raise", "ラテラルレイズ"},
    {"front raise", "フロントレイズ"},
    {"reverse fly", "リアレイズ"},
    {"rear delt fly", "リアレイズ"},
    {"rear delt raise", "リアレイズ"},
    {"face pull", "リアレイズ"},
};
// Counted from the table, so a new row needs no change here. A row's name has to be written as
// englishKey leaves it, in lower case and with spaces for hyphens, since it is compared as it
// stands.
const size_t kEnglishExerciseCount = sizeof kEnglishExercises / sizeof kEnglishExercises[0];

// Matched after the name is folded, then without what stands in parentheses at its end.
const NameCounterpart kJapaneseExercises[] = {
    // 上腕二頭筋
    {"アームカール", "バーベルバイセップスカール"},
    {"バーベルカール", "バーベルバイセップスカール"},
    {"ダンベルカール", "ダンベルバイセップスカール"},
    {"インクラインカール", "ダンベルバイセップスカール"},
    // 上腕三頭筋
    {"フレンチプレス", "ビハインドエクステンション"},
    {"キックバック", "トライセプスエクステンション"},
    {"スカルクラッシャー", "ライイングエクステンション"},
    // 前腕
    {"リバースカール", "リストカール"},
    // 胸筋郡
    {"腕立て伏せ", "ベンチプレス"},
    {"腕立て", "ベンチプレス"},
    {"プッシュアップ", "ベンチプレス"},
    {"チェストプレス", "ベンチプレス"},
    {"ダンベルプレス", "ダンベルベンチプレス"},
    {"ペックフライ", "バタフライ"},
    // 背筋郡
    {"懸垂", "チンニング"},
    {"逆手懸垂", "チンニング"},
    {"チンアップ", "チンニング"},
    {"プルアップ", "チンニング"},
    {"斜め懸垂", "ベントオーバーローイング"},
    {"ベントオーバーロウ", "ベントオーバーローイング"},
    {"ワンハンドロウ", "ワンハンドローイング"},
    {"シーテッドロウ", "ロープーリーローイング"},
    {"背筋", "デッドリフト"},
    {"バックエクステンション", "デッドリフト"},
    {"スモウデッドリフト", "デッドリフト"},
    {"スモーデッドリフト", "デッドリフト"},
    {"相撲デッドリフト", "デッドリフト"},
    // 腹筋群
    {"腹筋", "クランチ"},
    {"腹筋ローラー", "クランチ"},
    {"アブローラー", "クランチ"},
    {"プランク", "クランチ"},
    {"サイドプランク", "クランチ"},
    {"レッグレイズ", "クランチ"},
    {"ハンギングレッグレイズ", "クランチ"},
    {"ロシアンツイスト", "クランチ"},
    {"上体起こし", "シットアップ"},
    // 大腿四頭筋
    {"ゴブレットスクワット", "スクワット"},
    {"ブルガリアンスクワット", "ランジ"},
    {"スプリットスクワット", "ランジ"},
    // 大腿二頭筋
    {"ルーマニアンデッドリフト", "スティフレッグドデッドリフト"},
    {"ヒップスラスト", "スティフレッグドデッドリフト"},
    {"ヒップリフト", "スティフレッグドデッドリフト"},
    {"グッドモーニング", "スティフレッグドデッドリフト"},
    // 肩筋郡
    {"オーバーヘッドプレス", "ショルダープレス"},
    {"ミリタリープレス", "ショルダープレス"},
    {"アーノルドプレス", "ダンベルショルダープレス"},
    {"アップライトロウ", "サイドレイズ"},
    {"フェイスプル", "リアレイズ"},
};
// The names of these rows have to be in folded form, with full-width katakana and lower-case Latin
// letters, because the look-up folds the searched name but not the row.
const size_t kJapaneseExerciseCount = sizeof kJapaneseExercises / sizeof kJapaneseExercises[0];

namespace {

// The parts below it, 0 to 9, are the named muscle groups; bodyPartOfCategory uses it as the end
// of its loop, so it has to stay behind them.
constexpr int kOtherBodyPart = 10;  // その他

// The full-width katakana of the half-width ones U+FF66..U+FF9D, and of U+FF61..U+FF65.
const uint16_t kHalfWidthKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3,
    0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF,
    0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8,
    0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF,
    0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF,
    0x30F3, 0x309B, 0x309C,
};

// The katakana that take a voiced mark (カ..ト, ハ..ホ, and ウ for ヴ), and the ones that take
// the semi-voiced mark (ハ..ホ).
bool takesVoicedMark(uint32_t kana) {
    // The voiced form of each of these is the next code, which foldedName relies on: カ is 30AB, ガ
    // is 30AC. ウ is not in the list because its voiced form ヴ is at 30F4; foldedName tests for it
    // separately.
    static const uint16_t kVoiced[] = {0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9,
                                       0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CF,
                                       0x30D2, 0x30D5, 0x30D8, 0x30DB};
    for (uint16_t k : kVoiced)
        if (k == kana) return true;
    return false;
}
bool takesSemiVoicedMark(uint32_t kana) {
    // For these five the semi-voiced form is two codes on: ハ is 30CF, バ 30D0, パ 30D1.
    return kana == 0x30CF || kana == 0x30D2 || kana == 0x30D5 || kana == 0x30D8 || kana == 0x30DB;
}

// Knows the ASCII space alone, so the text has to be folded first: that is what turns the
// full-width blank into one.
std::string trimmedBlanks(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    // A text of nothing but blanks ends here; below, a last non-blank is then certain to exist.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Lower case, hyphens as spaces, runs of white space as one space, none at the ends. Empty
// when the name holds a byte outside ASCII: no English name of the table has one.
std::string englishKey(const std::string& folded) {
    // "EZ-Bar  Curl", folded to "ez-bar  curl", becomes "ez bar curl". Lower case comes from the
    // folding and is not made here.
    std::string out;
    for (char c : folded) {
        unsigned char byte = static_cast<unsigned char>(c);
        // The empty result means "not an English name"; partOfFolded tests for it before the
        // look-up.
        if (byte >= 0x80) return std::string();
        if (c == '-' || c == ' ' || c == '\t') {
            // A blank is added only after something else, which keeps blanks from the front and
            // from doubling; one left at the end is removed below.
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
            continue;
        }
        out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A table row gives no body part itself: it leads to a name of the diary's catalog, and the part
// of that name is returned.
int counterpartPart(const NameCounterpart* table, size_t count, const std::string& key) {
    for (size_t i = 0; i < count; ++i) {
        // The first row with the name decides. Its counterpart has to be in the catalog, or the
        // answer is -1 although the row matched. catalogBodyPart folds the counterpart, so
        // Ｔバーローイング may keep its full-width letter.
        if (key == table[i].name) return catalogBodyPart(table[i].counterpart);
    }
    return -1;
}

// The English key, then without a plural "s" or "es".
int englishPart(const std::string& key) {
    // The whole key comes first, so that a name ending in "s" by itself, such as "bench press", is
    // found before anything is cut off.
    int part = counterpartPart(kEnglishExercises, kEnglishExerciseCount, key);
    for (const char* ending : {"s", "es"}) {
        size_t length = std::strlen(ending);
        // Skips an ending once a part is known or when the key does not end that way. The length
        // test comes before the subtraction, which would wrap around for a key shorter than the
        // ending, and it also keeps the shortened key from being empty.
        if (part >= 0 || key.size() <= length || key.compare(key.size() - length, length, ending) != 0)
            continue;
        // Both endings are cut from the full key, not one after the other: "crunches" is tried as
        // "crunche", then as "crunch", which the table has.
        part = counterpartPart(kEnglishExercises, kEnglishExerciseCount, key.substr(0, key.size() - length));
    }
    return part;
}

const std::vector<std::string>& foldedPrefixes() {
    // Folded once, at the first call, because partOfFolded compares them with a name that is
    // folded already.
    static const std::vector<std::string> prefixes = [] {
        std::vector<std::string> out;
        for (const std::string& prefix : diaryTexts().namePrefixes) out.push_back(foldedName(prefix));
        return out;
    }();
    return prefixes;
}

// The body part of a folded name, -1 when no rule knows it.
int partOfFolded(const std::string& name) {
    // The rules run from the most exact to the loosest: the diary's own catalog, the Japanese
    // table, a prefix before a known name, and last the English table.
    if (name.empty()) return -1;
    int part = catalogBodyPart(name);
    if (part >= 0) return part;
    // Before the prefixes, so that a full name with a row of its own, such as インクラインカール, is found
    // whole: カール alone has no row.
    part = counterpartPart(kJapaneseExercises, kJapaneseExerciseCount, name);
    if (part >= 0) return part;
    // The exercise editor puts its prefixes before a catalog name ("インクライン" and
    // "ベンチプレス"), one or more of them.
    for (const std::string& prefix : foldedPrefixes()) {
        // The name has to be longer than the prefix, so a prefix standing alone is not cut down to
        // nothing.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            // The rest goes through all the rules again, which allows several prefixes and also
            // names from the tables: インクラインプッシュアップ leaves プッシュアップ, a row of the Japanese table.
            // When the rest is unknown, the next prefix is tried.
            part = partOfFolded(name.substr(prefix.size()));
            if (part >= 0) return part;
        }
    }
    std::string key = englishKey(name);
    // An empty key comes from a name with a character outside ASCII or one of nothing but hyphens
    // and blanks.
    return key.empty() ? -1 : englishPart(key);
}

}  // namespace

// Brings the spellings of a name to one form, character by character: full-width ASCII to ASCII,
// capitals to small letters, half-width katakana to full-width with their marks joined. ﾍﾞﾝﾁﾌﾟﾚｽ
// becomes ベンチプレス. Folding a folded text again leaves it as it is, which catalogBodyPart relies on.
std::string foldedName(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    uint32_t previous = 0;  // the last full-width katakana appended, for a voiced mark after it
    for (size_t at = 0; at < utf8.size();) {
        uint32_t code = 0;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data()) + at;
        size_t length = decodeUtf8(p, p + (utf8.size() - at), code);
        if (length == 0) {  // the texts here have been made valid; a stray byte stays itself
            code = *p;
            // The loop moves on by this length, so it may not stay 0.
            length = 1;
        }
        at += length;
        // The full-width forms of ! to ~ lie 0xFEE0 above ASCII: Ａ is FF21 and becomes 41. This
        // comes before the step to lower case, so that Ａ ends as "a".
        if (code >= 0xFF01 && code <= 0xFF5E) code -= 0xFEE0;
        // The full-width blank lies outside that range and needs its own step.
        if (code == 0x3000) code = ' ';
        if (code >= 'A' && code <= 'Z') code += 'a' - 'A';
        if (code >= 0xFF61 && code <= 0xFF9F) {
            // The range tested above gives indices 0 to 62, and the table has 63 entries.
            uint32_t kana = kHalfWidthKana[code - 0xFF61];
            // A half-width voiced mark joins the katakana before it where one has that form.
            bool voiced = kana == 0x309B && (takesVoicedMark(previous) || previous == 0x30A6);
            bool semiVoiced = kana == 0x309C && takesSemiVoicedMark(previous);
            if (voiced || semiVoiced) {
                // A value in `previous` means that the last thing appended was that katakana, so
                // exactly its three bytes go. With 0 neither flag can be set, so nothing is cut
                // from an empty text.
                out.resize(out.size() - 3);  // every katakana takes three bytes
                // ヘ (30D8) with a voiced mark becomes ベ (30D9), フ (30D5) with a semi-voiced one プ
                // (30D7), and ウ becomes ヴ.
                appendUtf8(out, previous == 0x30A6 ? 0x30F4 : previous + (voiced ? 1 : 2));
                // A further mark does not join the character just made.
                previous = 0;
                continue;
            }
            // A mark that could not join is kept, in its full-width form.
            code = kana;
        }
        appendUtf8(out, code);
        // The base may have been written in either width, so カ followed by a half-width mark joins
        // too. Any other character, the long-vowel sign ー among them, sets this to 0, and a mark
        // after it stands alone.
        previous = code >= 0x30A1 && code <= 0x30FA ? code : 0;
    }
    return out;
}

int catalogBodyPart(const std::string& name) {
    // Folded once and kept in the order of exerciseNames, because the ranges below are indices
    // into that list.
    static const std::vector<std::string> folded = [] {
        std::vector<std::string> out;
        for (const std::string& text : diaryTexts().exerciseNames) out.push_back(foldedName(text));
        return out;
    }();
    // Folded here because callers pass both kinds: partOfFolded a folded name, counterpartPart the
    // raw text of a table.
    std::string key = foldedName(name);
    for (int part = 0; part < kBodyPartCount; ++part) {
        const ExerciseRange& range = kExerciseRanges[part];
        // A range is a first index and a count, and has to lie within exerciseNames. A name
        // standing in two ranges belongs to the lower part.
        for (int i = range.first; i < range.first + range.count; ++i) {
            if (key == folded[static_cast<size_t>(i)]) return part;
        }
    }
    return -1;
}

int bodyPartOfName(const std::string& name) {
    // Folding comes first: it makes full-width blanks and brackets ASCII, which the trimming and
    // the test for ")" below need.
    std::string folded = trimmedBlanks(foldedName(name));
    int part = partOfFolded(folded);
    // Without what stands in parentheses at the end: "(Barbell)", "（自重）".
    if (part < 0 && !folded.empty() && folded.back() == ')') {
        // Tried only after the full name has failed, because some rows include the equipment:
        // "Bicep Curl (Dumbbell)" has its own row, while "Squat (Barbell)" is found as "squat".
        // Only the last pair of brackets is cut off, and a ")" without a "(" leaves the name
        // unknown.
        size_t open = folded.rfind('(');
        if (open != std::string::npos) part = partOfFolded(trimmedBlanks(folded.substr(0, open)));
    }
    // An unknown or empty name gets the part for others, so the caller always has a part;
    // bodyPartOfCategory answers -1 instead.
    return part >= 0 ? part : kOtherBodyPart;
}

int bodyPartOfCategory(const std::string& category) {
    // The numbers are the same part indices as in the diary's bodyParts. No plural is cut off for
    // a category, so "bicep" and "biceps" both have to be listed.
    static const struct {
        const char* name;
        int part;
    } kCategories[] = {
        {"biceps", 0},   {"bicep", 0},      {"triceps", 1},  {"tricep", 1},     {"forearms", 2},
        {"forearm", 2},  {"chest", 3},      {"pecs", 3},     {"back", 4},       {"upper back", 4},
        {"lower back", 4}, {"lats", 4},     {"traps", 4},    {"abs", 5},        {"core", 5},
        {"abdominals", 5}, {"legs", 6},     {"upper legs", 6}, {"quadriceps", 6}, {"quads", 6},
        {"hamstrings", 7}, {"glutes", 7},   {"calves", 8},   {"lower legs", 8}, {"shoulders", 9},
        {"delts", 9},
    };
    // Japanese names of muscle groups as sheets write them, beside the diary's own.
    static const struct {
        // Compared with the folded category as it stands, so a new name has to be written in
        // folded form.
        const char* name;
        int part;
    } kJapaneseCategories[] = {
        {"二頭", 0},   {"二頭筋", 0},     {"上腕二頭筋", 0}, {"三頭", 1},       {"三頭筋", 1},
        {"上腕三頭筋", 1}, {"前腕", 2},     {"胸", 3},       {"胸筋", 3},       {"大胸筋", 3},
        {"背中", 4},   {"背筋", 4},       {"広背筋", 4},   {"腹", 5},         {"お腹", 5},
        {"腹筋", 5},   {"体幹", 5},       {"脚", 6},       {"足", 6},         {"下半身", 6},
        {"大腿四頭筋", 6}, {"太もも", 6},   {"ハムストリング", 7}, {"ハムストリングス", 7}, {"大腿二頭筋", 7},
        {"お尻", 7},   {"尻", 7},         {"臀部", 7},     {"ふくらはぎ", 8}, {"下腿", 8},
        {"肩", 9},     {"三角筋", 9},
    };
    std::string folded = trimmedBlanks(foldedName(category));
    const DiaryTexts& texts = diaryTexts();
    // その他 says nothing: the name's own part is taken then.
    for (int part = 0; part < kOtherBodyPart; ++part) {
        // The diary's names are folded for the comparison, unlike the two tables above. They come
        // first, so they win over a table entry of the same name.
        if (folded == foldedName(texts.bodyParts[part])) return part;
    }
    for (const auto& entry : kJapaneseCategories) {
        if (folded == entry.name) return entry.part;
    }
    // "Upper-Back" becomes "upper back" and gives 4. A category with characters outside ASCII
    // gives an empty key, which equals no entry, so it ends at -1.
    std::string key = englishKey(folded);
    for (const auto& entry : kCategories) {
        if (key == entry.name) return entry.part;
    }
    return -1;
}
