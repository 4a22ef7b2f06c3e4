// Throughput of the two file formats against the plainest way to move the same bytes: the
// file read with fgets and split with strtok line by line, and written with fputs line by
// line. Both sides go through the same stdio calls on files in the same temporary folder.
// The month file is also read by a plain reader that stores what it splits: fgets, strtok
// and atol into the same fixed-size records, the exercise arrays allocated for each read.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "month_project.h"
#include "project_format.h"
#include "sample_data.h"
#include "table_row.h"
#include "template_format.h"

namespace {

// Index 30, the last of these 31 days, is what the month decoding benchmarks hand to
// DoNotOptimize, so with fewer days that slot would hold no exercises. 31 days of 1000 make 31,000
// exercise lines.
constexpr int kProjectDays = 31;
constexpr int kExercisesPerDay = 1000;
constexpr int kTemplateRows = 10000;
// strtok takes a run of these characters as one separator, so an empty field would vanish and
// shift the ones after it. The carriage return and newline are in the set so that a line's last
// token carries no line ending.
const char kDelimiters[] = ",/\r\n";

// These paths are empty until prepare() fills them. The benchmarks and cleanUp() read them, so
// prepare() has to come first.
std::string folder;
std::string projectPath;
std::string templatePath;
std::string outputPath;

// Built once by prepare() and afterwards only read by the benchmarks. The exercise arrays of
// sampleMonth belong to it until main() releases them. The line vectors hold the same bytes as the
// encoded strings, cut up for the fputs baselines.
MonthProject sampleMonth;
std::string projectBytes;
std::vector<std::string> projectLines;
std::vector<TemplateRow> sampleRows;
std::string templateBytes;
std::vector<std::string> templateLines;

// Each piece keeps its newline, so joining the pieces gives back the input exactly: "a\nb" becomes
// "a\n" and "b". Empty input gives no pieces.
std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // `end` is one past the newline, or the end of the input when the last line has none. It
        // therefore always moves beyond `start`, and the loop ends.
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

// Takes the size by seeking to the end, then reads the whole file with one fread. A short read
// returns false. An empty file gives an empty string and true.
bool readFileBytes(const std::string& path, std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::fseek(file, 0, SEEK_END);
    long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    // A caller that passes the same string again keeps its buffer, so repeated reads of one file
    // do not allocate each time.
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    size_t got = std::fread(&bytes[0], 1, bytes.size(), file);
    std::fclose(file);
    return got == bytes.size();
}

bool writeFileBytes(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first in the condition so that the file is closed even after a short write.
    // Its result counts because buffered bytes may reach the file only then.
    return std::fclose(file) == 0 && ok;
}

// The baseline reader: every line through fgets into a 1024-byte buffer, every token
// through strtok. Returns the token count so that the work cannot be dropped.
size_t readWithStrtok(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) std::abort();
    // fgets stores at most 1023 characters plus the terminator. A longer line would arrive in
    // pieces, and a token lying across the cut would be counted twice.
    char line[1024];
    size_t tokens = 0;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        // strtok writes terminators into `line` and remembers its position there. The first call
        // passes the buffer, and the later ones pass null to go on in the same line.
        for (char* token = std::strtok(line, kDelimiters); token != nullptr;
             token = std::strtok(nullptr, kDelimiters)) {
            benchmark::DoNotOptimize(token);
            ++tokens;
        }
    }
    std::fclose(file);
    return tokens;
}

// The next token of the line strtok is splitting, or "" when the line has no more.
const char* nextField(char* line) {
    // Pass the buffer for the first field of a line and null for each one after it. The "" at the
    // end of a line makes atol give 0 and storeField store an empty text, so callers need no null
    // check.
    const char* token = std::strtok(line, kDelimiters);
    return token != nullptr ? token : "";
}

// A text field as a plain reader stores it: "NULL" stays empty (the record is zeroed), any
// other token is copied as far as the field holds it.
void storeField(char* field, size_t size, const char* token) {
    // The field is left untouched here, so it is empty only because the caller zeroed the record.
    if (std::strcmp(token, "NULL") == 0) return;
    size_t length = std::strlen(token);
    // One byte is kept for the terminator: a field of 8 bytes takes the first 7 characters of a
    // 10-character token.
    if (length >= size) length = size - 1;
    std::memcpy(field, token, length);
    field[length] = '\0';
}

// The plain reader of the month file: every line through fgets into a 1024-byte buffer, split
// with strtok, numbers read with atol (those with decimals with atof) and every field stored
// into `month`, which must be
// zeroed and hold no arrays. Each day's exercises go into a zeroed array of exactly its count.
// It reads the sample file, so it does not look for damage beyond what stops it.
// A number with decimals as the plain reader takes it: atof, to the nearest last place.
FixedValue plainFixed(const char* token, int places) {
    return fixedFromUnits(static_cast<uint32_t>(std::llround(std::atof(token) * placeScale(places))), places);
}

bool readMonthWithStrtok(const std::string& path, MonthProject& month) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    char line[1024];
    bool ok = std::fgets(line, sizeof line, file) != nullptr &&  // the marker line
              std::fgets(line, sizeof line, file) != nullptr;
    if (ok) {
        month.year = static_cast<int32_t>(std::atol(nextField(line)));
        month.month = static_cast<int32_t>(std::atol(nextField(nullptr)));
        month.currentDay = static_cast<int32_t>(std::atol(nextField(nullptr)));
        month.daysInMonth = static_cast<int32_t>(std::atol(nextField(nullptr)));
    }
    for (int d = 0; ok && d < kDaySlots; ++d) {
        DayRecord& day = month.days[d];
        if (std::fgets(line, sizeof line, file) == nullptr) break;
        setDayHeight(day, plainFixed(nextField(line), kBodyPlaces));
        setDayWeight(day, plainFixed(nextField(nullptr), kWeightPlaces));
        setDayBodyFat(day, plainFixed(nextField(nullptr), kBodyPlaces));
        day.intensity = static_cast<uint8_t>(std::atol(nextField(nullptr)));
        day.targets = static_cast<int16_t>(std::atol(nextField(nullptr)));
        long count = std::atol(nextField(nullptr));
        if (std::fgets(line, sizeof line, file) == nullptr) break;
        day.calories = static_cast<int32_t>(std::atol(nextField(line)));
        day.protein = static_cast<int32_t>(std::atol(nextField(nullptr)));
        day.carbohydrate = static_cast<int32_t>(std::atol(nextField(nullptr)));
        day.fat = static_cast<int32_t>(std::atol(nextField(nullptr)));
        day.condition = static_cast<uint8_t>(std::atol(nextField(nullptr)));
        day.supplements = static_cast<uint8_t>(std::atol(nextField(nullptr)));
        if (std::fgets(line, sizeof line, file) == nullptr) break;
        storeField(day.dateNote, sizeof day.dateNote, nextField(line));
        storeField(day.memo, sizeof day.memo, nextField(nullptr));
        if (count <= 0) continue;
        day.exercises = new (std::nothrow) ExerciseEntry[count]();
        if (day.exercises == nullptr) {
            ok = false;
            break;
        }
        day.exerciseCount = static_cast<uint32_t>(count);
        for (long i = 0; i < count; ++i) {
            if (std::fgets(line, sizeof line, file) == nullptr) {
                ok = false;
                break;
            }
            ExerciseEntry& entry = day.exercises[i];
            entry.number = static_cast<int32_t>(std::atol(nextField(line)));
            storeField(entry.name, sizeof entry.name, nextField(nullptr));
            entry.bodyPart = static_cast<uint8_t>(std::atol(nextField(nullptr)));
            setExerciseWeight(entry, plainFixed(nextField(nullptr), kWeightPlaces));
            entry.reps = static_cast<uint16_t>(std::atol(nextField(nullptr)));
            entry.sets = static_cast<uint16_t>(std::atol(nextField(nullptr)));
            storeField(entry.note, sizeof entry.note, nextField(nullptr));
        }
    }
    std::fclose(file);
    return ok;
}

// True when the plain reader got the sample month: every number as it was, every text as it
// stands in the file (escaped; the plain reader does not undo the escape).
bool plainReadMatches(const MonthProject& read, const MonthProject& sample) {
    auto sameText = [](const char* stored, const char* original, bool memo) {
        return escapeText(original, memo) == stored;
    };
    if (read.year != sample.year || read.month != sample.month ||
        read.currentDay != sample.currentDay || read.daysInMonth != sample.daysInMonth)
        return false;
    for (int d = 0; d < kDaySlots; ++d) {
        const DayRecord& a = read.days[d];
        const DayRecord& b = sample.days[d];
        if (dayHeight(a) != dayHeight(b) || dayWeight(a) != dayWeight(b) || dayBodyFat(a) != dayBodyFat(b) ||
            a.intensity != b.intensity || a.targets != b.targets || a.calories != b.calories ||
            a.protein != b.protein || a.carbohydrate != b.carbohydrate || a.fat != b.fat ||
            a.condition != b.condition || a.supplements != b.supplements ||
            a.exerciseCount != b.exerciseCount || !sameText(a.dateNote, b.dateNote, false) ||
            !sameText(a.memo, b.memo, true))
            return false;
        for (uint32_t i = 0; i < a.exerciseCount; ++i) {
            const ExerciseEntry& x = a.exercises[i];
            const ExerciseEntry& y = b.exercises[i];
            if (x.number != y.number || x.bodyPart != y.bodyPart || exerciseWeight(x) != exerciseWeight(y) ||
                x.reps != y.reps || x.sets != y.sets || !sameText(x.name, y.name, false) ||
                !sameText(x.note, y.note, false))
                return false;
        }
    }
    return true;
}

// The lines already end in their newlines and fputs adds none, so the file gets the bytes of the
// encoded original. Binary mode keeps the line endings as they are.
void writeWithFputs(const std::string& path, const std::vector<std::string>& lines) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    for (const std::string& line : lines) std::fputs(line.c_str(), file);
    std::fclose(file);
}

// Ends the process with status 1 and does not return, so the checks in prepare() go straight on to
// the next step without an else branch.
void fail(const char* what) {
    std::fprintf(stderr, "format_bench: %s\n", what);
    std::exit(1);
}

// Builds the sample files and checks that decoding them gives back what was encoded, so
// that the figures are those of code that works.
void prepare() {
    // An empty TMPDIR is treated like a missing one, and both fall back to /tmp.
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                       "/sthenolog-bench-XXXXXX";
    // mkdtemp replaces the six X characters in place, which is why it gets the string's own
    // buffer. `name` holds the real folder path only after this call.
    if (mkdtemp(&name[0]) == nullptr) fail("no temporary folder");
    folder = name;
    projectPath = folder + "/month.pjt";
    templatePath = folder + "/routine.tpl";
    outputPath = folder + "/written";

    std::memset(static_cast<void*>(&sampleMonth), 0, sizeof sampleMonth);
    makeSampleMonth(sampleMonth, kProjectDays, kExercisesPerDay);
    // One encoding serves three uses: the file the decoders read, the lines the baseline writer
    // puts out, and the byte count behind all the month's throughput figures.
    projectBytes = encodeProject(sampleMonth);
    projectLines = splitLines(projectBytes);
    if (!writeFileBytes(projectPath, projectBytes)) fail("cannot write the sample month");

    // Static storage keeps the record with all its day slots off the stack. Both readers are
    // checked with this one object.
    static MonthProject decoded;
    std::memset(static_cast<void*>(&decoded), 0, sizeof decoded);
    if (decodeProject(projectBytes.data(), projectBytes.size(), sampleMonth, decoded, nullptr) !=
            ProjectDecodeResult::Ok ||
        !monthsEqual(decoded, sampleMonth))
        fail("the sample month does not decode to what was encoded");
    // The arrays have to be released before the memset, which would overwrite the only pointers to
    // them.
    releaseMonthExercises(decoded);
    std::memset(static_cast<void*>(&decoded), 0, sizeof decoded);
    // This check also guards the storing baseline: its time means something only if it really
    // stores the whole month.
    if (!readMonthWithStrtok(projectPath, decoded) || !plainReadMatches(decoded, sampleMonth))
        fail("the plain reader does not read the sample month");
    releaseMonthExercises(decoded);

    sampleRows = makeSampleRows(kTemplateRows);
    templateBytes = encodeTemplate(sampleRows);
    templateLines = splitLines(templateBytes);
    if (!writeFileBytes(templatePath, templateBytes)) fail("cannot write the sample routine");
    std::vector<TemplateRow> rows;
    if (decodeTemplate(templateBytes.data(), templateBytes.size(), rows) != TemplateDecodeResult::Ok ||
        rows.size() != sampleRows.size())
        fail("the sample routine does not decode");
    // The row counts were found equal above, so one index is valid in both vectors.
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < kExerciseColumns; ++c)
            if (rows[i].cells[c] != sampleRows[i].cells[c])
                fail("the sample routine does not decode to what was encoded");
}

// The folder goes last because a directory can be removed only when it is empty. Results are
// ignored: the output file, for one, does not exist when a filter left out the encoding
// benchmarks.
void cleanUp() {
    std::remove(projectPath.c_str());
    std::remove(templatePath.c_str());
    std::remove(outputPath.c_str());
    std::remove(folder.c_str());
}

// The timed loop covers reading the file, zeroing the record, decoding and freeing the arrays. The
// storing baseline does the same round with its own reader, so the two times can be compared.
void ProjectDecode(benchmark::State& state) {
    static MonthProject decoded;
    // Declared outside the loop so that its buffer is allocated in the first iteration and reused
    // in the later ones.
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
    // The size comes from the encoded month, not from what an iteration read, so that a benchmark
    // and its baselines are credited with the same bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * projectBytes.size());
}

void ProjectDecodeBaseline(benchmark::State& state) {
    // Only the token count comes out of this loop; no number is converted and no field is kept.
    // That is why its row in main() carries no verdict.
    for (auto _ : state) benchmark::DoNotOptimize(readWithStrtok(projectPath));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * projectBytes.size());
}

void ProjectDecodeStoringBaseline(benchmark::State& state) {
    static MonthProject decoded;
    for (auto _ : state) {
        std::memset(static_cast<void*>(&decoded), 0, sizeof decoded);
        // Aborting on a failed read keeps a partial read from being timed as a fast one.
        if (!readMonthWithStrtok(projectPath, decoded)) std::abort();
        benchmark::DoNotOptimize(decoded.days[30].exercises);
        releaseMonthExercises(decoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * projectBytes.size());
}

void ProjectEncode(benchmark::State& state) {
    for (auto _ : state) {
        // The encoding is done anew in each iteration and timed together with the write. The file
        // is truncated and rewritten every time.
        if (!writeFileBytes(outputPath, encodeProject(sampleMonth))) std::abort();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * projectBytes.size());
}

void ProjectEncodeBaseline(benchmark::State& state) {
    // The lines were split in prepare(), so this measures only the stdio calls, with no formatting
    // of numbers or escaping of text.
    for (auto _ : state) writeWithFputs(outputPath, projectLines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * projectBytes.size());
}

void TemplateDecode(benchmark::State& state) {
    std::string bytes;
    std::vector<TemplateRow> rows;
    for (auto _ : state) {
        // The file is read again in every iteration because the baseline's fgets loop also pays
        // for opening and reading it.
        if (!readFileBytes(templatePath, bytes)) std::abort();
        if (decodeTemplate(bytes.data(), bytes.size(), rows) != TemplateDecodeResult::Ok) std::abort();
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

// Real time is used so that time spent waiting for the files counts as well. The millisecond unit
// is a contract with MedianCollector and printFigure, which treat the collected medians as
// milliseconds.
BENCHMARK(ProjectDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ProjectDecodeBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ProjectDecodeStoringBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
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
    // Keyed by the bare function name, without suffixes such as "/real_time", so the names passed
    // to printFigure must be spelled like the registered functions.
    std::map<std::string, double> medianMs;
    int repetitions = 0;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The library computes a median only from at least two repetitions. With a single one
            // nothing is stored here, and every row is printed as "not run".
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // The adjusted time is per iteration and in the benchmark's own unit.
                medianMs[run.run_name.function_name] = run.GetAdjustedRealTime();
                repetitions = static_cast<int>(run.repetitions);
            }
        }
    }
};

// One row: the throughput of `name` against that of `baselineName` on the same bytes. A
// minimum of 0 makes a row for information, without a verdict.
void printFigure(const MedianCollector& collector, const std::string& figure, const char* name,
                 const char* baselineName, size_t bytes, double minimum) {
    char targetText[64];
    if (minimum > 0)
        std::snprintf(targetText, sizeof targetText, "throughput >= %.2f x", minimum);
    else
        std::snprintf(targetText, sizeof targetText, "%s", kNoTarget);
    auto ours = collector.medianMs.find(name);
    auto base = collector.medianMs.find(baselineName);
    // A filter on the command line can leave out either side. The row is still printed, so the
    // table keeps its shape.
    if (ours == collector.medianMs.end() || base == collector.medianMs.end()) {
        printTableRow(figure.c_str(), "not run", "not run", "-", targetText, "not measured");
        return;
    }
    // A megabyte is 1e6 bytes here, and the medians are turned into seconds. With 2 MB in 4 ms
    // against 5 ms the rates are 500 and 400 MB/s, a ratio of 1.25. The size cancels out, so the
    // ratio is the baseline's time divided by ours, and a minimum of 0.8 allows 1.25 times the
    // baseline's time.
    double megabytes = static_cast<double>(bytes) / 1e6;
    double oursRate = megabytes / (ours->second / 1e3);
    double baseRate = megabytes / (base->second / 1e3);
    double ratio = oursRate / baseRate;
    char oursText[64], baseText[64], ratioText[32];
    std::snprintf(oursText, sizeof oursText, "%.1f MB/s (%.2f ms)", oursRate, ours->second);
    std::snprintf(baseText, sizeof baseText, "%.1f MB/s (%.2f ms)", baseRate, base->second);
    std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
    // The verdict uses the unrounded ratio: 0.796 is shown as 0.80 but fails a minimum of 0.8.
    printTableRow(figure.c_str(), oursText, baseText, ratioText, targetText,
                  minimum <= 0 ? kNoVerdict : ratio >= minimum ? "pass" : "FAIL");
}

}  // namespace

int main(int argc, char** argv) {
    // Defaults the script may override: several repetitions, interleaved so that drift of
    // the machine falls on both sides alike, and only the aggregates on the console.
    std::vector<char*> args(argv, argv + argc);
    // Writable arrays, because the argument list holds char* and not const char*.
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    bool hasRepetitions = false;
    // The 23 characters are the flag's name without its value, so any number of repetitions given
    // by the caller matches.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) hasRepetitions = true;
    // The defaults go in right behind the program name, ahead of the caller's flags. The library
    // reads flags in order, so a later one with the same name wins.
    if (!hasRepetitions) args.insert(args.begin() + 1, repetitions);
    args.insert(args.begin() + 1, interleave);
    args.insert(args.begin() + 1, aggregates);
    int count = static_cast<int>(args.size());
    // Initialize takes the flags it knows out of the list and lowers `count`. Whatever is left is
    // unknown, and the program ends before prepare() has created any files.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    prepare();
    MedianCollector collector;
    // Both streams go to standard error so that the console report does not mix with the REPS line
    // on standard output.
    collector.SetOutputStream(&std::cerr);
    collector.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    // The files can go before the table is printed, since the rows need only the collected medians
    // and the encoded strings still in memory.
    cleanUp();

    char size[96];
    std::snprintf(size, sizeof size, "%d days x %d exercises (%.2f MB)", kProjectDays,
                  kExercisesPerDay, projectBytes.size() / 1e6);
    printFigure(collector,
                std::string("(information) Project decode, ") + size +
                    " vs fgets/strtok alone, nothing stored",
                "ProjectDecode", "ProjectDecodeBaseline", projectBytes.size(), 0);
    printFigure(collector,
                std::string("Project decode, ") + size +
                    " vs fgets/strtok/atol storing every field into the same records",
                "ProjectDecode", "ProjectDecodeStoringBaseline", projectBytes.size(), 0.8);
    printFigure(collector, std::string("Project encode, ") + size, "ProjectEncode",
                "ProjectEncodeBaseline", projectBytes.size(), 0.7);
    // The buffer can be reused because each figure's title above was already copied into a string
    // of its own.
    std::snprintf(size, sizeof size, "%d rows (%.2f MB)", kTemplateRows,
                  templateBytes.size() / 1e6);
    printFigure(collector, std::string("Template decode, ") + size, "TemplateDecode",
                "TemplateDecodeBaseline", templateBytes.size(), 0.7);
    printFigure(collector, std::string("Template encode, ") + size, "TemplateEncode",
                "TemplateEncodeBaseline", templateBytes.size(), 0.7);
    // Shows 0 when no median was collected.
    std::printf("REPS\tnative\t%d\n", collector.repetitions);
    // Released only here because the encoding benchmarks read these arrays on every iteration.
    releaseMonthExercises(sampleMonth);
    return 0;
}
