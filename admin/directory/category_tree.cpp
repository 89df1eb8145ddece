// The web directory's category tree as choice options.
#include <string>

#include "admin/directory/directory_fragments.h"
#include "runtime/page.h"

namespace tarvenix {
namespace {

constexpr std::string_view kPendingMark = "(未审核)";
constexpr std::string_view kPathSeparator = "＞";

}  // namespace

void CategoryTree::OpenLevel(int i, std::string_view condition, const Params& params) {
  const std::string columns = marks_ == Marks::kPending ? "classid, classname, verity" : "classid, classname";
  Rs[i] = Recordset();
  Rs[i].Open("select " + columns + " from feilei where " + std::string(condition) + " order by classid",
             page_.conn, adOpenForwardOnly, adLockReadOnly, params);
}

void CategoryTree::WriteOption(int i) {
  std::string label;
  for (int j = 0; j < i; ++j) {
    label += Rs[j]("classname").Text();
    label += kPathSeparator;
  }
  label += Rs[i]("classname").Text();
  if (marks_ == Marks::kPending) {
    fujia.clear();
    if (Rs[i]("verity").Text() != "1") fujia = kPendingMark;
    label += fujia;
  }
  page_.Response.Write("<option value='" + AttributeEncode(Rs[i]("classid").Text()) + "'>" + HtmlEncode(label) +
                       "</option>\r\n");
}

void CategoryTree::WriteList(std::string_view top_condition) {
  OpenLevel(0, "topclass = 0 " + std::string(top_condition), {});
  while (!Rs[0].Eof()) {
    WriteOption(0);
    listunder(1);
    Rs[0].MoveNext();
  }
}

void CategoryTree::listunder(int i) {
  page_.Procedure("listunder", [&] {
    OpenLevel(i, "topclass = ?", {Rs[i - 1]("classid")});
    while (!Rs[i].Eof()) {
      WriteOption(i);
      if (i < kDeepestCategoryLevel) listunder(i + 1);
      Rs[i].MoveNext();
    }
  });
}

}  // namespace tarvenix
