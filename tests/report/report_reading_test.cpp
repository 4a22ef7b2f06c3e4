// Reading: nothing skipped in silence, nothing counted that was not done. Subfolders and links
// that cannot be followed, a month saved as UTF-8, line ends that are the only thing amiss,
// the largest sums, years the report cannot place, files of one month changed at the same
// moment or reached twice, the tables reading the files the document uses, and one exercise
// whatever code CP932 gives its character.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>

#include "fixture_diary.h"
#include "month_expect.h"
#include "page_data_reader.h"
#include "run_program.h"

using nlohmann::json;

namespace {

void setTime(const std::string& path, time_t seconds) {
    struct utimbuf times = {seconds, seconds};
    utime(path.c_str(), &times);
}

std::string replacedOnce(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A folder the program may not read: as root every folder can be read, so the program then
// runs as the user "nobody", with the folders above made passable for it.
TEST(ReportReading, SubfoldersAndLinksThatCannotBeFollowedArePathProblems) {
    std::string root = temporaryFolder("unreadable");
    ASSERT_TRUE(writeBytes(root + "/good.pjt", encodeFixtureMonth(simpleMonth(2023, 4, 60))));
    mkdir((root + "/locked").c_str(), 0777);
    ASSERT_TRUE(writeBytes(root + "/locked/hidden.pjt", encodeFixtureMonth(simpleMonth(2023, 5, 60))));
    chmod((root + "/locked").c_str(), 0);
    ASSERT_EQ(symlink("missing.pjt", (root + "/dangling.pjt").c_str()), 0);
    ASSERT_EQ(symlink("loop.pjt", (root + "/loop.pjt").c_str()), 0);
    ASSERT_EQ(symlink("missing.txt", (root + "/other.txt").c_str()), 0);  // not a month file's name
    bool root0 = geteuid() == 0;
    if (root0) {
        for (std::string at = root; at.size() > 1; at = at.substr(0, at.rfind('/'))) chmod(at.c_str(), 0755);
        chmod((root + "/locked").c_str(), 0);
    }
    auto run = [&](std::vector<std::string> arguments) {
        if (!root0) return runReport(arguments, root);
        std::vector<std::string> words = {"--reuid=65534", "--regid=65534", "--clear-groups", STHENOLOG_REPORT_PROGRAM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return runCommand("setpriv", words, root);
    };
    ProgramRun check = run({"check", "."});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, U8("./good.pjt: 正常 2023年4月 (トレーニング日 1日、エクササイズ 1行)\n"));
    EXPECT_EQ(check.err, U8("./dangling.pjt: 読めません (リンク先がありません)\n"
                            "./locked: 読めません (フォルダを読む権限がありません)\n"
                            "./loop.pjt: 読めません (リンクが循環しています)\n"));
    ProgramRun exported = run({"export", "--format", "json", "."});
    EXPECT_EQ(exported.status, 1);
    json problems = json::parse(exported.out)["pathProblems"];
    ASSERT_EQ(problems.size(), 3u) << problems.dump();
    EXPECT_EQ(problems[0], json({{"path", "dangling.pjt"}, {"problem", "broken-link"}, {"message", U8("読めません (リンク先がありません)")}}));
    EXPECT_EQ(problems[1], json({{"path", "locked"}, {"problem", "no-access"}, {"message", U8("読めません (フォルダを読む権限がありません)")}}));
    EXPECT_EQ(problems[2], json({{"path", "loop.pjt"}, {"problem", "link-loop"}, {"message", U8("読めません (リンクが循環しています)")}}));
    // Given directly, as before.
    ProgramRun direct = run({"check", "dangling.pjt"});
    EXPECT_EQ(direct.status, 1);
    EXPECT_EQ(direct.err, U8("dangling.pjt: 読めません (リンク先がありません)\n"));
    chmod((root + "/locked").c_str(), 0755);
}

// A month file that another editor saved as UTF-8: its names would be garbage in the diary.
// check says so and the report lists it; its month is not used.
TEST(ReportReading, AMonthSavedAsUtf8IsToldApart) {
    std::string folder = temporaryFolder("utf8-saved");
    FixtureMonth month = simpleMonth(2023, 9, 60);
    month.days[0].memo = FIXTURE_TEXT("朝トレ");
    std::string cp932 = encodeFixtureMonth(month);
    iconv_t toUtf8 = iconv_open("UTF-8", "CP932");
    std::string utf8(cp932.size() * 2, '\0');
    char* in = &cp932[0];
    size_t inLeft = cp932.size();
    char* out = &utf8[0];
    size_t outLeft = utf8.size();
    ASSERT_NE(iconv(toUtf8, &in, &inLeft, &out, &outLeft), static_cast<size_t>(-1));
    iconv_close(toUtf8);
    utf8.resize(utf8.size() - outLeft);
    ASSERT_TRUE(writeBytes(folder + "/saved.pjt", utf8));
    ASSERT_TRUE(writeBytes(folder + "/as-written.pjt", encodeFixtureMonth(simpleMonth(2023, 10, 60))));
    const std::string message =
        U8("UTF-8 で保存されたファイルです (日記は CP932 のファイルとして読むため文字化けします。CP932 (Shift_JIS) で保存し直してください)");
    ProgramRun check = runReport({"check", "."}, folder);
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, U8("./as-written.pjt: 正常 2023年10月 (トレーニング日 1日、エクササイズ 1行)\n./saved.pjt: ") + message + "\n");
    json document = json::parse(runReport({"export", "--format", "json", "."}, folder).out);
    EXPECT_EQ(document["files"][1]["status"], "utf-8");
    EXPECT_EQ(document["files"][1]["message"], message);
    EXPECT_EQ(document["months"].size(), 1u);
    ProgramRun html = runReport({"html", "-o", "r.html", "."}, folder);
    EXPECT_TRUE(contains(readFile(folder + "/r.html"), "<td>saved.pjt</td><td>" + message + "</td>"));
}

// A file whose lines end in CR alone, or whose last line lacks its line break, is read whole
// when every line is there; the message says what the line ends were. A last line that lacks
// fields was cut inside: still cut short.
TEST(ReportReading, AFileWhoseLineEndsAreTheOnlyThingAmissIsReadWhole) {
    std::string folder = temporaryFolder("line-ends");
    FixtureMonth month = simpleMonth(2023, 3, 60);
    month.days.push_back(month.days[0]);
    month.days.back().day = 31;  // the file ends with day 31's exercise line
    std::string whole = encodeFixtureMonth(month);
    std::string crOnly;
    for (char c : whole)
        if (c != '\n') crOnly += c;
    std::string open = whole.substr(0, whole.size() - 2);
    std::string cut = whole.substr(0, whole.rfind(',', whole.size() - 3));  // the note's field gone
    ASSERT_TRUE(writeBytes(folder + "/a-whole.pjt", whole));
    ASSERT_TRUE(writeBytes(folder + "/b-cr.pjt", crOnly));
    ASSERT_TRUE(writeBytes(folder + "/c-open.pjt", open));
    ASSERT_TRUE(writeBytes(folder + "/d-cut.pjt", cut));
    const std::string fine = U8("正常 2023年3月 (トレーニング日 2日、エクササイズ 2行)、");
    const struct {
        const char* file;
        int status;
        std::string line;
    } cases[] = {
        {"b-cr.pjt", 0, "b-cr.pjt: " + fine + U8("行末が CR だけでした (日記が書く行末は CR LF です)\n")},
        {"c-open.pjt", 0, "c-open.pjt: " + fine + U8("最後の行に改行がありませんでした\n")},
        {"d-cut.pjt", 1, U8("d-cut.pjt: ファイルの途中までしか読めませんでした (97行目から先が欠けています)\n")},
    };
    for (const auto& c : cases) {
        ProgramRun check = runReport({"check", c.file}, folder);
        EXPECT_EQ(check.status, c.status) << c.file;
        EXPECT_EQ(check.out, c.line);
    }
    // The values are the whole file's.
    json asWritten = json::parse(runReport({"export", "--format", "json", "a-whole.pjt"}, folder).out);
    for (const char* file : {"b-cr.pjt", "c-open.pjt"}) {
        json read = json::parse(runReport({"export", "--format", "json", file}, folder).out);
        EXPECT_EQ(read["months"][0]["days"], asWritten["months"][0]["days"]) << file;
        EXPECT_EQ(read["files"][0]["lineEnds"], std::string(file) == "b-cr.pjt" ? "cr" : "last-line-open");
    }
    EXPECT_EQ(asWritten["files"][0]["lineEnds"], "crlf");
}

// 10,000 lines of 65535 kg x 65535 x 65535 on every day of a month: the sums are exact (they
// pass 64 bits: 87,253,248,521,666,250,000 kg), under the sanitizers no overflow, and the page
// gets every day's volume exactly, in digits a double would round. (The browser test reads
// the page drawn from them: its totals, and the charts inside their frames.)
TEST(ReportReading, TheLargestSumsAreRight) {
    std::string folder = temporaryFolder("largest");
    ASSERT_TRUE(writeBytes(folder + "/big.pjt", encodeFixtureMonth(largestMonth(2023, 1))));
    ProgramRun exported = runReport({"export", "--format", "json", "big.pjt"}, folder);
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_TRUE(contains(exported.out, "\"totalVolumeKg\":87253248521666250000,")) << exported.out.substr(0, 2000);
    // A whole week of such days (the second of January 2023 is a Monday).
    EXPECT_TRUE(contains(exported.out, "\"week\":\"2023-W01\",\"monday\":\"2023-01-02\",\"volumeKg\":[0,0,0,19702346440376250000,"))
        << "the weeks";
    // The page's data: every day's volume exactly, in hundredths of a kg (beyond 64 bits as
    // the digits the reader gives).
    auto pageData = [&folder](int lines) {
        if (lines != 10000 && !writeBytes(folder + "/big.pjt", encodeFixtureMonth(largestMonth(2023, 1, lines)))) return nlohmann::json();
        ProgramRun html = runReport({"html", "-o", "r.html", "big.pjt"}, folder);
        EXPECT_EQ(html.status, 0) << html.err;
        return readPageData(readFile(folder + "/r.html"));
    };
    struct Case {
        int lines;
        nlohmann::json day;
    } cases[] = {
        {10000, "281462092005375000000"},  // 10,000 x 65535^3 kg, past 64 bits
        {33, 928824903617737500u},
        {32, 900678694417200000u},
    };
    for (const Case& c : cases) {
        nlohmann::json data = pageData(c.lines);
        ASSERT_TRUE(data.is_object()) << c.lines;
        EXPECT_EQ(data["volume"], nlohmann::json(std::vector<nlohmann::json>(31, c.day))) << c.lines << ": " << data["volume"].dump();
    }
}

// A month line whose year the report cannot place: not a month (never today's month, as the
// diary's Open makes of -1); the largest year it can place has its weeks named right.
TEST(ReportReading, AYearTheReportCannotPlaceIsNotAMonth) {
    std::string folder = temporaryFolder("years");
    std::string month = encodeFixtureMonth(simpleMonth(2023, 12, 60));
    for (const char* year : {"0", "-1", "2147483647"})
        ASSERT_TRUE(writeBytes(folder + "/year" + year + ".pjt", replacedOnce(month, "\r\n2023,", std::string("\r\n") + year + ",")));
    ASSERT_TRUE(writeBytes(folder + "/last.pjt", replacedOnce(month, "\r\n2023,", "\r\n2147483646,")));
    ProgramRun check = runReport({"check", "year0.pjt", "year-1.pjt", "year2147483647.pjt", "last.pjt"}, folder);
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, U8("year0.pjt: 月の行の年が正しくありません (2行目: 0年)\n"
                            "year-1.pjt: 月の行の年が正しくありません (2行目: -1年)\n"
                            "year2147483647.pjt: 月の行の年が正しくありません (2行目: 2147483647年)\n"
                            "last.pjt: 正常 2147483646年12月 (トレーニング日 1日、エクササイズ 1行)\n"));
    json document = json::parse(runReport({"export", "--format", "json", "."}, folder).out);
    std::vector<std::string> states;
    for (const json& file : document["files"]) states.push_back(file["status"]);
    EXPECT_EQ(states, (std::vector<std::string>{"read", "not-month", "not-month", "not-month"}));
    // December 31 of 2147483646 is a Monday: the first ISO week of 2147483647.
    const json& last = document["weeks"].back();
    EXPECT_EQ(last["week"], "2147483647-W01");
    EXPECT_EQ(last["monday"], "2147483646-12-31");
    EXPECT_EQ(document["weeks"].front()["week"], "2147483646-W48");
    // The smallest year it can place: 1, beside 0 above; read as the diary's Open reads a year
    // before 1900, in 1900.
    mkdir((folder + "/first").c_str(), 0777);
    ASSERT_TRUE(writeBytes(folder + "/first/year1.pjt", replacedOnce(month, "\r\n2023,", "\r\n1,")));
    check = runReport({"check", "first"}, folder);
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, U8("first/year1.pjt: 正常 1900年12月 (トレーニング日 1日、エクササイズ 1行)\n"));
}

// Files of one month: changed at the same moment, the first found is used and both say so;
// with three, the one used names the others; one file reached by two names is read once.
TEST(ReportReading, FilesOfOneMonthAtTheSameMomentTwoNamesOfOneFileAndThree) {
    setenv("TZ", "UTC", 1);
    std::string folder = temporaryFolder("same-month");
    std::string may = encodeFixtureMonth(simpleMonth(2023, 5, 60));
    ASSERT_TRUE(writeBytes(folder + "/a.pjt", may));
    ASSERT_TRUE(writeBytes(folder + "/b.pjt", encodeFixtureMonth(simpleMonth(2023, 5, 80))));
    setTime(folder + "/a.pjt", 1700000000);
    setTime(folder + "/b.pjt", 1700000000);
    ASSERT_EQ(link((folder + "/a.pjt").c_str(), (folder + "/c-same-file.pjt").c_str()), 0);
    ProgramRun check = runReport({"check", ".", "a.pjt"}, folder);
    EXPECT_EQ(check.out, U8("./a.pjt: 正常 2023年5月 (トレーニング日 1日、エクササイズ 1行)、同じ月の ./b.pjt "
                            "と更新日時が同じなので、先に見つかったこちらを使います (更新日時 こちら 2023-11-14 22:13:20、そちら 2023-11-14 22:13:20)\n"
                            "./b.pjt: 2023年5月: 同じ月の ./a.pjt と更新日時が同じなので、先に見つかったそちらを使い、"
                            "こちらは使いません (更新日時 こちら 2023-11-14 22:13:20、そちら 2023-11-14 22:13:20)\n"));
    json document = json::parse(runReport({"export", "--format", "json", "."}, folder).out);
    EXPECT_EQ(document["files"].size(), 2u) << "the hard link is the same file";
    EXPECT_EQ(document["conflicts"][0]["used"], "a.pjt");
    EXPECT_EQ(document["conflicts"][0]["sameTime"], true);
    EXPECT_EQ(document["months"][0]["days"][1]["exercises"][0][3], 60);

    std::string three = temporaryFolder("three");
    for (int i = 1; i <= 3; ++i) {
        std::string path = three + "/m" + std::to_string(i) + ".pjt";
        ASSERT_TRUE(writeBytes(path, encodeFixtureMonth(simpleMonth(2023, 6, 60 + i))));
        setTime(path, 1700000000 + (i == 2 ? 7200 : i * 60));  // m2 the newest
    }
    check = runReport({"check", "."}, three);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = check.out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(check.out.substr(start, end - start));
    ASSERT_EQ(lines.size(), 3u) << check.out;
    EXPECT_EQ(lines[1], U8("./m2.pjt: 正常 2023年6月 (トレーニング日 1日、エクササイズ 1行)、同じ月の ./m1.pjt、./m3.pjt "
                           "より後に更新されているので、こちらを使います (更新日時 こちら 2023-11-15 00:13:20、"
                           "./m1.pjt 2023-11-14 22:14:20、./m3.pjt 2023-11-14 22:16:20)"));
    EXPECT_TRUE(contains(lines[0], U8("./m1.pjt: 2023年6月: 同じ月の ./m2.pjt のほうが後に更新されているので"))) << lines[0];
    EXPECT_TRUE(contains(lines[2], U8("./m3.pjt: 2023年6月: 同じ月の ./m2.pjt のほうが後に更新されているので"))) << lines[2];
    document = json::parse(runReport({"export", "--format", "json", "."}, three).out);
    EXPECT_EQ(document["conflicts"][0]["superseded"], json({"m1.pjt", "m3.pjt"}));
    unsetenv("TZ");
}

// The tables are written as the months are read, each file read once, in the order of the
// months, not of the files: the file used for a month, and what is said of the others, are
// those of the document. A month's newest file that is damaged is not used; of two files of
// one moment (one with CR line ends, which is read whole before the others) the first found.
TEST(ReportReading, TheTablesUseTheFilesTheDocumentUses) {
    std::string folder = temporaryFolder("tables-months");
    auto put = [&](const std::string& name, const std::string& bytes, time_t seconds) {
        ASSERT_TRUE(writeBytes(folder + "/" + name, bytes));
        setTime(folder + "/" + name, seconds);
    };
    const time_t t = 1700000000;
    std::string corrupt = replacedOnce(encodeFixtureMonth(simpleMonth(2023, 5, 57)), "170,70,20,3,0,1\r\n",
                                       "170,70,20,3,0,10001\r\n");
    std::string crOnly;
    for (char c : encodeFixtureMonth(simpleMonth(2023, 4, 40)))
        if (c != '\n') crOnly += c;
    std::string june = encodeFixtureMonth(simpleMonth(2023, 6, 65));
    put("z-march.pjt", encodeFixtureMonth(simpleMonth(2023, 3, 70)), t);
    put("a-may-old.pjt", encodeFixtureMonth(simpleMonth(2023, 5, 50)), t);
    put("b-may-new.pjt", encodeFixtureMonth(simpleMonth(2023, 5, 55)), t + 60);
    put("c-may-newest-damaged.pjt", corrupt, t + 120);
    put("d-april-cr.pjt", crOnly, t);
    put("e-april.pjt", encodeFixtureMonth(simpleMonth(2023, 4, 45)), t);
    put("f-june-cut.pjt", june.substr(0, june.size() / 2), t);
    put("g-no-month.pjt", "not a month file\r\n", t);

    ProgramRun csv = runReport({"export", "."}, folder);
    ProgramRun days = runReport({"export", "--table", "days", "."}, folder);
    ProgramRun document = runReport({"export", "--format", "json", "."}, folder);
    EXPECT_EQ(csv.status, 1);
    EXPECT_EQ(days.status, 1);
    EXPECT_EQ(csv.err, document.err);
    EXPECT_EQ(days.err, document.err);
    for (const char* file : {"c-may-newest-damaged.pjt", "f-june-cut.pjt", "g-no-month.pjt"})
        EXPECT_TRUE(contains(csv.err, file)) << csv.err;
    // Date and weight of each row.
    std::vector<std::string> rows;
    for (size_t start = csv.out.find('\n') + 1, end; (end = csv.out.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string row = csv.out.substr(start, end - start);
        size_t at = 0;
        for (int field = 0; field < 5; ++field) at = row.find(',', at) + 1;
        rows.push_back(row.substr(0, 10) + " " + row.substr(at, row.find(',', at) - at));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"2023-03-02 70", "2023-04-02 40", "2023-05-02 55"}));
    json parsed = json::parse(document.out);
    ASSERT_EQ(parsed["months"].size(), 3u);
    EXPECT_EQ(parsed["months"][1]["file"], "d-april-cr.pjt");
    EXPECT_EQ(parsed["months"][2]["file"], "b-may-new.pjt");
    // The days table: every day of the three months, in order.
    size_t dayRows = 0;
    for (size_t at = 0; (at = days.out.find("\n2023-", at)) != std::string::npos; ++at) ++dayRows;
    EXPECT_EQ(dayRows, 31u + 30u + 31u);
    EXPECT_TRUE(contains(days.out, "\r\n2023-03-01,")) << days.out.substr(0, 300);
}

// 纊 as the NEC-selected 0xED40 in one month and as the IBM 0xFA5C in the next: one exercise
// of two sessions; the CP932 export gives each line its own bytes.
TEST(ReportReading, OneExerciseWhateverCodeCp932GivesItsCharacter) {
    std::string folder = temporaryFolder("one-exercise");
    FixtureMonth first = simpleMonth(2023, 5, 50);
    first.days[0].lines[0].name = Text{"\xED\x40", "\xE7\xBA\x8A"};
    FixtureMonth second = simpleMonth(2023, 6, 55);
    second.days[0].lines[0].name = Text{"\xFA\x5C", "\xE7\xBA\x8A"};
    ASSERT_TRUE(writeBytes(folder + "/05.pjt", encodeFixtureMonth(first)));
    ASSERT_TRUE(writeBytes(folder + "/06.pjt", encodeFixtureMonth(second)));
    json document = json::parse(runReport({"export", "--format", "json", "."}, folder).out);
    ASSERT_EQ(document["exercises"].size(), 1u) << document["exercises"].dump();
    EXPECT_EQ(document["exercises"][0]["name"], "\xE7\xBA\x8A");
    EXPECT_EQ(document["exercises"][0]["sessions"], 2);
    EXPECT_EQ(document["exercises"][0]["bestSet"]["weightKg"], 55);
    ProgramRun cp932 = runReport({"export", "--encoding", "cp932", "."}, folder);
    EXPECT_TRUE(contains(cp932.out, "2023-05-02,")) << cp932.out;
    EXPECT_TRUE(contains(cp932.out, ",1,\xED\x40,")) << "May's bytes";
    EXPECT_TRUE(contains(cp932.out, ",1,\xFA\x5C,")) << "June's bytes";
}

}  // namespace
