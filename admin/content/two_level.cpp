#include "admin/content/two_level.h"

namespace tarvenix::admin_content {

const TwoLevelTree& Categories() {
  static const TwoLevelTree tree{
      .top = "class1",
      .child = "class2",
      .list_page = "fenlei.asp",
      .add_child_page = "fenlei_2.asp",
      .add_child_check = "fenlei_2chk.asp",
      .top_edit_page = "fenleiedit.asp",
      .child_edit_page = "fenlei_2edit.asp",
      .child_edit_check = "fenlei_2editchk.asp",
      .child_delete_page = "fenlei_2editdel.asp",
      .count_label = "分类总数：",
      .add_label = "增加大类：",
      .add_done = "<li>添加大类成功。",
      .add_child_link = "添加分类",
      .delete_done = "<font size=2>删除大类成功!</font><br>",
      .top_edit_title = "修改总分类",
      .top_edit_heading = "大类修改",
      .top_edit_label = "大类名称：",
      .top_edit_done = "<li>修改大类成功！<br>",
      .add_child_heading = "添加二级分类",
      .parent_label = "所属大类：",
      .child_edit_title = "修改分类",
      .child_edit_name_label = "分类名称：",
      .no_parent = "没有类别请添加！",
      .child_delete_done = "<font size=2>删除分类成功!</font><br>",
      .deletes_notices = true,
  };
  return tree;
}

const TwoLevelTree& Regions() {
  static const TwoLevelTree tree{
      .top = "sheng",
      .child = "shi",
      .list_page = "diqu.asp",
      .add_child_page = "diqu_2.asp",
      .add_child_check = "diqu_2chk.asp",
      .top_edit_page = "diquedit.asp",
      .child_edit_page = "diqu_2edit.asp",
      .child_edit_check = "diqu_2editchk.asp",
      .child_delete_page = "diqu_2editdel.asp",
      .count_label = "省份总数：",
      .add_label = "增加省份：",
      .add_done = "<li>添加省份成功。",
      .add_child_link = "添加城市",
      .delete_done = "<font size=2>删除省份成功!</font><br>",
      .top_edit_title = "修改省份",
      .top_edit_heading = "省份修改",
      .top_edit_label = "省份名称：",
      .top_edit_done = "<li>修改省份成功！<br>",
      .add_child_heading = "添加市区",
      .parent_label = "所属省份：",
      .child_edit_title = "修改市区",
      .child_edit_name_label = "市区名称：",
      .no_parent = "没有省份请添加！",
      .child_delete_done = "<font size=2>删除市区成功!</font><br>",
      .deletes_notices = false,
  };
  return tree;
}

}  // namespace tarvenix::admin_content
