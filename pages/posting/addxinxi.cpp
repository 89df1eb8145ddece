// The page `addxinxi`: the form on which a logged-in member writes a new
// notice, posted to addxinxichk. It offers the category and region choices,
// the notice types, the days, a display code the member types back, and one
// choice for each prop the member holds. It only reads.
#include <sodium.h>

#include <array>
#include <string>

#include "frame/fragments.h"
#include "includes/errdick.h"
#include "includes/fragments.h"
#include "pages/posting/notice_choices.h"
#include "pages/props/prop_stock.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

using namespace errdick_message;

// Shown where the category or the province list would be when there are no rows for it. The page
// ends there, since a notice could not be given its category or region.
constexpr std::string_view kNoChoicesYet = "请先添加栏目。";

// 1009 to 10007: four or five digits.
constexpr uint32_t kLowestDisplayCode = 1009;
// This is the number of possible codes, not the highest one: the draw gives 0 to 8998, and 8998 +
// 1009 = 10007.
constexpr uint32_t kDisplayCodeCount = 8999;

// `value` is what the form posts, `text` what the member sees.
struct DaysChoice {
  std::string_view value, text;
};
// The values are kept as text because they go straight into the option tags. The array length is
// fixed at seven, so a new choice needs a new length too.
constexpr std::array<DaysChoice, 7> kDays = {{{"1", "一天"},
                                              {"3", "三天"},
                                              {"7", "一周"},
                                              {"15", "半月"},
                                              {"30", "一月"},
                                              {"90", "三月"},
                                              {"999", "长期"}}};
// Must equal one of the values in kDays character for character. Otherwise no option is marked,
// and the browser shows the first one, a single day.
constexpr std::string_view kDefaultDays = "7";

// Six hex digits without the leading #, which ColourList adds for the style but leaves out of the
// posted value. Keep the length equal to the number of entries: with a larger one the rest would
// be empty views and give options without a colour.
constexpr std::array<std::string_view, 28> kTitleColours = {
    "000088", "0000ff", "008800", "008888", "0088ff", "00a010", "1100ff", "111111", "333333", "50b000",
    "880000", "8800ff", "888800", "888888", "8888ff", "aa00cc", "aaaa00", "ccaa00", "ff0000", "ff0088",
    "ff00ff", "ff8800", "ff0005", "ff88ff", "ee0005", "ee01ff", "3388aa", "000000"};

// Plain markup without a form field, so a prop the member does not hold posts nothing at all.
constexpr std::string_view kNoProp = "<font color=\"#767676\">没有道具</font>";

// A stock without a value holds nothing.
int64_t Stock(const Variant& value) { return value.IsBlank() ? 0 : value.Integer(); }

// Label and field both go in as markup, so callers escape any data first, as TextBox does. The
// label may be empty, as in the row of the hidden field.
std::string Row(std::string_view label, std::string_view field) {
  return "      <tr>\r\n"
         "        <td width=\"71\" height=\"25\">" +
         std::string(label) +
         "</td>\r\n"
         "        <td width=\"371\" height=\"25\">" +
         std::string(field) +
         "</td>\r\n"
         "      </tr>\r\n";
}

// The value is escaped because it stands in a quoted attribute and often comes from the member's
// row. Mind the order of the two numbers: 23, 15 makes a box 23 characters wide that takes 15
// characters of typing.
std::string TextBox(std::string_view name, int size, int max_length, std::string_view value) {
  return "<input type=\"text\" name=\"" + std::string(name) + "\" size=\"" + std::to_string(size) +
         "\" maxlength=\"" + std::to_string(max_length) + "\" value=\"" + HtmlEncode(value) + "\">";
}

// For fixed texts only; nothing is escaped.
std::string Hint(std::string_view text) { return "<font color=\"#C95100\">" + std::string(text) + "</font>"; }

// An empty row across both columns of the form table, used for spacing.
std::string Gap(int height) {
  return "      <tr>\r\n        <td colspan=\"2\" height=\"" + std::to_string(height) + "\"></td>\r\n      </tr>\r\n";
}

// Posted as field `a`. The value "0" stands for no colour and is selected at the start. The other
// options show no text, only their colour as background.
std::string ColourList() {
  std::string list = "<select size=\"1\" name=\"a\">\r\n"
                     "<option selected value=\"0\" style=\"color: #000000\">不使用 </option>\r\n";
  for (std::string_view colour : kTitleColours) {
    list += "<option value=\"" + std::string(colour) + "\" style=\"background-color: #" + std::string(colour) +
            "\"> </option>\r\n";
  }
  return list + "</select>";
}

// Posted as field `b`, the number of days to pin the notice. ChoiceCount turns the stock into the
// number of entries: when it gives 3, the list holds "0", "1", "2" and "3". No option is marked as
// selected, so the browser starts on the first, which uses none.
std::string PinDaysList(int64_t stock) {
  std::string list = "<select size=\"1\" name=\"b\">\r\n<option value=\"0\">不使用</option>\r\n";
  const int64_t count = ChoiceCount(stock);
  for (int64_t days = 1; days <= count; ++days) {
    const std::string n = std::to_string(days);
    list += "<option value=\"" + n + "\">" + n + "</option>\r\n";
  }
  return list + "</select>";
}

// The yes-or-no choice of the props `c` and `d`; it posts "1" for use and "0" otherwise.
std::string UseList(std::string_view name) {
  return "<select size=\"1\" name=\"" + std::string(name) +
         "\">\r\n"
         "<option selected value=\"0\">不使用</option>\r\n"
         "<option value=\"1\">使用</option>\r\n"
         "</select>";
}

// Two members tie the steps together. `yzm` must be drawn before WriteForm, which writes it twice,
// and Rs is opened inside WriteForm and stays open so that PropsBlock can read the prop stocks
// from the same row.
class Class106 : public Page {
 public:
  using Page::Page;

  // The writing steps share one table and cannot be reordered: WriteHead ends inside the open left
  // cell, userleft fills it, WriteForm closes it and writes the right cell, and WriteClosing adds
  // the footer row and closes the table.
  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::usercookies(*this);

    // A form with a fresh display code is never served from a cache.
    Response.Buffer(true);
    // A date one day back counts as past even for a browser whose clock runs some hours behind.
    Response.ExpiresAbsolute(DateAdd("d", -1, Now()));
    Response.Expires(0);
    Response.CacheControl("no-cache");

    // Drawn once per view, so the places that show or carry the code agree.
    yzm = DrawDisplayCode();
    WriteHead();
    fragment::userleft(*this);
    WriteForm();
    WriteClosing();

    // WriteForm leaves its recordset open on purpose, so it is closed here, once the last reader
    // is done.
    if (Rs.IsOpen()) Rs.Close();
    closedb();
  }

 private:
  static std::string DrawDisplayCode() {
    // A function-local static is initialised exactly once, even when several threads arrive
    // together, so libsodium is set up before the first draw. The variable exists only for that
    // effect, hence the attribute.
    [[maybe_unused]] static const int sodium_ready = sodium_init();
    // randombytes_uniform excludes its upper bound and spreads the results evenly, which a plain
    // remainder would not do.
    return std::to_string(kLowestDisplayCode + randombytes_uniform(kDisplayCodeCount));
  }

  // Ends inside the left cell of the page table, ready for the member menu.
  void WriteHead() {
    Response.Write(
        "<html>\r\n"
        "<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        "<title>信息发布</title>\r\n"
        "<link href=\"CSS.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
        "</head>\r\n"
        "<body topmargin=\"0\" leftmargin=\"0\">\r\n"
        "<center>\r\n"
        "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" width=\"760\" "
        "height=\"428\">\r\n"
        "  <tr>\r\n"
        "    <td width=\"214\" height=\"356\" valign=\"top\" bgcolor=\"#FFFFFF\" background=\"img/gggbg.jpg\" "
        "align=\"center\">\r\n");
  }

  // Writes the form piece by piece. There are three early ends: no categories, no provinces, and
  // no row for the member. Each comes before the code that needs the missing data. The strings
  // close the left cell first and at the end close the right cell and its row, but not the page
  // table.
  void WriteForm() {
    Response.Write(
        "    </td>\r\n"
        "    <td width=\"558\" height=\"356\" bgcolor=\"#FFFFFF\" align=\"center\" valign=\"top\">\r\n"
        "    <table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
        "width=\"100%\">\r\n"
        "      <tr>\r\n"
        "        <td valign=\"top\">\r\n"
        "    <form method=\"POST\" action=\"addxinxichk.asp\" name=\"myform\">\r\n"
        "    <table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
        "width=\"99%\">\r\n"
        "      <tr>\r\n"
        "        <td colspan=\"2\" height=\"25\"><b><font color=\"#DB0000\">发布信息</font></b></td>\r\n"
        "      </tr>\r\n"
        "      <tr>\r\n"
        "        <td colspan=\"2\" height=\"1\" bgcolor=\"#E8E8E8\"></td>\r\n"
        "      </tr>\r\n" +
        Gap(10));

    // Each script is written before its lists, from the second level's rows.
    std::string category = SubcategoryScript(conn);
    // The cell is written by hand instead of through Row, because the script and the lists go out
    // in separate steps and the empty case ends the page between them.
    Response.Write("      <tr>\r\n        <td width=\"71\" height=\"25\">信息类别</td>\r\n"
                   "        <td width=\"371\" height=\"25\">" +
                   category);
    const std::vector<ChoiceRow> categories = TopCategories(conn);
    if (categories.empty()) {
      Response.Write(kNoChoicesYet);
      Response.End();
    }
    // The second list starts with a single entry of value "0", so the field class2 is posted even
    // when no subcategory was chosen.
    Response.Write(CategorySelect(categories) + SingleOptionSelect("class2", "0", "==二级分类==") +
                   "</td>\r\n      </tr>\r\n");

    Response.Write(Row("信息标题：", TextBox("biaoti", 40, 40, "") + "（" + Hint("40字以内") + "）"));
    Response.Write(Row("服务类型：", TypeList()));
    // The fee starts at "0", which the hint beside the field explains as open to negotiation.
    Response.Write(Row("服务费用：", TextBox("jiage", 10, 30, "0") + "元（" + Hint("建议写清楚有关费用方面的信息，") +
                                         "0" + Hint("元表示面议") + "）"));

    Response.Write("      <tr>\r\n        <td width=\"71\" height=\"25\">服务地区：</td>\r\n"
                   "        <td width=\"371\" height=\"25\">" +
                   CityScript(conn));
    // Same pattern as the categories: script first, then the test for an empty list, then the two
    // linked lists. The city list also starts with one entry of value "0".
    const std::vector<ChoiceRow> provinces = Provinces(conn);
    if (provinces.empty()) {
      Response.Write(kNoChoicesYet);
      Response.End();
    }
    Response.Write(ProvinceSelect(provinces) + SingleOptionSelect("shi", "0", "==市地==") +
                   "</td>\r\n      </tr>\r\n");

    Response.Write(Row("详细说明：", "<textarea rows=\"10\" name=\"memo\" cols=\"70\"></textarea>"));

    // The row is found by the name in the member cookie, bound as a parameter. It serves twice,
    // for the contact fields below and for the prop columns a to d in PropsBlock, so keep those
    // columns if the star is ever replaced by a list.
    Rs = Recordset();
    sql = "select * from [user] where username = ?";
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {Request.Cookies(kMemberCookie, "username")});
    // A cookie name without a row in the table must stop here, as the lines below read columns of
    // the current row.
    if (Rs.Eof()) {
      errdick(kNoMemberRecord);
      Response.End();
    }
    // The member's stored data is only a starting value. It can be changed for this notice, and
    // this page writes nothing back.
    Response.Write(Row("联系人：", TextBox("name", 23, 15, Rs("name").Text())));
    Response.Write(Row("email：", TextBox("email", 23, 40, Rs("email").Text()) + "（" +
                                      Hint("该邮件地址将接收你的交易信息") + "）"));
    Response.Write(Row("QQ号码：", TextBox("qq", 23, 40, Rs("qq").Text())));
    Response.Write(Row("联系电话：", TextBox("dianhua", 23, 40, Rs("dianhua").Text())));
    Response.Write(Row("发布天数：", DaysList() + "天"));
    Response.Write(Row("联系方式：", TextBox("dizhi", 50, 30, "") + " *"));
    // The code is shown as text beside the input. The same value goes into the hidden field yzm1
    // of the next row, so the form posts both what was typed and what was displayed.
    Response.Write(Row("验证号码：", "<input type=\"password\" name=\"yzm\" size=\"5\" maxlength=\"30\">"
                                     "<font color=\"#db0000\" style=\"background-color: #FFFFFF\">" +
                                         yzm + "</font> *"));
    Response.Write(Row("", "<input type=\"hidden\" name=\"yzm1\" id=\"yzm1\" size=\"8\" maxlength=\"5\" value=\"" +
                               yzm + "\">"));
    // Has to run while Rs still stands on the member's row.
    Response.Write(PropsBlock());
    Response.Write(Gap(10) +
                   "      <tr>\r\n"
                   "        <td align=\"center\"><input type=\"submit\" value=\"提交发布\" name=\"I1\"></td>\r\n"
                   "        <td align=\"center\"><input type=\"reset\" value=\"取消发布\" name=\"I2\"></td>\r\n"
                   "      </tr>\r\n"
                   "    </table>\r\n"
                   "    </form>\r\n"
                   "        </td>\r\n"
                   "        <td width=\"4\" bgcolor=\"#e6e6e6\"></td>\r\n"
                   "      </tr>\r\n"
                   "    </table>\r\n"
                   "    </td>\r\n"
                   "  </tr>\r\n");
  }

  // The number 1 to 9 is posted, the name from the settings is only shown. Index 0 is not used, so
  // settings.leixing must be valid from 1 through 9. The names are escaped because they are
  // settings and not literals of this page.
  std::string TypeList() const {
    std::string list = "<select size=\"1\" name=\"leixing\">\r\n";
    for (int type = 1; type <= 9; ++type) {
      list += "<option value=\"" + std::to_string(type) + "\">" + HtmlEncode(settings.leixing[type]) +
              "</option>\r\n";
    }
    return list + "</select>";
  }

  // Marks the entry equal to kDefaultDays, so the form opens on one week.
  static std::string DaysList() {
    std::string list = "<select size=\"1\" name=\"days\" style=\"background-color: #FFCCFF\">\r\n";
    for (const DaysChoice& days : kDays) {
      list += std::string("<option ") + (days.value == kDefaultDays ? "selected " : "") + "value=\"" +
              std::string(days.value) + "\">" + std::string(days.text) + "</option>\r\n";
    }
    return list + "</select>";
  }

  // The four props, each offered only when the member's stock holds some.
  std::string PropsBlock() {
    // Blank columns count as zero through Stock, so they show the same note as a used-up prop.
    const int64_t a = Stock(Rs("a")), b = Stock(Rs("b")), c = Stock(Rs("c")), d = Stock(Rs("d"));
    // `cell` makes one centred column. `band` makes a coloured strip across all four columns; with
    // an empty colour it leaves the bgcolor attribute out, so band(10, "") is a plain gap of 10.
    auto cell = [](const std::string& content) { return "          <td align=\"center\">" + content + "</td>\r\n"; };
    auto band = [](int height, std::string_view colour) {
      return "        <tr>\r\n          <td colspan=\"4\" height=\"" + std::to_string(height) + "\"" +
             (colour.empty() ? std::string() : " bgcolor=\"" + std::string(colour) + "\"") +
             "></td>\r\n        </tr>\r\n";
    };
    // The heading row and the choice row must keep the same order: title colour for a, pinning for
    // b, picture upload for c, passing without approval for d. A prop moved in one row but not in
    // the other would stand under the wrong heading.
    return "      <tr>\r\n"
           "        <td colspan=\"2\">\r\n"
           "        <table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
           "width=\"100%\">\r\n" +
           band(10, "") + band(5, "#FFCC00") + band(8, "#eeeeee") + band(10, "") +
           "        <tr>\r\n" + cell("信息标题变色") + cell("当前信息置顶") +
           cell("<font color=\"#DB0000\">上传相关图片</font>") + cell("直接通过验证") +
           "        </tr>\r\n"
           "        <tr>\r\n" +
           cell(a > 0 ? ColourList() : std::string(kNoProp)) + cell(b > 0 ? PinDaysList(b) : std::string(kNoProp)) +
           cell(c > 0 ? UseList("c") : std::string(kNoProp)) + cell(d > 0 ? UseList("d") : std::string(kNoProp)) +
           "        </tr>\r\n"
           "        </table>\r\n"
           "        </td>\r\n"
           "      </tr>\r\n";
  }

  // The footer sits in a row across both columns of the page table that WriteHead opened; after it
  // the table and the document are closed.
  void WriteClosing() {
    Response.Write(
        "  <tr>\r\n"
        "    <td colspan=\"2\" height=\"26\">\r\n");
    fragment::end(*this);
    Response.Write(
        "    </td>\r\n"
        "  </tr>\r\n"
        "</table>\r\n"
        "</center>\r\n"
        "</body>\r\n"
        "</html>\r\n");
  }

  void errdick(int64_t message) { fragment::errdick(*this, message); }
  void closedb() { fragment::closedb(*this); }

  std::string yzm;  // the display code of this view
};

}  // namespace

TARVENIX_PAGE("addxinxi", Class106);

}  // namespace tarvenix
