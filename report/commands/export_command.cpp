// sthenolog-report export: the data as CSV (exercises or days) or as one JSON document.
#include <CLI/CLI.hpp>

#include <memory>

#include "commands/command_texts.h"
#include "commands/commands.h"
#include "commands/name_choices.h"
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
    std::vector<std::string> same;
    std::vector<std::string> paths;
};

// False (after the usage message) when the value is none of the choices.
bool oneOf(const CLI::App& app, const char* option, const std::string& value,
           std::initializer_list<const char*> choices, int& status) {
    // The match is exact and case-sensitive, so "CSV" is refused where "csv" passes.
    for (const char* choice : choices) {
        if (value == choice) return true;
    }
    std::string list;
    for (const char* choice : choices) list += (list.empty() ? "" : ", ") + std::string(choice);
    status = usageError(app, std::string(kMsgBadChoice) + ": " + option + " " + shown(value) + " (" + list + ")");
    return false;
}

// A table, written as the months are read: no month is held longer than its rows take.
int runCsvExport(const ExportOptions& options, bool toFile) {
    CsvOptions csv;
    csv.table = options.table == "days" ? CsvTable::Days : CsvTable::Exercises;
    csv.utf8 = options.encoding == "utf-8";
    csv.english = options.headers == "en";
    Diary diary;
    bool failed = false;
    StreamedOutput output;
    CsvExport table;
    WriteStatus opened = WriteStatus::Ok;
    bool open = false;
    // The output is opened once the files are known; the header and the first rows wait in
    // the output's first piece, so that nothing is written when no month is read. A file is
    // put in place only at the end, after it was checked against every file read; a device
    // or a pipe, which is written to as it goes, is checked first.
    auto found = [&](const std::vector<FoundFile>& files) {
        if (toFile && pathKind(options.output) == PathKind::Other && !outputApartFromFiles(options.output, files)) return;
        opened = startOutputQuietly(options.output, toFile, csv.utf8, output);
        open = opened == WriteStatus::Ok;
        if (open) startCsv(diary, csv, output.pieces, table);
    };
    auto use = [&](const MonthData& month) {
        if (open) addCsvMonth(table, month, output.pieces);
    };
    bool any = false;
    try {
        any = gatherDiaryByMonth(options.paths, diary, failed, found, use);
    } catch (...) {
        if (open) endOutput(output, false);  // no half output left behind
        throw;
    }
    if (!any) {
        if (open) endOutput(output, false);
        return kExitFailed;
    }
    if (toFile && !outputApartFromInputs(options.output, diary)) {
        if (open) endOutput(output, false);
        return kExitFailed;
    }
    if (!open) {
        reportOutputFailure(options.output, opened);
        return kExitFailed;
    }
    bool written = endOutput(output, true);
    return failed || !written ? kExitFailed : kExitOk;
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
    if (options.format == "csv") return runCsvExport(options, toFile);

    // The names joined count in the document's exercises; the tables keep every line's own name.
    NameRules rules;
    if (!readNameChoices(options.paths, options.same, rules, status)) return status;
    Diary diary;
    bool failed = false;
    if (!gatherDiary(options.paths, diary, failed, true, DiaryContent::Days, toFile)) return kExitFailed;
    applySameNames(diary, rules);
    markBodyWeightNames(diary, rules);
    if (toFile && !outputApartFromInputs(options.output, diary)) return kExitFailed;
    Statistics statistics;
    computeStatistics(diary, statistics);
    StreamedOutput output;
    if (!startOutput(options.output, toFile, true, output)) return kExitFailed;
    try {
        exportJson(diary, statistics, output.pieces);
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
    app->add_option("--same", options->same, kTextSameOption)
        ->type_name("A=B")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app->add_option("PATH", options->paths, kTextPathDescription)->type_name("");
    return {app, [app, options] { return runExport(*app, *options); }, &options->paths};
}
