// The two twin two-level lists the administrators keep: the notice
// categories (class1 over class2) and the regions (sheng over shi). One
// description per tree names its tables, fields, pages and texts; the
// pages of both trees run the same steps over it.
#pragma once

#include <string_view>

namespace tarvenix::admin_content {

struct TwoLevelTree {
  // Tables; each table's name column is called like the table.
  std::string_view top;    // "class1" / "sheng"
  std::string_view child;  // "class2" / "shi"; its parent column is `top`
  // Pages (links and refreshes use the .asp form).
  std::string_view list_page;        // "fenlei.asp"
  std::string_view add_child_page;   // "fenlei_2.asp"
  std::string_view add_child_check;  // "fenlei_2chk.asp"
  std::string_view top_edit_page;    // "fenleiedit.asp"
  std::string_view child_edit_page;  // "fenlei_2edit.asp"
  std::string_view child_edit_check; // "fenlei_2editchk.asp"
  std::string_view child_delete_page;
  // Texts of the list.
  std::string_view count_label;
  std::string_view add_label;
  std::string_view add_done;
  std::string_view add_child_link;
  std::string_view delete_done;
  // Texts of the top-row editor.
  std::string_view top_edit_title, top_edit_heading, top_edit_label, top_edit_done;
  // Texts of the child entry form and the child editor.
  std::string_view add_child_heading, parent_label;
  std::string_view child_edit_title, child_edit_name_label, no_parent;
  std::string_view child_delete_done;
  // Whether deleting a top row deletes the notices filed under it.
  bool deletes_notices;
};

const TwoLevelTree& Categories();
const TwoLevelTree& Regions();

}  // namespace tarvenix::admin_content
