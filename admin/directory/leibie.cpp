// The page `admin/leibie` ("类别添加管理"): the web directory's categories.
// Four forms post back here: add a category (approved at once), delete one,
// approve one a visitor proposed, rename one. One action runs per request;
// a reload of the answer (the same action with the same values) does
// nothing, and an action that finds no category says so.
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/directory/directory_fragments.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHead = R"(<html>
<head>
<title>New Document</title>
<style type="text/css">
<!--
body, td { font-size: 12px; }
body { background-color: #dadae9; }
.t12 { font-size: 12px; }
.bai { font-size: 12px; color: #FFFFFF; font-weight: bold; }
-->
</style>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<link href="Style.css" rel="stylesheet" type="text/css">
</head>
<body>
<span class="t12">)";

constexpr std::string_view kAdded = "新网站分类已经成功添加！！<a href='leibie.asp'>继续>>></a>";
constexpr std::string_view kDeleted = "你选中网站分类已经成功成删除！！<a href='leibie.asp'>继续>>></a>";
constexpr std::string_view kApproved = "你选中网站分类已经成功通过验证！<a href='leibie.asp'>继续>>></a>";
constexpr std::string_view kRenamed = "你选中网站分类已经成功更名！<a href='leibie.asp'>继续>>></a>";

// The session keys of the reload guards, one per action. Category ids have
// keys of their own: the site pages keep site ids under "lastdeleted" and
// "lastverityed".
constexpr std::string_view kAddedKey = "lastadded";
constexpr std::string_view kDeletedKey = "lastdeletedclass";
constexpr std::string_view kApprovedKey = "lastverityedclass";
constexpr std::string_view kRenamedKey = "renamed";

// One form: its table with the heading row, the field rows on white and the
// button row on light grey.
constexpr std::string_view kFormStart = R"(
<form method="post" action="leibie.asp">
<table width="100%" border="0" cellspacing="1" cellpadding="3" bgcolor="#ADAED6">
  <tr><td height="24" bgcolor="#6D6FAA" class="bai">)";

class Class54 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn1(*this);
    fragment::admin::cookies(*this);
    Response.Write(kHead);
    action = Request("action");
    classname = Request("classname");
    leibie = Request("leibie");
    newname = Request("newname");
    memo = Request("memo");

    if (action == "add") Add();
    if (action == "delete") {
      const int64_t chosen = ChosenCategory();
      if (!IsRepeat(kDeletedKey, std::to_string(chosen))) {
        RefuseCrossSite();
        FoundOrRefuse(conn.Execute("delete from feilei where classid = ?", {chosen}));
        Session.Set(kDeletedKey, std::to_string(chosen));
        MessageBox(kDeleted);
      }
    }
    if (action == "verity") {
      const int64_t chosen = ChosenCategory();
      if (!IsRepeat(kApprovedKey, std::to_string(chosen))) {
        RefuseCrossSite();
        FoundOrRefuse(conn.Execute("update feilei set verity = 1 where classid = ? and verity is not 1", {chosen}));
        Session.Set(kApprovedKey, std::to_string(chosen));
        MessageBox(kApproved);
      }
    }
    if (action == "rename") {
      const int64_t chosen = ChosenCategory();
      if (newname.empty()) Bare("需要新的分类名称！");
      const std::string submission = SubmissionText({std::to_string(chosen), newname});
      if (!IsRepeat(kRenamedKey, submission)) {
        RefuseCrossSite();
        FoundOrRefuse(conn.Execute("update feilei set classname = ? where classid = ?", {newname, chosen}));
        Session.Set(kRenamedKey, submission);
        MessageBox(kRenamed);
      }
    }
    Response.Write("</span>");
    WriteForms();
    Response.Write("\r\n</body>\r\n</html>\r\n");
  }

 private:
  void Add() {
    if (classname.empty() || leibie.empty()) Bare("表单填写不完整！");
    const int64_t parent = DirectoryId(leibie);
    const std::string submission = SubmissionText({std::to_string(parent), classname, memo});
    if (IsRepeat(kAddedKey, submission)) return;
    RefuseCrossSite();
    {
      Connection::Transaction t(conn);
      const Variant parent_level = conn.Scalar("select level from feilei where classid = ?", {parent});
      level = parent_level.IsEmpty() || parent_level.IsNull() ? 1 : parent_level.Integer() + 1;
      conn.Execute("insert into feilei (classname, topclass, level, memo, verity) values (?, ?, ?, ?, 1)",
                   {classname, parent, level, memo.empty() ? std::string(" ") : memo});
      t.Commit();
    }
    Session.Set(kAddedKey, submission);
    MessageBox(kAdded);
  }

  // The category the delete, approve and rename forms name; none chosen
  // ends the page with its message.
  int64_t ChosenCategory() {
    if (leibie.empty()) Bare("请选择一个类别！");
    const int64_t chosen = DirectoryId(leibie);
    if (chosen == 0) Bare("请选择一个类别！");
    return chosen;
  }

  // Whether this submission is the one the session last carried out for the
  // same action: the answer reloaded, not a new request.
  bool IsRepeat(std::string_view key, const std::string& submission) const {
    return Session.Get(key).Text() == submission;
  }

  // No category has the chosen id (a stale list): nothing was done, which
  // the page says as it does for no choice.
  void FoundOrRefuse(int64_t rows_changed) {
    if (rows_changed == 0) Bare("请选择一个类别！");
  }

  void RefuseCrossSite() {
    if (IsCrossSiteAdminRequest(Request))
      MessageBox(std::string(kForeignAdminRequestRefused) + "<a href='leibie.asp'>继续>>></a>");
  }

  [[noreturn]] void Bare(std::string_view message) {
    Response.Write(message);
    Response.End();
  }

  [[noreturn]] void MessageBox(std::string_view message) {
    Response.Write(R"(<table width="100%" height="100%" border="0"><tr><td align="center">)");
    Response.Write(message);
    Response.Write("</td></tr></table>");
    Response.End();
  }

  void FormHead(std::string_view heading) {
    Response.Write(kFormStart);
    Response.Write(heading);
    Response.Write("</td></tr>\r\n");
  }

  void Choice(std::string_view first_label, std::string_view top_condition = {}) {
    Response.Write("<select name=\"leibie\">\r\n<option value='0' selected>");
    Response.Write(first_label);
    Response.Write("</option>\r\n");
    CategoryTree tree(*this, CategoryTree::Marks::kPending);
    tree.WriteList(top_condition);
    Response.Write("</select>");
  }

  void FormEnd(std::string_view action_value, std::string_view button, std::string_view before_button = {}) {
    Response.Write("  <tr><td bgcolor=\"#eeeeee\">");
    Response.Write(before_button);
    Response.Write("<input type=\"hidden\" name=\"action\" value=\"");
    Response.Write(action_value);
    Response.Write("\"> <input type=\"submit\" value=\"");
    Response.Write(button);
    Response.Write("\"></td></tr>\r\n</table>\r\n</form>\r\n");
  }

  void WriteForms() {
    FormHead("添加新类别");
    Response.Write(
        "  <tr><td bgcolor=\"#FFFFFF\">类别名称：<input type=\"text\" name=\"classname\" size=\"15\"><br>\r\n"
        "上级类别：");
    Choice("没有上级类别");
    Response.Write("<br>\r\n其他信息：<input type=\"text\" name=\"memo\" size=\"50\"></td></tr>\r\n");
    FormEnd("add", "添加新类别");

    FormHead("删除类别");
    Response.Write("  <tr><td bgcolor=\"#FFFFFF\">类别名称：");
    Choice("请选择一个类别");
    Response.Write("</td></tr>\r\n");
    FormEnd("delete", "删除此类别");

    FormHead("验证新提交类别");
    Response.Write("  <tr><td bgcolor=\"#FFFFFF\">未验证类别：");
    Choice("请选择一个类别", "and verity = 0");
    Response.Write("</td></tr>\r\n");
    FormEnd("verity", "此类别通过验证");

    FormHead("更改类别名称");
    Response.Write("  <tr><td bgcolor=\"#FFFFFF\">类别名称：");
    Choice("请选择一个类别");
    Response.Write("</td></tr>\r\n");
    FormEnd("rename", "确定更改", "类别名称更改为：<input type=\"text\" name=\"newname\"> ");
  }

  std::string action, classname, leibie, newname, memo;
  int64_t level = 1;
};

}  // namespace

TARVENIX_PAGE("admin/leibie", Class54);

}  // namespace tarvenix
