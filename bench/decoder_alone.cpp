// The least any report over month files costs: each file read whole and decoded by the
// diary's own decoder, then released, and nothing else. The baseline of the report's rows.
//   decoder_alone FILE...   exit code 1 when a file could not be read or decoded
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "month_project.h"
#include "project_format.h"

int main(int argc, char** argv) {
    static const MonthProject none = {};
    MonthProject* month = new MonthProject();
    std::string bytes;
    int failed = 0;
    long long days = 0;
    for (int i = 1; i < argc; ++i) {
        int fd = open(argv[i], O_RDONLY | O_CLOEXEC);
        struct stat info;
        if (fd < 0 || fstat(fd, &info) != 0) {
            ++failed;
            if (fd >= 0) close(fd);
            continue;
        }
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t offset = 0;
        while (offset < bytes.size()) {
            ssize_t got = read(fd, &bytes[offset], bytes.size() - offset);
            if (got <= 0) break;
            offset += static_cast<size_t>(got);
        }
        close(fd);
        bytes.resize(offset);
        ProjectDecodeReport report;
        if (decodeProject(bytes.data(), bytes.size(), none, *month, &report) != ProjectDecodeResult::Ok) ++failed;
        days += month->daysInMonth;
        releaseMonthExercises(*month);
    }
    delete month;
    // The count keeps the decoding from being left out as unused work.
    std::printf("%lld days\n", days);
    return failed > 0 ? 1 : 0;
}
