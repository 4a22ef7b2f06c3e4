// sthenolog-report import: month files from CSV, this program's own export or the
// one-row-per-set layout of phone training logs, written as FOLDER/YYYY-MM.pjt through the
// diary's own encoder, never over a file that exists.
#include <CLI/CLI.hpp>

#include <memory>

#include "commands/command_texts.h"
#include "commands/commands.h"
#include "import/import_table.h"
#include "import/import_texts.h"
#include "platform/console.h"
#include "platform/file_access.h"
#include "platform/new_files.h"
#include "platform/text_convert.h"
#include "project_format.h"
#include "read/diary_data.h"
#include "read/file_report.h"
#include "read/month_files.h"
#include "read/read_texts.h"
#include "texts.h"

namespace {

// An empty string means that the option was not given. The unit stays text for that reason:
// printSummary words a unit that was asked for differently from one that was assumed.
struct ImportOptions {
    std::string unit;
    std::string encoding;
    std::string dateOrder;
    bool keepDuplicates = false;
    bool dryRun = false;
    std::string output;
    // One or two files: the first holds the exercises or sets, the second, when given, has to be a
    // days table.
    std::vector<std::string> files;
};

// `month` points into Import::months, so the Import has to outlive the plan and its months must
// not be changed or removed while the plan is in use.
struct PlannedFile {
    const ImportedMonth* month;
    std::string path;
    MonthTotals totals;
};

void printFileError(const std::string& path, const char* message) { printError(shown(path) + ": " + std::string(message)); }

// "3, 5-7" for the lines 3, 5, 6, 7.
std::string lineRanges(const std::vector<int>& lines) {
    // Expects the line numbers in ascending order, as a run grows only while the next number is
    // exactly one higher. A number that comes twice is printed twice: 5, 5 gives "5, 5".
    std::string text;
    for (size_t i = 0; i < lines.size();) {
        // j moves to the last line of the run that starts at i. For 3, 5, 6, 7: i = 0 stops at j =
        // 0 and gives "3"; i = 1 reaches j = 3 and gives "5-7"; i = 4 ends the loop.
        size_t j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
        if (!text.empty()) text += ", ";
        text += std::to_string(lines[i]);
        if (j > i) text += std::string(kTextRangeJoiner) + std::to_string(lines[j]);
        i = j + 1;
    }
    return text;
}

bool printCount(const char* label, size_t value) {
    return printLine("  " + std::string(label) + ": " + std::to_string(value));
}

// The refused rows, one line for each file and reason with the line numbers it concerns, in
// the order each reason first comes.
bool printRefused(const Import& import, const std::vector<std::string>& files) {
    // `file` is an index into the list of files and `reason` one into import.reasons; together
    // they are the key of a group.
    struct Group {
        int file;
        uint32_t reason;
        std::vector<int> lines;
    };
    std::vector<Group> groups;
    for (const RefusedRow& row : import.refused) {
        // Looked up anew for each row, because push_back may move the groups and leave an older
        // pointer dangling.
        Group* group = nullptr;
        for (Group& g : groups) {
            if (g.file == row.file && g.reason == row.reason) group = &g;
        }
        if (group == nullptr) {
            groups.push_back({row.file, row.reason, {}});
            group = &groups.back();
        }
        group->lines.push_back(row.line);
    }
    bool written = true;
    for (const Group& group : groups) {
        printError("    " + shown(files[static_cast<size_t>(group.file)]) + " " + lineRanges(group.lines) +
                            kTextLineNumber + ": " + import.reasons[group.reason]);
    }
    return written;
}

// The lines of each file, "a.csv 3, 5-7行目".
std::vector<std::string> linesByFile(const std::vector<std::pair<int, int>>& rows, const std::vector<std::string>& files) {
    std::vector<std::string> out;
    // Goes by file and not by row, so the result follows the order of the command line however the
    // rows are mixed. A file without rows gets no entry.
    for (size_t f = 0; f < files.size(); ++f) {
        std::vector<int> lines;
        for (const auto& row : rows) {
            if (row.first == static_cast<int>(f)) lines.push_back(row.second);
        }
        if (!lines.empty()) out.push_back(shown(files[f]) + " " + lineRanges(lines) + kTextLineNumber);
    }
    return out;
}

const char* encodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8: return kTextUtf8;
    case TextEncoding::Utf8WithMark: return kTextUtf8WithMark;
    case TextEncoding::Utf16Le: return kTextUtf16Le;
    case TextEncoding::Utf16Be: return kTextUtf16Be;
    case TextEncoding::Cp932: return kTextCp932;
    case TextEncoding::Cp1252: return kTextCp1252;
    }
    // Reached only by a value outside the encodings listed above. An encoding added to the
    // enumeration needs its own case, or the summary shows an empty name.
    return "";
}

const char* separatorName(char separator) {
    // Whatever is neither a semicolon nor a tab is named a comma, so a further separator would
    // need a branch here.
    return separator == ';' ? kTextSemicolonSeparator : separator == '\t' ? kTextTabSeparator : kTextCommaSeparator;
}

// Returns false when a line could not be printed. Nothing is changed here, which lets a dry run, a
// real run and a run without months share it.
bool printSummary(const Import& import, const std::vector<PlannedFile>& planned,
                  const std::vector<std::string>& files, const std::vector<TableResult>& tables,
                  const std::string& unit) {
    MonthTotals sum;
    for (const PlannedFile& file : planned) {
        sum.trainingDays += file.totals.trainingDays;
        sum.valueDays += file.totals.valueDays;
        sum.lines += file.totals.lines;
        sum.sets += file.totals.sets;
    }
    // From here on each print call stands to the left of "&& written": a line that fails is
    // remembered, but the lines after it are still tried. With the operands swapped, the first
    // failure would silence the rest.
    bool written = printLine(kTextSummary);
    for (size_t i = 0; i < files.size() && i < tables.size(); ++i) {
        written = printLine("  " + std::string(kTextFileRead) + " " + shown(files[i]) + ": " + kTextLayoutLabel + " " +
                            layoutName(tables[i].layout) + "、" + kTextEncodingLabel + " " +
                            encodingName(tables[i].encoding) + "、" + kTextSeparatorLabel + " " +
                            separatorName(tables[i].separator) +
                            (tables[i].separatorLine ? std::string(" ") + kTextSeparatorFromLine : std::string()) +
                            (tables[i].headerLine > 1 ? "、" + std::string(kTextHeaderAt) + " " +
                                                            std::to_string(tables[i].headerLine) + kTextLineNumber
                                                      : std::string())) &&
                  written;
        // Only for a layout whose weights carry no unit and a file that names none itself. It
        // tells whether the unit came from --unit or kilograms were assumed, since a wrong unit
        // would falsify the weights unnoticed.
        if (weightsWithoutUnit(tables[i].layout) && !tables[i].unitNamed)
            written = printLine("  " + std::string(unit == "lb"   ? kTextUnitGivenLb
                                                   : unit == "kg" ? kTextUnitGivenKg
                                                                  : kTextUnitAssumedKg)) &&
                      written;
    }
    const ImportCounts& counts = import.counts;
    // Some counts are printed even when they are zero, such as the replaced and refused rows, so
    // that the reader sees that there were none. Others, such as rest rows and warm-up sets,
    // appear only when there are some.
    written = printCount(kTextSumMonths, planned.size()) && written;
    written = printCount(kTextSumDays, sum.trainingDays) && written;
    // The days with values are counted only when a second file, the days table, was given.
    if (files.size() > 1) written = printCount(kTextSumValueDays, sum.valueDays) && written;
    written = printCount(kTextSumLines, sum.lines) && written;
    written = printCount(kTextSumSets, sum.sets) && written;
    if (counts.restRows > 0) written = printCount(kTextSumRest, counts.restRows) && written;
    written = printCount(kTextSumRounded, counts.weightsRounded) && written;
    written = printCount(kTextSumReplaced, counts.replaced) && written;
    written = printCount(kTextSumTwins, counts.twins) && written;
    written = printCount(kTextSumCut, counts.cut) && written;
    if (counts.keptInNote > 0) {
        written = printCount(kTextSumKept, counts.keptInNote) && written;
        written = printCount(kTextSumNotKept, counts.notKept) && written;
    }
    if (counts.warmUpSets > 0) written = printCount(kTextSumWarmUps, counts.warmUpSets) && written;
    if (counts.workoutNames > 0) written = printCount(kTextSumWorkoutNames, counts.workoutNames) && written;
    if (counts.workoutNamesNotKept > 0)
        written = printCount(kTextSumWorkoutNamesNotKept, counts.workoutNamesNotKept) && written;
    if (!import.dropped.empty()) {
        written = printLine("  " + std::string(kTextSumDropped) + ":") && written;
        for (const DroppedColumn& column : import.dropped)
            written = printLine("    " + shown(files[static_cast<size_t>(column.file)]) + " " + column.header + ": " +
                                std::to_string(column.values)) &&
                      written;
    }
    if (!import.duplicates.empty()) {
        written = printCount(kTextSumDuplicates, import.duplicates.size()) && written;
        std::vector<std::pair<int, int>> rows;
        for (const DuplicateRow& row : import.duplicates) rows.emplace_back(row.file, row.line);
        for (const std::string& text : linesByFile(rows, files)) written = printLine("    " + text) && written;
    }
    // The source name is printed as it is, while the stored name is in the diary's CP932 and has
    // to be converted before it can stand in a UTF-8 line.
    if (!import.renamed.empty()) {
        written = printCount(kTextSumRenamed, import.renamed.size()) && written;
        for (const RenamedName& name : import.renamed)
            written = printLine("    \"" + name.source + "\" → \"" + cp932ToUtf8(name.stored) + "\" (" +
                                kTextFirstLine + " " + shown(files[static_cast<size_t>(name.file)]) + " " +
                                std::to_string(name.line) + kTextLineNumber + ")") &&
                      written;
    }
    written = printCount(kTextSumRefused, import.refused.size()) && written;
    // The refused rows are listed before `written` is looked at, so an earlier print failure does
    // not hide them.
    return printRefused(import, files) && written;
}

std::string describePlanned(const PlannedFile& file) {
    return shown(file.path) + " (" + monthLabel(file.month->year, file.month->month) + ": " +
           std::to_string(file.totals.trainingDays) + kTextDaysUnitShort + ", " +
           std::to_string(file.totals.lines) + kTextLinesUnitShort + ", " +
           std::to_string(file.totals.sets) + kTextSetsUnit + ")";
}

// Reads a CSV file whole; false after the message.
bool readCsv(const std::string& path, std::string& bytes) {
    // Filled by readFileBounded but not needed for a CSV file. The size limit is the one for month
    // files.
    int64_t modified = 0;
    switch (readFileBounded(path, kMaxMonthFileSize, bytes, modified)) {
    case ReadStatus::Ok: return true;
    case ReadStatus::CannotOpen: printFileError(path, kMsgCannotOpen); return false;
    case ReadStatus::TooLarge: printFileError(path, kMsgTooLarge); return false;
    case ReadStatus::NoMemory: printFileError(path, kMsgNoMemory); return false;
    }
    return false;
}

// The table a file holds, when it is the kind expected of its place; false after the message.
bool checkLayout(const std::string& path, const TableResult& table, bool daysFile, bool forced) {
    // The order of the checks matters: without content, or with text that cannot be decoded, the
    // layout below has no meaning, and its message would hide the real reason.
    if (table.empty || table.workbook) {
        printFileError(path, table.empty ? kMsgEmptyFile : kMsgWorkbook);
        return false;
    }
    if (!table.validText) {
        // A byte order mark or UTF-16 settles the encoding, so the message can name it. Plain
        // UTF-8 and CP932 are named only when --encoding asked for them: undecodable text taken
        // for CP932 by detection gets kMsgNeitherEncoding, but with --encoding cp932 it gets
        // kMsgNotCp932.
        const char* why = table.encoding == TextEncoding::Utf8WithMark ? kMsgNotUtf8
                          : table.encoding == TextEncoding::Utf16Le || table.encoding == TextEncoding::Utf16Be
                              ? kMsgNotUtf16
                          : forced && table.encoding == TextEncoding::Utf8 ? kMsgNotUtf8
                          : forced && table.encoding == TextEncoding::Cp932 ? kMsgNotCp932
                                                                           : kMsgNeitherEncoding;
        printError(shown(path) + " " + std::to_string(table.badLine) + kTextLineNumber + ": " + why);
        return false;
    }
    if (table.ambiguous) {
        printFileError(path, kMsgAmbiguousEncoding);
        return false;
    }
    // This message and the one for a title row are hints and do not return. Whether the file is
    // refused is decided by its layout below.
    if (table.separatorLine && table.layout == CsvLayout::Unknown) printFileError(path, kMsgSeparatorLine);
    if (table.titleRow) printFileError(path, kMsgTitleRow);
    // The header resembles a known layout but lacks columns. Naming these helps more than the full
    // list of layouts, so this case comes before the general one.
    if (table.layout == CsvLayout::Unknown && table.lookalike != CsvLayout::Unknown) {
        std::string list;
        for (const std::string& column : table.missing) list += (list.empty() ? "" : ", ") + column;
        printError(shown(path) + ": " + kMsgMissingColumns + ": " + list + " (" + kMsgLooksLike + ": " +
                   layoutName(table.lookalike) + ")");
        return false;
    }
    if (table.layout == CsvLayout::Unknown) {
        printFileError(path, kMsgUnknownLayout);
        // The layouts are listed by hand, so a layout added to CsvLayout appears in this help only
        // when it is added here too.
        for (CsvLayout layout : {CsvLayout::Exercises, CsvLayout::Days, CsvLayout::SetOrder, CsvLayout::SetType,
                                 CsvLayout::Category, CsvLayout::Sheet})
            printError("  " + std::string(layoutName(layout)) + ": " + requiredColumns(layout));
        return false;
    }
    // A days table is accepted in the second place only, and nothing else is accepted there. The
    // two checks keep swapped files from being imported.
    if (!daysFile && table.layout == CsvLayout::Days) {
        printFileError(path, kMsgDaysTableFirst);
        return false;
    }
    if (daysFile && table.layout != CsvLayout::Days) {
        printFileError(path, kMsgNotDaysTable);
        return false;
    }
    return true;
}

// Encodes every month and writes them all, or none; false after the message.
bool writeMonths(const std::string& folder, const std::vector<PlannedFile>& planned) {
    // The folders this run creates, so that a failure can remove these and leave alone the ones
    // that were there before.
    std::vector<std::string> made;
    std::string notMade;
    FolderStatus folderStatus = makeFolders(folder, made, notMade);
    if (folderStatus == FolderStatus::NotFolder || folderStatus == FolderStatus::CannotCreate) {
        printFileError(notMade, folderStatus == FolderStatus::NotFolder ? kMsgOutputNotFolder : kMsgCannotMakeFolder);
        return false;
    }
    NewFileSet set;
    set.folder = folder;
    // One record serves all months in turn: it is filled, encoded and released before the next
    // month fills it. The encoded bytes are a string of their own, so they outlast the release.
    std::unique_ptr<MonthProject> record(new MonthProject());
    std::string failed;
    NewFileStatus status = NewFileStatus::Ok;
    for (const PlannedFile& file : planned) {
        buildMonthRecord(*file.month, *record);
        std::string bytes = encodeProject(*record);
        releaseMonthExercises(*record);
        // The file name comes from the same monthFileName call as the path in the plan, so the
        // name that was checked for being free is the one that gets written.
        status = stageNewFile(set, monthFileName(file.month->year, file.month->month), bytes);
        if (status != NewFileStatus::Ok) {
            // One month that cannot be staged gives up the whole set. The loop ends with a status
            // other than Ok, which also skips the commit below.
            failed = file.path;
            discardNewFiles(set);
            break;
        }
    }
    // The commit waits until every month has been encoded and staged, so a failure in the last
    // month still finds no month file put in place by this run.
    if (status == NewFileStatus::Ok) status = commitNewFiles(set, failed);
    if (status == NewFileStatus::Ok) {
        keepMadeFolders(made);
        return true;
    }
    removeMadeFolders(made);
    // runImport has already looked for taken names, but a file can appear between that look and
    // the commit. It is then reported and not overwritten.
    if (status == NewFileStatus::Exists) {
        printError(kMsgTargetsExist);
        printError("  " + shown(failed));
    } else {
        printFileError(failed, status == NewFileStatus::PathTooLong ? kMsgOutputPathTooLong : kMsgWriteFailed);
        printError(kMsgNothingWritten);
    }
    return false;
}

// The months the folder holds already, under any name and in its subfolders, as check finds
// them.
std::vector<HeldMonth> monthsInFolder(const std::string& folder) {
    // A folder that does not exist yet holds no months. Import may create it later, so this is no
    // error.
    if (pathKind(folder) != PathKind::Folder) return {};
    std::vector<FoundFile> files;
    std::vector<PathArgument> findings;
    collectMonthFiles({folder}, files, findings);
    return heldMonths(files);
}

// Works in stages: options, reading and recognizing the files, importing the rows, planning one
// file per month, looking for conflicts in the folder, then writing or only showing the plan. The
// output folder is not touched before the last stage, so each return above it leaves the disk as
// it was.
int runImport(const CLI::App& app, const ImportOptions& options) {
    if (options.files.empty()) return usageError(app, kMsgNoCsvGiven);
    if (options.files.size() > 2) return usageError(app, kMsgTooManyCsv);
    if (options.output.empty()) return usageError(app, kMsgNoOutputFolderGiven);
    if (!options.unit.empty() && options.unit != "kg" && options.unit != "lb")
        return usageError(app, std::string(kMsgBadChoice) + ": --unit " + shown(options.unit) + " (kg, lb)");
    // Detect remains when the option is empty. Any other unknown word is a usage error and does
    // not fall back to detection.
    ForcedEncoding encoding = ForcedEncoding::Detect;
    if (options.encoding == "utf-8") encoding = ForcedEncoding::Utf8;
    else if (options.encoding == "cp932") encoding = ForcedEncoding::Cp932;
    else if (options.encoding == "cp1252") encoding = ForcedEncoding::Cp1252;
    else if (options.encoding == "utf-16") encoding = ForcedEncoding::Utf16;
    else if (!options.encoding.empty())
        return usageError(app, std::string(kMsgBadChoice) + ": --encoding " + shown(options.encoding) +
                                   " (utf-8, cp932, cp1252, utf-16)");
    if (!options.dateOrder.empty() && options.dateOrder != "dmy" && options.dateOrder != "mdy")
        return usageError(app, std::string(kMsgBadChoice) + ": --date-order " + shown(options.dateOrder) + " (dmy, mdy)");

    std::vector<std::string> contents(options.files.size());
    std::vector<TableResult> tables;
    for (size_t i = 0; i < options.files.size(); ++i) {
        if (!readCsv(options.files[i], contents[i])) return kExitFailed;
        tables.push_back(recognizeTable(contents[i], encoding));
        // The index gives the role: the file at index 1 has to be the days table. The last
        // argument tells checkLayout whether the encoding was forced, which changes the wording of
        // its messages.
        if (!checkLayout(options.files[i], tables.back(), i == 1, encoding != ForcedEncoding::Detect))
            return kExitFailed;
        // Whether --unit makes sense depends on the layout of the first file, so this usage error
        // can come only after that file has been read and recognized.
        if (i == 0 && !weightsWithoutUnit(tables.back().layout) && !options.unit.empty())
            return usageError(app, kMsgUnitOnlyForSets);
    }

    // A single Import collects the rows of both files, so the days table adds to the months that
    // the first file began.
    Import import;
    import.pounds = options.unit == "lb";
    import.keepDuplicates = options.keepDuplicates;
    import.dateOrder = options.dateOrder == "dmy"   ? DateOrder::DayMonth
                       : options.dateOrder == "mdy" ? DateOrder::MonthDay
                                                    : DateOrder::Unknown;
    for (size_t i = 0; i < contents.size(); ++i) {
        importTable(tables[i], static_cast<int>(i), import);
        // The rows have been taken over, so the parsed table and then its bytes are given up
        // before the next file is imported. The swap with an empty string hands back the memory,
        // which clear() need not do.
        tables[i].file.reset();
        std::string().swap(contents[i]);
    }

    std::vector<PlannedFile> planned;
    for (const auto& entry : import.months) {
        const ImportedMonth& month = entry.second;
        planned.push_back({&month, pathIn(options.output, monthFileName(month.year, month.month)), monthTotals(month)});
    }
    // No row led to a month. The summary is still printed, because its refused rows show why, and
    // its result is not needed as the run fails anyway.
    if (planned.empty()) {
        printSummary(import, planned, options.files, tables, options.unit);
        printError(kMsgNothingToImport);
        return kExitFailed;
    }

    PathKind folderKind = pathKind(options.output);
    // A missing folder is accepted, since writeMonths creates it. Anything else that is not a
    // folder is refused here, for a dry run too.
    if (folderKind != PathKind::Missing && folderKind != PathKind::Folder) {
        printFileError(options.output, kMsgOutputNotFolder);
        return kExitFailed;
    }
    // A name that is taken, or a month the folder holds under another name: nothing is written.
    std::vector<std::string> existing;
    // Runs parallel to `planned`: heldBy[i] is the path that already holds the month of
    // planned[i], or empty when there is none.
    std::vector<std::string> heldBy(planned.size());
    std::vector<HeldMonth> held = monthsInFolder(options.output);
    for (size_t i = 0; i < planned.size(); ++i) {
        const PlannedFile& file = planned[i];
        // A taken name goes into `existing` and skips the search below, so one month is not
        // reported twice. With 2024-03 planned, an existing 2024-03.pjt is listed here, while a
        // file of another name that holds March 2024 is found by the loop.
        if (pathKind(file.path) != PathKind::Missing) {
            existing.push_back(file.path);
            continue;
        }
        for (const HeldMonth& month : held) {
            // The first file found for a month is kept; further ones do not replace it.
            if (month.year == file.month->year && month.month == file.month->month && heldBy[i].empty())
                heldBy[i] = month.path;
        }
    }
    // Lists the taken names first and then the months held under other names, each heading only
    // when it has entries.
    auto listExisting = [&] {
        if (!existing.empty()) {
            printError(kMsgTargetsExist);
            for (const std::string& path : existing) printError("  " + shown(path));
        }
        bool any = false;
        for (size_t i = 0; i < planned.size(); ++i) {
            if (heldBy[i].empty()) continue;
            if (!any) printError(kMsgMonthsExist);
            any = true;
            printError("  " + monthLabel(planned[i].month->year, planned[i].month->month) + ": " + shown(heldBy[i]));
        }
        return !existing.empty() || any;
    };
    // One conflict is enough to refuse the whole import, even when the other months are free.
    bool refusedForFolder = !existing.empty();
    for (const std::string& path : heldBy) refusedForFolder = refusedForFolder || !path.empty();

    bool written = true;
    if (options.dryRun) {
        // What a run would write, each month file marked when its name or its month is taken.
        for (size_t i = 0; i < planned.size(); ++i) {
            const PlannedFile& file = planned[i];
            // The path is looked at again for the mark. A taken name goes before a month held
            // elsewhere, as in the search above.
            bool taken = pathKind(file.path) != PathKind::Missing;
            std::string mark = taken ? " " + std::string(kTextExists)
                               : !heldBy[i].empty() ? " " + std::string(kTextMonthExists) + " " + shown(heldBy[i]) + ")"
                                                    : std::string();
            written = printLine(std::string(kTextWouldWrite) + ": " + describePlanned(file) + mark) && written;
        }
    } else {
        // Stops before writeMonths, so a refused import does not even create folders.
        if (refusedForFolder) {
            listExisting();
            return kExitFailed;
        }
        // The lines about written files come only after this call has succeeded for the whole set,
        // so no file is announced that was then taken back.
        if (!writeMonths(options.output, planned)) return kExitFailed;
        for (const PlannedFile& file : planned)
            written = printLine(std::string(kTextWritten) + ": " + describePlanned(file)) && written;
    }
    written = printSummary(import, planned, options.files, tables, options.unit) && written;
    if (options.dryRun) {
        written = printLine(kTextDryRunNote) && written;
        // In a dry run the conflicts come after the summary and do not cut it short; the exit code
        // below still reports them.
        listExisting();
    }
    // A refused row makes the run fail although the month files stay written: with 499 rows
    // imported and 1 refused, the files are there and the exit code is 1. A script can thus notice
    // an incomplete import.
    return import.refused.empty() && !refusedForFolder && written ? kExitOk : kExitFailed;
}

}  // namespace

Command addImportCommand(CLI::App& parent) {
    // Shared with the callback, because the parser fills the fields after this function has
    // returned and the returned pointer to files leads into the same object.
    auto options = std::make_shared<ImportOptions>();
    CLI::App* app = addSubcommand(parent, "import", kTextImportDescription);
    app->add_option("--unit", options->unit, kTextUnitOption)->type_name("kg|lb");
    app->add_option("--encoding", options->encoding, kTextImportEncodingOption)->type_name("utf-8|cp932|cp1252|utf-16");
    app->add_option("--date-order", options->dateOrder, kTextDateOrderOption)->type_name("dmy|mdy");
    app->add_flag("--keep-duplicates", options->keepDuplicates, kTextKeepDuplicatesOption);
    app->add_flag("--dry-run", options->dryRun, kTextDryRunOption);
    app->add_option("-o,--output", options->output, kTextImportOutputOption)->type_name("FOLDER");
    // The parser takes a list of names here; the limit of one or two files is kept by runImport,
    // which also sees the names given after "--".
    app->add_option("CSV", options->files, kTextImportFiles)->type_name("");
    return {app, [app, options] { return runImport(*app, *options); }, &options->files};
}
