// From PATH arguments to the months read.
#include "read/gather.h"

#include "platform/console.h"
#include "read/file_report.h"
#include "read/month_files.h"
#include "read/read_texts.h"

bool gatherDiary(const std::vector<std::string>& paths, Diary& diary, bool& failed,
                 bool reportFiles, DiaryContent content) {
    failed = false;
    std::vector<FoundFile> files;
    std::vector<PathArgument> findings;
    collectMonthFiles(paths, files, findings);
    for (const PathArgument& finding : findings) {
        if (finding.finding == PathFinding::Found) continue;
        printError(shown(finding.path) + ": " + describeFinding(finding.finding));
        failed = true;
    }
    bool any = readDiary(files, diary, content);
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
