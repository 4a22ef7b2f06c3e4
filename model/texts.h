// Texts shown by more than one part of the program: plain constants, no platform calls, so
// the core and every program that reads the diary's files can use them.
#ifndef STHENOLOG_TEXTS_H
#define STHENOLOG_TEXTS_H

// The caption of the boxes that tell of a failure.
inline constexpr char kErrorCaption[] = "エラー";
inline constexpr char kMsgCannotOpen[] = "ファイルをオープンできません";
inline constexpr char kMsgWriteFailed[] = "ファイルの書き込みに失敗しました";
inline constexpr char kMsgNotProject[] = "プロジェクトファイルではありません";
inline constexpr char kMsgCorruptProject[] = "プロジェクトファイルが壊れています";
inline constexpr char kMsgIncompleteProject[] =
    "ファイルの途中までしか読めませんでした。読めた部分を無題として開きますか？";
inline constexpr char kMsgNoMemory[] = "メモリの確保に失敗しました";
inline constexpr char kMsgTooManyExercises[] = "1日に登録できるエクササイズは10000件までです";

#endif
