// The help window's topic texts, and the error window's message, which shares their contact
// lines. Texts use CR LF line breaks; names in 【】 are captions exactly as the user sees them.
#pragma once

#include <string>
#include <string_view>

namespace qelvano::help {

extern const std::string_view kIntroduction;  // 简介
extern const std::string_view kVersions;      // 版本
extern const std::string_view kDraw;          // 功能：抽取
extern const std::string_view kExclusions;    // 功能：排除数
extern const std::string_view kHotkey;        // 功能：快捷键
extern const std::string_view kFontColour;    // 功能：字体颜色

// Where users reach the developers: build settings, each empty unless set, so that no text
// shows an address that nobody owns.
struct Contacts {
  std::string_view qq;
  std::string_view email;
  std::string_view homepage;       // the page of the releases
  std::string_view sam_voice_url;  // where to download the English voice "Sam"
};

// The contacts this program was built with.
Contacts BuiltContacts();

// The texts that give contacts. The help topics leave out a line whose contact is not set; the
// error message keeps its lines, with nothing between the brackets.
std::string VoiceText(const Contacts& contacts);         // 功能：语音功能
std::string ImproveText(const Contacts& contacts);       // 协助改进
std::string ErrorMessageText(const Contacts& contacts);  // the error window, above the report

// The three above with BuiltContacts().
std::string_view Voice();
std::string_view Improve();
std::string_view ErrorMessage();

}  // namespace qelvano::help
