// Reading the month files with the diary's decoder, one at a time, into compact days.
#include "read/diary_data.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "month_project.h"
#include "platform/file_access.h"
#include "platform/text_convert.h"
#include "project_format.h"

namespace {

struct Decoded {
    ProjectDecodeResult result = ProjectDecodeResult::Ok;
    std::string firstLine;
    int line = 0;
    int cutTexts = 0;
    int firstCutLine = 0;
};

// The diary's Open decodes over the document it has; the report has none, so missing
// month-line values come from an empty record (the year then becomes 1900, the month 1).
Decoded decode(const std::string& bytes, MonthProject& month) {
    static const MonthProject none = {};
    Decoded decoded;
    ProjectDecodeReport report;
    decoded.result = decodeProject(bytes.data(), bytes.size(), none, month, &report);
    decoded.firstLine = cp932ToUtf8(report.firstLine);
    decoded.line = report.line;
    decoded.cutTexts = report.cutTexts;
    decoded.firstCutLine = report.firstCutLine;
    return decoded;
}

// The UTF-8 form of a text of the file, and the reference to its bytes where that form
// does not give them back.
void takeText(const char* cp932, std::string& utf8, uint32_t& bytes, Diary& diary) {
    size_t length = std::strlen(cp932);
    bytes = 0;
    if (decodeFileText(cp932, length, utf8)) return;
    diary.fileBytes.emplace_back(cp932, length);
    bytes = static_cast<uint32_t>(diary.fileBytes.size());
}

// Moves what the report uses out of a decoded month record.
void takeMonth(const MonthProject& month, MonthData& data, Diary& diary,
               std::unordered_map<std::string, uint32_t>& nameIndex) {
    data.year = month.year;
    data.month = month.month;
    data.days.resize(static_cast<size_t>(month.daysInMonth));
    for (int32_t slot = 0; slot < month.daysInMonth; ++slot) {
        const DayRecord& record = month.days[slot];
        DayData& day = data.days[static_cast<size_t>(slot)];
        day.day = slot + 1;
        day.height = record.height;
        day.weight = record.weight;
        day.bodyFat = record.bodyFat;
        day.intensity = record.intensity;
        day.targets = record.targets;
        day.calories = record.calories;
        day.protein = record.protein;
        day.carbohydrate = record.carbohydrate;
        day.fat = record.fat;
        day.condition = record.condition;
        day.supplements = record.supplements;
        takeText(record.memo, day.memo, day.memoBytes, diary);
        takeText(record.dateNote, day.dateNote, day.dateNoteBytes, diary);
        uint32_t count = record.exercises != nullptr ? record.exerciseCount : 0;
        day.lines.resize(count);
        for (uint32_t i = 0; i < count; ++i) {
            const ExerciseEntry& entry = record.exercises[i];
            ExerciseLine& line = day.lines[i];
            line.number = entry.number;
            auto found = nameIndex.find(entry.name);
            if (found == nameIndex.end()) {
                found = nameIndex.emplace(entry.name, static_cast<uint32_t>(diary.names.size())).first;
                diary.nameBytes.push_back(entry.name);
                diary.names.push_back(cp932ToUtf8(diary.nameBytes.back()));
            }
            line.name = found->second;
            line.bodyPart = entry.bodyPart;
            line.weight = entry.weight;
            line.reps = entry.reps;
            line.sets = entry.sets;
            takeText(entry.note, line.note, line.noteBytes, diary);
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

}  // namespace

std::string fileText(const Diary& diary, const std::string& utf8, uint32_t bytes) {
    return bytes > 0 ? diary.fileBytes[bytes - 1] : utf8ToCp932(utf8, nullptr);
}

bool isFailure(FileState state) {
    return state != FileState::Read && state != FileState::Superseded;
}

bool readDiary(const std::vector<std::string>& paths, Diary& diary) {
    diary = Diary();
    std::unordered_map<std::string, uint32_t> nameIndex;
    // The month read from each file, until the conflicts are settled.
    std::vector<MonthData> read;
    std::vector<size_t> readFile;
    std::string bytes;
    MonthProject* month = new MonthProject();
    for (const std::string& path : paths) {
        MonthFile file;
        file.path = path;
        switch (readFileBounded(path, kMaxMonthFileSize, bytes, file.modified)) {
        case ReadStatus::Ok: {
            Decoded decoded = decode(bytes, *month);
            file.state = stateOf(decoded.result);
            file.firstLine = decoded.firstLine;
            file.line = decoded.line;
            file.cutTexts = decoded.cutTexts;
            file.firstCutLine = decoded.firstCutLine;
            // A file cut short is not used: the diary opens it only after asking, as untitled.
            // The month it would be is known once its month line was read whole.
            if (file.state == FileState::Incomplete && file.line > 2) {
                file.year = month->year;
                file.month = month->month;
            }
            if (file.state == FileState::Read) {
                file.year = month->year;
                file.month = month->month;
                MonthData data;
                takeMonth(*month, data, diary, nameIndex);
                data.file = diary.files.size();
                read.push_back(std::move(data));
            }
            releaseMonthExercises(*month);
            break;
        }
        case ReadStatus::CannotOpen: file.state = FileState::CannotOpen; break;
        case ReadStatus::TooLarge: file.state = FileState::TooLarge; break;
        case ReadStatus::NoMemory: file.state = FileState::NoMemory; break;
        }
        bytes.clear();
        bytes.shrink_to_fit();
        diary.files.push_back(std::move(file));
    }
    delete month;

    // One month per calendar month: the file changed last, the first named on a tie.
    std::map<std::pair<int32_t, int32_t>, size_t> chosen;  // month -> index into `read`
    for (size_t i = 0; i < read.size(); ++i) {
        auto key = std::make_pair(read[i].year, read[i].month);
        auto found = chosen.find(key);
        if (found == chosen.end()) {
            chosen.emplace(key, i);
            continue;
        }
        MonthFile& current = diary.files[read[found->second].file];
        MonthFile& challenger = diary.files[read[i].file];
        size_t winner = challenger.modified > current.modified ? i : found->second;
        size_t loser = winner == i ? found->second : i;
        found->second = winner;
        MonthFile& lost = diary.files[read[loser].file];
        lost.state = FileState::Superseded;
        lost.otherFile = static_cast<int>(read[winner].file);
        diary.files[read[winner].file].otherFile = static_cast<int>(read[loser].file);
    }
    // A file superseded earlier points at the file that won in the end.
    for (MonthFile& file : diary.files) {
        if (file.state != FileState::Superseded) continue;
        auto found = chosen.find(std::make_pair(file.year, file.month));
        file.otherFile = static_cast<int>(read[found->second].file);
    }
    for (auto& entry : chosen) diary.months.push_back(std::move(read[entry.second]));
    return !diary.months.empty();
}
