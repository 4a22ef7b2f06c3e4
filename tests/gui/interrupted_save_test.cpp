// Saves cut short by a killed process: a child copy of this test program opens a large month
// and saves two versions of it in turn as fast as it can; the parent kills it at a random
// moment and looks at the file. It must be one of the two versions byte for byte.
//
//   STHENOLOG_KILLS  number of kills (20 by default)
//   STHENOLOG_SEED   seed of the delays (printed)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../reliability/driver.h"
#include "app.h"
#include "harness.h"
#include "project_format.h"

using namespace harness;

namespace {

const char kFolderVariable[] = "STHENOLOG_SAVE_LOOP_FOLDER";
const char kSharedVariable[] = "STHENOLOG_SAVE_LOOP_SHARED";
const char kChildFilter[] = "ReliabilityInterruptedSave.DISABLED_ChildSavesTwoVersionsInTurn";
const char kProjectName[] = "large.pjt";

// What the child tells the parent while it runs.
struct LoopState {
    volatile LONG ready;    // both versions are on disk once; the loop is running
    volatile LONG saving;   // inside a save command
    volatile LONG saves;    // saves finished
    volatile LONG cycleMs;  // time of the last load-and-save cycle
    volatile LONG saveUs;   // time of the last save, in microseconds
};

int64_t nowMicroseconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart * 1000000 / frequency.QuadPart;
}

// Spins until the time has come; the moment of a kill has to be finer than a timer tick.
void spinUntil(int64_t microseconds) {
    while (nowMicroseconds() < microseconds) YieldProcessor();
}

std::string envText(const char* name) {
    char value[MAX_PATH] = "";
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? value : "";
}

uint64_t envNumber(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// A month with a long list of exercises on every day; `version` changes every text and the
// number of rows, so that no part of one version's file matches the other's at its place.
void largeMonth(MonthProject& month, int version) {
    std::memset(static_cast<void*>(&month), 0, sizeof month);
    resetMonth(month, 2004, 2, 10, 170 + version, 70, 18);
    // The day shown holds a few rows, so that loading a version into the windows is quick.
    for (int d = 0; d < kDaySlots; ++d) {
        DayRecord& day = month.days[d];
        std::snprintf(day.memo, sizeof day.memo, "版%d の %d 日目\r\nメモ, 二行目/%d", version, d + 1, version);
        std::snprintf(day.dateNote, sizeof day.dateNote, "v%d-%d", version, d);
        day.calories = 2000 + version * 100 + d;
        uint32_t count = d == month.currentDay ? 3 + static_cast<uint32_t>(version) : 120 + 7 * static_cast<uint32_t>(version);
        day.exercises = new ExerciseEntry[count]();
        day.exerciseCount = count;
        for (uint32_t i = 0; i < count; ++i) {
            ExerciseEntry& e = day.exercises[i];
            e.number = static_cast<int32_t>(i + 1);
            std::snprintf(e.name, sizeof e.name, "ベンチプレス%d-%u", version, i);
            e.bodyPart = static_cast<uint8_t>((i + version) % 11);
            e.weight = static_cast<uint16_t>(40 + i + version);
            e.reps = 10;
            e.sets = 3;
            std::snprintf(e.note, sizeof e.note, "版%dの備考 %u 日%d: フォーム確認、呼吸、可動域 #%u", version, i, d, i * version);
        }
    }
}

void showMonth(int version) {
    MonthProject month;
    largeMonth(month, version);
    adoptMonth(month);
    showLoadedProject();
}

void saveByCommand() { SendMessageA(MainWindow, WM_COMMAND, MAKEWPARAM(CMD_SAVE, 0), 0); }

// The system's code and text for the last error, for a message that says why a call failed.
std::string lastErrorText() {
    DWORD error = GetLastError();
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                   MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text, sizeof text, nullptr);
    std::string words = text;
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ')) words.pop_back();
    return "error " + std::to_string(error) + (words.empty() ? "" : " (" + words + ")");
}

// This program's own path in its wide form: a narrow path in the ANSI code page would lose the
// characters of a folder name that code page cannot hold, and MAX_PATH would cut a deep one.
std::wstring programPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) return L"";
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string utf8(const std::wstring& text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size : 0, '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], size, nullptr, nullptr);
    return bytes;
}

}  // namespace

// Run only as the parent's child: saves the two versions of the large month in turn until it
// is killed. The first child leaves a copy of each version's file for the parent.
TEST(ReliabilityInterruptedSave, DISABLED_ChildSavesTwoVersionsInTurn) {
    std::string folder = envText(kFolderVariable);
    std::string sharedName = envText(kSharedVariable);
    ASSERT_FALSE(folder.empty());
    HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, sharedName.c_str());
    ASSERT_NE(mapping, nullptr);
    auto* state = static_cast<LoopState*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(LoopState)));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(startProgram(folder));
    std::string path = folder + "\\" + kProjectName;

    // The document gets its file as an earlier Save As would have given it.
    std::strcpy(documentPath, path.c_str());
    std::strcpy(documentTitle, kProjectName);
    for (int version = 0; version < 2; ++version) {
        DWORD start = GetTickCount();
        showMonth(version);
        int64_t saveStart = nowMicroseconds();
        saveByCommand();
        InterlockedExchange(&state->saveUs, static_cast<LONG>(nowMicroseconds() - saveStart));
        ASSERT_FALSE(isModified);
        InterlockedExchange(&state->cycleMs, static_cast<LONG>(GetTickCount() - start));
        std::string copy = folder + "\\version" + std::to_string(version) + ".ref";
        if (!fileExists(copy)) {
            ASSERT_TRUE(CopyFileA(path.c_str(), copy.c_str(), TRUE));
        }
    }
    InterlockedExchange(&state->ready, 1);
    for (int version = 0;; version = 1 - version) {
        DWORD start = GetTickCount();
        showMonth(version);
        int64_t saveStart = nowMicroseconds();
        InterlockedExchange(&state->saving, 1);
        saveByCommand();
        InterlockedExchange(&state->saving, 0);
        InterlockedExchange(&state->saveUs, static_cast<LONG>(nowMicroseconds() - saveStart));
        InterlockedIncrement(&state->saves);
        InterlockedExchange(&state->cycleMs, static_cast<LONG>(GetTickCount() - start));
        pump();
    }
}

TEST(ReliabilityInterruptedSave, KilledSavesLeaveTheOldOrTheNewFileWholeNeverAMixture) {
    uint64_t kills = envNumber("STHENOLOG_KILLS", 20);
    uint64_t seed = envNumber("STHENOLOG_SEED", 4242);
    std::printf("interrupted saves: STHENOLOG_SEED=%llu STHENOLOG_KILLS=%llu\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(kills));
    std::mt19937_64 rng(seed);
    std::string folder = makeTestFolder();
    std::string path = folder + "\\" + kProjectName;
    std::string sharedName = "SthenologSaveLoop-" + std::to_string(GetCurrentProcessId());
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LoopState),
                                        sharedName.c_str());
    ASSERT_NE(mapping, nullptr);
    auto* state = static_cast<LoopState*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(LoopState)));
    ASSERT_NE(state, nullptr);
    SetEnvironmentVariableA(kFolderVariable, folder.c_str());
    SetEnvironmentVariableA(kSharedVariable, sharedName.c_str());

    std::wstring self = programPath();
    ASSERT_FALSE(self.empty()) << "could not read this program's path: " << lastErrorText();
    std::wstring commandLine = L"\"" + self + L"\" --gtest_also_run_disabled_tests --gtest_filter=" +
                               std::wstring(kChildFilter, kChildFilter + std::strlen(kChildFilter));
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    // The children's output goes to a log in the folder, shown when a child fails.
    std::string childLog = folder + "\\children.log";
    HANDLE quiet = CreateFileA(childLog.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               OPEN_ALWAYS, 0, nullptr);
    ASSERT_NE(quiet, INVALID_HANDLE_VALUE) << "could not open the children's log " << childLog << ": " << lastErrorText();

    std::string versions[2];
    int landedInSave = 0, asVersion[2] = {0, 0};
    LONG lastSaveUs = 0, lastCycleMs = 0;
    std::vector<std::string> bad, badSettings;
    for (uint64_t kill = 0; kill < kills; ++kill) {
        std::memset(const_cast<LoopState*>(state), 0, sizeof(LoopState));
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = quiet;
        startup.hStdError = quiet;
        PROCESS_INFORMATION child = {};
        std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
        line.push_back(L'\0');
        // A child that cannot be started is a fault of the test's setup, not of the program.
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child)) {
            std::string why = lastErrorText();
            CloseHandle(quiet);
            FAIL() << "kill " << kill << ": could not start the child process (a fault of the test's setup, not of "
                   << "the program): CreateProcessW failed with " << why << "; command line: " << utf8(commandLine);
        }
        // The child is ready once both versions have been saved; an early end is a failure.
        DWORD waited = 0;
        while (!state->ready && waited < 60000 && WaitForSingleObject(child.hProcess, 20) == WAIT_TIMEOUT) waited += 20;
        bool ready = state->ready != 0;
        if (ready) {
            if (versions[0].empty()) {
                versions[0] = readFile(folder + "\\version0.ref");
                versions[1] = readFile(folder + "\\version1.ref");
            }
            if (kill % 2 == 0) {
                // Inside a save: from the moment one starts, a random part of a save's time.
                std::uniform_int_distribution<int64_t> part(0, state->saveUs > 0 ? state->saveUs : 1000);
                int64_t wait = part(rng);
                DWORD since = GetTickCount();
                while (!state->saving && GetTickCount() - since < 10000) YieldProcessor();
                spinUntil(nowMicroseconds() + wait);
            } else {
                // Anywhere in up to three load-and-save cycles.
                std::uniform_int_distribution<int64_t> moment(0, 3000LL * (state->cycleMs > 0 ? state->cycleMs : 200));
                spinUntil(nowMicroseconds() + moment(rng));
            }
            if (state->saving) ++landedInSave;
        }
        TerminateProcess(child.hProcess, 9);
        lastSaveUs = state->saveUs;
        lastCycleMs = state->cycleMs;
        WaitForSingleObject(child.hProcess, 10000);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
        ASSERT_TRUE(ready) << "kill " << kill << ": the child did not get ready; its output:\n" << readFile(childLog);

        // The save also records the file in setting.ini; a kill must not lose that file either.
        char last[MAX_PATH] = "";
        GetPrivateProfileStringA("FOLDER", "LastEditedProject", "", last, sizeof last, (folder + "\\setting.ini").c_str());
        if (path != last) badSettings.push_back("kill " + std::to_string(kill) + ": LastEditedProject '" + last + "'");

        std::string bytes = readFile(path);
        if (bytes == versions[0]) {
            ++asVersion[0];
        } else if (bytes == versions[1]) {
            ++asVersion[1];
        } else {
            bad.push_back("kill " + std::to_string(kill) + ": " + std::to_string(bytes.size()) + " bytes");
        }
    }
    CloseHandle(quiet);
    UnmapViewOfFile(const_cast<LoopState*>(state));
    CloseHandle(mapping);

    // The two versions are different, whole month files.
    ASSERT_FALSE(versions[0].empty());
    ASSERT_NE(versions[0], versions[1]);
    MonthProject expected, decoded;
    for (int version = 0; version < 2; ++version) {
        largeMonth(expected, version);
        ASSERT_EQ(decodeProject(versions[version].data(), versions[version].size(), expected, decoded, nullptr),
                  ProjectDecodeResult::Ok);
        EXPECT_TRUE(monthsEqual(expected, decoded)) << "version " << version << " as saved";
        releaseMonthExercises(expected);
        releaseMonthExercises(decoded);
    }
    std::vector<std::string> leftovers = filesIn(folder, "*.tmp");
    std::printf("a save took %ld us, a load-and-save cycle %ld ms\n", static_cast<long>(lastSaveUs), static_cast<long>(lastCycleMs));
    std::printf("%llu kills, %d of them while a save ran; the file was version 0 %d times, version 1 %d times, "
                "something else %zu times; %zu temporary files left behind (%zu bytes per file)\n",
                static_cast<unsigned long long>(kills), landedInSave, asVersion[0], asVersion[1], bad.size(),
                leftovers.size(), versions[0].size());
    std::fflush(stdout);
    EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
    EXPECT_TRUE(badSettings.empty()) << ::testing::PrintToString(badSettings);
    EXPECT_GT(landedInSave, 0) << "no kill landed inside a save";
    // Every save of the file writes the same temporary file, which the next save takes over.
    EXPECT_LE(leftovers.size(), 1u) << ::testing::PrintToString(leftovers);
}
