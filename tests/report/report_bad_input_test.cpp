// Bad inputs: paths that give no month file, files that are empty, huge or damaged in every
// way the diary's reliability tests damage them, and outputs that cannot be written. Each
// gives its message and exit code, and no output is left half.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "fixture_diary.h"
#include "month_project.h"
#include "project_format.h"
#include "run_program.h"

using nlohmann::json;

namespace {

std::string u8s(const char* text) { return text; }
#define U8(literal) u8s(reinterpret_cast<const char*>(u8##literal))

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const char kMarker[] = "[Sthenolog file version \x83\xC0" "1.0.0.2]";

TEST(ReportBadInput, PathsThatGiveNoMonthFile) {
    std::string root = temporaryFolder("paths");
    mkdir((root + "/empty").c_str(), 0777);
    mkdir((root + "/x.pjt").c_str(), 0777);
    ASSERT_TRUE(writeBytes(root + "/x.pjt/notes.txt", "no month here"));
    mkfifo((root + "/pipe.pjt").c_str(), 0666);
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {"nope", U8("nope: 見つかりません")},
        {"empty", U8("empty: プロジェクトファイル (.pjt) がありません")},
        {"x.pjt", U8("x.pjt: プロジェクトファイル (.pjt) がありません")},
        {"pipe.pjt", U8("pipe.pjt: 読めません")},
    };
    for (const Case& c : cases) {
        for (const char* command : {"check", "export", "html"}) {
            ProgramRun run = runReport({command, c.path}, root);
            EXPECT_EQ(run.status, 1) << command << " " << c.path;
            EXPECT_TRUE(contains(run.err, c.message)) << command << " " << c.path << "\n" << run.err;
            EXPECT_EQ(run.out, "") << command << " " << c.path;
        }
    }
    ProgramRun run = runReport({"html", "nope", "empty"}, root);
    EXPECT_TRUE(contains(run.err, U8("読めるプロジェクトファイルがありません"))) << run.err;
    EXPECT_FALSE(exists(root + "/report.html"));
}

TEST(ReportBadInput, AMissingPathBesideAGoodOneIsListedAndTheReportStillWritten) {
    std::string root = temporaryFolder("beside");
    ASSERT_TRUE(writeBytes(root + "/good.pjt", encodeFixtureMonth(simpleMonth(2023, 5, 80))));
    ProgramRun run = runReport({"html", "nope", "good.pjt"}, root);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, U8("nope: 見つかりません")));
    std::string html = readFile(root + "/report.html");
    EXPECT_TRUE(contains(html, U8("<td>nope</td><td>見つかりません</td>")));
    EXPECT_TRUE(contains(html, U8("<td>good.pjt</td><td>正常 2023年5月")));
}

// Each damaged file alone: the state and the message written down here for it; a file read
// exports a document that parses, holding the values the diary's own decoder reads; a file
// not read makes the run end with 1 and writes no report.
TEST(ReportBadInput, DamagedFilesOfEveryKindGiveTheirStateAndMessage) {
    FixtureMonth month = simpleMonth(2000, 10, 60);
    month.days.push_back(month.days[0]);
    month.days.back().day = 31;
    month.days.back().memo = FIXTURE_TEXT("朝: ベンチ\r\n夕方");
    std::string good = encodeFixtureMonth(month);
    std::string rest = good.substr(good.find("\r\n") + 2);
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string bytes = good;
        size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
    };
    // The lines of the good file: marker 1, month line 2, then each day's body, nutrition
    // and text lines; day 2 has its exercise on line 9, day 31 its body on line 94, its texts
    // on 96 and its exercise on 97.
    std::string body2 = "170,70,20,3,0,1\r\n";  // day 2's body line, line 6: one exercise
    std::string row = "1,\x83\x78\x83\x93\x83\x60\x83\x76\x83\x8C\x83\x58,3,60,5,3,NULL\r\n";  // ベンチプレス
    std::string longMemo;
    for (int i = 0; i < 50000; ++i) longMemo += "\x82\xA0";  // あ
    std::string utf16 = "\xFF\xFE";
    for (char ch : std::string(kMarker) + "\r\n2000,10,2,31\r\n") utf16 += std::string(1, ch) + '\0';
    std::string half = good.substr(0, good.size() / 2);
    int halfLine = 1;
    for (char ch : half) halfLine += ch == '\n' ? 1 : 0;
    const std::string fine = U8("正常 2000年10月 (トレーニング日 2日、エクササイズ 2行)");
    const std::string notProject = U8("プロジェクトファイルではありません (1行目: \"");
    const std::string corrupt = U8("プロジェクトファイルが壊れています (6行目: エクササイズの数が多すぎます)");
    auto incomplete = [](int line) {
        return U8("ファイルの途中までしか読めませんでした (") + std::to_string(line) + U8("行目から先が欠けています)");
    };
    auto cut = [&fine](int line) {
        return fine + U8("、長すぎるテキストを切り詰めて読みました (1件、最初は ") + std::to_string(line) + U8("行目)");
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* state;
        std::string message;
    } cases[] = {
        {"empty file", "", "not-project", notProject + "\")"},
        {"marker line of 5,000 bytes", "[Sthenolog file version " + std::string(4975, '9') + "]\r\n" + rest, "read", fine},
        {"first line of 5,000 bytes without the marker", std::string(5000, 'S') + "\r\n" + rest, "not-project",
         notProject + std::string(80, 'S') + U8("…\")")},
        {"marker after 3,000 other bytes", std::string(3000, '-') + kMarker + "\r\n" + rest, "read", fine},
        {"line ends without CR", [&] {
             std::string lf;
             for (char ch : good)
                 if (ch != '\r') lf += ch;
             return lf;
         }(), "read", fine},
        {"CR alone as line end", [&] {
             std::string cr;
             for (char ch : good)
                 if (ch != '\n') cr += ch;
             return cr;
         }(), "read", fine + U8("、行末が CR だけでした (日記が書く行末は CR LF です)")},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBF" + good, "read", fine},
        {"UTF-16 text", utf16, "not-project",
         notProject + U8("��[�S�t�h�e�n�o�l�o�g� �f�i�l�e� �v�e�r�s�i�o�n� ���ﾀ�1�.�0�.�0�.�2�]��\")")},
        {"memo of 100,000 bytes", replaced("NULL,\x92\xA9: \x83\x78\x83\x93\x83\x60#$\x97\x5B\x95\xFB", "NULL," + longMemo),
         "read", cut(96)},
        {"exercise name of 10,000 bytes", replaced(row, "1," + std::string(10000, 'n') + ",3,60,5,3,NULL\r\n"), "read",
         cut(9)},
        {"a body line after a million separators", replaced(body2, std::string(1000000, ',') + body2), "read", fine},
        {"exercise count of 4 billion", replaced(body2, "170,70,20,3,0,4000000000\r\n"), "corrupt", corrupt},
        {"exercise count of -1", replaced(body2, "170,70,20,3,0,-1\r\n"), "corrupt", corrupt},
        {"exercise count of 10,001", replaced(body2, "170,70,20,3,0,10001\r\n"), "corrupt", corrupt},
        {"negative numbers", replaced(body2, "-1,-170,-5,-1,-1,1\r\n"), "read", fine},
        {"numbers beyond 32 bits", replaced("0,0,0,0,2,0\r\nNULL,NULL\r\n1,", "99999999999,-99999999999,0,0,2,0\r\nNULL,NULL\r\n1,"),
         "read", fine},
        {"binary bytes in a text line", replaced("NULL,NULL\r\n1,", "note\x01\x02\x7F,memo" + std::string(1, '\0') + "junk\r\n1,"),
         "read", fine},
        {"binary bytes as numbers", replaced(body2, "\xFF\xFE,\x80\x81,20,3,0,1\r\n"), "read", fine},
        // Day 3's block and then a body line with 0x1A in it, which ends the file there.
        {"0x1A inside a body line", replaced("170,70,20,3,0,0\r\n0,0,0,0,2,0\r\nNULL,NULL\r\n170,70,20,3,0,0\r\n0,0,0,0,2,0\r\nNULL,NULL\r\n170",
                                             "170,70,20,3,0,0\r\n0,0,0,0,2,0\r\nNULL,NULL\r\n170,7\x1A" "0,20,3,0,0\r\n"),
         "incomplete", incomplete(13)},
        // Day 2's exercise line without its line end takes in day 3's body line: every later
        // line is read one day on, and day 31's block ends where the file ends (day 31's
        // exercise line is read as its body line, of no exercise).
        {"a lone lead byte ending texts and the file", replaced(row, "1,\x83\x78\x82,3,60,5,3,ok\x82"), "read",
         U8("正常 2000年10月 (トレーニング日 1日、エクササイズ 1行)")},
        {"the file cut after half of it", half, "incomplete", incomplete(halfLine)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string folder = temporaryFolder("case");
        ASSERT_TRUE(writeBytes(folder + "/m.pjt", c.bytes));
        ProgramRun exported = runReport({"export", "--format", "json", "m.pjt"}, folder);
        ProgramRun html = runReport({"html", "m.pjt"}, folder);
        ProgramRun check = runReport({"check", "m.pjt"}, folder);
        bool read = std::string(c.state) == "read";
        EXPECT_EQ(check.out, "m.pjt: " + c.message + "\n");
        EXPECT_EQ(check.status, read ? 0 : 1) << check.out;
        EXPECT_EQ(html.status, read ? 0 : 1) << html.err;
        EXPECT_EQ(exists(folder + "/report.html"), read);
        if (!read) {
            EXPECT_EQ(exported.status, 1);
            EXPECT_EQ(exported.out, "");
            EXPECT_TRUE(contains(exported.err, "m.pjt: " + c.message)) << exported.err;
            continue;
        }
        ASSERT_EQ(exported.status, 0) << exported.err;
        json document = json::parse(exported.out);
        EXPECT_EQ(document["files"][0]["status"], c.state);
        EXPECT_EQ(document["files"][0]["message"], c.message);
        // The values the diary's own decoder reads, in the export.
        MonthProject* decoded = new MonthProject();
        std::string bytes = c.bytes;
        if (std::string(c.what) == "CR alone as line end") bytes = good;
        ASSERT_EQ(decodeProject(bytes.data(), bytes.size(), MonthProject(), *decoded, nullptr), ProjectDecodeResult::Ok);
        const json& days = document["months"][0]["days"];
        ASSERT_EQ(days.size(), static_cast<size_t>(decoded->daysInMonth));
        for (int d = 0; d < decoded->daysInMonth; ++d) {
            const DayRecord& record = decoded->days[d];
            EXPECT_EQ(days[d]["exercises"].size(), record.exercises != nullptr ? record.exerciseCount : 0u) << d;
            EXPECT_EQ(days[d]["weight"], record.weight == 0 ? json(nullptr) : json(record.weight)) << d;
            EXPECT_EQ(days[d]["calories"], record.calories == 0 ? json(nullptr) : json(record.calories)) << d;
        }
        releaseMonthExercises(*decoded);
        delete decoded;
    }
}

// (The memory such a run takes is a row of scripts/bench.sh.)
TEST(ReportBadInput, AFileUpToTheBoundIsReadAndALargerOneNotAtAll) {
    std::string folder = temporaryFolder("large");
    // 100 MB of lines that are no month file, written a megabyte at a time.
    std::string line(99, 'x');
    line += "\n";
    std::string block;
    while (block.size() < 1024 * 1024) block += line;
    {
        std::ofstream out(folder + "/big.pjt", std::ios::binary);
        for (int i = 0; i < 100; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
        ASSERT_TRUE(out.good());
    }
    ProgramRun run = runReport({"check", "big.pjt"}, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.out, U8("big.pjt: プロジェクトファイルではありません (1行目: \"xxxx"))) << run.out.substr(0, 200);
    EXPECT_LT(run.out.size(), 400u) << "the first line is shown cut";

    // One byte below the bound of 256 MB and at it: read; one byte above it and far above it:
    // refused without being read (the file made longer sparsely).
    const long long bound = 256LL * 1024 * 1024;
    for (long long size : {bound - 1, bound, bound + 1, 300LL * 1024 * 1024}) {
        SCOPED_TRACE(size);
        ASSERT_EQ(truncate((folder + "/big.pjt").c_str(), size), 0);
        run = runReport({"check", "big.pjt"}, folder);
        EXPECT_EQ(run.status, 1);
        if (size <= bound)
            EXPECT_TRUE(contains(run.out, U8("big.pjt: プロジェクトファイルではありません (1行目: \"xxxx"))) << run.out.substr(0, 200);
        else
            EXPECT_EQ(run.out, U8("big.pjt: ファイルが大きすぎます (256 MB まで)\n"));
    }
}

class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override {
        folder = temporaryFolder("output");
        ASSERT_TRUE(writeBytes(folder + "/m.pjt", encodeFixtureMonth(simpleMonth(2023, 6, 90))));
    }
    std::string folder;
};

TEST_F(ReportOutput, AMissingFolderOrAFolderAsTheOutputWritesNothing) {
    mkdir((folder + "/out").c_str(), 0777);
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"html", "-o", "missing/report.html", "m.pjt"}, U8("missing/report.html: 出力先のフォルダがありません")},
        {{"export", "-o", "missing/x.csv", "m.pjt"}, U8("missing/x.csv: 出力先のフォルダがありません")},
        {{"html", "-o", "out", "m.pjt"}, U8("out: 出力先はフォルダです")},
    };
    for (const Case& c : cases) {
        ProgramRun run = runReport(c.arguments, folder);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
    }
    EXPECT_EQ(folderNames(folder), (std::vector<std::string>{"m.pjt", "out"}));
    EXPECT_TRUE(folderNames(folder + "/out").empty());
}

// A pipe stands for the devices and pipes a user may name (/dev/null, /dev/stdout): the
// output goes into it, and no file is put in its place.
TEST_F(ReportOutput, APipeAsTheOutputIsWrittenToNotReplaced) {
    std::string pipe = folder + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    std::string received;
    std::thread reader([&] {
        std::ifstream in(pipe, std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    ProgramRun run = runReport({"export", "--table", "days", "-o", "pipe", "m.pjt"}, folder);
    reader.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(received.rfind(U8("\xEF\xBB\xBF日付,曜日,身長"), 0), 0u) << received.substr(0, 80);
    struct stat info;
    ASSERT_EQ(stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "still the pipe";
    EXPECT_EQ(folderNames(folder), (std::vector<std::string>{"m.pjt", "pipe"}));
}

TEST_F(ReportOutput, AnExistingReportIsReplacedWhole) {
    ASSERT_TRUE(writeBytes(folder + "/report.html", std::string(1000000, 'o')));
    ProgramRun run = runReport({"html", "m.pjt"}, folder);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string html = readFile(folder + "/report.html");
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(html.find('o' + std::string(20, 'o')), std::string::npos);
    EXPECT_EQ(folderNames(folder), (std::vector<std::string>{"m.pjt", "report.html"}));
}

// A full disk: a small file system filled up. Mounting needs root.
TEST_F(ReportOutput, AFullDiskLeavesTheOldOutputsAndNoTemporaryFile) {
    std::string disk = folder + "/disk";
    mkdir(disk.c_str(), 0777);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
    bool prepared = writeBytes(disk + "/report.html", "the old report") && writeBytes(disk + "/days.csv", "the old table");
    // What room is left is taken by a file of its own.
    writeBytes(disk + "/filler", std::string(1024 * 1024, 'f'));
    ProgramRun html = runReport({"html", "-o", "disk/report.html", "m.pjt"}, folder);
    ProgramRun csv = runReport({"export", "--table", "days", "-o", "disk/days.csv", "m.pjt"}, folder);
    std::vector<std::string> left = folderNames(disk);
    std::string oldReport = readFile(disk + "/report.html");
    std::string oldTable = readFile(disk + "/days.csv");
    umount(disk.c_str());
    ASSERT_TRUE(prepared);
    EXPECT_EQ(html.status, 1);
    EXPECT_TRUE(contains(html.err, U8("disk/report.html: ファイルの書き込みに失敗しました"))) << html.err;
    EXPECT_EQ(csv.status, 1);
    EXPECT_TRUE(contains(csv.err, U8("disk/days.csv: ファイルの書き込みに失敗しました"))) << csv.err;
    EXPECT_EQ(oldReport, "the old report");
    EXPECT_EQ(oldTable, "the old table");
    EXPECT_EQ(left, (std::vector<std::string>{"days.csv", "filler", "report.html"}));
}

}  // namespace
