// The lower sections of the home page, fixed text only: the advertising
// module's slots (ads/ad writes each one, or nothing) and the entry links
// into the web directory's categories.
#include <array>
#include <string>

#include "pages/home/blocks.h"
#include "platform/text/number.h"

namespace tarvenix::home {
namespace {

struct DirectoryCategory {
  // Stored for each entry because the ids do not run on: 128 is followed by 561.
  int classid;
  std::string_view label;
};

// Nine rows of eight, in the order shown.
constexpr std::array<DirectoryCategory, 72> kDirectoryCategories = {{
    {65, "音乐mp3"},   {66, "聊天论坛"},  {67, "游戏地带"},  {68, "爱情交友"},  {69, "明星美女"},  {70, "娱乐八卦"},
    {71, "星相命理"},  {72, "影视宽带"},  {73, "体育运动"},  {74, "足球世界"},  {75, "彩票博彩"},  {76, "艺术爱好"},
    {77, "贺卡宠物"},  {78, "动漫卡通"},  {79, "壁纸图片"},  {80, "幽默笑话"},  {81, "电脑网络"},  {82, "硬件天地"},
    {83, "软件下载"},  {84, "程序编程"},  {85, "黑客安全"},  {86, "网站制作"},  {87, "军事国防"},  {88, "文学小说"},
    {89, "旅游休闲"},  {90, "交通地图"},  {91, "留学移民"},  {92, "教育培训"},  {93, "考试论文"},  {94, "英语   MBA"},
    {95, "校园高校"},  {96, "少年儿童"},  {97, "医疗保健"},  {98, "两性生活"},  {99, "时尚服饰"},  {100, "饮食美容"},
    {101, "鲜花礼品"}, {102, "网上购物"}, {103, "法律律师"}, {104, "人才招聘"}, {105, "国外网站"}, {106, "政府组织"},
    {107, "社会文化"}, {108, "科学知识"}, {109, "天文地理"}, {110, "电子家电"}, {111, "手机通信"}, {112, "汽车资讯"},
    {113, "商业贸易"}, {114, "企业黄页"}, {115, "房产家居"}, {116, "建筑环保"}, {117, "生物农业"}, {118, "化工纺织"},
    {119, "金融保险"}, {120, "财经证券"}, {121, "综合网站"}, {122, "省市导航"}, {123, "电视电台"}, {124, "站长赚钱"},
    {125, "图书出版"}, {126, "新闻报刊"}, {127, "热点专题"}, {128, "免费资源"}, {561, "商务服务"}, {562, "办公文教"},
    {563, "招商加盟"}, {564, "广告营销"}, {565, "包装纸品"}, {566, "纺织皮革"}, {567, "机械电工"}, {568, "安全防护"},
}};
// The 72 entries fill nine rows exactly. A row is closed only at its eighth cell, so the number of
// entries has to stay a multiple of this.
constexpr int kDirectoryColumns = 8;

constexpr int kSlots = 10;
// Has to divide kSlots and be at least 2: with 1, the remainder that opens a row would never
// occur.
constexpr int kSlotColumns = 2;
constexpr int kLinkSlots = 20;
// The twenty slots and the one picture after them make 21 cells, three full rows of seven.
constexpr int kLinkColumns = 7;

// A cell of the advertising module's slot `prefix` followed by the two
// digits of `number`.
void AppendSlotCell(std::string& out, std::string_view prefix, int number) {
  // The prefix and number form the id in the script address: "link" with 5 gives link05, "i11037"
  // with 10 gives i1103710.
  out.append("    <td align=\"center\"><script language=\"javascript\" src=\"ads/ad.asp?adid=").append(prefix);
  // Pads to two digits for numbers from 1 to 99; a larger one would simply come out longer.
  if (number < 10) out.push_back('0');
  AppendDecimal(out, number);
  out.append("\"></script></td>\r\n");
}

}  // namespace

// Appends to the caller's text without clearing it, so the table lands inside the cell the band
// has already opened there.
void AppendAdvertisementSlotTable(std::string& out) {
  out.append("<table width=\"100%\" height=\"259\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n");
  for (int slot = 1; slot <= kSlots; ++slot) {
    // Slots count from 1, so odd ones open a row and even ones close it; slot 10 closes the fifth
    // and last row.
    if (slot % kSlotColumns == 1) out.append("  <tr>\r\n");
    AppendSlotCell(out, "i11037", slot);
    if (slot % kSlotColumns == 0) out.append("  </tr>\r\n");
  }
  out.append("</table>\r\n");
}

// Lays the fixed entries out row by row in array order, so moving an entry in the array moves it
// on the page.
void AppendDirectoryCategoryTable(std::string& out) {
  out.append("<table width=\"100%\" border=\"0\" cellpadding=\"1\" cellspacing=\"3\" bgcolor=\"#E6EEF7\">\r\n");
  for (std::size_t i = 0; i < kDirectoryCategories.size(); ++i) {
    // The index counts from 0, unlike the slot loops: 0, 8, 16 and so on open a row, and 7, 15 up
    // to 71 close one.
    if (i % kDirectoryColumns == 0) out.append("  <tr>\r\n");
    const DirectoryCategory& category = kDirectoryCategories[i];
    out.append("    <td width=\"12%\" align=\"center\" bgcolor=\"#FFFFFF\"><a href=\"sc.asp?classid=");
    AppendDecimal(out, category.classid);
    // Labels go out as they stand, without encoding, so a new one has to be valid HTML text
    // already.
    out.append("\">").append(category.label).append("</a></td>\r\n");
    if (i % kDirectoryColumns == kDirectoryColumns - 1) out.append("  </tr>\r\n");
  }
  out.append("</table>\r\n");
}

// Three rows of seven: link01 to link20, then the first network's picture.
void AppendLinkAdvertisementTable(std::string& out) {
  out.append("<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"0\">\r\n");
  // Runs one cell past the slots to make room for the picture.
  for (int cell = 1; cell <= kLinkSlots + 1; ++cell) {
    // Cells 1, 8 and 15 open a row; 7, 14 and 21 close one.
    if (cell % kLinkColumns == 1) out.append("  <tr>\r\n");
    if (cell <= kLinkSlots) {
      AppendSlotCell(out, "link", cell);
    } else {
      // Reached for cell 21 alone, which also closes the last row, so the table depends on this
      // cell being written even when the link has no setting.
      out.append("    <td align=\"center\">").append(AdNetworkReferralLink()).append("</td>\r\n");
    }
    if (cell % kLinkColumns == 0) out.append("  </tr>\r\n");
  }
  out.append("</table>\r\n");
}

}  // namespace tarvenix::home
