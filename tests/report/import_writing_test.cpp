// What an import writes and when it writes nothing: a month the folder holds already under
// any name, a write that fails at any point (made to fail by the writer's test seam, run in
// this process, so that no small disk is needed), and a run stopped from outside.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "commands/commands.h"
#include "fixture_diary.h"
#include "month_expect.h"
#include "platform/file_access.h"
#include "platform/new_files.h"
#include "run_program.h"

namespace {

// A CSV of the months of a year, `lines` lines a day on 28 days of each.
std::string yearCsv(int year, int months, int lines) {
    std::string file = "Date,Exercise Name,Weight,Reps\n";
    char row[80];
    for (int month = 1; month <= months; ++month) {
        for (int day = 1; day <= 28; ++day) {
            for (int line = 0; line < lines; ++line) {
                std::snprintf(row, sizeof row, "%04d-%02d-%02d,Exercise %d,%d,5\n", year, month, day, line, 100 + line);
                file += row;
            }
        }
    }
    return file;
}

// The program's command line run in this process, what it prints kept.
struct InProcessRun {
    int status;
    std::string out;
    std::string err;
};

InProcessRun runHere(const std::vector<std::string>& arguments) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = runCommandLine(arguments);
    std::fflush(stdout);
    std::fflush(stderr);
    InProcessRun run{status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    return run;
}

TEST(ImportFolder, AMonthTheFolderHoldsUnderAnyNameRefusesTheImport) {
    std::string work = temporaryFolder("held");
    mkdir((work + "/mydiary").c_str(), 0777);
    mkdir((work + "/mydiary/2019").c_str(), 0777);
    ASSERT_TRUE(writeBytes(work + "/mydiary/" + U8("2019年3月.pjt"), encodeFixtureMonth(simpleMonth(2019, 3, 70))));
    ASSERT_TRUE(writeBytes(work + "/mydiary/2019/2019-04.pjt", encodeFixtureMonth(simpleMonth(2019, 4, 70))));
    ASSERT_TRUE(writeBytes(work + "/mydiary/notes.pjt", "not a month file"));
    ASSERT_TRUE(writeBytes(work + "/log.csv", "Date,Exercise Name,Weight,Reps\n2019-03-10,Squat,100,5\n"
                                              "2019-04-10,Squat,100,5\n2019-05-10,Squat,100,5\n"));
    ProgramRun run = import({"-o", "mydiary", "log.csv"}, work);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, U8("次の月は書き込み先のフォルダにもうあるので、何も書き込みませんでした (同じ月のファイルを2つ作りません)\n"
                          "  2019年3月: mydiary/2019年3月.pjt\n"
                          "  2019年4月: mydiary/2019/2019-04.pjt\n"));
    EXPECT_EQ(folderNames(work + "/mydiary"), (std::vector<std::string>{"2019", U8("2019年3月.pjt"), "notes.pjt"}));
    EXPECT_EQ(folderNames(work + "/mydiary/2019"), std::vector<std::string>{"2019-04.pjt"});

    // --dry-run says the same of each month, and writes nothing.
    ProgramRun dry = import({"--dry-run", "-o", "mydiary", "log.csv"}, work);
    EXPECT_EQ(dry.status, 1);
    EXPECT_TRUE(contains(dry.out, U8("書き込みます: mydiary/2019-03.pjt (2019年3月: 1日, 1行, 1セット) "
                                     "(この月はもうあります: 書き込めません: mydiary/2019年3月.pjt)\n"
                                     "書き込みます: mydiary/2019-04.pjt (2019年4月: 1日, 1行, 1セット) "
                                     "(この月はもうあります: 書き込めません: mydiary/2019/2019-04.pjt)\n"
                                     "書き込みます: mydiary/2019-05.pjt (2019年5月: 1日, 1行, 1セット)\n")))
        << dry.out;
    EXPECT_TRUE(contains(dry.err, U8("  2019年3月: mydiary/2019年3月.pjt\n"))) << dry.err;
    EXPECT_EQ(folderNames(work + "/mydiary"), (std::vector<std::string>{"2019", U8("2019年3月.pjt"), "notes.pjt"}));

    // Without those months the import writes the rest.
    ASSERT_TRUE(writeBytes(work + "/may.csv", "Date,Exercise Name,Weight,Reps\n2019-05-10,Squat,100,5\n"));
    EXPECT_EQ(import({"-o", "mydiary", "may.csv"}, work).status, 0);
    EXPECT_TRUE(exists(work + "/mydiary/2019-05.pjt"));
}

// Every write of the run made to fail in turn, from the first on: each time the run says so,
// ends with 1 and leaves none of the months, no temporary file and none of the folders it
// made; once no write fails, all of them are there.
TEST(ImportWriteFailure, AWriteThatFailsAtAnyPointLeavesNoneOfTheMonths) {
    std::string work = temporaryFolder("write-failure");
    ASSERT_TRUE(writeBytes(work + "/year.csv", yearCsv(2023, 6, 100)));  // month files of about 80 kB
    const std::vector<std::string> arguments = {"import", "-o", work + "/new/deeper", work + "/year.csv"};
    int failures = 0;
    for (int n = 1; n <= 200; ++n) {
        failNthWriteForTesting(n);
        InProcessRun run = runHere(arguments);
        failNthWriteForTesting(0);
        if (run.status == 0) break;
        ++failures;
        EXPECT_EQ(run.status, 1) << "write " << n;
        EXPECT_TRUE(contains(run.err, U8(": ファイルの書き込みに失敗しました\n書き込めなかったので、どのファイルも書き込みませんでした\n")))
            << "write " << n << ": " << run.err;
        ASSERT_EQ(folderNames(work), std::vector<std::string>{"year.csv"}) << "write " << n;
    }
    // Six months of two pieces each at least: every one of those writes failed once.
    EXPECT_GE(failures, 12);
    EXPECT_EQ(folderNames(work + "/new/deeper"),
              (std::vector<std::string>{"2023-01.pjt", "2023-02.pjt", "2023-03.pjt", "2023-04.pjt", "2023-05.pjt",
                                        "2023-06.pjt"}));
}

// A file as it stands: its bytes, its file number and its time of last change.
struct FileState {
    std::string bytes;
    ino_t inode;
    struct timespec modified;
};

FileState stateOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return {readFile(path), info.st_ino, info.st_mtim};
}

void expectSameState(const FileState& now, const FileState& before, const std::string& what) {
    EXPECT_EQ(now.bytes, before.bytes) << what;
    EXPECT_EQ(now.inode, before.inode) << what;
    EXPECT_EQ(now.modified.tv_sec, before.modified.tv_sec) << what;
    EXPECT_EQ(now.modified.tv_nsec, before.modified.tv_nsec) << what;
}

// Every month written whole, and then the n-th of them failing to be put in place, for each n:
// the months already in place are taken away again, no temporary file is left, nor a folder
// the run made, and the files the folder held are as they were. One rename past the last
// fails nothing.
TEST(ImportWriteFailure, APlacingThatFailsAtAnyMonthLeavesNoneOfThemAndTheFolderAsItWas) {
    std::string work = temporaryFolder("rename-failure");
    ASSERT_TRUE(writeBytes(work + "/year.csv", yearCsv(2023, 6, 2)));
    mkdir((work + "/diary").c_str(), 0777);
    const std::vector<std::string> held = {"2022-12.pjt", "notes.txt"};
    ASSERT_TRUE(writeBytes(work + "/diary/2022-12.pjt", encodeFixtureMonth(simpleMonth(2022, 12, 70))));
    ASSERT_TRUE(writeBytes(work + "/diary/notes.txt", "mine\n"));
    std::vector<FileState> before;
    for (const std::string& name : held) before.push_back(stateOf(work + "/diary/" + name));

    // Into the folder that holds those files, and into folders the run makes.
    const char* const targets[] = {"made/new/deeper", "diary"};
    const std::vector<std::string> months = {"2023-01.pjt", "2023-02.pjt", "2023-03.pjt",
                                             "2023-04.pjt", "2023-05.pjt", "2023-06.pjt"};
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        const std::vector<std::string> arguments = {"import", "-o", work + "/" + target, work + "/year.csv"};
        const std::vector<std::string> workNames = folderNames(work);
        int failures = 0;
        for (int n = 1; n <= 10; ++n) {
            failNthRenameForTesting(n);
            InProcessRun run = runHere(arguments);
            failNthRenameForTesting(0);
            if (run.status == 0) break;
            ++failures;
            EXPECT_EQ(run.status, 1) << "rename " << n;
            EXPECT_TRUE(contains(run.err, months[(n - 1) % months.size()] +
                                              U8(": ファイルの書き込みに失敗しました\n"
                                                 "書き込めなかったので、どのファイルも書き込みませんでした\n")))
                << "rename " << n << ": " << run.err;
            ASSERT_EQ(folderNames(work), workNames) << "rename " << n;
            ASSERT_EQ(folderNames(work + "/diary"), held) << "rename " << n;
            for (size_t i = 0; i < held.size(); ++i)
                expectSameState(stateOf(work + "/diary/" + held[i]), before[i], held[i] + ", rename " + std::to_string(n));
        }
        // Six months: each of their renames failed once, and the seventh run wrote them all.
        EXPECT_EQ(failures, 6);
        std::vector<std::string> names = folderNames(work + "/" + target);
        for (const std::string& name : held) names.erase(std::remove(names.begin(), names.end(), name), names.end());
        EXPECT_EQ(names, months);
    }
    for (size_t i = 0; i < held.size(); ++i) expectSameState(stateOf(work + "/diary/" + held[i]), before[i], held[i]);
}

// Stopped by Ctrl+C, SIGTERM or a closed terminal while it writes: the months it wrote and
// its temporary files are removed, and the folder it made.
TEST(ImportInterrupted, AStopFromOutsideLeavesNoTemporaryFileAndNoMonth) {
    std::string work = temporaryFolder("interrupted");
    ASSERT_TRUE(writeBytes(work + "/big.csv", yearCsv(2022, 12, 300)));
    struct Case {
        int signal;
        size_t after;  // temporary files seen before it comes
    } cases[] = {{SIGINT, 1}, {SIGTERM, 1}, {SIGHUP, 1}, {SIGINT, 5}, {SIGTERM, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + " after " + std::to_string(c.after) + " files");
        std::string out = work + "/out";
        int process = startReport({"import", "-o", out, "big.csv"}, work);
        ASSERT_GT(process, 0);
        // Waits until the run has written that many files (temporary or in place).
        auto start = std::chrono::steady_clock::now();
        bool reached = false;
        while (!reached && std::chrono::steady_clock::now() - start < std::chrono::seconds(120)) {
            reached = folderNames(out).size() >= c.after;
            if (!reached) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        kill(process, c.signal);
        int ended = awaitStop(process);
        ASSERT_TRUE(reached) << "the run wrote nothing in two minutes";
        EXPECT_EQ(ended, c.signal) << "ended by the signal";
        EXPECT_FALSE(exists(out)) << "left: " << testing::PrintToString(folderNames(out));
        EXPECT_EQ(folderNames(work), std::vector<std::string>{"big.csv"});
    }
}

}  // namespace
