// sthenolog-report check PATH...: one line per month file, fine or what is wrong and where.
#include <CLI/CLI.hpp>

#include <memory>

#include "commands/command_texts.h"
#include "commands/commands.h"
#include "platform/console.h"
#include "read/file_report.h"
#include "read/gather.h"

namespace {

struct CheckOptions {
    std::vector<std::string> paths;
};

int runCheck(const CLI::App& app, const CheckOptions& options) {
    if (options.paths.empty()) return usageError(app, kMsgNoPath);
    // One month file at a time, and nothing of its days kept: a line per file needs no more.
    Diary diary;
    bool failed = false;
    gatherDiary(options.paths, diary, failed, false, DiaryContent::FilesOnly);
    bool written = true;
    for (size_t i = 0; i < diary.files.size(); ++i)
        written = printLine(shown(diary.files[i].path) + ": " + describeFile(diary, i)) && written;
    return failed || !written ? kExitFailed : kExitOk;
}

}  // namespace

Command addCheckCommand(CLI::App& parent) {
    // The parser writes into these paths and the returned pointer refers to them; the run
    // closure's share keeps them alive.
    auto options = std::make_shared<CheckOptions>();
    CLI::App* app = addSubcommand(parent, "check", kTextCheckDescription);
    app->add_option("PATH", options->paths, kTextPathDescription)->type_name("");
    return {app, [app, options] { return runCheck(*app, *options); }, &options->paths};
}
