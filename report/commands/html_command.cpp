// sthenolog-report html: the progress report as one HTML file.
#include <CLI/CLI.hpp>

#include <memory>

#include "commands/command_texts.h"
#include "commands/commands.h"
#include "commands/outputs.h"
#include "out/export_data.h"
#include "out/html_report.h"
#include "platform/console.h"
#include "read/gather.h"

namespace {

struct HtmlOptions {
    std::string output = "report.html";
    bool open = false;
    bool withoutNotes = false;
    std::vector<std::string> paths;
};

}  // namespace

int writeHtmlReport(const std::vector<std::string>& paths, const std::string& output, bool open,
                    bool withoutNotes) {
    bool toFile = output != "-";
    if (toFile && !outputNameAllowed(output)) return kExitFailed;
    Diary diary;
    bool failed = false;
    if (!gatherDiary(paths, diary, failed, true)) return kExitFailed;
    if (toFile && !outputApartFromInputs(output, diary)) return kExitFailed;
    // Left out where the data is gathered, so that nothing built from it can show them.
    if (withoutNotes) dropNotes(diary);
    Statistics statistics;
    computeStatistics(diary, statistics);
    std::string html;
    {
        std::string json = exportJson(diary, statistics);
        html = buildHtmlReport(diary, statistics, json);
    }
    if (!toFile) return writeData(html, true) && !failed ? kExitOk : kExitFailed;
    if (!writeOutputFile(output, html)) return kExitFailed;
    printError(std::string(kMsgReportWritten) + ": " + shown(output));
    if (open && !showInBrowser(output)) failed = true;
    return failed ? kExitFailed : kExitOk;
}

Command addHtmlCommand(CLI::App& parent) {
    auto options = std::make_shared<HtmlOptions>();
    CLI::App* app = addSubcommand(parent, "html", kTextHtmlDescription);
    app->add_option("-o,--output", options->output, kTextHtmlOutputOption)->type_name("FILE");
    app->add_flag("--open", options->open, kTextOpenOption);
    app->add_flag("--without-notes", options->withoutNotes, kTextWithoutNotesOption);
    app->add_option("PATH", options->paths, kTextPathDescription)->type_name("");
    return {app,
            [app, options] {
                if (options->paths.empty()) return usageError(*app, kMsgNoPath);
                if (options->open && options->output == "-") return usageError(*app, kMsgOpenNeedsFile);
                return writeHtmlReport(options->paths, options->output, options->open, options->withoutNotes);
            },
            &options->paths};
}
