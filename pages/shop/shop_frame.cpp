/*
 * Builds a whole shop page around the content a derived page supplies. AspClassInit looks up the
 * owner, saves the fields needed later, then writes the head, the upper grid, the derived page's
 * WriteContent and the rest of the grid. Both grid writers walk the same kGrid table, the first
 * stopping at the slot and the second resuming after it, so the order of that table is the order
 * of the HTML. Sizes and image names are computed from grid coordinates, which ties the width and
 * height tables to the pictures in sdpic.
 */
#include "pages/shop/shop_frame.h"

#include <array>
#include <string>

#include "frame/everyday_tools.h"
#include "frame/outside_links.h"
#include "frame/popups.h"
#include "includes/fragments.h"
#include "platform/settings/installation.h"

namespace tarvenix::shop {
namespace {

// Pixels per column. The first nineteen add up to 779, the width of the grid table; the twentieth
// is the one-pixel column for the spacer that ends each row, so no GridCell reaches it.
constexpr std::array<int, 20> kColumnWidths = {35, 16, 4, 4, 82, 89, 87, 92, 27, 63,
                                               17, 17, 27, 42, 20, 41, 67, 7, 42, 1};
// Pixels per row, with row 1 at index 0. The spacer at the end of a row has this height and holds
// the row open even when its cells span further down.
constexpr std::array<int, 15> kRowHeights = {57, 93, 43, 19, 35, 20, 52, 38, 188, 19, 239, 49, 9, 30, 23};

// A kind's place in kGrid matters: WriteGridUpToSlot writes nothing for kTools and kEmptyBox, and
// WriteGridAfterSlot draws a kind it has no case for as a plain slice.
enum class Cell { kSlice, kLinkedSlice, kShopName, kVip, kFlash, kNavLink, kMailLink, kLogin, kSlot, kTools, kEmptyBox };

struct GridCell {
  // Coordinates count from 1 and both ends are inclusive. The last column comes before the last
  // row, so {2, 2, 11, 3} means rows 2 to 3 and columns 2 to 11.
  int row, first_column, last_column, last_row;
  Cell kind;
  // Used unchanged by kLinkedSlice, while kNavLink appends the owner's username query to it. Other
  // kinds ignore it.
  std::string_view target = {};
};

// Row by row, each cell where it starts; every column is covered once.
constexpr GridCell kGrid[] = {
    {1, 1, 2, 1, Cell::kSlice},
    {1, 3, 9, 1, Cell::kShopName},
    {1, 10, 10, 1, Cell::kLinkedSlice, "index.asp"},
    {1, 11, 13, 1, Cell::kLinkedSlice, "add.asp"},
    {1, 14, 15, 1, Cell::kLinkedSlice, "help.asp"},
    {1, 16, 19, 1, Cell::kVip},
    {2, 1, 1, 3, Cell::kSlice},
    {2, 2, 11, 3, Cell::kFlash},
    {2, 12, 19, 2, Cell::kSlice},
    {3, 12, 19, 4, Cell::kSlice},
    {4, 1, 3, 5, Cell::kSlice},
    {4, 4, 5, 5, Cell::kNavLink, "sdindex.asp"},
    {4, 6, 6, 5, Cell::kNavLink, "sdspzs.asp"},
    {4, 7, 7, 5, Cell::kNavLink, "sdxx.asp"},
    {4, 8, 8, 5, Cell::kMailLink},
    {4, 9, 11, 5, Cell::kNavLink, "sdlx.asp"},
    {5, 12, 12, 8, Cell::kSlice},
    {5, 13, 17, 7, Cell::kLogin},
    {5, 18, 19, 7, Cell::kSlice},
    {6, 1, 11, 6, Cell::kSlice},
    {7, 1, 4, 15, Cell::kSlice},
    {7, 5, 11, 12, Cell::kSlot},
    {8, 13, 19, 8, Cell::kSlice},
    {9, 12, 12, 9, Cell::kSlice},
    {9, 13, 17, 9, Cell::kTools},
    {9, 18, 19, 9, Cell::kSlice},
    {10, 12, 19, 10, Cell::kSlice},
    {11, 12, 12, 15, Cell::kSlice},
    {11, 13, 17, 11, Cell::kEmptyBox},
    {11, 18, 19, 11, Cell::kSlice},
    {12, 13, 19, 13, Cell::kSlice},
    {13, 5, 11, 15, Cell::kSlice},
    {14, 13, 14, 14, Cell::kLinkedSlice, "index.asp"},
    {14, 15, 16, 14, Cell::kLinkedSlice, "add.asp"},
    {14, 17, 18, 14, Cell::kLinkedSlice, "help.asp"},
    {14, 19, 19, 14, Cell::kSlice},
    {15, 13, 19, 15, Cell::kSlice},
};

// The tools box's fixed labels; the addresses are the installation's
// everyday-tools rows, in the same order.
constexpr std::array<std::string_view, 16> kToolLabels = {
    "万 年 历", "澄岭地图", "火车查询", "网络银行", "IP 查 询", "手机查询", "在线杀毒", "邮编区号",
    "电视预告", "百度伴侣", "股票查询", "词典搜索", "彩票查询", "天气预报", "飞机航班", "星座运程"};

// Sums the columns covered, shifting to the zero-based array: columns 4 to 5 give 4 + 82 = 86
// pixels.
int Width(const GridCell& c) {
  int width = 0;
  for (int column = c.first_column; column <= c.last_column; ++column) width += kColumnWidths[column - 1];
  return width;
}

// Same for rows: rows 4 to 5 give 19 + 35 = 54 pixels.
int Height(const GridCell& c) {
  int height = 0;
  for (int row = c.row; row <= c.last_row; ++row) height += kRowHeights[row - 1];
  return height;
}

// Named after the cell's top left corner, so row 9, column 13 gives 111_r9_c13. Moving a cell's
// start in kGrid therefore asks for a different picture file.
std::string SliceName(const GridCell& c) {
  return "111_r" + std::to_string(c.row) + "_c" + std::to_string(c.first_column);
}

std::string SliceImage(const GridCell& c) {
  const std::string name = SliceName(c);
  return "<img name=\"" + name + "\" src=\"sdpic/" + name + ".jpg\" width=\"" + std::to_string(Width(c)) +
         "\" height=\"" + std::to_string(Height(c)) + "\" border=\"0\" alt=\"\">";
}

// "<td rowspan=.. colspan=..", without the closing ">".
std::string CellStart(const GridCell& c) {
  // Spans are written only when above one. The Flash cell, rows 2 to 3 and columns 2 to 11, gets
  // rowspan 2 and colspan 10.
  std::string td = "<td";
  if (c.last_row > c.row) td += " rowspan=\"" + std::to_string(c.last_row - c.row + 1) + "\"";
  if (c.last_column > c.first_column) td += " colspan=\"" + std::to_string(c.last_column - c.first_column + 1) + "\"";
  return td;
}

// Puts the slice behind the cell so that text can lie on it. Unlike CellStart it closes the tag,
// so extra attributes must come through `more`, starting with a space.
std::string BackgroundCellStart(const GridCell& c, std::string_view more = {}) {
  return CellStart(c) + " width=\"" + std::to_string(Width(c)) + "\" height=\"" + std::to_string(Height(c)) +
         "\"" + std::string(more) + " background=\"sdpic/" + SliceName(c) + ".jpg\">";
}

// Serves two ends: the grid's top row uses it to fix column widths, and the end of each later row
// uses it to fix the height.
std::string Spacer(int width, int height) {
  return "<td><img src=\"sdpic/spacer.gif\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" border=\"0\" alt=\"\"></td>";
}

std::string FlashCell(const GridCell& c) {
  const InstallationSettings& setup = Installation();
  std::string codebase = setup.Get("FlashPluginAddress");
  std::string html = CellStart(c) + ">";
  html += "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"";
  // With no address configured the attribute is left out; otherwise the version suffix is joined
  // on before encoding.
  if (!codebase.empty()) html += " codebase=\"" + HtmlEncode(codebase + "#version=6,0,29,0") + "\"";
  // 481 by 136 is the size of this cell, columns 2 to 11 and rows 2 to 3 (93 + 43), so a change to
  // those tables must be repeated here.
  html +=
      " width=\"481\" height=\"136\">\r\n"
      "<param name=\"movie\" value=\"sdpic/intro.swf\">\r\n"
      "<param name=\"quality\" value=\"high\">\r\n"
      // Browsers other than the old ActiveX one play the movie through the
      // inner object; one that cannot play it (every browser of today) shows
      // the inner object's own content, the banner picture. An <embed> here
      // would show the browser's "no longer supported" box instead.
      "<object type=\"application/x-shockwave-flash\" data=\"sdpic/intro.swf\" width=\"481\" height=\"136\">\r\n"
      "<param name=\"quality\" value=\"high\">\r\n"
      "<img src=\"sdpic/intro.jpg\" width=\"481\" height=\"136\" border=\"0\" alt=\"\">"
      "</object></object></td>";
  return html;
}

std::string LoginCell(const GridCell& c, FrameKind kind) {
  std::string html = BackgroundCellStart(c, " valign=\"top\"") + "\r\n";
  html +=
      "<table width=\"90%\" border=\"0\" align=\"right\" cellpadding=\"3\" cellspacing=\"0\" class=\"font_10_e_black\">\r\n"
      "<form name=\"userLogin\" method=\"post\" action=\"loginchk.asp\">\r\n"
      "<tr>\r\n"
      "<td align=\"right\" nowrap><font color=\"#5E5E5E\">&nbsp;登陆帐号：</font></td>\r\n"
      "<td><input name=\"username\" type=\"text\" id=\"username2\" maxlength=\"20\" size=\"11\">";
  // The two branches differ only in a line break before the closing tag.
  html += kind == FrameKind::kShowcase ? "</td>\r\n" : "\r\n</td>\r\n";
  html +=
      "</tr>\r\n"
      "<tr>\r\n"
      "<td align=\"right\" nowrap><font color=\"#5E5E5E\">&nbsp;登陆密码：</font></td>\r\n"
      "<td><input name=\"password\" type=\"password\" id=\"password2\" maxlength=\"40\" size=\"11\"></td>\r\n"
      "</tr>\r\n"
      "<tr>\r\n"
      "<td align=\"right\">" +
      frame::PopupButton("免费注册", "reg.asp", frame::kRegistrationPopupHeight) +
      "</td>\r\n"
      "<td><input type=\"submit\" name=\"I3\" value=\"用户登陆\"></td>\r\n"
      "</tr>\r\n"
      "<tr>\r\n"
      "<td align=\"right\">" +
      frame::PopupButton("密码找回", "GetPWD.asp", 328) + "</td>\r\n<td>" +
      frame::PopupButton("查看帮助", "help.asp", 328) +
      "</td>\r\n"
      "</tr>\r\n"
      "</form>\r\n"
      "</table></td>";
  return html;
}

std::string ToolsCell(const GridCell& c) {
  const std::vector<frame::ToolLink> tools = frame::EverydayTools();
  auto anchor = [&](size_t i) {
    // The sixteen labels decide how many links there are. A missing settings row leaves its link
    // with an empty address, and rows beyond the sixteenth are ignored.
    frame::ToolLink link{std::string(kToolLabels[i]), i < tools.size() ? tools[i].address : std::string()};
    return frame::ToolAnchor(link);
  };
  std::string html = BackgroundCellStart(c, " valign=\"middle\"") + "\r\n";
  html += "<table width=\"95%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" class=\"font_10_e_black\">\r\n";
  // Takes labels in pairs, so i + 1 stays in range only while their number is even; sixteen make
  // eight rows. The bracket opens in the left cell and closes in the right one.
  for (size_t i = 0; i < kToolLabels.size(); i += 2) {
    html += "<tr>\r\n<td width=\"55%\" height=\"22\">[ " + anchor(i) + "</td>\r\n<td width=\"45%\" height=\"22\">" +
            anchor(i + 1) + " ]</td>\r\n</tr>\r\n";
  }
  return html + "</table></td>";
}

}  // namespace

// The result brings its own question mark, so the address before it must not have a query already.
std::string UsernameQuery(std::string_view username) { return "?username=" + UrlEncode(username); }

// Null and empty are ruled out before comparing, so that an unset flag counts as neither VIP nor
// ordinary. Such an owner gets an empty VIP cell and no listing.
bool IsVip(const Variant& vip) { return !vip.IsNull() && !vip.IsEmpty() && vip == Variant(1); }
bool IsOrdinary(const Variant& vip) { return !vip.IsNull() && !vip.IsEmpty() && vip == Variant(0); }

ShopPage::ShopPage(HostObjects& host, FrameKind kind) : Page(host), kind_(kind) {}

void ShopPage::closedb() { fragment::closedb(*this); }

// Runs the page in a fixed order: connection and settings first, then the owner, then the output
// from top to bottom.
void ShopPage::AspClassInit() {
  fragment::conn(*this);
  fragment::config(*this);

  username = Trim(Request("username"));
  Rs = Recordset();
  sql = "select * from [user] where username = ?";
  // The name is bound as a parameter, not pasted into the SQL.
  Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {username});
  // Everything below reads the owner row, so it relies on Response.End not returning.
  if (Rs.Eof()) {
    Response.Write(kNoOwnerText);
    Response.End();
  }
  // Saved now because a list page closes Rs in WriteContent and then still tests vip.
  vip = Rs("vip");
  owner_username = Rs("username").Text();
  owner_id = Rs("id").Text();
  const std::string sdname = Rs("sdname").Text();

  Response.Write("\r\n");
  Response.Write(frame::kOpenWindowScript);
  WriteHead(sdname);
  WriteGridUpToSlot(sdname);
  WriteContent();
  // Closes the row that WriteContent left open, then its table and the slot cell.
  Response.Write("</tr>\r\n</table></td>\r\n");
  WriteGridAfterSlot();
}

// Decides both the repeat rule in WriteHead and the ground colour of the grid.
bool ShopPage::StretchesColumns() const { return kind_ == FrameKind::kHome || kind_ == FrameKind::kShowcase; }

void ShopPage::WriteHead(const std::string& sdname) {
  std::string head = "<html>\r\n<head>\r\n<title>" + HtmlEncode(settings.title) + "-" + HtmlEncode(sdname) +
                     "</title>\r\n"
                     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                     "<style type=\"text/css\">\r\n<!--\r\nbody {\r\n"
                     "\tmargin-left: 0px;\r\n\tmargin-top: 0px;\r\n\tmargin-right: 0px;\r\n\tmargin-bottom: 0px;\r\n";
  // The home page takes its ground from this rule, so its body tag below has no bgcolor.
  if (kind_ == FrameKind::kHome) head += "\tbackground-color: #999999;\r\n";
  head +=
      "}\r\n-->\r\n</style>\r\n"
      "<link href=\"CSS.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
      "<style type=\"text/css\">\r\n<!--\r\n"
      ".style1 {font-size: 12pt; font-weight: bold}\r\n";
  // The shop's home and showcase can run longer than the grid: the boxes on
  // the right are drawn once, not again below themselves.
  if (StretchesColumns()) head += "td[background*=\"_c13.jpg\"] {background-repeat: no-repeat}\r\n";
  if (kind_ == FrameKind::kCard) head += ".style2 {color: #000000}\r\n.STYLE3 {color: #DB0000}\r\n";
  head += "-->\r\n</style>\r\n</head>\r\n";
  head += kind_ == FrameKind::kHome ? "<body>\r\n" : "<body bgcolor=\"#ffffff\">\r\n";
  Response.Write(head);
}

// Writes the grid as far as the opened slot cell and leaves that cell, its row and the table open
// for the content and WriteGridAfterSlot.
void ShopPage::WriteGridUpToSlot(const std::string& sdname) {
  // Every tab of a shop is centred like the other public pages, so that the
  // grid stays where it is from one tab to the next.
  std::string html = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"779\" align=\"center\"";
  // The grid's light ground behind every slice, so that the columns run
  // down as far as the content does.
  if (StretchesColumns()) html += " bgcolor=\"#E8EEF6\"";
  html += ">\r\n<tr>\r\n";
  // A first row of spacers, one per column, sets the widths that the spanning cells below depend
  // on.
  for (int width : kColumnWidths) html += Spacer(width, 1);
  html += "\r\n</tr>\r\n";

  // Links carry the name as stored in the owner row, not as typed in the request.
  const std::string query = UsernameQuery(owner_username);
  int row = 0;
  for (const GridCell& c : kGrid) {
    if (c.row != row) {
      // A change of row number ends the previous row with its height spacer. Row 0 means nothing
      // is open yet.
      if (row != 0) html += Spacer(1, kRowHeights[row - 1]) + "\r\n</tr>\r\n";
      row = c.row;
      html += "<tr>\r\n";
    }
    switch (c.kind) {
      case Cell::kSlice:
        html += CellStart(c) + ">" + SliceImage(c) + "</td>\r\n";
        break;
      case Cell::kLinkedSlice:
        html += CellStart(c) + "><a href=\"" + std::string(c.target) + "\">" + SliceImage(c) + "</a></td>\r\n";
        break;
      case Cell::kNavLink:
        html += CellStart(c) + "><a href=\"" + std::string(c.target) + query + "\">" + SliceImage(c) + "</a></td>\r\n";
        break;
      case Cell::kMailLink:
        html += CellStart(c) + "><a href=\"#\" onClick=\"MM_openBrWindow('sd_mail.asp?id=" + HtmlEncode(owner_id) +
                "','','scrollbars=yes,resizable=yes,width=380,height=380')\">" + SliceImage(c) + "</a></td>\r\n";
        break;
      case Cell::kShopName:
        html += BackgroundCellStart(c) + "<span class=\"style1\">" + HtmlEncode(sdname) + "</span></td>\r\n";
        break;
      case Cell::kVip:
        html += CellStart(c) + ">";
        if (IsVip(vip)) html += "<img src=\"sdpic/vip111_r1_c16.jpg\" width=\"157\" height=\"57\" title=\"当前状态为贵宾会员\">";
        if (IsOrdinary(vip)) {
          html +=
              "<a href=\"#\" onClick=\"MM_openBrWindow('sd_pay.asp','',"
              "'scrollbars=yes,resizable=yes,width=480,height=460')\">"
              "<img src=\"sdpic/111_r1_c16.jpg\" width=\"157\" height=\"57\" border=\"0\" "
              "title=\"当前状态为普通会员，点击升级VIP\"></a>";
        }
        html += "</td>\r\n";
        break;
      case Cell::kFlash:
        html += FlashCell(c) + "\r\n";
        break;
      case Cell::kLogin:
        html += LoginCell(c, kind_) + "\r\n";
        break;
      case Cell::kSlot:
        // 457 is the sum of columns 5 to 11. Returning here is what hands over to WriteContent.
        html += CellStart(c) + " width=\"457\" valign=\"top\" background=\"sdpic/111_r7_c5.jpg\">";
        Response.Write(html);
        return;
      case Cell::kTools:
      case Cell::kEmptyBox:
        break;
    }
  }
}

// Must follow WriteContent and the closing tags after it, since it starts inside the still open
// row 7.
void ShopPage::WriteGridAfterSlot() {
  std::string html;
  // This has to equal the slot's row in kGrid. The next cell is in row 8, so the first thing
  // written is row 7's 52-pixel spacer.
  int row = 7;
  bool past_slot = false;
  for (const GridCell& c : kGrid) {
    if (!past_slot) {
      // Skips every cell up to and including the slot, which are already written.
      past_slot = c.kind == Cell::kSlot;
      continue;
    }
    if (c.row != row) {
      html += Spacer(1, kRowHeights[row - 1]) + "\r\n</tr>\r\n<tr>\r\n";
      row = c.row;
    }
    switch (c.kind) {
      case Cell::kTools:
        html += ToolsCell(c) + "\r\n";
        break;
      case Cell::kEmptyBox:
        html += BackgroundCellStart(c) + "&nbsp;</td>\r\n";
        break;
      case Cell::kLinkedSlice:
        html += CellStart(c) + "><a href=\"" + std::string(c.target) + "\">" + SliceImage(c) + "</a></td>\r\n";
        break;
      default:
        html += CellStart(c) + ">" + SliceImage(c) + "</td>\r\n";
        break;
    }
  }
  // The loop closes a row only when the next begins, so the last one, row 15, is closed here.
  html += Spacer(1, kRowHeights[row - 1]) + "\r\n</tr>\r\n</table>\r\n</body>\r\n</html>\r\n";
  Response.Write(html);
}

}  // namespace tarvenix::shop
