// The category and region choices of the notice forms: the posting form
// (addxinxi) and the notice editors. Each choice is a pair of lists in the
// form `myform`; changing the first refills the second in the browser from
// a script array of every row of the second level:
//
//   class1 -> class2   array subcat,  count onecount, changelocation(locationid)
//   sheng  -> shi      array subcat1, count onenum,   changelocation1(shengid)
//
// A form writes, in this order, the script, then the first list, then the
// second:
//
//   page.Response.Write(SubcategoryScript(page.conn));
//   const auto categories = TopCategories(page.conn);
//   if (categories.empty()) { page.Response.Write("请先添加栏目。"); page.Response.End(); }
//   page.Response.Write(CategorySelect(categories, notice_class1));
//   page.Response.Write(SingleOptionSelect("class2", "0", "==二级分类=="));
//
// Ids and names are trimmed of blanks; parent ids are matched to ids as
// text. Every list is ordered by `paixu`, larger first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvenix {

class Connection;

struct ChoiceRow {
  std::string id;
  std::string name;
};

// Every top category (table class1) / province (table sheng).
std::vector<ChoiceRow> TopCategories(Connection& conn);
std::vector<ChoiceRow> Provinces(Connection& conn);

// The script blocks that refill `class2` / `shi` of `myform`, over every row
// of class2 / shi.
std::string SubcategoryScript(Connection& conn);
std::string CityScript(Connection& conn);

// The names of one refill script, for a form that needs other names than
// the two above (the region search form: subcat, onecount, changelocation).
struct RefillScript {
  std::string_view rows_sql;  // name, parent id, id
  std::string_view array;
  std::string_view count;
  std::string_view function;
  std::string_view parameter;
  std::string_view list;  // the list of myform it refills
  // The search pages' function declares its parameter once more after
  // emptying the list ("var locationid=locationid;").
  bool declares_parameter_again = false;
};
std::string RefillScriptText(Connection& conn, const RefillScript& names);

// The first lists: the placeholder "==分类==" / "==省份==" (value "0"), then
// one option per row. The row whose id equals `selected` is selected, the
// placeholder when none does. A change calls the refill function.
std::string CategorySelect(const std::vector<ChoiceRow>& categories, std::string_view selected = {});
std::string ProvinceSelect(const std::vector<ChoiceRow>& provinces, std::string_view selected = {});

// A second list before the first is changed: one option, selected.
std::string SingleOptionSelect(std::string_view name, std::string_view value, std::string_view text);

}  // namespace tarvenix
