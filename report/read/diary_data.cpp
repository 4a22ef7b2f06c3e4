// Reading the month files with the diary's decoder, one at a time, into compact days.
#include "read/diary_data.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "month_project.h"
#include "platform/file_access.h"
#include "platform/text_convert.h"
#include "project_format.h"
#include "text.h"

namespace {

struct Decoded {
    ProjectDecodeResult result = ProjectDecodeResult::Ok;
    std::string firstLine;
    int line = 0;
    int cutTexts = 0;
    int firstCutLine = 0;
    int cutValues = 0;
    int firstCutValueLine = 0;
    LineEnds lineEnds = LineEnds::CrLf;
};

// The diary's Open decodes over the document it has; the report has none, so missing
// month-line values come from an empty record (the year then becomes 1900, the month 1).
Decoded decodeAsIs(const std::string& bytes, MonthProject& month) {
    static const MonthProject none = {};
    Decoded decoded;
    ProjectDecodeReport report;
    decoded.result = decodeProject(bytes.data(), bytes.size(), none, month, &report);
    decoded.firstLine = cp932ToUtf8(report.firstLine);
    decoded.line = report.line;
    decoded.cutTexts = report.cutTexts;
    decoded.firstCutLine = report.firstCutLine;
    decoded.cutValues = report.cutValues;
    decoded.firstCutValueLine = report.firstCutValueLine;
    return decoded;
}

// The number of fields of the file's last line.
int lastLineFields(const std::string& bytes) {
    size_t end = bytes.size();
    while (end > 0 && (bytes[end - 1] == '\r' || bytes[end - 1] == '\n')) --end;
    size_t start = end;
    while (start > 0 && bytes[start - 1] != '\n' && bytes[start - 1] != '\r') --start;
    TextToken tokens[8];
    return splitTokens(bytes.data() + start, end - start, tokens, 8);
}

// A file that ends before its last line break: the diary's Open takes it for one cut short.
// The report reads it whole when the line ends are the only thing amiss: CR alone after every
// line, or no line break after the last line, and that line holds all its fields (seven for
// an exercise line, two for the texts of a day that has none). `bytes` become the lines read.
Decoded decode(std::string& bytes, MonthProject& month) {
    Decoded decoded = decodeAsIs(bytes, month);
    if (decoded.result != ProjectDecodeResult::Incomplete || bytes.empty()) return decoded;
    bool crOnly = bytes.find('\n') == std::string::npos && bytes.find('\r') != std::string::npos;
    bool lastOpen = bytes.back() != '\n' && bytes.back() != '\r';
    if (!crOnly && !lastOpen) return decoded;
    std::string repaired;
    repaired.reserve(bytes.size() + bytes.size() / 16 + 2);
    for (char c : bytes) {
        repaired.push_back(c);
        if (crOnly && c == '\r') repaired.push_back('\n');
    }
    if (lastOpen) repaired += "\r\n";
    releaseMonthExercises(month);
    Decoded whole = decodeAsIs(repaired, month);
    const DayRecord& last = month.days[kDaySlots - 1];
    int needed = last.exercises != nullptr && last.exerciseCount > 0 ? 7 : 2;
    if (whole.result == ProjectDecodeResult::Ok && lastLineFields(repaired) >= needed) {
        whole.lineEnds = crOnly ? LineEnds::CrOnly : LineEnds::LastLineOpen;
        bytes.swap(repaired);
        return whole;
    }
    releaseMonthExercises(month);
    return decodeAsIs(bytes, month);
}

// The year the month line names, as the decoder reads it (0 when it names none).
int64_t monthLineYear(const std::string& bytes) {
    TextReader reader;
    openTextReader(reader, bytes.data(), bytes.size());
    const char* line = nullptr;
    size_t length = 0;
    bool broken = false;
    int64_t year = 0;
    if (nextRawLine(reader, line, length, broken) == TextRead::Line && broken) {
        TextToken tokens[1];
        int count = 0;
        if (nextTokens(reader, tokens, 1, count, nullptr) == TextRead::Line && count > 0)
            year = parseLong(tokens[0].text, tokens[0].length);
    }
    closeTextReader(reader);
    return year;
}

// True for the characters Japanese text is written in (kana, kanji, full-width forms, the
// punctuation and symbols of CP932).
bool japaneseCharacter(uint32_t code) {
    return (code >= 0x2000 && code <= 0x27BF) || (code >= 0x3000 && code <= 0x9FFF) ||
           (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF);
}

// Whether a text of a file is UTF-8 Japanese: valid UTF-8 of such characters (a sequence
// the decoder cut at the end of the field aside), at least one of them; -1 for a text of
// ASCII alone, which tells nothing.
int utf8Japanese(const char* text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    bool any = false;
    while (*p != 0) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        size_t length = *p >= 0xE0 && *p <= 0xEF ? 3 : *p >= 0xC2 && *p <= 0xDF ? 2 : *p >= 0xF0 && *p <= 0xF4 ? 4 : 0;
        if (length == 0) return 0;
        uint32_t code = *p & (length == 2 ? 0x1Fu : length == 3 ? 0x0Fu : 0x07u);
        size_t i = 1;
        for (; i < length && p[i] != 0; ++i) {
            if ((p[i] & 0xC0) != 0x80) return 0;
            code = (code << 6) | (p[i] & 0x3Fu);
        }
        if (i < length) return any ? 1 : 0;  // cut at the end of the field
        if (!japaneseCharacter(code)) return 0;
        any = true;
        p += length;
    }
    return any ? 1 : -1;
}

// A month whose texts beyond ASCII are all UTF-8 Japanese: saved as UTF-8 by another editor.
bool savedAsUtf8(const MonthProject& month) {
    bool any = false;
    auto look = [&any](const char* text) {
        int found = utf8Japanese(text);
        if (found == 1) any = true;
        return found != 0;
    };
    for (const DayRecord& day : month.days) {
        if (!look(day.memo) || !look(day.dateNote)) return false;
        for (uint32_t i = 0; day.exercises != nullptr && i < day.exerciseCount; ++i) {
            if (!look(day.exercises[i].name) || !look(day.exercises[i].note)) return false;
        }
    }
    return any;
}

// The UTF-8 form of a text of the file, and the reference to its bytes where that form
// does not give them back.
// The texts of the months read, each once: memos and notes repeat from day to day. Only the
// short ones are looked up (a long memo is seldom written twice, and the index would hold a
// second copy of it).
struct TextIndex {
    std::unordered_map<std::string, uint32_t> byBytes;
};
constexpr size_t kIndexedText = 128;

// The index in Diary::texts of a memo or note as its file holds it (0 for an empty one).
uint32_t takeText(const char* cp932, Diary& diary, TextIndex& index) {
    if (cp932[0] == 0) return 0;
    std::string key(cp932);
    bool indexed = key.size() <= kIndexedText;
    if (indexed) {
        auto found = index.byBytes.find(key);
        if (found != index.byBytes.end()) return found->second;
    }
    uint32_t text = static_cast<uint32_t>(diary.texts.size());
    diary.texts.emplace_back();
    uint32_t bytes = 0;
    if (!decodeFileText(key.data(), key.size(), diary.texts.back())) {
        diary.fileBytes.push_back(key);
        bytes = static_cast<uint32_t>(diary.fileBytes.size());
    }
    diary.textBytes.push_back(bytes);
    if (indexed) index.byBytes.emplace(std::move(key), text);
    return text;
}

// The exercise of a name's bytes, and the reference to them where they are not the bytes
// the exercise was first found in.
struct NameRef {
    uint32_t name = 0;
    uint32_t bytes = 0;
};

struct NameIndex {
    std::deque<std::string> keys;  // the bytes of each name met, which byBytes looks at
    std::unordered_map<std::string_view, NameRef> byBytes;
    std::unordered_map<std::string, uint32_t> byText;
};

NameRef nameOf(const char* bytes, Diary& diary, NameIndex& index) {
    std::string_view key(bytes, std::strlen(bytes));
    auto found = index.byBytes.find(key);
    if (found != index.byBytes.end()) return found->second;
    std::string text = cp932ToUtf8(bytes, key.size());
    NameRef ref;
    auto same = index.byText.find(text);
    if (same == index.byText.end()) {
        ref.name = static_cast<uint32_t>(diary.names.size());
        index.byText.emplace(text, ref.name);
        diary.names.push_back(std::move(text));
        diary.nameBytes.push_back(bytes);
    } else {
        ref.name = same->second;
        diary.fileBytes.emplace_back(bytes);
        ref.bytes = static_cast<uint32_t>(diary.fileBytes.size());
    }
    index.keys.emplace_back(key);
    index.byBytes.emplace(index.keys.back(), ref);
    return ref;
}

// Moves what the report uses out of a decoded month record.
void takeMonth(const MonthProject& month, MonthData& data, Diary& diary, NameIndex& names, TextIndex& texts) {
    data.year = month.year;
    data.month = month.month;
    data.days.resize(static_cast<size_t>(month.daysInMonth));
    for (int32_t slot = 0; slot < month.daysInMonth; ++slot) {
        const DayRecord& record = month.days[slot];
        DayData& day = data.days[static_cast<size_t>(slot)];
        day.day = slot + 1;
        day.height = dayHeight(record);
        day.weight = dayWeight(record);
        day.bodyFat = dayBodyFat(record);
        day.intensity = record.intensity;
        day.targets = record.targets;
        day.calories = record.calories;
        day.protein = record.protein;
        day.carbohydrate = record.carbohydrate;
        day.fat = record.fat;
        day.condition = record.condition;
        day.supplements = record.supplements;
        day.memo = takeText(record.memo, diary, texts);
        day.dateNote = takeText(record.dateNote, diary, texts);
        uint32_t count = record.exercises != nullptr ? record.exerciseCount : 0;
        day.lines.resize(count);
        for (uint32_t i = 0; i < count; ++i) {
            const ExerciseEntry& entry = record.exercises[i];
            ExerciseLine& line = day.lines[i];
            line.number = entry.number;
            NameRef name = nameOf(entry.name, diary, names);
            line.name = name.name;
            line.nameBytes = name.bytes;
            line.bodyPart = entry.bodyPart;
            line.weight = exerciseWeight(entry);
            line.reps = entry.reps;
            line.sets = entry.sets;
            line.note = takeText(entry.note, diary, texts);
            line.warmUp = line.note != 0 && warmUpText(diary.texts[line.note]);
        }
    }
}

FileState stateOf(ProjectDecodeResult result) {
    switch (result) {
    case ProjectDecodeResult::Ok: return FileState::Read;
    case ProjectDecodeResult::NotProject: return FileState::NotProject;
    case ProjectDecodeResult::Corrupt: return FileState::Corrupt;
    case ProjectDecodeResult::Incomplete: return FileState::Incomplete;
    case ProjectDecodeResult::NoMemory: return FileState::NoMemory;
    }
    return FileState::Corrupt;
}

// A year whose days the report can place: from 1 on, and below the last year of 32 bits
// (whose last days belong to an ISO week of the year after it).
bool placeableYear(int64_t year) { return year >= 1 && year < INT32_MAX; }

}  // namespace


bool dayTrained(const DayData& day) {
    for (const ExerciseLine& line : day.lines) {
        if (lineLifted(line)) return true;
    }
    return false;
}

std::string fileText(const Diary& diary, const std::string& utf8, uint32_t bytes) {
    return bytes > 0 ? diary.fileBytes[bytes - 1] : utf8ToCp932(utf8, nullptr);
}

std::string diaryFileText(const Diary& diary, uint32_t text) {
    return fileText(diary, diary.texts[text], diary.textBytes[text]);
}

bool warmUpText(const std::string& note) {
    const size_t length = sizeof kWarmUpMark - 1;
    if (note.compare(0, length, kWarmUpMark) != 0) return false;
    // The mark is a word of its own: the note ends there, or a blank or a sign follows.
    if (note.size() == length) return true;
    char next = note[length];
    return next == ' ' || next == '/' || next == ',' || next == ':' || next == '(' ||
           note.compare(length, 3, "\u3000") == 0 || note.compare(length, 3, "、") == 0;
}

const std::string& lineNameBytes(const Diary& diary, const ExerciseLine& line) {
    return line.nameBytes > 0 ? diary.fileBytes[line.nameBytes - 1] : diary.nameBytes[line.name];
}

bool isFailure(FileState state) {
    return state != FileState::Read && state != FileState::Superseded;
}

namespace {

// Reads one file into `file` (with its identity when asked: on some systems that costs a call
// of its own). True when its month was read (Read): it is then left decoded in `month`, to be
// released by the caller.
bool readMonthFile(const FoundFile& each, std::string& bytes, MonthProject& month, MonthFile& file, bool identity) {
    file.path = each.path;
    file.outputPath = each.outputPath;
    switch (readFileBounded(each.path, kMaxMonthFileSize, bytes, file.modified, identity ? &file.identity : nullptr)) {
    case ReadStatus::Ok: break;
    case ReadStatus::CannotOpen: file.state = FileState::CannotOpen; return false;
    case ReadStatus::TooLarge: file.state = FileState::TooLarge; return false;
    case ReadStatus::NoMemory: file.state = FileState::NoMemory; return false;
    }
    Decoded decoded = decode(bytes, month);
    file.state = stateOf(decoded.result);
    file.firstLine = decoded.firstLine;
    file.line = decoded.line;
    file.cutTexts = decoded.cutTexts;
    file.firstCutLine = decoded.firstCutLine;
    file.cutValues = decoded.cutValues;
    file.firstCutValueLine = decoded.firstCutValueLine;
    file.lineEnds = decoded.lineEnds;
    // A file cut short is not used: the diary opens it only after asking, as untitled.
    // The month it would be is known once its month line was read whole.
    bool monthLine = file.state == FileState::Read || (file.state == FileState::Incomplete && file.line > 2);
    int64_t year = monthLine ? monthLineYear(bytes) : 0;
    if (monthLine && !placeableYear(year)) {
        file.state = FileState::NotMonth;
        file.line = 2;
        file.monthLineYear = year;
    } else if (monthLine) {
        file.year = month.year;
        file.month = month.month;
    }
    if (file.state == FileState::Read && savedAsUtf8(month)) file.state = FileState::Utf8Text;
    if (file.state != FileState::Read) {
        releaseMonthExercises(month);
        return false;
    }
    for (int32_t slot = 0; slot < month.daysInMonth; ++slot) {
        const DayRecord& record = month.days[slot];
        uint32_t lines = record.exercises != nullptr ? record.exerciseCount : 0;
        // A training day has a line done: a set of a rep.
        bool done = false;
        for (uint32_t i = 0; i < lines; ++i)
            done = done || (record.exercises[i].sets >= 1 && record.exercises[i].reps >= 1);
        file.trainingDays += done ? 1 : 0;
        file.exerciseLines += lines;
    }
    return true;
}

// Of the files read that hold the same month, `used` was changed last (the first found on a
// tie): the others are marked superseded by it.
void settleMonth(std::vector<MonthFile>& files, const std::vector<size_t>& candidates, size_t used) {
    MonthFile& kept = files[used];
    for (size_t i : candidates) {
        if (i == used) continue;
        MonthFile& lost = files[i];
        lost.state = FileState::Superseded;
        lost.otherFile = static_cast<int>(used);
        lost.sameTime = lost.modified == kept.modified;
        kept.sameTime = kept.sameTime || lost.sameTime;
        kept.supersededFiles.push_back(static_cast<int>(i));
    }
    if (!kept.supersededFiles.empty()) kept.otherFile = kept.supersededFiles.front();
}

// The month a file's month line names, from the start of the file alone: its first two
// lines decoded as the whole file would be. False when the start does not show it (a file
// that is no month file, a first line longer than the start, CR line ends): such a file is
// then read whole before the others.
bool peekMonth(const std::string& path, std::string& start, MonthProject& month, int32_t& year, int32_t& number) {
    constexpr size_t kStart = 4096;
    if (!readFileStart(path, kStart, start)) return false;
    size_t first = start.find('\n');
    size_t second = first == std::string::npos ? first : start.find('\n', first + 1);
    if (second == std::string::npos) return false;
    start.resize(second + 1);
    Decoded decoded = decodeAsIs(start, month);
    releaseMonthExercises(month);
    if (decoded.result != ProjectDecodeResult::Incomplete || decoded.line <= 2 || !placeableYear(monthLineYear(start)))
        return false;
    year = month.year;
    number = month.month;
    return true;
}

}  // namespace

bool readDiary(const std::vector<FoundFile>& found, Diary& diary, DiaryContent content, bool identities) {
    diary = Diary();
    NameIndex names;
    TextIndex texts;
    // The month read from each file, until the conflicts are settled.
    std::vector<MonthData> read;
    std::string bytes;
    MonthProject* month = new MonthProject();
    for (const FoundFile& each : found) {
        MonthFile file;
        if (readMonthFile(each, bytes, *month, file, identities)) {
            MonthData data;
            if (content == DiaryContent::Days) {
                takeMonth(*month, data, diary, names, texts);
            } else {
                data.year = month->year;
                data.month = month->month;
            }
            data.file = diary.files.size();
            read.push_back(std::move(data));
            releaseMonthExercises(*month);
        }
        // The buffer is kept for the next file unless this one was large.
        bytes.clear();
        if (bytes.capacity() > (1u << 20)) bytes.shrink_to_fit();
        diary.files.push_back(std::move(file));
    }
    delete month;

    // One month per calendar month: the file changed last, the first found on a tie.
    std::map<std::pair<int32_t, int32_t>, std::vector<size_t>> byMonth;  // month -> indexes into `read`
    for (size_t i = 0; i < read.size(); ++i) byMonth[{read[i].year, read[i].month}].push_back(i);
    for (auto& entry : byMonth) {
        std::vector<size_t> candidates;
        size_t winner = read[entry.second.front()].file;
        for (size_t i : entry.second) {
            candidates.push_back(read[i].file);
            if (diary.files[read[i].file].modified > diary.files[winner].modified) winner = read[i].file;
        }
        settleMonth(diary.files, candidates, winner);
        for (size_t i : entry.second) {
            if (read[i].file == winner) diary.months.push_back(std::move(read[i]));
        }
    }
    return !diary.months.empty();
}

bool readDiaryByMonth(const std::vector<FoundFile>& found, Diary& diary, const MonthUse& use) {
    diary = Diary();
    diary.files.resize(found.size());
    NameIndex names;
    TextIndex texts;
    std::string bytes;
    MonthProject* month = new MonthProject();
    MonthProject* best = new MonthProject();
    // Where each file belongs, from its month line; the files whose start does not tell are
    // read whole first, and the months of those that were read kept until their turn.
    std::map<std::pair<int32_t, int32_t>, std::vector<size_t>> byMonth;
    std::map<size_t, MonthData> early;
    std::vector<bool> done(found.size(), false);
    for (size_t i = 0; i < found.size(); ++i) {
        int32_t year = 0, number = 0;
        if (peekMonth(found[i].path, bytes, *month, year, number)) {
            byMonth[{year, number}].push_back(i);
            continue;
        }
        done[i] = true;
        MonthFile& file = diary.files[i];
        if (!readMonthFile(found[i], bytes, *month, file, true)) continue;
        MonthData& data = early[i];
        takeMonth(*month, data, diary, names, texts);
        releaseMonthExercises(*month);
        std::vector<size_t>& group = byMonth[{file.year, file.month}];
        group.insert(std::upper_bound(group.begin(), group.end(), i), i);
    }

    MonthData data;
    for (auto& entry : byMonth) {
        std::vector<size_t> candidates;  // the files of the month that were read
        size_t winner = 0;
        bool held = false;  // the winner's month lies decoded in `best` (not in `early`)
        for (size_t k = 0; k < entry.second.size(); ++k) {
            size_t i = entry.second[k];
            MonthFile& file = diary.files[i];
            bool fresh = !done[i];
            if (fresh) {
                done[i] = true;
                if (!readMonthFile(found[i], bytes, *month, file, true)) continue;
                if (std::make_pair(file.year, file.month) != entry.first) {
                    // Changed since its start was read: it goes to its own month when that is
                    // still to come, and is else reported as not read.
                    releaseMonthExercises(*month);
                    auto later = byMonth.find({file.year, file.month});
                    if (std::make_pair(file.year, file.month) > entry.first) {
                        done[i] = false;
                        if (later == byMonth.end()) later = byMonth.emplace(std::make_pair(file.year, file.month), std::vector<size_t>()).first;
                        later->second.insert(std::upper_bound(later->second.begin(), later->second.end(), i), i);
                        file = MonthFile();
                    } else {
                        file.state = FileState::CannotOpen;
                    }
                    continue;
                }
            } else if (file.state != FileState::Read) {
                continue;
            }
            candidates.push_back(i);
            bool wins = candidates.size() == 1 || file.modified > diary.files[winner].modified;
            if (!wins) {
                if (fresh) releaseMonthExercises(*month);
                continue;
            }
            if (held) releaseMonthExercises(*best);
            held = fresh;
            if (fresh) std::swap(month, best);
            winner = i;
        }
        if (candidates.empty()) continue;
        settleMonth(diary.files, candidates, winner);
        MonthData* used = &data;
        if (held) {
            takeMonth(*best, data, diary, names, texts);
            releaseMonthExercises(*best);
        } else {
            used = &early[winner];
        }
        used->file = winner;
        use(*used);
        MonthData kept;
        kept.year = used->year;
        kept.month = used->month;
        kept.file = winner;
        diary.months.push_back(std::move(kept));
        for (size_t i : entry.second) early.erase(i);
        // The month is let go, its texts with it (unless a month read early still refers to them).
        if (early.empty()) {
            diary.texts.resize(1);
            diary.textBytes.resize(1);
            texts.byBytes.clear();
        }
        if (bytes.capacity() > (1u << 20)) {
            bytes.clear();
            bytes.shrink_to_fit();
        }
    }
    delete month;
    delete best;
    return !diary.months.empty();
}

std::vector<HeldMonth> heldMonths(const std::vector<FoundFile>& files) {
    std::vector<HeldMonth> held;
    std::string bytes;
    MonthProject* month = new MonthProject();
    for (const FoundFile& file : files) {
        int64_t modified = 0;
        if (readFileBounded(file.path, kMaxMonthFileSize, bytes, modified) != ReadStatus::Ok) continue;
        Decoded decoded = decode(bytes, *month);
        bool monthLine = decoded.result == ProjectDecodeResult::Ok || decoded.result == ProjectDecodeResult::Corrupt ||
                         (decoded.result == ProjectDecodeResult::Incomplete && decoded.line > 2);
        if (monthLine && placeableYear(monthLineYear(bytes))) held.push_back({month->year, month->month, file.path});
        releaseMonthExercises(*month);
    }
    delete month;
    return held;
}

void dropNotes(Diary& diary) {
    // Only the name bytes stay among the file's bytes, so that nothing else of the texts is
    // left anywhere in the diary.
    std::vector<std::string> kept;
    for (MonthData& month : diary.months) {
        for (DayData& day : month.days) {
            day.memo = 0;
            day.dateNote = 0;
            for (ExerciseLine& line : day.lines) {
                line.note = 0;
                if (line.nameBytes == 0) continue;
                kept.push_back(diary.fileBytes[line.nameBytes - 1]);
                line.nameBytes = static_cast<uint32_t>(kept.size());
            }
        }
    }
    diary.fileBytes = std::move(kept);
    diary.texts.assign(1, std::string());
    diary.textBytes.assign(1, 0);
}
