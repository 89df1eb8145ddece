/*
 * Builds the region search band as HTML and writes it through WriteMadeFromFile, under a key that
 * holds the block's name and the type names. The maker writes in page order: the opening markup,
 * the city script, the province list, the city and type lists, then the button and closing tags.
 * Province rows are read through page.Rs and page.sql, which are overwritten on the way, so a
 * caller must not count on either keeping its value.
 */
#include "pages/search/region_search_form.h"

#include <string>

#include "pages/posting/notice_choices.h"
#include "runtime/block_key.h"
#include "runtime/made_from_file.h"
#include "runtime/page.h"

namespace tarvenix::search {
namespace {

constexpr std::string_view kFieldBackground = "#FFFFF4";
// HTML does not collapse this character as it does ordinary spaces, so several in a row keep their
// width in the spacer cells.
constexpr std::string_view kIdeographicSpace = "\u3000";

// The cities as a script array [name, province id, id] and the function
// that refills the city list with those of one province.
constexpr RefillScript kCityRefill{"select shi, sheng, id from shi order by paixu desc",
                                   "subcat", "onecount", "changelocation", "locationid", "shi", true};

// Collects the options in one string and writes the list only after the last row is read and the
// recordset closed.
void WriteProvinceSelect(Page& page) {
  page.Rs = Recordset();
  page.sql = "select * from sheng order by paixu desc";
  page.Rs.Open(page.sql, page.conn, adOpenKeyset, adLockReadOnly);
  // Both ends are true at once only when the recordset has no rows.
  if (page.Rs.Bof() && page.Rs.Eof()) {
    page.Response.Write(kNoProvinceText);
    page.Response.End();
  }
  // The handler passes the chosen option's value, a province id, to changelocation. It finds the
  // list through the form name myform and the field name sheng, so these names must change
  // together. The placeholder sends 0.
  std::string select =
      "&nbsp;<select name=\"sheng\" size=\"1\" style=\"background-color: " + std::string(kFieldBackground) +
      "\" onChange=\"changelocation(document.myform.sheng.options[document.myform.sheng.selectedIndex].value)\">\r\n"
      "<option value=\"0\" selected>选择省区</option>\r\n";
  for (; !page.Rs.Eof(); page.Rs.MoveNext()) {
    select += "<option value=\"" + HtmlEncode(Trim(page.Rs("id").Text())) + "\">" +
              HtmlEncode(Trim(page.Rs("sheng").Text())) + "</option>\r\n";
  }
  page.Rs.Close();
  page.Response.Write(select + "</select>\r\n");
}

// The city list starts with just its placeholder, 0, because the script fills it in the browser.
// No type is marked as selected, so the browser preselects the first, and a form sent untouched
// carries leixing=1.
std::string CityAndTypeSelects(const SiteSettings& settings) {
  std::string html = "<select name=\"shi\" style=\"background-color: " + std::string(kFieldBackground) +
                     "\">\r\n<option value=\"0\" selected>选择市区</option>\r\n</select>\r\n";
  html += "<select name=\"leixing\" style=\"background-color: " + std::string(kFieldBackground) + "\">\r\n";
  // The option's value is the index, not the label: the name at settings.leixing[3] is sent as 3.
  // Index 0 is not offered, and a blank name still gets its option.
  for (int type = 1; type <= 9; ++type) {
    html += "<option value=\"" + std::to_string(type) + "\">" + HtmlEncode(settings.leixing[type]) + "</option>\r\n";
  }
  return html + "</select>\r\n";
}

void MakeRegionSearchForm(Page& page) {
  Response& out = page.Response;
  out.Write(
      "</td>\r\n"
      "<td valign=\"top\" bgcolor=\"#FFFFFF\">"
      "<table width=\"100%\" height=\"4\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" bgcolor=\"#E6E6E6\">\r\n"
      "<tr>\r\n<td></td>\r\n</tr>\r\n</table>\r\n"
      "<table width=\"100%\" height=\"53\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
      "background=\"images/line2.jpg\" style=\"border-collapse: collapse\">\r\n"
      "<tr>\r\n"
      "<td width=\"531\" height=\"55\">"
      "<form name=\"myform\" method=\"POST\" action=\"dusearch.asp\">\r\n"
      "<table width=\"505\" height=\"32\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
      "<tr>\r\n"
      "<td width=\"80\" valign=\"bottom\">" +
      std::string(kIdeographicSpace) +
      "</td>\r\n"
      "<td width=\"85\" valign=\"bottom\"><input name=\"key\" type=\"text\" id=\"key\" size=\"20\" "
      "style=\"background-color: " +
      std::string(kFieldBackground) +
      "\"></td>\r\n"
      "<td align=\"right\" valign=\"bottom\">\r\n");
  page.sql = kCityRefill.rows_sql;
  // Written ahead of the province list, so that changelocation is defined before a visitor can
  // change the province.
  out.Write(RefillScriptText(page.conn, kCityRefill));
  WriteProvinceSelect(page);
  out.Write(CityAndTypeSelects(page.settings));
  out.Write(
      "<input type=\"submit\" name=\"B1\" value=\"搜索\" style=\"background-color: #eeeeee; "
      "border-top: 1px solid #ffffff; border-left: 1px solid #ffffff; border-bottom: 1px solid #a2a2a2; "
      "border-right: 1px solid #a2a2a2; color: #333333; font-size: 9pt; height: 20px\"></td>\r\n"
      "</tr>\r\n"
      "</table>\r\n"
      "</form></td>\r\n"
      "<td width=\"108\" height=\"55\" valign=\"middle\">" +
      std::string(kIdeographicSpace) + std::string(kIdeographicSpace) + std::string(kIdeographicSpace) +
      "</td>\r\n"
      "</tr>\r\n");
}

}  // namespace

void WriteRegionSearchForm(Page& page) {
  // The regions and the settings' type names are all it shows.
  WriteMadeFromFile(page, BlockKey("search/region-form").AddTypeNames(page.settings).Text(),
                    [&] { MakeRegionSearchForm(page); });
}

}  // namespace tarvenix::search
