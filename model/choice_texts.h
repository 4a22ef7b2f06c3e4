// The texts of the day panels' choices: intensity, condition and supplements. Macros, so that
// the resource script that lays out the panels and the core (catalog.h, for programs that
// write these values out as text) take them from this one place.
#ifndef STHENOLOG_CHOICE_TEXTS_H
#define STHENOLOG_CHOICE_TEXTS_H

// Intensity 0..4.
#define STHENOLOG_INTENSITY_0 "高強度"
#define STHENOLOG_INTENSITY_1 "中強度"
#define STHENOLOG_INTENSITY_2 "低強度"
#define STHENOLOG_INTENSITY_3 "休養日"
#define STHENOLOG_INTENSITY_4 "その他"

// Condition 0..3.
#define STHENOLOG_CONDITION_0 "絶好調"
#define STHENOLOG_CONDITION_1 "良好"
#define STHENOLOG_CONDITION_2 "普通"
#define STHENOLOG_CONDITION_3 "不調"

// Supplements, bits 0..3.
#define STHENOLOG_SUPPLEMENT_0 "プロテイン"
#define STHENOLOG_SUPPLEMENT_1 "ビタミン類"
#define STHENOLOG_SUPPLEMENT_2 "アミノ酸"
#define STHENOLOG_SUPPLEMENT_3 "クレアチン"

#endif
