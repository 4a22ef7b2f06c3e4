// The command line as a user meets it: help, usage errors with exit code 2, check's one line
// per file, and how PATH arguments become month files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "fixture_diary.h"
#include "page_data_reader.h"
#include "run_program.h"

namespace {

// Turns a literal, in plain char form, into a std::string so that U8 values can be joined with +
// and stored in the case tables.
std::string u8s(const char* text) { return text; }
// The u8 prefix fixes the bytes as UTF-8 whatever character set the compiler uses; the cast is
// needed where u8 literals have the type char8_t. The prefix is pasted onto the first piece only,
// but adjacent pieces without a prefix take it over, so an expected line may be split over several
// literals.
#define U8(literal) u8s(reinterpret_cast<const char*>(u8##literal))

// An empty part is found in every text, so an empty expected message would check nothing.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Splits at LF and drops it. The LF that ends the text adds no empty line, so "a\nb\n" gives two
// entries, while "a\n\nb" gives three with an empty one between. A CR would stay in its line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without LF ends with the text; start then becomes size + 1, which ends the
        // loop.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Help is a success: status 0, with the text on standard output and nothing on the error stream.
// Each expected part is searched for on its own, so wording and order around the parts may change
// without breaking the test.
TEST(ReportCommandLine, HelpOfTheProgramAndOfEachSubcommand) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> shows;
    } cases[] = {
        {{"--help"}, {U8("使い方: sthenolog-report"), "check", "export", "html"}},
        {{"check", "--help"}, {U8("使い方: sthenolog-report check"), "PATH"}},
        {{"export", "-h"}, {"--format", "--table", "--encoding", "--headers", "-o,--output", "utf-8|cp932"}},
        {{"html", "--help"}, {"--open", "-o,--output", "report.html", "--period", "4w|3m|12m|YYYY|all", "--without-notes"}},
    };
    for (const Case& c : cases) {
        ProgramRun run = runReport(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments[0];
        EXPECT_EQ(run.err, "");
        for (const std::string& part : c.shows) EXPECT_TRUE(contains(run.out, part)) << part << "\n" << run.out;
    }
}

// Each case must give status 2, name the wrong value or option on the error stream and point to
// --help. The messages are matched as parts, so the program may add more text around them.
TEST(ReportCommandLine, UsageErrorsEndWithTwoAndSayWhatIsWrong) {
    std::string folder = temporaryFolder("usage");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{}, U8("サブコマンドを指定してください")},
        {{"frob"}, U8("そのようなサブコマンドはありません: frob")},
        {{"check"}, U8("PATH (ファイルまたはフォルダ) を指定してください")},
        {{"html"}, U8("PATH (ファイルまたはフォルダ) を指定してください")},
        {{"export", "--format", "xml", "."}, U8("値が正しくありません: --format xml (csv, json)")},
        {{"export", "--table", "weeks", "."}, U8("値が正しくありません: --table weeks (exercises, days)")},
        {{"export", "--encoding", "latin1", "."}, U8("値が正しくありません: --encoding latin1")},
        {{"export", "--headers", "fr", "."}, U8("値が正しくありません: --headers fr")},
        {{"export", ".", "--table"}, U8("オプションの値がありません")},
        {{"html", "--bogus", "."}, U8("使えない引数です: --bogus")},
        {{"html", "--period", "5y", "."}, U8("値が正しくありません: --period 5y (4w, 3m, 12m, YYYY, all)")},
    };
    for (const Case& c : cases) {
        ProgramRun run = runReport(c.arguments, folder);
        std::string shown = c.arguments.empty() ? "(none)" : c.arguments.back();
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_TRUE(contains(run.err, c.message)) << shown << "\n" << run.err;
        EXPECT_TRUE(contains(run.err, "--help")) << shown;
        // Nothing may reach standard output, where a pipe or a redirected file would take the
        // message for exported data.
        EXPECT_EQ(run.out, "") << shown;
    }
    EXPECT_TRUE(folderNames(folder).empty()) << "a usage error writes nothing";
}

// Damage found by check is a result and not a failure of the command: it is told in the file's own
// line on standard output, the error stream stays empty, and only status 1 marks it.
TEST(ReportCheck, OneLinePerFileWithTheDiarysMessagesAndTheLines) {
    std::string folder = temporaryFolder("check");
    ASSERT_TRUE(writeFixtureFolder(folder));
    // The variable is set in the test's own process and inherited by the program it starts, so it
    // has to come before the run. The 09:00:00 in the expected line below holds only in UTC.
    setenv("TZ", "UTC", 1);  // the times of change are shown in local time
    ProgramRun run = runReport({"check", "."}, folder);
    EXPECT_EQ(run.status, 1) << "damaged files";
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = linesOf(run.out);
    std::vector<std::string> order = fixtureFileOrder();
    // Stops here when the count is off, since the checks below pick lines by fixed index and every
    // index is a place in fixtureFileOrder().
    ASSERT_EQ(lines.size(), order.size()) << run.out;
    // rfind with position 0 can only match at the very start, so this asks whether the line begins
    // with the path and ": ".
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(lines[i].rfind("./" + order[i] + ": ", 0), 0u) << lines[i];
    // December 2020: training on the 29th and the 31st, 3 + 2 lines.
    EXPECT_EQ(lines[0], U8("./2020/2020-12.pjt: 正常 2020年12月 (トレーニング日 2日、エクササイズ 5行)"));
    // Two files hold March 2024. The one changed later wins, here zz/2024-03.pjt of 2 April over
    // this one of 1 April, and the line of the unused file names both times.
    EXPECT_EQ(lines[3], U8("./2024-03.pjt: 2024年3月: 同じ月の ./zz/2024-03.pjt のほうが後に更新されているので、"
                           "こちらは使いません (更新日時 こちら 2024-04-01 09:00:00、そちら 2024-04-02 09:00:00)"));
    EXPECT_TRUE(contains(lines[9], U8("同じ月の ./2024-03.pjt より後に更新されているので、こちらを使います")));
    // The four kinds of damage are told apart. Bad content names the line it is in, a cut file
    // names the first line that is missing, and a file that is no month file at all quotes its
    // first line, which for an empty file is "" and not a report of a cut.
    EXPECT_EQ(lines[5], U8("./bad/corrupt.pjt: プロジェクトファイルが壊れています (3行目: エクササイズの数が多すぎます)"));
    EXPECT_EQ(lines[6], U8("./bad/cut.pjt: ファイルの途中までしか読めませんでした (7行目から先が欠けています)"));
    EXPECT_EQ(lines[7], U8("./bad/empty.pjt: プロジェクトファイルではありません (1行目: \"\")"));
    EXPECT_EQ(lines[8], U8("./bad/hello.pjt: プロジェクトファイルではありません (1行目: \"hello, world\")"));
}

// A text that is too long is cut and mentioned, but it is not damage, so the run still ends with
// 0.
TEST(ReportCheck, GoodFilesEndWithZeroAndTextsCutToTheirFieldsAreNamedWithTheirLine) {
    std::string folder = temporaryFolder("good");
    std::string good = encodeFixtureMonth(simpleMonth(2023, 4, 60));
    ASSERT_TRUE(writeBytes(folder + "/a.pjt", good));
    // Day 2's exercise line is line 9 (marker, month line, three lines of day 1, then day 2's
    // body, nutrition and text lines); its name of 70 bytes is cut to the field's 59.
    std::string longName = encodeFixtureMonth(simpleMonth(2023, 5, 60));
    // The search is for three characters, six bytes in CP932, while the replacement below covers
    // twelve bytes from there, the whole name. Every byte is written as an escape so that the
    // source file's own encoding plays no part.
    size_t name = longName.find("\x83\x78\x83\x93\x83\x60");  // ベンチ
    ASSERT_NE(name, std::string::npos);
    longName.replace(name, 12, std::string(70, 'n'));
    ASSERT_TRUE(writeBytes(folder + "/b.pjt", longName));
    ProgramRun run = runReport({"check", "a.pjt", "b.pjt"}, folder);
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole output is compared: a.pjt shows the plain line, b.pjt the same line with the count
    // of cut texts and the line of the first one added.
    EXPECT_EQ(run.out, U8("a.pjt: 正常 2023年4月 (トレーニング日 1日、エクササイズ 1行)\n"
                          "b.pjt: 正常 2023年5月 (トレーニング日 1日、エクササイズ 1行)、"
                          "長すぎるテキストを切り詰めて読みました (1件、最初は 9行目)\n"));
    run = runReport({"export", "b.pjt"}, folder);
    EXPECT_EQ(run.status, 0) << run.err;
    // The commas on both sides make the length exact; 58 or 60 letters would not match.
    EXPECT_NE(run.out.find("," + std::string(59, 'n') + ","), std::string::npos) << run.out;
}

// Covers the walk of a folder: order of names, the extension in capitals, a folder that is named
// like a month file, links, and arguments that name files the walk has already met.
TEST(ReportPaths, FoldersAreWalkedByNameAndEveryFileIsReadOnce) {
    std::string root = temporaryFolder("paths");
    // "/a" has to come first, since mkdir makes no parent folders. "/a/d.pjt" is a folder despite
    // its name and must be entered, not read as a month.
    for (const char* folder : {"/a", "/a/b", "/a/d.pjt"}) mkdir((root + folder).c_str(), 0777);
    struct File {
        const char* path;
        int month;
    } files[] = {{"a/2.pjt", 2}, {"a/10.pjt", 10}, {"a/b/1.pjt", 1}, {"a/B.PJT", 11}, {"a/d.pjt/e.pjt", 5}};
    // Every file gets a month of its own, so the rule that the later file of the same month wins
    // cannot add anything to the result.
    for (const File& file : files)
        ASSERT_TRUE(writeBytes(root + "/" + file.path, encodeFixtureMonth(simpleMonth(2022, file.month, 50))));
    ASSERT_TRUE(writeBytes(root + "/a/c.txt", "not a month file"));
    // A relative link target is resolved from the folder of the link, so this points to a/b/1.pjt.
    ASSERT_EQ(symlink("b/1.pjt", (root + "/a/link.pjt").c_str()), 0);  // the same file again
    ASSERT_EQ(symlink(".", (root + "/a/loop").c_str()), 0);            // a circle, not followed
    // The last two arguments repeat files the walk of a already gives, one of them spelled
    // differently with "./". Both must vanish, so sameness cannot rest on comparing the path
    // texts.
    ProgramRun run = runReport({"check", "a", "a/b/1.pjt", "./a/10.pjt"}, root);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> names;
    // Keeps what stands before the first colon, which is the path as check shows it; none of the
    // names here holds a colon.
    for (const std::string& line : linesOf(run.out)) names.push_back(line.substr(0, line.find(':')));
    // Names go in byte order, not by number or without regard to case: "10" comes before "2", and
    // "B" (0x42) before "b" (0x62). The text file is passed over silently, so the status above is
    // still 0.
    EXPECT_EQ(names, (std::vector<std::string>{"a/10.pjt", "a/2.pjt", "a/B.PJT", "a/b/1.pjt", "a/d.pjt/e.pjt"}));
}

// ESC followed by "[2J" clears the screen of a terminal. Only the ESC byte is replaced by U+FFFD;
// the rest is harmless without it and stays readable, so the user can still recognise the file.
TEST(ReportPaths, ControlCharactersOfAFileNameDoNotReachTheTerminal) {
    std::string root = temporaryFolder("names");
    ASSERT_TRUE(writeBytes(root + "/a\x1B[2Jb.pjt", "not a month"));
    ProgramRun run = runReport({"check", "."}, root);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.find('\x1B'), std::string::npos);
    EXPECT_TRUE(contains(run.out, "./a\xEF\xBF\xBD[2Jb.pjt: ")) << run.out;
}

}  // namespace

namespace {

// --open hands the report to xdg-open, which (outside a desktop) starts $BROWSER with it.
TEST(ReportHtml, OpenShowsTheWrittenReportInTheBrowser) {
    std::string folder = temporaryFolder("open");
    ASSERT_TRUE(writeBytes(folder + "/a.pjt", encodeFixtureMonth(simpleMonth(2023, 4, 60))));
    std::string calls = folder + "/calls";
    ASSERT_TRUE(writeBytes(folder + "/browser", "#!/bin/sh\nprintf '%s\\n' \"$@\" >>\"" + calls + "\"\n"));
    // Without the execute permission xdg-open could not start the script.
    chmod((folder + "/browser").c_str(), 0755);
    // With a desktop named in the environment, xdg-open would turn to that desktop's own opener
    // and pass over BROWSER.
    unsetenv("XDG_CURRENT_DESKTOP");
    unsetenv("DESKTOP_SESSION");
    setenv("BROWSER", (folder + "/browser").c_str(), 1);
    // The output name is relative, yet the browser must receive the full path, which still holds
    // if it runs in another folder.
    ProgramRun run = runReport({"html", "--open", "-o", "out.html", "a.pjt"}, folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(calls), folder + "/out.html\n") << "the full path, as an argument of its own";

    // /bin/false always fails, which shows that the opener's failure becomes the program's own
    // status 1. The report was written before that and must stay, under the default name since -o
    // is not given.
    setenv("BROWSER", "/bin/false", 1);
    run = runReport({"html", "--open", "a.pjt"}, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, U8("report.html: ブラウザでレポートを開けませんでした"))) << run.err;
    EXPECT_TRUE(exists(folder + "/report.html"));
    // The environment belongs to the whole test process, so programs started by later tests would
    // inherit the failing browser.
    unsetenv("BROWSER");
}

// The period the page written in the folder shows first.
std::string periodShownFirst(const std::string& folder, const std::vector<std::string>& arguments) {
    ProgramRun run = runReport(arguments, folder);
    EXPECT_EQ(run.status, 0) << run.err;
    nlohmann::json data = readPageData(readFile(folder + "/report.html"));
    if (!data.is_object()) return std::string("(no data)");
    return data["defaultPeriod"].get<std::string>();
}

// The period the page shows first: the last 12 months of a diary that reaches further back,
// else all of it, or the one --period names; a year without days read is refused.
TEST(ReportHtml, PeriodChoosesWhatThePageShowsFirst) {
    std::string folder = temporaryFolder("period");
    ASSERT_TRUE(writeBytes(folder + "/a.pjt", encodeFixtureMonth(simpleMonth(2022, 1, 60))));
    auto shownFirst = [&folder](const std::vector<std::string>& arguments) { return periodShownFirst(folder, arguments); };
    EXPECT_EQ(shownFirst({"html", "."}), "all");
    ASSERT_TRUE(writeBytes(folder + "/b.pjt", encodeFixtureMonth(simpleMonth(2023, 6, 60))));
    EXPECT_EQ(shownFirst({"html", "."}), "12m");
    EXPECT_EQ(shownFirst({"html", "--period", "2022", "."}), "2022");
    EXPECT_EQ(shownFirst({"html", "--period", "3m", "."}), "3m");
    // To standard output with the period and without the notes, the same page.
    std::string written = readFile(folder + "/report.html");
    ProgramRun out = runReport({"html", "--without-notes", "-o", "-", "--period", "3m", "."}, folder);
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, written);

    ASSERT_EQ(unlink((folder + "/report.html").c_str()), 0);
    ProgramRun run = runReport({"html", "--period", "2021", "."}, folder);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(contains(run.err, U8("その年の記録がありません: --period 2021"))) << run.err;
    EXPECT_FALSE(exists(folder + "/report.html"));
}

// A diary one day shorter than 12 months, exactly 12 months long and one day longer: the last
// 12 months are shown first only when the diary reaches back before them. The diary starts on
// the first day of its first month; its last day is the day of its last exercise. The 12 months
// up to the 29th of February start after the 28th of February of the year before.
TEST(ReportHtml, TheLast12MonthsAreShownFirstFromTheFirstDiaryLongerThanThem) {
    struct Case {
        int firstYear, firstMonth;
        int lastYear, lastMonth, lastDay;
        const char* shown;
    } cases[] = {
        {2022, 6, 2023, 5, 30, "all"},  {2022, 6, 2023, 5, 31, "all"},  {2022, 6, 2023, 6, 1, "12m"},
        {2023, 3, 2024, 2, 28, "all"},  {2023, 3, 2024, 2, 29, "all"},  {2023, 3, 2024, 3, 1, "12m"},
        {2023, 2, 2024, 2, 29, "12m"},
    };
    for (const Case& c : cases) {
        char what[64];
        std::snprintf(what, sizeof what, "%04d-%02d to %04d-%02d-%02d", c.firstYear, c.firstMonth, c.lastYear,
                      c.lastMonth, c.lastDay);
        SCOPED_TRACE(what);
        std::string folder = temporaryFolder("twelve-months");
        ASSERT_TRUE(writeBytes(folder + "/first.pjt", encodeFixtureMonth(simpleMonth(c.firstYear, c.firstMonth, 60))));
        FixtureMonth last = simpleMonth(c.lastYear, c.lastMonth, 60);
        last.days[0].day = c.lastDay;
        ASSERT_TRUE(writeBytes(folder + "/last.pjt", encodeFixtureMonth(last)));
        EXPECT_EQ(periodShownFirst(folder, {"html", "."}), c.shown);
    }
}

}  // namespace

namespace {

// What a user meets at the command line beyond the usage errors: the help without
// arguments in lines, outputs that cannot be written, an empty or repeated -o, "--" before a
// name that starts with "-", html to standard output, import's help, a month file by another
// name, and names that would steer the terminal.
TEST(ReportCommandLine, WithoutArgumentsTheHelpComesAsLines) {
    ProgramRun run = runReport({});
    EXPECT_EQ(run.status, 2);
    // Control characters of names are shown as U+FFFD, and the line breaks of the help must not go
    // through that replacement.
    EXPECT_FALSE(contains(run.err, "\xEF\xBF\xBD")) << "no line break shown as U+FFFD";
    std::vector<std::string> lines = linesOf(run.err);
    ASSERT_GT(lines.size(), 6u) << run.err;
    EXPECT_EQ(lines[0], U8("サブコマンドを指定してください (check, export, html, import)"));
    // The leading line break ties the text to the start of a line.
    EXPECT_TRUE(contains(run.err, U8("\n使い方: sthenolog-report"))) << run.err;
    EXPECT_TRUE(contains(run.err, "\n  import ")) << run.err;
}

TEST(ReportCommandLine, AnOutputThatCannotBeWrittenIsSaid) {
    std::string folder = temporaryFolder("full");
    ASSERT_TRUE(writeBytes(folder + "/m.pjt", encodeFixtureMonth(simpleMonth(2023, 4, 60))));
    for (std::vector<std::string> arguments : std::vector<std::vector<std::string>>{
             {"--help"}, {"import", "--help"}, {"check", "m.pjt"}, {"export", "m.pjt"}, {"html", "-o", "-", "m.pjt"}}) {
        // Standard output on a full disk: /dev/full, as "> /dev/full" gives it.
        std::vector<std::string> words = {"-c", "exec \"$0\" \"$@\" >/dev/full", STHENOLOG_REPORT_PROGRAM};
        // For sh -c the first word after the script becomes $0 and the others "$@", so the
        // program's path and its arguments pass through without being split or read by the shell.
        // exec puts the program in the shell's place, and its status is the one returned.
        words.insert(words.end(), arguments.begin(), arguments.end());
        ProgramRun run = runCommand("sh", words, folder);
        // Buffered output as short as a help text fails only when it is flushed, so the program
        // has to look at the result of the flush as well. The status is 1, a failed run, and not
        // the 2 of a usage error.
        EXPECT_EQ(run.status, 1) << arguments[0];
        EXPECT_TRUE(contains(run.err, U8("標準出力に書き込めませんでした\n"))) << arguments[0] << ": " << run.err;
    }
}

// An empty value and a repeated option are refused rather than ignored or settled by the last one,
// even when another option stands between the two. The short -o is reported under its long name.
TEST(ReportCommandLine, OptionsGivenEmptyOrTwiceAndFilesAfterTheMark) {
    std::string folder = temporaryFolder("options");
    std::string month = encodeFixtureMonth(simpleMonth(2023, 4, 60));
    ASSERT_TRUE(writeBytes(folder + "/-x.pjt", month));
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"html", "-o", "", "."}, U8("出力先の名前が空です: --output")},
        {{"export", "-o", "", "."}, U8("出力先の名前が空です: --output")},
        {{"import", "-o", "", "log.csv"}, U8("出力先の名前が空です: --output")},
        {{"export", "-o", "a.csv", "-o", "b.csv", "."}, U8("同じオプションが2回以上指定されています: --output")},
        {{"export", "--format", "csv", "--format", "json", "."}, U8("同じオプションが2回以上指定されています: --format")},
        {{"html", "--open", "-o", "-", "."}, U8("--open はファイルに書き出すときだけ使えます")},
        {{"html", "-o", "a.html", "--period", "3m", "-o", "b.html", "."}, U8("同じオプションが2回以上指定されています: --output")},
        {{"html", "--period", "3m", "--period", "all", "."}, U8("同じオプションが2回以上指定されています: --period")},
        {{"html", "--period", "", "-o", "-", "."}, U8("オプションの値が空です: --period")},
    };
    for (const Case& c : cases) {
        ProgramRun run = runReport(c.arguments, folder);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
    }
    // The file made by the test is still alone: none of the refused runs wrote a.csv, a.html or
    // any other output.
    EXPECT_EQ(folderNames(folder), std::vector<std::string>{"-x.pjt"});
    // After "--" a name that starts with "-" is a file.
    ProgramRun check = runReport({"check", "--", "-x.pjt"}, folder);
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, U8("-x.pjt: 正常 2023年4月 (トレーニング日 1日、エクササイズ 1行)\n"));
    // html -o - writes the page to standard output, as export does its data.
    ProgramRun html = runReport({"html", "-o", "-", "--", "-x.pjt"}, folder);
    EXPECT_EQ(html.status, 0) << html.err;
    EXPECT_EQ(html.out.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_TRUE(contains(html.out, "</html>\n"));
    // Writing to standard output must not leave a report.html behind as well.
    EXPECT_EQ(folderNames(folder), std::vector<std::string>{"-x.pjt"});
}

TEST(ReportCommandLine, ImportHelpAndAMonthFileByAnotherName) {
    ProgramRun help = runReport({"import", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // Every element is a std::string, as U8 gives one, because the loop can deduce the list's type
    // only from elements of a single type.
    for (const std::string& part : {U8("使い方: sthenolog-report import"), std::string("--unit"), std::string("kg|lb"),
                                    std::string("--dry-run"), std::string("-o,--output"), std::string("FOLDER")})
        EXPECT_TRUE(contains(help.out, part)) << part << "\n" << help.out;

    // A month file given itself is read whatever its name; in a folder only .pjt is looked at.
    std::string folder = temporaryFolder("other-name");
    ASSERT_TRUE(writeBytes(folder + "/backup.txt", encodeFixtureMonth(simpleMonth(2023, 8, 60))));
    ProgramRun check = runReport({"check", "backup.txt"}, folder);
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, U8("backup.txt: 正常 2023年8月 (トレーニング日 1日、エクササイズ 1行)\n"));
    ProgramRun walked = runReport({"check", "."}, folder);
    // A folder without month files ends with 1 and a message that names the argument, so an empty
    // result is not taken for a good check.
    EXPECT_EQ(walked.status, 1);
    EXPECT_TRUE(contains(walked.err, U8(".: プロジェクトファイル (.pjt) がありません"))) << walked.err;
}

// C1 controls and the characters that turn the direction of text, in a file name, reach the
// terminal as U+FFFD, as the C0 controls do.
TEST(ReportPaths, ControlAndDirectionCharactersOfANameAreShownAsReplacements) {
    std::string root = temporaryFolder("bidi");
    // The literals are split after \x9B and \xBD because a hex escape takes in every hex digit
    // that follows, and "31" would become part of it.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"a\xC2\x9B" "31mb.pjt", "a\xEF\xBF\xBD" "31mb.pjt"},            // U+009B, the C1 CSI
        {"x\xE2\x80\xAEtxt.exe.pjt", "x\xEF\xBF\xBDtxt.exe.pjt"},        // U+202E right-to-left override
        {"y\xE2\x81\xA6z.pjt", "y\xEF\xBF\xBDz.pjt"},                    // U+2066 left-to-right isolate
    };
    for (const auto& c : cases) ASSERT_TRUE(writeBytes(root + "/" + c.name, "not a month"));
    ProgramRun run = runReport({"check", "."}, root);
    for (const auto& c : cases) {
        EXPECT_FALSE(contains(run.out, c.name)) << c.name;
        // A whole character is replaced by one U+FFFD, not each of its bytes: the two bytes C2 9B
        // and the three bytes E2 80 AE each become a single EF BF BD.
        EXPECT_TRUE(contains(run.out, std::string("./") + c.shown + ": ")) << run.out;
    }
}

}  // namespace
