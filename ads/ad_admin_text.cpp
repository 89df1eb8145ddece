#include "ads/ad_admin_text.h"

#include "platform/text/script.h"

namespace tarvenix {

Variant DangerEncode(const Variant& fString) {
  if (fString.IsNull()) return Variant();
  std::string s = fString.Text();
  s = Replace(s, "\r", "");
  s = Replace(s, "\n", "");
  s = Replace(s, "'", "\"");
  return Variant(Trim(s));
}

namespace {

bool Over(const Variant& count, const Variant& limit) {
  if (count.IsBlank() || limit.IsBlank()) return false;
  return limit.Real() != 0 && count.Real() > limit.Real();
}

}  // namespace

bool IsAdStopped(const Variant& views, const Variant& stop_views, const Variant& stop_hits, const Variant& hits,
                 const Variant& stop_date, const DateTime& now) {
  if (Over(views, stop_views)) return true;
  if (Over(hits, stop_hits)) return true;
  if (stop_date.IsBlank()) return false;
  return DateDiff("d", now, stop_date.Date()) < 1;
}

std::string AdKindText(const Variant& type, const Variant& src) {
  const int64_t kind = type.IsBlank() || !IsNumeric(type) ? -1 : type.Integer();
  if (kind < 1 || kind > 10) return "<font color=#DB0000><b>错误!将不能正确显示</b>";
  std::string text(kAdKindListNames[static_cast<size_t>(kind)]);
  if (kind <= 5) text += LCase(src.Text()).find(".swf") != std::string::npos ? "FLASH" : "图片";
  return text;
}

std::string DefaultStopDate(const DateTime& today) {
  int year = today.year, month = today.month + 1;
  if (month > 12) month = 1, ++year;
  const DateTime following_first = month == 12 ? DateTime{year + 1, 1, 1} : DateTime{year, month + 1, 1};
  const int last = DateAdd("d", -1, following_first).day;
  const int day = today.day > last ? last : today.day;
  return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

std::string AdFormHead(bool empty_line_before_body) {
  std::string out =
      "<html>\r\n"
      "<head>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
      "<title>VEXO System</title>\r\n"
      "<script language=\"javascript\" src=\"images/js.js\"></script>\r\n"
      "<style type=\"text/css\">\r\nbody {background-color: #F7F3F7;}\r\n</style>\r\n"
      "<link href=\"../admin/Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
      "<style type=\"text/css\">\r\n.style1 {color: #FFFFFF; font-weight: bold;}\r\n</style>\r\n"
      "</head>\r\n";
  if (empty_line_before_body) out += "\r\n";
  out += "<body>\r\n";
  return out;
}

}  // namespace tarvenix
