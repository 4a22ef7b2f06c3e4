// Starting the program with pipes for its two outputs.
#include "run_program.h"

#include <dirent.h>
#include <ftw.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Runs programs in child processes for tests and handles the files and folders those tests need.
// runReport and runCommand fork a child, collect both of its output pipes until they close, and
// then wait for its exit code. startReport returns as soon as the child is forked, and awaitStop
// later reaps that process. temporaryFolder hands out numbered folders below one base folder,
// which is made on first use, kept in testBase and removed by an exit handler.
ProgramRun runReport(const std::vector<std::string>& arguments, const std::string& folder) {
    return runCommand(STHENOLOG_REPORT_PROGRAM, arguments, folder);
}

ProgramRun runCommand(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder) {
    ProgramRun run;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return run;
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `words`, so that vector must stay unchanged until the
    // exec call has used them.
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int input = open("/dev/null", O_RDONLY);
        dup2(input, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        // _exit skips the exit handlers copied by fork; a plain exit here would run removeTestBase
        // and delete the parent's folders. A failed chdir or exec shows up as status 127.
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
        execvp(program.c_str(), argv.data());
        _exit(127);
    }
    // The parent has to give up its write ends, or read would never report end of file and the
    // loop below would not finish.
    close(out[1]);
    close(err[1]);
    if (child < 0) {
        close(out[0]);
        close(err[0]);
        return run;
    }
    // Both pipes are watched together because a child blocks once a pipe nobody reads is full.
    struct pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* targets[2] = {&run.out, &run.err};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                targets[i]->append(buffer, static_cast<size_t>(got));
            } else {
                close(fds[i].fd);
                // poll skips a negative descriptor, so the other pipe can go on alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

int startReport(const std::vector<std::string>& arguments, const std::string& folder) {
    std::string program = STHENOLOG_REPORT_PROGRAM;
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        // Stopped as a user would stop it, whatever this process was told to ignore.
        for (int stop : {SIGINT, SIGTERM, SIGHUP}) signal(stop, SIG_DFL);
        // A blocked signal mask survives fork and exec, so resetting the handlers alone would not
        // let the signals through.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        int input = open("/dev/null", O_RDWR);
        dup2(input, 0);
        dup2(input, 1);
        dup2(input, 2);
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

int awaitStop(int process) {
    int status = 0;
    if (waitpid(process, &status, 0) != process) return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

namespace {

std::string testBase;

int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void removeTestBase() {
    // FTW_DEPTH visits the contents before their folder, as remove needs an empty one; FTW_PHYS
    // removes symbolic links without following them.
    if (!testBase.empty()) nftw(testBase.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

std::string temporaryFolder(const std::string& name) {
    if (testBase.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/sthenolog-report-test-XXXXXX";
        // mkdtemp writes the final name into `pattern`. On failure testBase stays empty, so the
        // next call tries again.
        if (mkdtemp(&pattern[0]) == nullptr) return "/nonexistent";
        testBase = pattern;
        std::atexit(removeTestBase);
    }
    const std::string& base = testBase;
    static int counter = 0;
    // The counter keeps equal names apart: asking for "a" twice gives "1-a" and "2-a".
    std::string folder = base + "/" + std::to_string(++counter) + "-" + name;
    mkdir(folder.c_str(), 0777);
    return folder;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::vector<std::string> folderNames(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list, just like an empty folder.
    if (DIR* dir = opendir(folder.c_str())) {
        while (struct dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}
