// Reading the names files beside the months and the --same options.
#include "commands/name_choices.h"

#include "commands/command_texts.h"
#include "commands/commands.h"
#include "platform/console.h"
#include "platform/file_access.h"

namespace {

constexpr uint64_t kMaxNamesFileSize = 16ull * 1024 * 1024;

}  // namespace

// `status` is written only on failure, so the caller's value stands when this returns true.
// `rules` is filled as the reading goes on and is not rolled back: after false it can still hold
// the rules of earlier folders.
bool readNameChoices(const std::vector<std::string>& paths, const std::vector<std::string>& same,
                     NameRules& rules, int& status) {
    for (const std::string& folder : paths) {
        // Paths naming single files are passed over; only a folder brings its names file with it.
        if (pathKind(folder) != PathKind::Folder) continue;
        // The separator is added only where the path lacks one: "months/" is used as it is,
        // "months" gets one first.
        std::string path = folder + (endsWithSeparator(folder) ? "" : std::string(1, separatorBelow(folder))) + kNamesFileName;
        // The names file is optional, so a folder without one is no failure, unlike one that is
        // there but cannot be read.
        if (pathKind(path) == PathKind::Missing) continue;
        std::string bytes;
        int64_t modified = 0;
        if (readFileBounded(path, kMaxNamesFileSize, bytes, modified) != ReadStatus::Ok) {
            printError(shown(path) + ": " + kMsgNamesFileUnreadable);
            status = kExitFailed;
            return false;
        }
        int badLine = 0;
        if (!parseNameRules(bytes, rules, badLine)) {
            printError(shown(path) + ": " + std::to_string(badLine) + kMsgNamesFileBadLine);
            status = kExitFailed;
            return false;
        }
    }
    for (const std::string& text : same) {
        std::pair<std::string, std::string> rule;
        if (!parseSameRule(text, rule)) {
            printError(std::string(kMsgBadSameRule) + ": --same " + shown(text));
            status = kExitUsage;
            return false;
        }
        // Appended after all the names files are read, so these rules come last in the list, in
        // command-line order.
        rules.same.push_back(rule);
    }
    return true;
}
