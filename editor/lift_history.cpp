// The lifts of earlier days, for the exercise editor and the marks of the exercise list: the
// month files of the folder that holds the document (and its subfolders), read by the
// report's own reader on a worker thread, and the current month from memory. The worker
// only reads (shared, never locking a file against writers); its result waits in a slot
// until the GUI thread takes it on the message the worker posts. Everything else here
// belongs to the GUI thread.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app.h"
#include "platform/file_access.h"
#include "catalog.h"
#include "lift_numbers.h"
#include "list_view.h"
#include "platform/text_convert.h"
#include "platform/wide_paths.h"
#include "read/diary_data.h"
#include "read/month_files.h"
#include "text.h"

namespace {

const char kWarmUpMark[] = "ウォームアップ";
const char kSkippedFiles[] = "履歴: 読めないファイル %d 件を除きました";

struct HistorySet {
    FixedValue weight;
    uint16_t reps = 0;
    uint16_t sets = 0;
    uint8_t bodyPart = 0;
    bool warmUp = false;
};

struct HistoryDay {
    int64_t date = 0;  // year * 10000 + month * 100 + day
    std::vector<HistorySet> sets;
};

// The months read from the folder, but the document's own month (which comes from memory).
struct LiftHistory {
    std::unordered_map<std::string, std::vector<HistoryDay>> days;  // by name (UTF-8), by date
    int skippedFiles = 0;
    std::string signature;  // the files read, their sizes and times of change
};

// What the earlier days of one exercise hold, up to the current day.
struct LiftSummary {
    int64_t lastDate = 0;  // the last day with the exercise, 0 for none
    std::vector<HistorySet> lastSets;
    int64_t bestE1rm = kNoLiftE1rm;
    HistorySet best;
    int64_t bestDate = 0;
    int64_t repMax[kLiftRepMaxReps + 1] = {};  // heaviest weight100 lifted for at least r reps
};

// A warm-up line: its note starts with the word, alone or followed by a blank or a sign.
bool warmUpNote(const char* note) {
    const size_t length = sizeof kWarmUpMark - 1;
    if (std::strncmp(note, kWarmUpMark, length) != 0) return false;
    const char* next = note + length;
    return *next == '\0' || *next == ' ' || *next == '/' || *next == ',' || *next == ':' ||
           *next == '(' || std::strncmp(next, "　", 2) == 0 || std::strncmp(next, "、", 2) == 0;
}

int64_t dateKey(int32_t year, int32_t month, int32_t day) {
    return static_cast<int64_t>(year) * 10000 + month * 100 + day;
}

int64_t weight100(const HistorySet& set) { return fixedUnits(set.weight, kWeightPlaces); }

// ---- the worker ----

struct Request {
    int generation = 0;
    std::string folder;  // UTF-8
    int32_t year = 0;
    int32_t month = 0;
    std::string lastSignature;
};

CRITICAL_SECTION slotLock;
bool slotLockReady = false;
LiftHistory* finished = nullptr;  // the worker's result, until the GUI thread takes it
bool finishedUnchanged = false;   // the files were those already read
int finishedGeneration = 0;       // the request it answers
HANDLE worker = nullptr;

std::unique_ptr<LiftHistory> history;  // the history in use
std::string historyFolder;             // the CP932 folder it was read from, empty for none
int32_t historyYear = 0;
int32_t historyMonth = 0;
bool historyReady = false;             // the read asked for last has arrived
bool rereadWanted = false;             // asked again while the worker was busy
int historyVersion = 0;
int requestGeneration = 0;             // counts the folders and months asked for

// The files of the folder with their sizes and times of change: the same text means the
// same files as read before.
std::string signatureOf(const std::vector<FoundFile>& files) {
    std::string signature;
    for (const FoundFile& file : files) {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        signature += file.path;
        if (GetFileAttributesExW(widePath(file.path).c_str(), GetFileExInfoStandard, &data)) {
            char stamp[64];
            std::snprintf(stamp, sizeof stamp, "|%lu.%lu|%lu.%lu\n",
                          static_cast<unsigned long>(data.nFileSizeHigh),
                          static_cast<unsigned long>(data.nFileSizeLow),
                          static_cast<unsigned long>(data.ftLastWriteTime.dwHighDateTime),
                          static_cast<unsigned long>(data.ftLastWriteTime.dwLowDateTime));
            signature += stamp;
        } else {
            signature += "|?\n";
        }
    }
    return signature;
}

bool warmUpUtf8(const std::string& note) {
    if (note.empty()) return false;
    // The mark and the character after it fit in the first 24 bytes of UTF-8.
    std::string head = utf8ToCp932(note.substr(0, 24), nullptr);
    return warmUpNote(head.c_str());
}

void buildHistory(const Diary& diary, int32_t year, int32_t month, LiftHistory& out) {
    for (const MonthFile& file : diary.files)
        if (isFailure(file.state)) ++out.skippedFiles;
    for (const MonthData& data : diary.months) {
        if (data.year == year && data.month == month) continue;
        for (const DayData& day : data.days) {
            int64_t date = dateKey(data.year, data.month, day.day);
            for (const ExerciseLine& line : day.lines) {
                std::vector<HistoryDay>& days = out.days[diary.names[line.name]];
                if (days.empty() || days.back().date != date) {
                    days.emplace_back();
                    days.back().date = date;
                }
                HistorySet set;
                set.weight = line.weight;
                set.reps = line.reps;
                set.sets = line.sets;
                set.bodyPart = line.bodyPart;
                set.warmUp = warmUpUtf8(diaryText(diary, line.note));
                days.back().sets.push_back(set);
            }
        }
    }
}

// The month files below a folder as the report finds them for a folder PATH: the .pjt files
// of the folder and of its subfolders (links to folders not followed), by name in UTF-8, each
// subfolder's where its name comes. The report also takes a file reached by two names once;
// here that cannot matter, as one month is used from the files that hold the same month, and
// telling each file's identity costs an open of every file.
void walkMonthFiles(const std::string& folder, std::vector<FoundFile>& files) {
    std::vector<FolderEntry> entries;
    if (listFolder(folder, entries) != ListStatus::Ok) return;
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    std::string base = folder.empty() || folder.back() == '\\' || folder.back() == '/' ? folder : folder + "\\";
    for (const FolderEntry& entry : entries) {
        if (entry.kind == EntryKind::Folder)
            walkMonthFiles(base + entry.name, files);
        else if (entry.kind == EntryKind::File && hasMonthFileExtension(entry.name))
            files.push_back({base + entry.name, entry.name});
    }
}

DWORD WINAPI readHistory(void* parameter) {
    std::unique_ptr<Request> request(static_cast<Request*>(parameter));
    std::vector<FoundFile> files;
    walkMonthFiles(request->folder, files);
    std::unique_ptr<LiftHistory> result(new LiftHistory());
    result->signature = signatureOf(files);
    bool unchanged = result->signature == request->lastSignature;
    if (!unchanged && !files.empty()) {
        Diary diary;
        readDiary(files, diary);
        buildHistory(diary, request->year, request->month, *result);
    }
    EnterCriticalSection(&slotLock);
    delete finished;
    finished = unchanged ? nullptr : result.release();
    finishedUnchanged = unchanged;
    finishedGeneration = request->generation;
    LeaveCriticalSection(&slotLock);
    PostMessageA(MainWindow, WM_LIFT_HISTORY, 0, 0);
    return 0;
}

// The folder part of the document's path, empty for a month without a file.
std::string documentFolder() {
    if (documentPath[0] == '\0') return std::string();
    const char* name = fileNamePart(documentPath);
    return std::string(documentPath, static_cast<size_t>(name - documentPath));
}

bool workerRunning() {
    if (worker == nullptr) return false;
    if (WaitForSingleObject(worker, 0) == WAIT_TIMEOUT) return true;
    CloseHandle(worker);
    worker = nullptr;
    return false;
}

void startWorker() {
    if (!slotLockReady) {
        InitializeCriticalSection(&slotLock);
        slotLockReady = true;
    }
    Request* request = new Request();
    request->generation = requestGeneration;
    request->folder = utf8Path(wideOf(historyFolder, CP_ACP));
    request->year = historyYear;
    request->month = historyMonth;
    if (history) request->lastSignature = history->signature;
    worker = CreateThread(nullptr, 0, readHistory, request, 0, nullptr);
    if (worker == nullptr) {
        delete request;
        historyReady = true;  // the month alone, as without a file
    }
}

// ---- what the earlier days hold ----

std::unordered_map<std::string, LiftSummary> summaries;
bool summariesValid = false;
int summariesVersion = -1;
int64_t summariesDay = 0;  // the current day they were built for

void addSet(LiftSummary& summary, int64_t date, const HistorySet& set) {
    if (summary.lastDate != date) {
        summary.lastDate = date;
        summary.lastSets.clear();
    }
    summary.lastSets.push_back(set);
    if (set.warmUp) return;
    int64_t weight = weight100(set);
    int64_t e1rm = liftE1rm3000(weight, set.reps, set.sets);
    if (e1rm == kNoLiftE1rm) return;
    if (e1rm > summary.bestE1rm || (e1rm == summary.bestE1rm && weight > weight100(summary.best))) {
        summary.bestE1rm = e1rm;
        summary.best = set;
        summary.bestDate = date;
    }
    for (int reps = 1; reps <= liftRepMaxSlot(set.reps); ++reps)
        if (liftBeatsRepMax(weight, summary.repMax[reps])) summary.repMax[reps] = weight;
}

void buildSummaries() {
    summaries.clear();
    const int32_t year = monthProject.year;
    const int32_t month = monthProject.month;
    const int64_t today = dateKey(year, month, monthProject.currentDay + 1);
    if (history) {
        for (const auto& entry : history->days) {
            LiftSummary* summary = nullptr;
            for (const HistoryDay& day : entry.second) {
                if (day.date >= today) break;
                if (summary == nullptr) summary = &summaries[entry.first];
                for (const HistorySet& set : day.sets) addSet(*summary, day.date, set);
            }
        }
    }
    // The month's own earlier days, as committed; the current day is the list's.
    for (int32_t slot = 0; slot < monthProject.currentDay && slot < kDaySlots; ++slot) {
        const DayRecord& record = monthProject.days[slot];
        if (record.exercises == nullptr) continue;
        int64_t date = dateKey(year, month, slot + 1);
        for (uint32_t i = 0; i < record.exerciseCount; ++i) {
            const ExerciseEntry& entry = record.exercises[i];
            HistorySet set;
            set.weight = exerciseWeight(entry);
            set.reps = entry.reps;
            set.sets = entry.sets;
            set.bodyPart = entry.bodyPart;
            set.warmUp = warmUpNote(entry.note);
            addSet(summaries[cp932ToUtf8(entry.name, std::strlen(entry.name))], date, set);
        }
    }
    summariesValid = true;
    summariesVersion = historyVersion;
    summariesDay = today;
}

const LiftSummary* summaryOf(const char* name) {
    if (name[0] == '\0') return nullptr;
    int64_t today = dateKey(monthProject.year, monthProject.month, monthProject.currentDay + 1);
    if (!summariesValid || summariesVersion != historyVersion || summariesDay != today) buildSummaries();
    auto found = summaries.find(cp932ToUtf8(name, std::strlen(name)));
    return found == summaries.end() ? nullptr : &found->second;
}

void appendf(std::string& out, const char* format, long a, long b = 0, long c = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c);
    out += text;
}

std::string weightText(FixedValue weight) {
    char text[16];
    formatFixed(text, weight, kWeightPlaces);
    return text;
}

std::string e1rmText(int64_t e1rm3000) {
    int64_t tenths = liftTenthsOf3000ths(e1rm3000);
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%lld", static_cast<long long>(tenths / 10),
                  static_cast<long long>(tenths % 10));
    return text;
}

std::string kgText100(int64_t weight100) {
    FixedValue value;
    value.whole = static_cast<uint16_t>(weight100 / 100);
    value.fraction = static_cast<uint8_t>(weight100 % 100);
    return weightText(value);
}

// "60 kg × 10回"
std::string setText(FixedValue weight, uint16_t reps) {
    std::string text = weightText(weight) + " kg × ";
    appendf(text, "%ld回", reps);
    return text;
}

}  // namespace

void refreshLiftHistory() {
    std::string folder = documentFolder();
    if (folder.empty()) {
        // A month without a file uses itself alone; a read still running ends unused.
        history.reset();
        historyFolder.clear();
        historyReady = true;
        rereadWanted = false;
        ++requestGeneration;
        ++historyVersion;
        return;
    }
    bool same = folder == historyFolder && monthProject.year == historyYear &&
                monthProject.month == historyMonth;
    if (!same) {
        history.reset();
        historyFolder = folder;
        historyYear = monthProject.year;
        historyMonth = monthProject.month;
        historyReady = false;
        ++requestGeneration;
        ++historyVersion;
    }
    if (workerRunning()) {
        // A read of the same folder is under way already; one of another is read again after.
        if (!same) rereadWanted = true;
        return;
    }
    startWorker();
}

void takeLiftHistory() {
    if (!slotLockReady) return;
    EnterCriticalSection(&slotLock);
    std::unique_ptr<LiftHistory> result(finished);
    bool unchanged = finishedUnchanged;
    bool current = finishedGeneration == requestGeneration;
    finished = nullptr;
    LeaveCriticalSection(&slotLock);
    // The worker has posted its last word and ends.
    if (worker != nullptr) {
        WaitForSingleObject(worker, INFINITE);
        CloseHandle(worker);
        worker = nullptr;
    }
    if (!current && !rereadWanted) return;  // for a month shown before; nothing to read now
    if (rereadWanted) {
        // The document moved on while the worker read: read again for where it is now.
        rereadWanted = false;
        startWorker();
        return;
    }
    historyReady = true;
    if (unchanged) return;
    history = std::move(result);
    if (!history) history.reset(new LiftHistory());
    ++historyVersion;
    if (history->skippedFiles > 0) {
        char text[128];
        std::snprintf(text, sizeof text, kSkippedFiles, history->skippedFiles);
        setStatusHelp(text);
    }
    InvalidateRect(exerciseList, nullptr, FALSE);
    refreshEditorHistory();
}

void liftHistoryMonthChanged() { summariesValid = false; }

void stopLiftHistory() {
    if (worker != nullptr) {
        WaitForSingleObject(worker, INFINITE);
        CloseHandle(worker);
        worker = nullptr;
    }
    if (slotLockReady) {
        delete finished;
        finished = nullptr;
    }
    history.reset();
    historyFolder.clear();
    summaries.clear();
    summariesValid = false;
}

bool liftHistoryReady() { return historyReady; }

int liftHistorySkippedFiles() { return history ? history->skippedFiles : 0; }

bool describeLastTime(const char* name, std::string& text) {
    const LiftSummary* summary = summaryOf(name);
    if (summary == nullptr || summary->lastDate == 0) return false;
    text = "前回 (";
    appendf(text, "%ld月%ld日", static_cast<long>(summary->lastDate / 100 % 100),
            static_cast<long>(summary->lastDate % 100));
    text += "): ";
    const std::vector<HistorySet>& sets = summary->lastSets;
    for (size_t i = 0; i < sets.size(); ++i) {
        if (i > 0) text += "、";
        text += setText(sets[i].weight, sets[i].reps);
        appendf(text, sets.size() == 1 ? " × %ldセット" : " × %ld", sets[i].sets);
    }
    return true;
}

bool describeBest(const char* name, std::string& text) {
    const LiftSummary* summary = summaryOf(name);
    if (summary == nullptr || summary->bestE1rm == kNoLiftE1rm) return false;
    text = "自己ベスト: " + setText(summary->best.weight, summary->best.reps) + " (推定1RM " +
           e1rmText(summary->bestE1rm) + " kg、";
    appendf(text, "%ld年%ld月%ld日)", static_cast<long>(summary->bestDate / 10000),
            static_cast<long>(summary->bestDate / 100 % 100), static_cast<long>(summary->bestDate % 100));
    return true;
}

bool lastTimeFirstSet(const char* name, ExerciseEntry& entry) {
    const LiftSummary* summary = summaryOf(name);
    if (summary == nullptr || summary->lastSets.empty()) return false;
    const HistorySet& set = summary->lastSets.front();
    setExerciseWeight(entry, set.weight);
    entry.reps = set.reps;
    entry.sets = set.sets;
    entry.bodyPart = set.bodyPart < kBodyPartCount ? set.bodyPart : 0;
    return true;
}

bool describeRecord(const ExerciseEntry& row, std::string& text) {
    if (warmUpNote(row.note)) return false;
    const LiftSummary* summary = summaryOf(row.name);
    if (summary == nullptr) return false;
    int64_t weight = fixedUnits(exerciseWeight(row), kWeightPlaces);
    int64_t e1rm = liftE1rm3000(weight, row.reps, row.sets);
    if (weight == 0 || row.reps == 0 || row.sets == 0) return false;
    std::string set = std::string(row.name) + " " + setText(exerciseWeight(row), row.reps);
    if (e1rm != kNoLiftE1rm && summary->bestE1rm != kNoLiftE1rm && e1rm > summary->bestE1rm) {
        text = "自己ベスト更新: " + set + " (推定1RM " + e1rmText(e1rm) + " kg、前回の記録 " +
               e1rmText(summary->bestE1rm) + " kg)";
        return true;
    }
    int slot = liftRepMaxSlot(row.reps);
    int64_t held = summary->repMax[slot];
    if (held > 0 && liftBeatsRepMax(weight, held)) {
        text = "自己ベスト更新: " + set + " (";
        appendf(text, "%ld回の前回の記録 ", slot);
        text += kgText100(held) + " kg)";
        return true;
    }
    return false;
}

int liftHistoryVersion() { return historyVersion; }
