// sthenolog-report over ten, a hundred and five hundred years of months: check, export (CSV
// and JSON) and html, each timed as a whole run of the program (median of several batches of
// runs), beside the month files decoded alone (decoder_alone) and cat of the same files; the
// import's dry run beside its CSV reader alone (csv_reader_alone); the most memory each
// subcommand holds at 6,000 months, and that check holds for a file of 100 MB that is no month
// file (read once, and little else) and for one above the size bound (not read at all); the
// report page's weight. Every time is measured in three rounds, one after the other. Rows for
// scripts/bench.sh; the reports it writes (WORK_FOLDER/out-120.html, out-1200.html) are then
// opened by page_bench.py.
//   report_bench PROGRAM WORK_FOLDER [REPETITIONS]   the benchmark; decoder_alone and
//                                                     csv_reader_alone lie beside it
//   report_bench --sample FOLDER MONTHS               only writes a sample diary
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "catalog.h"
#include "month_project.h"
#include "project_format.h"
#include "table_row.h"

extern char** environ;

namespace {

// A pseudo-random number 0..range-1 for a step of the sample (the same on every run).
int wobble(int64_t step, int range) {
    uint64_t x = static_cast<uint64_t>(step) * 6364136223846793005ull + 1442695040888963407ull;
    x ^= x >> 29;
    return static_cast<int>((x >> 17) % static_cast<uint64_t>(range));
}

// A month of the sample, month `index` from January 2015 on: training on Monday, Tuesday,
// Thursday and Friday, twenty lines a day from the catalog with loads that grow slowly, body
// weight and body fat that come down over the years, a memo now and then.
void sampleMonth(MonthProject& month, int index) {
    int year = 2015 + index / 12;
    int monthNumber = index % 12 + 1;
    resetMonth(month, year, monthNumber, 1, 172, 0, 0);
    // 2015-01-01 was a Thursday; count the days since.
    int64_t days = 0;
    for (int i = 0; i < index; ++i) days += daysInMonthOf(2015 + i / 12, i % 12 + 1);
    int weekday = static_cast<int>((4 + days) % 7);
    for (int d = 0; d < month.daysInMonth; ++d, weekday = (weekday + 1) % 7) {
        DayRecord& day = month.days[d];
        int64_t step = days + d;
        // Weighed every day, the figures moving from week to week.
        // As a scale shows them: to 0.1 kg and 0.1 %.
        day.weight = static_cast<uint16_t>(std::max<int64_t>(66, 82 - step / 120) + wobble(step / 7, 2));
        day.weightFraction = static_cast<uint8_t>(wobble(step + 2, 10) * 10);
        day.bodyFat = static_cast<uint16_t>(std::max<int64_t>(12, 25 - step / 150));
        day.bodyFatFraction = static_cast<uint8_t>(wobble(step + 4, 10));
        day.calories = 2000 + wobble(step, 800);
        day.protein = 120 + wobble(step + 1, 60);
        if (d % 9 == 0)
            std::snprintf(day.memo, sizeof day.memo, "調子: %d\r\n睡眠 %d 時間", wobble(step, 5), 6 + wobble(step, 3));
        bool training = weekday == 1 || weekday == 2 || weekday == 4 || weekday == 5;
        if (!training) continue;
        day.intensity = static_cast<uint8_t>(wobble(step, 3));
        day.targets = static_cast<int16_t>(1 << (weekday % 5));
        day.exercises = new ExerciseEntry[20];
        day.exerciseCount = 20;
        for (int i = 0; i < 20; ++i) {
            ExerciseEntry& entry = day.exercises[i];
            std::memset(&entry, 0, sizeof entry);
            int name = (weekday * 7 + i) % kExerciseNameCount;
            entry.number = i + 1;
            std::snprintf(entry.name, sizeof entry.name, "%s", kExerciseNames[name]);
            int part = 0;
            while (part + 1 < kBodyPartCount && kExerciseRanges[part + 1].first <= name) ++part;
            entry.bodyPart = static_cast<uint8_t>(part);
            int base = 20 + (name * 7) % 60;
            int64_t grown = base + base * std::min<int64_t>(step, 2000) / 2500;
            entry.weight = static_cast<uint16_t>(grown + wobble(step * 20 + i, 5));
            // Loaded in 2.5 and 1.25-kg steps.
            entry.weightFraction = static_cast<uint8_t>(wobble(step * 20 + i + 7, 4) * 25);
            entry.reps = static_cast<uint16_t>(3 + wobble(step * 20 + i + 3, 10));
            entry.sets = static_cast<uint16_t>(2 + wobble(step * 20 + i + 5, 4));
            if (i % 7 == 0) std::snprintf(entry.note, sizeof entry.note, "フォーム確認 %d", wobble(step, 11));
        }
    }
}

bool writeSample(const std::string& folder, int months, std::vector<std::string>& files) {
    mkdir(folder.c_str(), 0777);
    MonthProject* month = new MonthProject();
    bool ok = true;
    for (int i = 0; i < months; ++i) {
        sampleMonth(*month, i);
        char name[64];
        std::snprintf(name, sizeof name, "/%04d-%02d.pjt", month->year, month->month);
        std::string path = folder + name;
        std::string bytes = encodeProject(*month);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ok = ok && static_cast<bool>(out);
        files.push_back(path);
        releaseMonthExercises(*month);
    }
    delete month;
    return ok;
}

// Starts the program with its output to /dev/null; false when it could not be started.
bool spawnQuiet(const std::vector<std::string>& words, pid_t& child) {
    std::vector<char*> argv;
    std::vector<std::string> copy = words;
    for (std::string& word : copy) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0;
}

// Seconds of one run of the program, its output to /dev/null; negative when it failed.
double timedRun(const std::vector<std::string>& words) {
    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (!spawnQuiet(words, child)) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(end - start).count();
}

// The most memory (resident, in kB) one run of the program held; negative when it could not
// be started. Its exit code does not matter here.
long peakResidentKb(const std::vector<std::string>& words) {
    pid_t child = 0;
    if (!spawnQuiet(words, child)) return -1;
    int status = 0;
    struct rusage usage = {};
    if (wait4(child, &status, 0, &usage) != child) return -1;
    return usage.ru_maxrss;
}

// Rows of the memory of check over a file of 100 MB of lines that are no month file, and
// over a sparse file of 300 MB, above the bound of 256 MB.
void memoryRows(const std::string& program, const std::string& work) {
    std::string big = work + "/big.pjt";
    {
        std::string line(99, 'x');
        line += "\n";
        std::string block;
        while (block.size() < 1024 * 1024) block += line;
        std::ofstream out(big, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 100; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    const double fileMb = 100.0 * 1024 * 1024 / (1024.0 * 1024);
    long read = peakResidentKb({program, "check", big});
    std::string bounded = work + "/bounded.pjt";
    { std::ofstream touch(bounded, std::ios::binary | std::ios::trunc); }
    bool sparse = truncate(bounded.c_str(), 300LL * 1024 * 1024) == 0;
    long refused = sparse ? peakResidentKb({program, "check", bounded}) : -1;
    long empty = peakResidentKb({program, "check", "/dev/null"});
    auto mb = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f MB", value);
        return std::string(text);
    };
    if (read < 0 || empty < 0) {
        printTableRow("Report check of a 100 MB file that is no month file: peak memory", "failed", "-", "-", "-", "FAIL");
    } else {
        double ours = read / 1024.0;
        double limit = fileMb + 64;
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.2fx", ours / fileMb);
        printTableRow("Report check of a 100 MB file that is no month file: peak memory (the file's size as baseline)",
                      mb(ours).c_str(), mb(fileMb).c_str(), ratio, ("at most the file and 64 MB (" + mb(limit) + ")").c_str(),
                      ours <= limit ? "pass" : "FAIL");
    }
    if (refused < 0 || empty < 0) {
        printTableRow("Report check of a 300 MB file above the bound: peak memory", "failed", "-", "-", "-", "FAIL");
    } else {
        double ours = refused / 1024.0, baseline = empty / 1024.0;
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.2fx", ours / baseline);
        printTableRow("Report check of a 300 MB file above the bound: peak memory (check of an empty file as baseline)",
                      mb(ours).c_str(), mb(baseline).c_str(), ratio, ("at most 8 MB above the baseline (" + mb(baseline + 8) + ")").c_str(),
                      ours <= baseline + 8 ? "pass" : "FAIL");
    }
    unlink(big.c_str());
    unlink(bounded.c_str());
}

// Seconds of one run, as the median of `repetitions` batches of runs back to back, each batch
// long enough (about 0.4 s) that a figure of a few milliseconds is measured above the noise of
// starting a process; negative when a run failed.
double median(const std::vector<std::string>& words, int repetitions) {
    double once = timedRun(words);
    if (once < 0) return -1;
    int batch = static_cast<int>(std::max(1.0, std::ceil(0.4 / std::max(once, 1e-4))));
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        double total = 0;
        for (int k = 0; k < batch; ++k) {
            double t = timedRun(words);
            if (t < 0) return -1;
            total += t;
        }
        times.push_back(total / batch);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::string megabytes(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value < 1 ? "%.3f MB" : "%.1f MB", value);
    return text;
}

// Every figure is measured in kRounds rounds one after the other; a target holds only when
// it holds in each of them, and a row gives the median of the rounds and their spread.
constexpr int kRounds = 3;

struct Spread {
    double median = -1, low = -1, high = -1;
    bool failed = false;
};

Spread spreadOf(std::vector<double> values) {
    Spread spread;
    for (double value : values) spread.failed = spread.failed || value < 0;
    if (spread.failed || values.empty()) {
        spread.failed = true;
        return spread;
    }
    std::sort(values.begin(), values.end());
    spread.median = values[values.size() / 2];
    spread.low = values.front();
    spread.high = values.back();
    return spread;
}

// "0.412 s (0.405-0.420)": the median and the lowest and highest of the rounds.
std::string secondsSpread(const Spread& spread) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f s (%.3f-%.3f)", spread.median, spread.low, spread.high);
    return text;
}

std::string ratioSpread(const Spread& spread) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2fx (%.2f-%.2f)", spread.median, spread.low, spread.high);
    return text;
}

// A row of a time beside its baseline, both measured in every round: the ratio of each round,
// and the verdict against `limit` (a ratio; 0 for a row without a target).
void ratioRow(const std::string& figure, const std::vector<double>& ours, const std::vector<double>& baseline,
              double limit) {
    std::vector<double> ratios;
    for (size_t r = 0; r < ours.size(); ++r)
        ratios.push_back(ours[r] < 0 || baseline[r] <= 0 ? -1 : ours[r] / baseline[r]);
    Spread time = spreadOf(ours), base = spreadOf(baseline), ratio = spreadOf(ratios);
    if (time.failed || base.failed || ratio.failed) {
        printTableRow(figure.c_str(), "failed", "-", "-", limit > 0 ? "-" : kNoTarget, "FAIL");
        return;
    }
    char target[64];
    std::snprintf(target, sizeof target, "at most %.1fx in each of %d rounds", limit, kRounds);
    printTableRow(figure.c_str(), secondsSpread(time).c_str(), secondsSpread(base).c_str(), ratioSpread(ratio).c_str(),
                  limit > 0 ? target : kNoTarget, limit > 0 ? (ratio.high <= limit ? "pass" : "FAIL") : kNoVerdict);
}

int64_t fileSize(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

// The first `rows` rows of a CSV file whose records are one line each, and its header.
bool headOfCsv(const std::string& from, const std::string& to, int rows) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    std::string line;
    int written = 0;
    while (written <= rows && std::getline(in, line)) {
        out << line << '\n';
        ++written;
    }
    return written == rows + 1 && static_cast<bool>(out);
}

std::string folderOfProgram(const char* argv0) {
    std::string path = argv0;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--sample") == 0) {
        std::vector<std::string> files;
        return writeSample(argv[2], std::atoi(argv[3]), files) ? 0 : 1;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: report_bench PROGRAM WORK_FOLDER [REPETITIONS]\n");
        return 2;
    }
    std::string program = argv[1];
    std::string work = argv[2];
    int repetitions = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    std::string here = folderOfProgram(argv[0]);
    std::string decoder = here + "/decoder_alone";
    std::string csvReader = here + "/csv_reader_alone";
    mkdir(work.c_str(), 0777);

    // What each size runs: cat and the decoder over the files, then the subcommands over the
    // folder, their outputs in WORK_FOLDER/out-MONTHS.*.
    enum Work { Cat, Decoder, Check, Csv, Json, Html, kWorks };
    const char* const workNames[kWorks] = {"cat", "decoder alone", "check", "export CSV", "export --format json", "html"};
    const double limits[kWorks] = {0, 0, 1.3, 2.5, 3.0, 2.5};
    struct Size {
        int months;
        const char* label;
        std::vector<std::string> files;
        std::vector<std::string> words[kWorks];
        std::vector<double> times[kWorks];
    } sizes[3] = {{120, "120 months", {}, {}, {}}, {1200, "1,200 months", {}, {}, {}}, {6000, "6,000 months", {}, {}, {}}};
    for (Size& size : sizes) {
        std::string folder = work + "/months-" + std::to_string(size.months);
        if (!writeSample(folder, size.months, size.files)) {
            std::fprintf(stderr, "cannot write the sample %s\n", folder.c_str());
            return 1;
        }
        std::string out = work + "/out-" + std::to_string(size.months);
        size.words[Cat] = {"cat"};
        size.words[Decoder] = {decoder};
        for (int w : {Cat, Decoder}) size.words[w].insert(size.words[w].end(), size.files.begin(), size.files.end());
        size.words[Check] = {program, "check", folder};
        size.words[Csv] = {program, "export", "-o", out + ".csv", folder};
        size.words[Json] = {program, "export", "--format", "json", "-o", out + ".json", folder};
        size.words[Html] = {program, "html", "-o", out + ".html", folder};
    }
    // The import: a dry run of 200,000 rows of the export of 1,200 months (no folder is
    // written), beside the import's CSV reader alone over the same file.
    std::string importCsv = work + "/import-200000.csv";
    std::vector<std::string> importWords = {program, "import", "--dry-run", "-o", work + "/import-target", importCsv};
    std::vector<std::string> readerWords = {csvReader, importCsv};
    std::vector<double> importTimes, readerTimes;

    for (int round = 0; round < kRounds; ++round) {
        for (Size& size : sizes) {
            for (int w = 0; w < kWorks; ++w) size.times[w].push_back(median(size.words[w], repetitions));
        }
        if (round == 0 && !headOfCsv(work + "/out-1200.csv", importCsv, 200000))
            std::fprintf(stderr, "cannot write %s\n", importCsv.c_str());
        readerTimes.push_back(median(readerWords, repetitions));
        importTimes.push_back(median(importWords, repetitions));
    }

    for (const Size& size : sizes) {
        ratioRow(std::string("Report baseline: decoder alone, ") + size.label + " (cat of the same files as baseline)",
                 size.times[Decoder], size.times[Cat], 0);
    }
    for (int w = Check; w < kWorks; ++w) {
        for (const Size& size : sizes) {
            ratioRow(std::string("Report ") + workNames[w] + ", " + size.label + " (decoder alone as baseline)",
                     size.times[w], size.times[Decoder], limits[w]);
        }
    }
    {
        Spread html = spreadOf(sizes[0].times[Html]);
        printTableRow("Report html, 120 months: time", html.failed ? "failed" : secondsSpread(html).c_str(), "-", "-",
                      "at most 0.050 s in each round", !html.failed && html.high <= 0.05 ? "pass" : "FAIL");
    }
    ratioRow("Report import --dry-run of 200,000 rows (the import's CSV reader alone over the same file as baseline)",
             importTimes, readerTimes, 2.0);

    // Memory at 6,000 months: check holds one month file at a time; the exports and the page
    // are written as they go.
    const Size& largest = sizes[2];
    int64_t largestFile = 0;
    for (const std::string& path : largest.files) largestFile = std::max(largestFile, fileSize(path));
    long peaks[kWorks] = {};
    for (int w = Check; w < kWorks; ++w) peaks[w] = peakResidentKb(largest.words[w]);
    int64_t page = fileSize(work + "/out-6000.html");
    auto memoryRow = [&](int w, const std::string& baselineName, double baseline, double above) {
        std::string figure = std::string("Report ") + workNames[w] + ", 6,000 months: peak memory (" + baselineName + " as baseline)";
        if (peaks[w] < 0 || baseline < 0) {
            printTableRow(figure.c_str(), "failed", "-", "-", "-", "FAIL");
            return;
        }
        double ours = peaks[w] / 1024.0;
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.2fx", ours / baseline);
        std::string target = "at most " + megabytes(above) + " above the baseline (" + megabytes(baseline + above) + ")";
        printTableRow(figure.c_str(), megabytes(ours).c_str(), megabytes(baseline).c_str(), ratio, target.c_str(),
                      ours <= baseline + above ? "pass" : "FAIL");
    };
    memoryRow(Check, "the largest month file", largestFile / (1024.0 * 1024), 16);
    double check = peaks[Check] < 0 ? -1 : peaks[Check] / 1024.0;
    memoryRow(Csv, "check's peak", check, 64);
    memoryRow(Json, "check's peak", check, 64);
    memoryRow(Html, "the page's size", page < 0 ? -1 : page / (1024.0 * 1024), 64);
    memoryRows(program, work);

    // The report's weight beside the month files it reports on.
    for (const Size& size : sizes) {
        if (size.months == 6000) continue;
        int64_t files = 0;
        for (const std::string& path : size.files) files += std::max<int64_t>(0, fileSize(path));
        int64_t html = fileSize(work + "/out-" + std::to_string(size.months) + ".html");
        std::string figure = std::string("Report page weight, ") + size.label + " (the month files as baseline)";
        if (html < 0 || files == 0) {
            printTableRow(figure.c_str(), "failed", "-", "-", "-", "FAIL");
            continue;
        }
        char ours[32], base[32], times[32];
        std::snprintf(ours, sizeof ours, "%.2f MB", static_cast<double>(html) / 1e6);
        std::snprintf(base, sizeof base, "%.2f MB", static_cast<double>(files) / 1e6);
        double ratio = static_cast<double>(html) / static_cast<double>(files);
        std::snprintf(times, sizeof times, "%.2fx", ratio);
        bool targeted = size.months == 1200;
        printTableRow(figure.c_str(), ours, base, times, targeted ? "at most 0.25x" : kNoTarget,
                      targeted ? (ratio <= 0.25 ? "pass" : "FAIL") : kNoVerdict);
    }
    return 0;
}
