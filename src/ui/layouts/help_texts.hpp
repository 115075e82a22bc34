// The help window's topic texts, and the error window's message, which shares their contact
// lines. Texts use CR LF line breaks; names in 【】 are captions exactly as the user sees them.
#pragma once

#include <string_view>

namespace qelvano::help {

extern const std::string_view kIntroduction;  // 简介
extern const std::string_view kVersions;      // 版本
extern const std::string_view kDraw;          // 功能：抽取
extern const std::string_view kExclusions;    // 功能：排除数
extern const std::string_view kHotkey;        // 功能：快捷键
extern const std::string_view kVoice;         // 功能：语音功能
extern const std::string_view kFontColour;    // 功能：字体颜色
extern const std::string_view kImprove;       // 协助改进

// The error window's message above the report; it gives the contact lines of 协助改进.
extern const std::string_view kErrorMessage;

}  // namespace qelvano::help
