// One line of the benchmark table, printed by every benchmark executable in the same form so
// that scripts/bench.sh can gather them into one table:
//   ROW <tab> figure <tab> ours <tab> baseline <tab> ratio <tab> target <tab> verdict
#ifndef STHENOLOG_BENCH_TABLE_ROW_H
#define STHENOLOG_BENCH_TABLE_ROW_H

#include <cstdio>

inline void printTableRow(const char* figure, const char* ours, const char* baseline,
                          const char* ratio, const char* target, const char* verdict) {
    std::printf("ROW\t%s\t%s\t%s\t%s\t%s\t%s\n", figure, ours, baseline, ratio, target, verdict);
    std::fflush(stdout);
}

#endif
