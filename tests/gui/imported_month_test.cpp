// A month made by sthenolog-report import from a phone log's CSV: the Windows program writes
// it, its check finds nothing wrong, and the diary opens it through Open and shows its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app.h"
#include "harness.h"

using namespace harness;

namespace {

constexpr int kCountColumn = 2;  // the day list's count of exercises

std::wstring wide(const std::string& ansi) {
    int size = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring text(size > 0 ? size : 0, L'\0');
    if (size > 0) MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), static_cast<int>(ansi.size()), &text[0], size);
    return text;
}

// sthenolog-report.exe of the same build: bin\ beside tests\gui\ of this program. Wide, so
// that a build folder the ANSI code page cannot hold still works.
std::wstring reportProgram() {
    wchar_t path[32768];
    DWORD length = GetModuleFileNameW(nullptr, path, sizeof path / sizeof path[0]);
    std::wstring self(path, length);
    for (int up = 0; up < 3; ++up) self = self.substr(0, self.find_last_of(L"\\/"));
    return self + L"\\bin\\sthenolog-report.exe";
}

struct ReportRun {
    DWORD status = 9999;
    std::string output;  // standard output and standard error, in the ANSI code page
};

// Runs the report program with the arguments and waits for it; its output goes to a file of
// its own (a child that has just ended may still hold the file of the run before).
ReportRun runReportProgram(const std::vector<std::string>& arguments, const std::string& folder) {
    static int runs = 0;
    ReportRun run;
    std::wstring line = L"\"" + reportProgram() + L"\"";
    for (const std::string& argument : arguments) line += L" \"" + wide(argument) + L"\"";
    std::string log = folder + "\\report-output-" + std::to_string(++runs) + ".txt";
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                CREATE_ALWAYS, 0, nullptr);
    if (output == INVALID_HANDLE_VALUE) {
        run.output = "cannot create " + log + ": error " + std::to_string(GetLastError());
        return run;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION child = {};
    std::vector<wchar_t> command(line.begin(), line.end());
    command.push_back(L'\0');
    bool started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                  nullptr, &startup, &child) != FALSE;
    std::string problem;
    if (!started) {
        problem = "CreateProcessW failed with error " + std::to_string(GetLastError()) + "\n";
    } else {
        if (WaitForSingleObject(child.hProcess, 60000) != WAIT_OBJECT_0) problem = "the program did not end\n";
        if (problem.empty() && !GetExitCodeProcess(child.hProcess, &run.status))
            problem = "no exit code: error " + std::to_string(GetLastError()) + "\n";
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
    CloseHandle(output);
    run.output = problem + readFile(log);
    return run;
}

// A phone log with a byte-order mark: pounds, a note with a comma, a name of the catalog and
// English names of the program's table.
const char* const kLog =
    u8"\xEF\xBB\xBF"
    u8"Date,Exercise Name,Set Order,Weight,Weight Unit,Reps,Notes\r\n"
    u8"2024-03-01 07:00:00,Bench Press (Barbell),1,135,lbs,8,\r\n"
    u8"2024-03-01 07:00:00,Bench Press (Barbell),2,135,lbs,8,\"tempo, 3-1-1\"\r\n"
    u8"2024-03-01 07:00:00,ラットプルダウン,1,50,kg,12,\r\n"
    u8"2024-03-03 18:00:00,Squat (Barbell),1,100,kg,5,膝に注意\r\n";

}  // namespace

TEST(ImportedMonth, OpensThroughOpenAndShowsItsRowsAfterACleanCheck) {
    ASSERT_TRUE(startProgram());
    std::string folder = programFolder();
    writeFile(folder + "\\log.csv", reinterpret_cast<const char*>(kLog));
    std::string months = folder + "\\months";

    ReportRun imported = runReportProgram({"import", "-o", months, folder + "\\log.csv"}, folder);
    ASSERT_EQ(imported.status, 0u) << imported.output;
    std::string path = months + "\\2024-03.pjt";
    ASSERT_TRUE(fileExists(path)) << imported.output;
    ReportRun check = runReportProgram({"check", path}, folder);
    EXPECT_EQ(check.status, 0u) << check.output;
    EXPECT_EQ(check.output, path + ": 正常 2024年3月 (トレーニング日 2日、エクササイズ 3行)\r\n");

    answerFileDialog(path);
    menuCommand(CMD_OPEN);
    ASSERT_EQ(std::string(documentPath), path);
    EXPECT_TRUE(dialogsDone());
    EXPECT_EQ(text(MainWindow), "Sthenolog [2024-03.pjt]");
    EXPECT_FALSE(isModified);

    // The month opens on its first day; 135 lb is 61.23 kg.
    EXPECT_EQ(monthProject.currentDay, 0);
    EXPECT_EQ(cell(dayList, 0, kCountColumn), "2");
    EXPECT_EQ(cell(dayList, 1, kCountColumn), "");
    EXPECT_EQ(cell(dayList, 2, kCountColumn), "1");
    EXPECT_EQ(exerciseRows(), (std::vector<ExerciseRow>{
                                  {"1", "Bench Press (Barbell)", "胸筋郡", "61.23", "8", "2", "tempo, 3-1-1"},
                                  {"2", "ラットプルダウン", "背筋郡", "50", "12", "1", ""},
                              }));

    // The third day, chosen in the day list as a user does.
    ASSERT_TRUE(bringToFront());
    RECT rect = {};
    rect.left = LVIR_BOUNDS;
    SendMessageA(dayList, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rect));
    click(dayList, rect.left + 8, (rect.top + rect.bottom) / 2);
    ASSERT_TRUE(waitUntil([] { return monthProject.currentDay == 2; }));
    pump();
    EXPECT_EQ(exerciseRows(), (std::vector<ExerciseRow>{
                                  {"1", "Squat (Barbell)", "大腿四頭筋", "100", "5", "1", "膝に注意"},
                              }));
    EXPECT_FALSE(isModified);
}
