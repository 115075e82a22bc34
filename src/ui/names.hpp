// The names by which the program addresses windows, controls and menu items. Every name the
// code uses is defined here once.
#pragma once

#include <array>
#include <string_view>

namespace qelvano::names {

// Windows.
inline constexpr std::string_view kMainWindow = "主窗口";
// Windows are found by these names, and menu items by theirs. 设置 names both this window and
// kMenuSettings, and 帮助 names both kHelpWindow and kMenuHelp.
inline constexpr std::string_view kSettingsWindow = "设置";
inline constexpr std::string_view kStashWindow = "暂存区";
inline constexpr std::string_view kHelpWindow = "帮助";
inline constexpr std::string_view kErrorWindow = "错误窗口";

// Main window.
inline constexpr std::array<std::string_view, 5> kDisplays = {"随机数1", "随机数2", "随机数3",
                                                              "随机数4", "随机数5"};
// kDrawTimers[k] drives kDisplays[k] in the main layout, so the two arrays must keep the same
// order and length.
inline constexpr std::array<std::string_view, 5> kDrawTimers = {
    "抽取时钟1", "抽取时钟2", "抽取时钟3", "抽取时钟4", "抽取时钟5"};
// kExcludeBoxes[k] stands under kDisplays[k]. The main layout's accessible names, not these names,
// are what screen readers tell apart.
inline constexpr std::array<std::string_view, 5> kExcludeBoxes = {"排除1", "排除2", "排除3",
                                                                  "排除4", "排除5"};
// 标签1 is also the settings window's max label. Controls are looked up within their own window, so
// the repeat does not clash.
inline constexpr std::string_view kExcludeLabel = "标签1";
inline constexpr std::string_view kDrawButton = "抽取";
inline constexpr std::string_view kStashButton = "暂存";
inline constexpr std::string_view kShowStashButton = "显示暂存区";
// 按钮1 also names kClipboardButton and kHelpOkButton; each lives in a different window.
inline constexpr std::string_view kHelpButton = "按钮1";
inline constexpr std::string_view kSaveDialog = "通用对话框1";
inline constexpr std::string_view kMainMenu = "主菜单";
inline constexpr std::string_view kMenuSaveStash = "保存暂存数据";
inline constexpr std::string_view kMenuInstallHotkey = "关联快捷键";
inline constexpr std::string_view kMenuRemoveHotkey = "卸载快捷键";
inline constexpr std::string_view kMenuSettings = "设置";
inline constexpr std::string_view kMenuHelp = "帮助";
inline constexpr std::string_view kMenuExit = "退出";

// Settings window.
inline constexpr std::string_view kSettingsTabs = "选择夹1";
inline constexpr std::string_view kSaveButton = "保存";
inline constexpr std::string_view kCancelButton = "取消";
inline constexpr std::string_view kLimitLabel = "标签6";
inline constexpr std::string_view kMinBox = "最小值框";
inline constexpr std::string_view kMaxBox = "最大值框";
// The settings window's exclusion button; it differs from the main window's 排除1 to 排除5 check
// boxes.
inline constexpr std::string_view kExcludeButton = "排除";
inline constexpr std::string_view kCandidateBox = "未排除数框";
inline constexpr std::string_view kExcludedBox = "排除数框";
inline constexpr std::string_view kVoiceBox = "选择框1";
inline constexpr std::string_view kChineseVoice = "中文朗读";
inline constexpr std::string_view kEnglishVoice = "英文朗读";
inline constexpr std::string_view kColourPicker = "颜色选择器1";

// Stash window.
inline constexpr std::string_view kStashEdit = "编辑框1";
inline constexpr std::string_view kClipboardButton = "按钮1";

// Help window.
inline constexpr std::string_view kTopicList = "列表框1";
// Equal to kSettingsTabs; the two tab controls are in different windows.
inline constexpr std::string_view kHelpPages = "选择夹1";
inline constexpr std::string_view kHelpOkButton = "按钮1";

// Error window.
inline constexpr std::string_view kReportEdit = "编辑框1";

}  // namespace qelvano::names
