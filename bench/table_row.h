// One line of the benchmark table, printed by every benchmark executable in the same form so
// that scripts/bench.sh can gather them into one table:
//   ROW <tab> figure <tab> ours <tab> baseline <tab> ratio <tab> target <tab> verdict
// A row with a target holds when its verdict is "pass". A row for information has the target
// "no target" and the verdict "-" (kNoTarget, kNoVerdict).
#ifndef STHENOLOG_BENCH_TABLE_ROW_H
#define STHENOLOG_BENCH_TABLE_ROW_H

#include <cstdio>

inline constexpr char kNoTarget[] = "no target";
inline constexpr char kNoVerdict[] = "-";

inline void printTableRow(const char* figure, const char* ours, const char* baseline,
                          const char* ratio, const char* target, const char* verdict) {
    std::printf("ROW\t%s\t%s\t%s\t%s\t%s\t%s\n", figure, ours, baseline, ratio, target, verdict);
    std::fflush(stdout);
}

#endif
