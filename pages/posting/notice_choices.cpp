#include "pages/posting/notice_choices.h"

#include "platform/db/recordset.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"

namespace tarvenix {
namespace {

constexpr RefillScript kSubcategories{"select class2, class1, id from class2 order by paixu desc",
                                      "subcat", "onecount", "changelocation", "locationid", "class2"};
constexpr RefillScript kCities{"select shi, sheng, id from shi order by paixu desc",
                               "subcat1", "onenum", "changelocation1", "shengid", "shi"};

std::string Quoted(const Variant& value) { return "\"" + ScriptStringEncode(Trim(value.Text())) + "\""; }

std::string Script(Connection& conn, const RefillScript& s) {
  std::string out = "<script language = \"JavaScript\">\r\n";
  out += "var " + std::string(s.count) + ";\r\n";
  out += std::string(s.count) + "=0;\r\n";
  out += std::string(s.array) + " = new Array();\r\n";
  Recordset rs;
  rs.Open(s.rows_sql, conn, adOpenKeyset, adLockReadOnly);
  int64_t count = 0;
  for (; !rs.Eof(); rs.MoveNext(), ++count) {
    out += std::string(s.array) + "[" + std::to_string(count) + "] = new Array(" + Quoted(rs(0)) + "," +
           Quoted(rs(1)) + "," + Quoted(rs(2)) + ");\r\n";
  }
  rs.Close();
  out += std::string(s.count) + "=" + std::to_string(count) + ";\r\n";
  const std::string list = "document.myform." + std::string(s.list);
  out += "function " + std::string(s.function) + "(" + std::string(s.parameter) + ")\r\n";
  out += "{\r\n";
  out += list + ".length = 0;\r\n";
  if (s.declares_parameter_again)
    out += "var " + std::string(s.parameter) + "=" + std::string(s.parameter) + ";\r\n";
  out += "var i;\r\n";
  out += "for (i=0;i < " + std::string(s.count) + "; i++)\r\n";
  out += "{\r\n";
  out += "if (" + std::string(s.array) + "[i][1] == " + std::string(s.parameter) + ")\r\n";
  out += "{\r\n";
  out += list + ".options[" + list + ".length] = new Option(" + std::string(s.array) + "[i][0], " +
         std::string(s.array) + "[i][2]);\r\n";
  out += "}\r\n";
  out += "}\r\n";
  out += "}\r\n";
  out += "</script>\r\n";
  return out;
}

std::vector<ChoiceRow> Rows(Connection& conn, std::string_view sql) {
  std::vector<ChoiceRow> rows;
  Recordset rs;
  rs.Open(sql, conn, adOpenKeyset, adLockReadOnly);
  for (; !rs.Eof(); rs.MoveNext()) rows.push_back({Trim(rs(0).Text()), Trim(rs(1).Text())});
  rs.Close();
  return rows;
}

std::string Option(std::string_view value, std::string_view text, bool selected) {
  return std::string("<option ") + (selected ? "selected " : "") + "value=\"" + HtmlEncode(value) + "\">" +
         HtmlEncode(text) + "</option>\r\n";
}

std::string FirstSelect(std::string_view name, std::string_view function, std::string_view placeholder,
                        const std::vector<ChoiceRow>& rows, std::string_view selected) {
  bool matched = false;
  std::string options;
  for (const ChoiceRow& row : rows) {
    const bool is_selected = !matched && !selected.empty() && row.id == selected;
    matched = matched || is_selected;
    options += Option(row.id, row.name, is_selected);
  }
  const std::string list = "document.myform." + std::string(name);
  return "<select size=\"1\" name=\"" + std::string(name) + "\" onChange=\"" + std::string(function) + "(" + list +
         ".options[" + list + ".selectedIndex].value)\">\r\n" + Option("0", placeholder, !matched) + options +
         "</select>\r\n";
}

}  // namespace

std::vector<ChoiceRow> TopCategories(Connection& conn) {
  return Rows(conn, "select id, class1 from class1 order by paixu desc");
}

std::vector<ChoiceRow> Provinces(Connection& conn) {
  return Rows(conn, "select id, sheng from sheng order by paixu desc");
}

std::string SubcategoryScript(Connection& conn) { return Script(conn, kSubcategories); }
std::string CityScript(Connection& conn) { return Script(conn, kCities); }
std::string RefillScriptText(Connection& conn, const RefillScript& names) { return Script(conn, names); }

std::string CategorySelect(const std::vector<ChoiceRow>& categories, std::string_view selected) {
  return FirstSelect("class1", kSubcategories.function, "==分类==", categories, selected);
}

std::string ProvinceSelect(const std::vector<ChoiceRow>& provinces, std::string_view selected) {
  return FirstSelect("sheng", kCities.function, "==省份==", provinces, selected);
}

std::string SingleOptionSelect(std::string_view name, std::string_view value, std::string_view text) {
  return "<select size=\"1\" name=\"" + std::string(name) + "\">\r\n" + Option(value, text, true) + "</select>\r\n";
}

}  // namespace tarvenix
