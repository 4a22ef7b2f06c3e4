// sthenolog-report export: the data as CSV (exercises or days) or as one JSON document.
#include <CLI/CLI.hpp>

#include <memory>

#include "commands/command_texts.h"
#include "commands/commands.h"
#include "commands/outputs.h"
#include "out/export_data.h"
#include "platform/console.h"
#include "read/gather.h"

namespace {

struct ExportOptions {
    std::string format = "csv";
    std::string table = "exercises";
    std::string encoding = "utf-8";
    std::string headers = "ja";
    std::string output;
    std::vector<std::string> paths;
};

// False (after the usage message) when the value is none of the choices.
bool oneOf(const CLI::App& app, const char* option, const std::string& value,
           std::initializer_list<const char*> choices, int& status) {
    for (const char* choice : choices) {
        if (value == choice) return true;
    }
    std::string list;
    for (const char* choice : choices) list += (list.empty() ? "" : ", ") + std::string(choice);
    status = usageError(app, std::string(kMsgBadChoice) + ": " + option + " " + shown(value) + " (" + list + ")");
    return false;
}

int runExport(const CLI::App& app, const ExportOptions& options) {
    int status = kExitUsage;
    if (!oneOf(app, "--format", options.format, {"csv", "json"}, status) ||
        !oneOf(app, "--table", options.table, {"exercises", "days"}, status) ||
        !oneOf(app, "--encoding", options.encoding, {"utf-8", "cp932"}, status) ||
        !oneOf(app, "--headers", options.headers, {"ja", "en"}, status))
        return status;
    if (options.paths.empty()) return usageError(app, kMsgNoPath);
    bool toFile = !options.output.empty() && options.output != "-";
    if (toFile && !outputNameAllowed(options.output)) return kExitFailed;

    Diary diary;
    bool failed = false;
    if (!gatherDiary(options.paths, diary, failed, true)) return kExitFailed;
    if (toFile && !outputApartFromInputs(options.output, diary)) return kExitFailed;
    // The tables need the days alone; the document every number.
    Statistics statistics;
    if (options.format == "json")
        computeStatistics(diary, statistics);
    else
        computeDays(diary, statistics);
    bool utf8 = options.format == "json" || options.encoding == "utf-8";
    StreamedOutput output;
    if (!startOutput(options.output, toFile, utf8, output)) return kExitFailed;
    try {
        if (options.format == "json") {
            exportJson(diary, statistics, output.pieces);
        } else {
            CsvOptions csv;
            csv.table = options.table == "days" ? CsvTable::Days : CsvTable::Exercises;
            csv.utf8 = utf8;
            csv.english = options.headers == "en";
            exportCsv(diary, statistics, csv, output.pieces);
        }
    } catch (...) {
        endOutput(output, false);  // no half output left behind
        throw;
    }
    bool written = endOutput(output, true);
    return failed || !written ? kExitFailed : kExitOk;
}

}  // namespace

Command addExportCommand(CLI::App& parent) {
    auto options = std::make_shared<ExportOptions>();
    CLI::App* app = addSubcommand(parent, "export", kTextExportDescription);
    app->add_option("--format", options->format, kTextFormatOption)->type_name("csv|json");
    app->add_option("--table", options->table, kTextTableOption)->type_name("exercises|days");
    app->add_option("--encoding", options->encoding, kTextEncodingOption)->type_name("utf-8|cp932");
    app->add_option("--headers", options->headers, kTextHeadersOption)->type_name("ja|en");
    app->add_option("-o,--output", options->output, kTextExportOutputOption)->type_name("FILE");
    app->add_option("PATH", options->paths, kTextPathDescription)->type_name("");
    return {app, [app, options] { return runExport(*app, *options); }, &options->paths};
}
