// From PATH arguments to the months read.
#include "read/gather.h"

#include "platform/console.h"
#include "read/file_report.h"
#include "read/month_files.h"
#include "read/read_texts.h"

namespace {

// Turns PATH arguments into month files, has them read into the diary and reports what failed.
// Both public functions share this sequence and differ in the reader they pass in. Argument
// problems are printed before reading starts, file problems afterwards. `failed` and the return
// value are separate answers: a missing argument beside a readable month sets `failed` and still
// returns true.
bool gather(const std::vector<std::string>& paths, Diary& diary, bool& failed, bool reportFiles,
            const std::function<bool(const std::vector<FoundFile>&)>& read) {
    failed = false;
    std::vector<FoundFile> files;
    std::vector<PathArgument> findings;
    collectMonthFiles(paths, files, findings);
    for (const PathArgument& finding : findings) {
        if (finding.finding == PathFinding::Found) continue;
        printError(shown(finding.path) + ": " + describeFinding(finding.finding));
        failed = true;
    }
    // Runs even when no file was collected; the reader then gets an empty list, and its false
    // leads to the closing message.
    bool any = read(files);
    // Added after the read, so the entries stay even if a reader starts the diary afresh.
    for (const PathArgument& finding : findings) {
        if (finding.finding != PathFinding::Found) diary.problems.push_back(finding);
    }
    for (size_t i = 0; i < diary.files.size(); ++i) {
        if (!isFailure(diary.files[i].state)) continue;
        failed = true;
        if (reportFiles) printError(shown(diary.files[i].path) + ": " + describeFile(diary, i));
    }
    if (!any && reportFiles) printError(kMsgNothingToRead);
    return any;
}

}  // namespace

bool gatherDiary(const std::vector<std::string>& paths, Diary& diary, bool& failed,
                 bool reportFiles, DiaryContent content, bool identities) {
    return gather(paths, diary, failed, reportFiles,
                  [&](const std::vector<FoundFile>& files) { return readDiary(files, diary, content, identities); });
}

bool gatherDiaryByMonth(const std::vector<std::string>& paths, Diary& diary, bool& failed,
                        const std::function<void(const std::vector<FoundFile>&)>& found, const MonthUse& use) {
    return gather(paths, diary, failed, true, [&](const std::vector<FoundFile>& files) {
        found(files);
        return readDiaryByMonth(files, diary, use);
    });
}
