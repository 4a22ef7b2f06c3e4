// Throughput of the two file formats against the plainest way to move the same bytes: the
// file read with fgets and split with strtok line by line, and written with fputs line by
// line. Both sides go through the same stdio calls on files in the same temporary folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "month_project.h"
#include "project_format.h"
#include "sample_data.h"
#include "table_row.h"
#include "template_format.h"

namespace {

constexpr int kProjectDays = 31;
constexpr int kExercisesPerDay = 1000;
constexpr int kTemplateRows = 10000;
const char kDelimiters[] = ",/\r\n";

std::string folder;
std::string projectPath;
std::string templatePath;
std::string outputPath;

MonthProject sampleMonth;
std::string projectBytes;
std::vector<std::string> projectLines;
std::vector<TemplateRow> sampleRows;
std::string templateBytes;
std::vector<std::string> templateLines;

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

bool readFileBytes(const std::string& path, std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::fseek(file, 0, SEEK_END);
    long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    size_t got = std::fread(&bytes[0], 1, bytes.size(), file);
    std::fclose(file);
    return got == bytes.size();
}

bool writeFileBytes(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

// The baseline reader: every line through fgets into a 1024-byte buffer, every token
// through strtok. Returns the token count so that the work cannot be dropped.
size_t readWithStrtok(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) std::abort();
    char line[1024];
    size_t tokens = 0;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        for (char* token = std::strtok(line, kDelimiters); token != nullptr;
             token = std::strtok(nullptr, kDelimiters)) {
            benchmark::DoNotOptimize(token);
            ++tokens;
        }
    }
    std::fclose(file);
    return tokens;
}

void writeWithFputs(const std::string& path, const std::vector<std::string>& lines) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    for (const std::string& line : lines) std::fputs(line.c_str(), file);
    std::fclose(file);
}

void fail(const char* what) {
    std::fprintf(stderr, "format_bench: %s\n", what);
    std::exit(1);
}

// Builds the sample files and checks that decoding them gives back what was encoded, so
// that the figures are those of code that works.
void prepare() {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                       "/sthenolog-bench-XXXXXX";
    if (mkdtemp(&name[0]) == nullptr) fail("no temporary folder");
    folder = name;
    projectPath = folder + "/month.pjt";
    templatePath = folder + "/routine.tpl";
    outputPath = folder + "/written";

    std::memset(static_cast<void*>(&sampleMonth), 0, sizeof sampleMonth);
    makeSampleMonth(sampleMonth, kProjectDays, kExercisesPerDay);
    projectBytes = encodeProject(sampleMonth);
    projectLines = splitLines(projectBytes);
    if (!writeFileBytes(projectPath, projectBytes)) fail("cannot write the sample month");

    static MonthProject decoded;
    std::memset(static_cast<void*>(&decoded), 0, sizeof decoded);
    if (decodeProject(projectBytes.data(), projectBytes.size(), sampleMonth, decoded, nullptr) !=
            ProjectDecodeResult::Ok ||
        !monthsEqual(decoded, sampleMonth))
        fail("the sample month does not decode to what was encoded");
    releaseMonthExercises(decoded);

    sampleRows = makeSampleRows(kTemplateRows);
    templateBytes = encodeTemplate(sampleRows);
    templateLines = splitLines(templateBytes);
    if (!writeFileBytes(templatePath, templateBytes)) fail("cannot write the sample routine");
    std::vector<TemplateRow> rows;
    if (!decodeTemplate(templateBytes.data(), templateBytes.size(), rows) ||
        rows.size() != sampleRows.size())
        fail("the sample routine does not decode");
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < kExerciseColumns; ++c)
            if (rows[i].cells[c] != sampleRows[i].cells[c])
                fail("the sample routine does not decode to what was encoded");
}

void cleanUp() {
    std::remove(projectPath.c_str());
    std::remove(templatePath.c_str());
    std::remove(outputPath.c_str());
    std::remove(folder.c_str());
}

void ProjectDecode(benchmark::State& state) {
    static MonthProject decoded;
    std::string bytes;
    for (auto _ : state) {
        if (!readFileBytes(projectPath, bytes)) std::abort();
        std::memset(static_cast<void*>(&decoded), 0, sizeof decoded);
        ProjectDecodeResult result =
            decodeProject(bytes.data(), bytes.size(), sampleMonth, decoded, nullptr);
        if (result != ProjectDecodeResult::Ok) std::abort();
        benchmark::DoNotOptimize(decoded.days[30].exercises);
        releaseMonthExercises(decoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * projectBytes.size());
}

void ProjectDecodeBaseline(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(readWithStrtok(projectPath));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * projectBytes.size());
}

void ProjectEncode(benchmark::State& state) {
    for (auto _ : state) {
        if (!writeFileBytes(outputPath, encodeProject(sampleMonth))) std::abort();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * projectBytes.size());
}

void ProjectEncodeBaseline(benchmark::State& state) {
    for (auto _ : state) writeWithFputs(outputPath, projectLines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * projectBytes.size());
}

void TemplateDecode(benchmark::State& state) {
    std::string bytes;
    std::vector<TemplateRow> rows;
    for (auto _ : state) {
        if (!readFileBytes(templatePath, bytes)) std::abort();
        if (!decodeTemplate(bytes.data(), bytes.size(), rows)) std::abort();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * templateBytes.size());
}

void TemplateDecodeBaseline(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(readWithStrtok(templatePath));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * templateBytes.size());
}

void TemplateEncode(benchmark::State& state) {
    for (auto _ : state) {
        if (!writeFileBytes(outputPath, encodeTemplate(sampleRows))) std::abort();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * templateBytes.size());
}

void TemplateEncodeBaseline(benchmark::State& state) {
    for (auto _ : state) writeWithFputs(outputPath, templateLines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * templateBytes.size());
}

BENCHMARK(ProjectDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ProjectDecodeBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ProjectEncode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ProjectEncodeBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TemplateDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TemplateDecodeBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TemplateEncode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TemplateEncodeBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// Shows the usual console report on standard error and keeps the median real time of every
// benchmark for the table.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medianMs;
    int repetitions = 0;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medianMs[run.run_name.function_name] = run.GetAdjustedRealTime();
                repetitions = static_cast<int>(run.repetitions);
            }
        }
    }
};

void printFigure(const MedianCollector& collector, const char* figure, const char* name,
                 size_t bytes) {
    std::string baselineName = std::string(name) + "Baseline";
    auto ours = collector.medianMs.find(name);
    auto base = collector.medianMs.find(baselineName);
    if (ours == collector.medianMs.end() || base == collector.medianMs.end()) {
        printTableRow(figure, "not run", "not run", "-", ">= 0.70", "not measured");
        return;
    }
    double megabytes = static_cast<double>(bytes) / 1e6;
    double oursRate = megabytes / (ours->second / 1e3);
    double baseRate = megabytes / (base->second / 1e3);
    double ratio = oursRate / baseRate;
    char oursText[64], baseText[64], ratioText[32];
    std::snprintf(oursText, sizeof oursText, "%.1f MB/s (%.2f ms)", oursRate, ours->second);
    std::snprintf(baseText, sizeof baseText, "%.1f MB/s (%.2f ms)", baseRate, base->second);
    std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
    printTableRow(figure, oursText, baseText, ratioText, "throughput >= 0.70 x",
                  ratio >= 0.7 ? "pass" : "FAIL");
}

}  // namespace

int main(int argc, char** argv) {
    // Defaults the script may override: several repetitions, interleaved so that drift of
    // the machine falls on both sides alike, and only the aggregates on the console.
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    bool hasRepetitions = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) hasRepetitions = true;
    if (!hasRepetitions) args.insert(args.begin() + 1, repetitions);
    args.insert(args.begin() + 1, interleave);
    args.insert(args.begin() + 1, aggregates);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    prepare();
    MedianCollector collector;
    collector.SetOutputStream(&std::cerr);
    collector.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    cleanUp();

    char figure[160];
    std::snprintf(figure, sizeof figure, "Project decode, %d days x %d exercises (%.2f MB)",
                  kProjectDays, kExercisesPerDay, projectBytes.size() / 1e6);
    printFigure(collector, figure, "ProjectDecode", projectBytes.size());
    std::snprintf(figure, sizeof figure, "Project encode, %d days x %d exercises (%.2f MB)",
                  kProjectDays, kExercisesPerDay, projectBytes.size() / 1e6);
    printFigure(collector, figure, "ProjectEncode", projectBytes.size());
    std::snprintf(figure, sizeof figure, "Template decode, %d rows (%.2f MB)", kTemplateRows,
                  templateBytes.size() / 1e6);
    printFigure(collector, figure, "TemplateDecode", templateBytes.size());
    std::snprintf(figure, sizeof figure, "Template encode, %d rows (%.2f MB)", kTemplateRows,
                  templateBytes.size() / 1e6);
    printFigure(collector, figure, "TemplateEncode", templateBytes.size());
    std::printf("REPS\tnative\t%d\n", collector.repetitions);
    releaseMonthExercises(sampleMonth);
    return 0;
}
