/*
 * Holds the help window's topic texts and the error window's message. Topics without contact
 * details are compile-time constants. Texts that show contacts are built from a Contacts value, so
 * they can be built from any set of contacts. Voice, Improve and ErrorMessage build their text
 * from BuiltContacts() once, on first call, and keep it in a function-local static. The views they
 * return therefore stay valid for the rest of the program, so layouts that are themselves statics
 * can hold them.
 */
#include "ui/layouts/help_texts.hpp"

#include "core/build_info.hpp"

namespace qelvano::help {

constexpr std::string_view kIntroduction =
    "Qelvano 是一个生成随机数的小工具。\r\n"
    "\r\n"
    "老师上课时可以用它随机抽取学号，点名回答问题；老板也可以用它随机分派任务，公平又省事。\r\n"
    "\r\n"
    "为什么要写它？\r\n"
    "以前用过另一个同类的抽号软件，可它只是一个没有完成的测试版，经常出错，"
    "关键时刻总让人下不来台。于是干脆自己动手，写了这个工具。";

constexpr std::string_view kVersions =
    "版本历史\r\n"
    "\r\n"
    "1.0：第一个版本。放映幻灯片时也能快速抽出一个随机数，方便上课点名。\r\n"
    "1.1：修改了一些小细节。\r\n"
    "1.2：第一个正式发布的版本。修正了程序逻辑和已知的错误，增加了快捷键。\r\n"
    "1.3：修正了1.2版的一个严重错误；增加了内置帮助；每次最多可以抽取五个数；"
    "重写了设置模块；同一次抽取中的数不再重复。\r\n"
    "1.4：修正了一些小问题；数字的字号随取值范围自动调整；可以更改数字的颜色；"
    "增加了语音功能（中文女声朗读，以及系统语音引擎中的英文语音“Sam”）。\r\n"
    "1.5：修正了暂存功能的错误；换了新图标；还有一些小的改进。";

constexpr std::string_view kDraw =
    "抽取随机数\r\n"
    "\r\n"
    "按【抽取(1)】抽出第一个数，再按一次抽出第二个数，依此类推，每轮最多抽五个数。\r\n"
    "按【暂存】可以把抽到的数放进暂存区，按【显示暂存区】可以查看和修改暂存区里的数。\r\n"
    "要设置取值范围，请在窗口上单击右键，选择【设置】。";

constexpr std::string_view kExclusions =
    "排除数\r\n"
    "\r\n"
    "可以把某些数排除掉，被排除的数永远不会被抽到，比如已经转走的同学的学号。\r\n"
    "设置方法：在窗口上单击右键，选择【设置】，在【排除】页中选好要排除的数。\r\n"
    "默认排除的数是25和26。";

constexpr std::string_view kHotkey =
    "快捷键\r\n"
    "\r\n"
    "关联快捷键以后，随时都能用快捷键呼出本程序，比如放映幻灯片时直接调出来点名。\r\n"
    "设置方法：在窗口上单击右键，选择【关联快捷键】。\r\n"
    "快捷键是 Ctrl+Alt+R。";

constexpr std::string_view kFontColour =
    "字体颜色\r\n"
    "\r\n"
    "如果觉得抽到的数字颜色不好看，可以换一种颜色。\r\n"
    "设置方法：在窗口上单击右键，选择【设置】，然后打开【配色和语音】选项卡，"
    "在“字体颜色设置”中选一种喜欢的颜色。";

// Copies the build settings' views, so any field the build leaves empty stays empty and drops the
// matching line from the help topics.
Contacts BuiltContacts() {
  return {.qq = build_info::kContactQq,
          .email = build_info::kContactEmail,
          .homepage = build_info::kHomepage,
          .sam_voice_url = build_info::kSamVoiceUrl};
}

std::string VoiceText(const Contacts& contacts) {
  std::string text =
      "语音功能\r\n"
      "\r\n"
      "本程序可以在抽取时把抽到的数朗读出来。\r\n"
      "设置方法：在窗口上单击右键，选择【设置】，然后打开【配色和语音】选项卡。\r\n"
      "支持中文朗读和英文朗读。英文朗读需要系统语音库中的“Sam”语音，一些精简版的系统可能没有它";
  // With no download address, the sentence closes by falling back to Chinese reading instead of
  // ending in a colon and an address line.
  if (contacts.sam_voice_url.empty()) {
    text += "，这时只能用中文朗读。";
  } else {
    text += "，可以从下面的地址下载：\r\n";
    text += contacts.sam_voice_url;
  }
  return text;
}

std::string ImproveText(const Contacts& contacts) {
  std::string text =
      "协助改进\r\n"
      "\r\n"
      "如果您在使用中发现了错误，或者希望本程序增加什么功能，欢迎告诉我们，"
      "每一条意见我们都会认真考虑。\r\n"
      "\r\n";
  // Appends "label value CR LF" only for a non-empty value, so an unset email or homepage leaves
  // no line and no blank gap.
  const auto line = [&text](std::string_view label, std::string_view value) {
    if (!value.empty()) text.append(label).append(value).append("\r\n");
  };
  line("电子邮箱：", contacts.email);
  line("发布页面：", contacts.homepage);
  // The author line is always present and carries no trailing CR LF; the QQ line brings its own
  // leading CR LF, so the text never ends in an empty line.
  text += "作者：Qelvano 开发组";
  if (!contacts.qq.empty()) text.append("\r\nQQ：").append(contacts.qq);
  return text;
}

std::string ErrorMessageText(const Contacts& contacts) {
  std::string text =
      "程序发生严重错误！现在需要关闭！\r\n"
      "为了程序的改进，请把以下信息反馈给我们！\r\n";
  // Unlike the help topics, both lines are always written; an empty qq gives "联系QQ：  【】".
  text.append("联系QQ：  【").append(contacts.qq).append("】\r\n");
  text.append("联系邮箱：【").append(contacts.email).append("】\r\n");
  // A second CR LF after the mailbox line leaves an empty line at the end of the message.
  text += "\r\n";
  return text;
}

std::string_view Voice() {
  // Built on the first call only; the view returned points into this static string.
  static const std::string text = VoiceText(BuiltContacts());
  return text;
}

std::string_view Improve() {
  static const std::string text = ImproveText(BuiltContacts());
  return text;
}

std::string_view ErrorMessage() {
  static const std::string text = ErrorMessageText(BuiltContacts());
  return text;
}

}  // namespace qelvano::help
