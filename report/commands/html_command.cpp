// sthenolog-report html: the progress report as one HTML file.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>

#include "commands/command_texts.h"
#include "commands/commands.h"
#include "commands/name_choices.h"
#include "commands/outputs.h"
#include "numbers/progress.h"
#include "out/html_report.h"
#include "platform/console.h"
#include "read/gather.h"

namespace {

// The initial values are the defaults: the parser writes to a field only when its option is given.
// An empty period or an empty mainLifts leaves the choice to the report.
struct HtmlOptions {
    std::string output = "report.html";
    bool open = false;
    bool withoutNotes = false;
    std::string period;
    std::vector<std::string> mainLifts;
    std::vector<std::string> same;
    std::vector<std::string> paths;
};

}  // namespace

int writeHtmlReport(const std::vector<std::string>& paths, const std::string& output, bool open,
                    bool withoutNotes, const std::string& period, const std::vector<std::string>& mainLifts,
                    const std::vector<std::string>& same) {
    bool toFile = output != "-";
    if (toFile && !outputNameAllowed(output)) return kExitFailed;
    NameRules rules;
    int status = kExitOk;
    // On failure readNameChoices has set the exit code in status. The rules are read before the
    // month files, so a bad rule ends the run early.
    if (!readNameChoices(paths, same, rules, status)) return status;
    Diary diary;
    bool failed = false;
    // Two results: false ends the run, while `failed` alone lets the report be written from what
    // was read and only turns the exit code into kExitFailed at the end.
    if (!gatherDiary(paths, diary, failed, true, DiaryContent::Days, toFile)) return kExitFailed;
    // Both steps change the diary's names and have to come before computeStatistics, whose numbers
    // the progress, the main lifts and the page are built on.
    applySameNames(diary, rules);
    markBodyWeightNames(diary, rules);
    if (toFile && !outputApartFromInputs(output, diary)) return kExitFailed;
    Statistics statistics;
    computeStatistics(diary, statistics);
    Progress progress;
    computeProgress(statistics, progress);
    // Left out once the numbers are worked out (a day with only a memo is still a day of the
    // diary, so the periods end where they would) and before anything is written from the
    // diary, so that nothing on the page can show them.
    if (withoutNotes) dropNotes(diary);
    // The form of the period was checked by the command; whether the diary reaches it is known
    // only now. "2019" is well formed, but is refused when the diary has no such year.
    if (!period.empty() && !diaryHasPeriod(period, statistics, progress)) {
        printError(std::string(kMsgNoSuchPeriod) + ": --period " + period);
        return kExitUsage;
    }
    PageChoices choices;
    choices.period = period.empty() ? defaultPeriod(statistics, progress) : period;
    // The main lifts by their names as the diary holds them, each once, in the order given.
    choices.mainLiftsChosen = !mainLifts.empty();
    for (const std::string& name : mainLifts) {
        // The exercise count stands for "not found". The value kept is an index into
        // statistics.exercises, not into diary.names, and the names are compared byte for byte.
        size_t found = statistics.exercises.size();
        for (size_t e = 0; e < statistics.exercises.size(); ++e) {
            if (diary.names[statistics.exercises[e].name] == name) found = e;
        }
        if (found == statistics.exercises.size()) {
            printError(std::string(kMsgNoSuchExercise) + ": --main-lifts " + shown(name));
            return kExitUsage;
        }
        // For "A,B,A" the second A is already in the list, which stays A, B.
        if (std::find(choices.mainLifts.begin(), choices.mainLifts.end(), found) == choices.mainLifts.end())
            choices.mainLifts.push_back(found);
    }
    std::string html = buildHtmlReport(diary, statistics, progress, choices);
    // The page is written first and `failed` looked at afterwards, so standard output gets the
    // report even when the exit code tells of a failure.
    if (!toFile) return writeData(html, true) && !failed ? kExitOk : kExitFailed;
    if (!writeOutputFile(output, html)) return kExitFailed;
    printError(std::string(kMsgReportWritten) + ": " + shown(output));
    // A browser that cannot be opened changes the exit code but leaves the written report in
    // place.
    if (open && !showInBrowser(output)) failed = true;
    return failed ? kExitFailed : kExitOk;
}

Command addHtmlCommand(CLI::App& parent) {
    // The options are bound to the fields of this object and filled during parsing. The callback
    // below holds a share of it, which keeps the fields and the returned pointer to paths alive.
    auto options = std::make_shared<HtmlOptions>();
    CLI::App* app = addSubcommand(parent, "html", kTextHtmlDescription);
    app->add_option("-o,--output", options->output, kTextHtmlOutputOption)->type_name("FILE");
    app->add_flag("--open", options->open, kTextOpenOption);
    app->add_flag("--without-notes", options->withoutNotes, kTextWithoutNotesOption);
    app->add_option("--period", options->period, kTextPeriodOption)->type_name("4w|3m|12m|YYYY|all");
    // One argument per use, split at commas. Without allow_extra_args(false) the PATH after the
    // names would be taken as one more name; TakeAll gathers the names of repeated options.
    app->add_option("--main-lifts", options->mainLifts, kTextMainLiftsOption)
        ->type_name("NAME,...")
        ->delimiter(',')
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app->add_option("--same", options->same, kTextSameOption)
        ->type_name("A=B")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app->add_option("PATH", options->paths, kTextPathDescription)->type_name("");
    return {app,
            [app, options] {
                // These checks need no file, so a wrong command line is refused before the diary
                // is read.
                if (options->paths.empty()) return usageError(*app, kMsgNoPath);
                if (options->open && options->output == "-") return usageError(*app, kMsgOpenNeedsFile);
                if (!options->period.empty() && !isPeriodText(options->period))
                    return usageError(*app, std::string(kMsgBadChoice) + ": --period " + shown(options->period) +
                                                " (4w, 3m, 12m, YYYY, all)");
                for (const std::string& name : options->mainLifts) {
                    if (name.empty()) return usageError(*app, std::string(kMsgEmptyValue) + ": --main-lifts");
                }
                return writeHtmlReport(options->paths, options->output, options->open, options->withoutNotes,
                                       options->period, options->mainLifts, options->same);
            },
            &options->paths};
}
