// The outputs never hurt the user's files: an output that is a file read, a month file or a
// template is refused; a replaced output keeps its rights and a read-only one stays; a write
// that fails at any point leaves the old output (the writer's test seam, in this process);
// the shared report names no folder above the diary and, without notes, holds none of them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "commands/commands.h"
#include "fixture_diary.h"
#include "month_expect.h"
#include "page_data_reader.h"
#include "out/sha256.h"
#include "platform/file_access.h"
#include "run_program.h"

using nlohmann::json;

namespace {

mode_t modeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(ReportOutputs, AnOutputThatIsAFileReadOrADiaryFileIsRefused) {
    std::string folder = temporaryFolder("refused-outputs");
    const std::string month = encodeFixtureMonth(simpleMonth(2023, 6, 90));
    ASSERT_TRUE(writeBytes(folder + "/m.pjt", month));
    ASSERT_TRUE(writeBytes(folder + "/m.txt", month));  // a month file by another name
    ASSERT_EQ(link((folder + "/m.pjt").c_str(), (folder + "/alias.html").c_str()), 0);
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"html", "-o", "m.pjt", "m.pjt"}, U8("m.pjt: 月のファイル (.pjt) やテンプレート (.tpl) の名前には書き出しません")},
        {{"html", "-o", "new.pjt", "m.pjt"}, U8("new.pjt: 月のファイル (.pjt) やテンプレート (.tpl) の名前には書き出しません")},
        {{"export", "-o", "routine.TPL", "m.pjt"}, U8("routine.TPL: 月のファイル (.pjt) やテンプレート (.tpl) の名前には書き出しません")},
        {{"export", "--format", "json", "-o", "m.txt", "m.txt"}, U8("m.txt: 読み込むファイルの1つなので、書き出しません")},
        {{"html", "-o", "alias.html", "."}, U8("alias.html: 読み込むファイルの1つなので、書き出しません")},
        {{"html", "--period", "2023", "-o", "alias.html", "."}, U8("alias.html: 読み込むファイルの1つなので、書き出しません")},
        {{"html", "-o", "./sub/../m.txt", "m.txt", "m.pjt"}, U8("./sub/../m.txt: ")},
    };
    mkdir((folder + "/sub").c_str(), 0777);
    for (const Case& c : cases) {
        ProgramRun run = runReport(c.arguments, folder);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(folderNames(folder), (std::vector<std::string>{"alias.html", "m.pjt", "m.txt", "sub"}));
    EXPECT_EQ(readFile(folder + "/m.pjt"), month);
    EXPECT_EQ(readFile(folder + "/m.txt"), month);
}

TEST(ReportOutputs, AReplacedOutputKeepsItsRightsAndAReadOnlyOneIsNotReplaced) {
    std::string folder = temporaryFolder("rights");
    ASSERT_TRUE(writeBytes(folder + "/m.pjt", encodeFixtureMonth(simpleMonth(2023, 6, 90))));
    ASSERT_TRUE(writeBytes(folder + "/private.html", "old"));
    ASSERT_TRUE(writeBytes(folder + "/locked.csv", "old"));
    chmod((folder + "/private.html").c_str(), 0600);
    chmod((folder + "/locked.csv").c_str(), 0444);
    ProgramRun html = runReport({"html", "-o", "private.html", "m.pjt"}, folder);
    EXPECT_EQ(html.status, 0) << html.err;
    EXPECT_EQ(readFile(folder + "/private.html").rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(modeOf(folder + "/private.html"), 0600u);
    ProgramRun csv = runReport({"export", "-o", "locked.csv", "m.pjt"}, folder);
    EXPECT_EQ(csv.status, 1);
    EXPECT_EQ(csv.err, U8("locked.csv: 出力先のファイルは読み取り専用なので、書き換えません\n"));
    EXPECT_EQ(readFile(folder + "/locked.csv"), "old");
    EXPECT_EQ(modeOf(folder + "/locked.csv"), 0444u);
    EXPECT_EQ(folderNames(folder), (std::vector<std::string>{"locked.csv", "m.pjt", "private.html"}));
}

// Every write made to fail in turn, in this process: the run says so, ends with 1 and leaves
// the old output and no temporary file; once no write fails, the new output is there whole.
TEST(ReportOutputs, AWriteThatFailsAtAnyPointLeavesTheOldOutput) {
    std::string folder = temporaryFolder("write-failure");
    ASSERT_TRUE(writeFixtureFolder(folder + "/diary"));
    for (const char* command : {"html", "export"}) {
        SCOPED_TRACE(command);
        std::string output = folder + "/out." + command;
        ASSERT_TRUE(writeBytes(output, "the old output"));
        std::vector<std::string> arguments = {command, "-o", output, folder + "/diary"};
        if (std::string(command) == "export") arguments.insert(arguments.begin() + 1, {"--format", "json"});
        const std::vector<std::string> names = folderNames(folder);
        int failures = 0;
        for (int n = 1; n <= 100; ++n) {
            failNthWriteForTesting(n);
            testing::internal::CaptureStderr();
            int status = runCommandLine(arguments);
            std::string err = testing::internal::GetCapturedStderr();
            failNthWriteForTesting(0);
            if (!contains(err, U8("ファイルの書き込みに失敗しました"))) {
                EXPECT_EQ(status, 1) << "the fixture's damaged files";
                break;
            }
            ++failures;
            EXPECT_EQ(status, 1);
            EXPECT_EQ(readFile(output), "the old output") << "write " << n;
            ASSERT_EQ(folderNames(folder), names) << "write " << n;
        }
        // The report and the document are some hundred kB: several pieces, each failed once.
        EXPECT_GE(failures, 2);
        EXPECT_NE(readFile(output), "the old output");
    }
}

// Whatever the PATH, the outputs name the files below it: no folder above the diary (the
// user's home) is in the report, its data or the messages about the files.
TEST(ReportOutputs, PathsInTheOutputsAreNamedBelowThePathGiven) {
    std::string root = temporaryFolder("relative");
    std::string diary = root + "/home/someone/diary";
    ASSERT_TRUE(writeFixtureFolder(diary));
    ASSERT_TRUE(writeBytes(root + "/single.pjt", encodeFixtureMonth(simpleMonth(2023, 6, 90))));
    struct Case {
        std::vector<std::string> paths;
        std::string file;  // what the outputs call the first file
        std::string used;  // and the file of March 2024 used
    } cases[] = {
        {{diary}, "2020/2020-12.pjt", "zz/2024-03.pjt"},
        {{diary + "/"}, "2020/2020-12.pjt", "zz/2024-03.pjt"},
        {{diary + "/2020", diary + "/zz", root + "/single.pjt"}, "2020/2020-12.pjt", "zz/2024-03.pjt"},
        {{".", "../single.pjt"}, "diary/2020/2020-12.pjt", "diary/zz/2024-03.pjt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paths[0]);
        std::vector<std::string> html = {"html", "-o", root + "/report.html"};
        std::vector<std::string> data = {"export", "--format", "json"};
        html.insert(html.end(), c.paths.begin(), c.paths.end());
        data.insert(data.end(), c.paths.begin(), c.paths.end());
        // The fixture's damaged files make the run end with 1; the page must be this run's.
        std::remove((root + "/report.html").c_str());
        runReport(html, diary);
        ProgramRun exported = runReport(data, diary);
        std::string page = readFile(root + "/report.html");
        ASSERT_FALSE(page.empty());
        EXPECT_FALSE(contains(page, root)) << "the page names " << root;
        EXPECT_FALSE(contains(exported.out, root)) << "the document names " << root;
        json document = json::parse(exported.out);
        EXPECT_EQ(document["files"][0]["path"], c.file);
        if (!document["conflicts"].empty()) {
            EXPECT_EQ(document["conflicts"][0]["used"], c.used);
        }
        EXPECT_TRUE(contains(page, "<td>" + c.file + "</td>")) << c.file;
    }
    // A PATH that gives nothing is named by its own name.
    ProgramRun missing = runReport({"export", "--format", "json", root + "/gone", root + "/single.pjt"}, root);
    json document = json::parse(missing.out);
    EXPECT_EQ(document["pathProblems"][0]["path"], "gone");
    EXPECT_EQ(document["files"][0]["path"], "single.pjt");
}

// The page carries no memo, date note or exercise note of the fixture, with or without
// --without-notes (the export does); its data still has every line and name.
TEST(ReportOutputs, WithoutNotesLeavesEveryTextOutOfThePageAndItsData) {
    std::string folder = temporaryFolder("without-notes");
    ASSERT_TRUE(writeFixtureFolder(folder));
    std::vector<std::string> texts;
    for (const FixtureMonth& month : fixtureMonths()) {
        for (const FixtureDay& day : month.days) {
            for (const Text* text : {&day.memo, &day.dateNote}) {
                if (!text->utf8.empty()) texts.push_back(text->utf8);
            }
            for (const FixtureLine& line : day.lines) {
                if (!line.note.utf8.empty()) texts.push_back(line.note.utf8);
            }
        }
    }
    ASSERT_GT(texts.size(), 5u);
    ProgramRun exported = runReport({"export", "--format", "json", "."}, folder);
    ProgramRun with = runReport({"html", "-o", "with.html", "."}, folder);
    ProgramRun without = runReport({"html", "--without-notes", "-o", "without.html", "."}, folder);
    EXPECT_EQ(without.status, with.status);
    std::string withPage = readFile(folder + "/with.html");
    std::string withoutPage = readFile(folder + "/without.html");
    // The data is compressed: its texts are looked for as it reads back.
    json data = readPageData(withoutPage);
    ASSERT_TRUE(data.is_object());
    std::string withData = readPageData(withPage).dump();
    std::string withoutData = data.dump();
    size_t inExport = 0;
    for (const std::string& text : texts) {
        // A text's first line (a memo's later lines are the page's own words, such as 良好),
        // up to a quote (written as \" in JSON).
        std::string piece = text.substr(0, text.find('\r'));
        piece = piece.substr(0, piece.find('"'));
        if (piece.size() < 3) continue;
        inExport += contains(exported.out, piece) ? 1 : 0;
        EXPECT_FALSE(contains(withPage, piece)) << piece;
        EXPECT_FALSE(contains(withoutPage, piece)) << piece;
        EXPECT_FALSE(contains(withData, piece)) << piece;
        EXPECT_FALSE(contains(withoutData, piece)) << piece;
    }
    EXPECT_GT(inExport, 5u) << "the texts looked for are the diary's";
    // The data: no field of a text of the day or the line; the lines and their names there.
    for (const char* field : {"memo", "dateNote", "note", "notes"}) EXPECT_FALSE(data.contains(field)) << field;
    int64_t lines = 0;
    for (const char* column : {"lines", "planned"})
        for (const json& count : data[column]) lines += count.get<int64_t>();
    EXPECT_EQ(lines, expectedReport().lines);
    EXPECT_TRUE(contains(withoutData, U8("ベンチプレス")));
}

// A month whose last entry is a memo (and one before it a date note): without the notes the
// page is the same page, its periods ending on the memo's day.
TEST(ReportOutputs, WithoutNotesThePeriodsEndWhereTheyWould) {
    std::string folder = temporaryFolder("without-notes-last-day");
    FixtureMonth month = simpleMonth(2020, 1, 60);
    month.days.push_back(FixtureDay{10, 170, 70, 20, 3, 0, 0, 0, 0, 0, 2, 0, fixtureText(""), fixtureText(U8("計測日").c_str()), {}});
    month.days.push_back(FixtureDay{20, 170, 70, 20, 3, 0, 0, 0, 0, 0, 2, 0, fixtureText(U8("休み、膝が痛い").c_str()), fixtureText(""), {}});
    ASSERT_TRUE(writeBytes(folder + "/2020-01.pjt", encodeFixtureMonth(month)));
    ProgramRun with = runReport({"html", "-o", "-", "."}, folder);
    ProgramRun without = runReport({"html", "--without-notes", "-o", "-", "."}, folder);
    ASSERT_EQ(with.status, 0) << with.err;
    ASSERT_EQ(without.status, 0) << without.err;
    EXPECT_TRUE(without.out == with.out) << "the pages differ";
    json data = readPageData(without.out);
    ASSERT_TRUE(data.is_object());
    EXPECT_EQ(data["lastDay"], 19) << "the 20th, the memo's day";
    for (const std::string& text : {U8("休み"), U8("計測日")}) {
        EXPECT_FALSE(contains(without.out, text)) << text;
        EXPECT_FALSE(contains(data.dump(), text)) << text;
    }
}

// The hash of the page's Content-Security-Policy, against the standard's own examples.
TEST(ReportOutputs, Sha256OfTheStandardsExamples) {
    auto hex = [](const std::string& bytes) {
        std::string out;
        char pair[3];
        for (unsigned char byte : bytes) {
            std::snprintf(pair, sizeof pair, "%02x", byte);
            out += pair;
        }
        return out;
    };
    EXPECT_EQ(hex(sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hex(sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hex(sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(hex(sha256(std::string(1000000, 'a'))), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // Lengths around a block's end, where the padding takes one block or two.
    EXPECT_EQ(hex(sha256(std::string(55, 'a'))), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    EXPECT_EQ(hex(sha256(std::string(56, 'a'))), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    EXPECT_EQ(hex(sha256(std::string(64, 'a'))), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
    EXPECT_EQ(base64("\xFB\xFF"), "+/8=");
    EXPECT_EQ(base64("abc"), "YWJj");
    EXPECT_EQ(base64("a"), "YQ==");
}

}  // namespace
