// The table of English exercise names and the look-up.
#include "import/import_names.h"

#include <cstring>

#include "read/diary_texts.h"

// Matched after the name is brought to lower case with hyphens as spaces; then without what
// stands in parentheses at its end (the equipment: "(Barbell)", "(Machine)"), and each of
// those also without a plural "s" or "es".
const EnglishExercise kEnglishExercises[] = {
    // 上腕二頭筋
    {"bicep curl", "バーベルバイセップスカール"},
    {"biceps curl", "バーベルバイセップスカール"},
    {"barbell curl", "バーベルバイセップスカール"},
    {"bicep curl (dumbbell)", "ダンベルバイセップスカール"},
    {"dumbbell curl", "ダンベルバイセップスカール"},
    {"bicep curl (cable)", "ケーブルカール"},
    {"cable curl", "ケーブルカール"},
    {"preacher curl", "プリーチャーカール"},
    {"concentration curl", "コンセントレーションカール"},
    {"hammer curl", "ハンマーカール"},
    // 上腕三頭筋
    {"bench press close grip", "ナローベンチプレス"},
    {"close grip bench press", "ナローベンチプレス"},
    {"skullcrusher", "ライイングエクステンション"},
    {"lying triceps extension", "ライイングエクステンション"},
    {"overhead triceps extension", "ビハインドエクステンション"},
    {"triceps extension", "トライセプスエクステンション"},
    {"tricep extension", "トライセプスエクステンション"},
    {"triceps pushdown", "トライセプスプレスダウン"},
    {"tricep pushdown", "トライセプスプレスダウン"},
    {"triceps dip", "ディップス"},
    {"dip", "ディップス"},
    // 前腕
    {"wrist curl", "リストカール"},
    {"reverse wrist curl", "リストカール"},
    // 胸筋郡
    {"bench press", "ベンチプレス"},
    {"incline bench press", "ベンチプレス"},
    {"decline bench press", "ベンチプレス"},
    {"chest press", "ベンチプレス"},
    {"bench press (dumbbell)", "ダンベルベンチプレス"},
    {"dumbbell bench press", "ダンベルベンチプレス"},
    {"incline bench press (dumbbell)", "ダンベルベンチプレス"},
    {"chest fly", "ダンベルフライ"},
    {"dumbbell fly", "ダンベルフライ"},
    {"cable crossover", "ケーブルクロスオーバー"},
    {"cable fly", "ケーブルクロスオーバー"},
    {"pullover", "プルオーバー"},
    {"butterfly", "バタフライ"},
    {"pec deck", "バタフライ"},
    // 背筋郡
    {"deadlift", "デッドリフト"},
    {"chin up", "チンニング"},
    {"pull up", "チンニング"},
    {"lat pulldown", "ラットプルダウン"},
    {"seated row", "ロープーリーローイング"},
    {"seated cable row", "ロープーリーローイング"},
    {"bent over row", "ベントオーバーローイング"},
    {"t bar row", "Ｔバーローイング"},
    {"bent over one arm row", "ワンハンドローイング"},
    {"one arm row", "ワンハンドローイング"},
    {"dumbbell row", "ワンハンドローイング"},
    {"shrug", "シュラッグ"},
    // 腹筋群
    {"crunch", "クランチ"},
    {"cable crunch", "クランチ"},
    {"sit up", "シットアップ"},
    // 大腿四頭筋
    {"squat", "スクワット"},
    {"front squat", "スクワット"},
    {"leg press", "レッグプレス"},
    {"leg extension", "レッグエクステンション"},
    {"hack squat", "ハックスクワット"},
    {"lunge", "ランジ"},
    {"walking lunge", "ランジ"},
    // 大腿二頭筋
    {"leg curl", "レッグカール"},
    {"lying leg curl", "レッグカール"},
    {"seated leg curl", "レッグカール"},
    {"stiff leg deadlift", "スティフレッグドデッドリフト"},
    {"romanian deadlift", "スティフレッグドデッドリフト"},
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
    {"side lateral raise", "サイドレイズ"},
    {"lateral raise", "ラテラルレイズ"},
    {"front raise", "フロントレイズ"},
    {"reverse fly", "リアレイズ"},
    {"rear delt fly", "リアレイズ"},
    {"rear delt raise", "リアレイズ"},
};
const size_t kEnglishExerciseCount = sizeof kEnglishExercises / sizeof kEnglishExercises[0];

namespace {

constexpr int kOtherBodyPart = 10;  // その他

// Lower case, hyphens as spaces, runs of white space as one space, none at the ends. Empty
// when the name holds a byte outside ASCII: no English name of the table has one.
std::string normalised(const std::string& name) {
    std::string out;
    for (char c : name) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) return std::string();
        if (c == '-' || c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
            continue;
        }
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

int englishBodyPart(const std::string& key) {
    for (size_t i = 0; i < kEnglishExerciseCount; ++i) {
        if (key == kEnglishExercises[i].name) return catalogBodyPart(kEnglishExercises[i].counterpart);
    }
    return -1;
}

// The key, then without a plural "s" or "es".
int englishBodyPartOrPlural(const std::string& key) {
    int part = englishBodyPart(key);
    for (const char* ending : {"s", "es"}) {
        size_t length = std::strlen(ending);
        if (part >= 0 || key.size() <= length || key.compare(key.size() - length, length, ending) != 0)
            continue;
        part = englishBodyPart(key.substr(0, key.size() - length));
    }
    return part;
}

}  // namespace

int catalogBodyPart(const std::string& name) {
    const DiaryTexts& texts = diaryTexts();
    for (int part = 0; part < kBodyPartCount; ++part) {
        const ExerciseRange& range = kExerciseRanges[part];
        for (int i = range.first; i < range.first + range.count; ++i) {
            if (name == texts.exerciseNames[i]) return part;
        }
    }
    return -1;
}

int bodyPartOfName(const std::string& name) {
    int part = catalogBodyPart(name);
    if (part >= 0) return part;
    // The exercise editor puts its prefixes before a catalog name ("インクライン" and
    // "ベンチプレス"), one or more of them.
    for (const std::string& prefix : diaryTexts().namePrefixes) {
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            part = bodyPartOfName(name.substr(prefix.size()));
            if (part != kOtherBodyPart) return part;
        }
    }
    std::string key = normalised(name);
    if (key.empty()) return kOtherBodyPart;
    part = englishBodyPartOrPlural(key);
    if (part < 0 && key.back() == ')') {
        size_t open = key.rfind(" (");
        if (open != std::string::npos) part = englishBodyPartOrPlural(key.substr(0, open));
    }
    return part >= 0 ? part : kOtherBodyPart;
}
