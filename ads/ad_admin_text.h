// What the module's administration pages share: the kind names, the text
// cleaner of the forms, the stop mark of the list and the form's stop date.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/text/variant.h"

namespace tarvenix {

// Index 1 to 10: the add form's option labels, the edit form's (a blank
// on each side of the dash in 3 and 4), the list's names.
inline constexpr std::array<std::string_view, 11> kAdKindAddLabels = {
    "", "普通显示", "满屏浮动显示", "上下浮动显示-右", "上下浮动显示-左", "全屏幕渐隐消失", "普通网页对话框 ",
    "可移动透明对话框 ", "打开新窗口", "弹出新窗口", "对联式广告"};
inline constexpr std::array<std::string_view, 11> kAdKindEditLabels = {
    "", "普通显示", "满屏浮动显示", "上下浮动显示 - 右", "上下浮动显示 - 左", "全屏幕渐隐消失", "普通网页对话框 ",
    "可移动透明对话框 ", "打开新窗口", "弹出新窗口", "对联式广告"};
inline constexpr std::array<std::string_view, 11> kAdKindListNames = {
    "", "普通", "全屏浮动", "上下浮动 - 右", "上下浮动 - 左", "渐隐消失", "网页对话框", "移动透明对话框",
    "打开新窗口", "弹出新窗口", "对联式广告"};

// The forms' cleaner: null gives empty; otherwise CR and LF removed, "'"
// turned into '"', then the blanks at both ends trimmed.
Variant DangerEncode(const Variant& fString);

// The list's stop mark: views over a set view limit, clicks over a set
// click limit, or a stop date on today's calendar day or earlier. A blank
// value meets no condition.
bool IsAdStopped(const Variant& views, const Variant& stop_views, const Variant& stop_hits, const Variant& hits,
                 const Variant& stop_date, const DateTime& now);

// The list's kind text: the list name, with "FLASH" or "图片" after kinds
// 1 to 5; a red warning (markup) for a kind outside 1 to 10.
std::string AdKindText(const Variant& type, const Variant& src);

// The add form's stop date: one calendar month after `today` as
// "Y-M-D" without leading zeros; a day the month lacks becomes its last.
std::string DefaultStopDate(const DateTime& today);

// The head of the add and edit pages, from "<html>" to "<body>".
std::string AdFormHead(bool empty_line_before_body);

}  // namespace tarvenix
