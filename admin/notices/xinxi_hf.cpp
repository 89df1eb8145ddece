// The page `admin/xinxi_hf`: a popup in which an administrator who is also
// logged in as a member writes a reply to one notice; the form posts back
// here with dick=chk, which stores the reply and counts it in the notice.
#include <cstdint>
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/notices/notice_admin.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr int64_t kShortestReply = 2;

constexpr std::string_view kHead = R"html(<meta http-equiv="Content-Language" content="zh-cn">
<link href="css.CSS" rel="stylesheet" type="text/css">
<title>发送邮件</title>
<body topmargin="3" leftmargin="0">
<div align="center">
<table border="1" cellpadding="0" cellspacing="0" style="border-collapse: collapse" bordercolor="#CCCCCC" width="352" height="64">
)html";

constexpr std::string_view kTail = R"html(  <tr>
    <td width="80" align="center" nowrap><font color="#DB0000">回复内容：</font></td>
    <td width="273"><textarea rows="16" name="neirong" cols="37"></textarea></td>
  </tr>
  <tr>
    <td colspan="2" height="35" align="center"><input type="submit" value="提交" name="B1"></td>
  </tr>
  </form>
</table>
</div>
)html";

class Class88 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Trim(Request("id"));
    if (!admin_notices::IsDecimalId(id)) Stop("<li>参数错误！");
    // Only a member state this site signed for this host names the replier.
    if (!admin_notices::HasMemberLoginOfThisHost(*this)) Stop("<br><li>你还没有登陆！");
    if (Request("dick") == "chk") {
      dick();
      Response.End();
    }
    Response.Write(kHead);
    Response.Write("  <form method=\"POST\" action=\"xinxi_hf.asp?id=" + id + "&dick=chk\">\r\n");
    Response.Write(kTail);
  }

 private:
  [[noreturn]] void Stop(std::string_view line) {
    Response.Write(line);
    cl();
    Response.End();
  }

  // The reply save: the row and the notice's count go together, and only
  // for a notice that exists.
  void dick() {
    Procedure("dick", [&] {
      if (IsCrossSiteAdminRequest(Request)) Stop(fragment::admin::ForeignRequestLine());
      neirong = Trim(Request("neirong"));
      if (Len(neirong) < kShortestReply) Stop("<li>恢复内容没有填写！");
      const int64_t notice = admin_notices::DecimalId(id);
      {
        Connection::Transaction reply(conn);
        if (conn.Execute("update xinxi set hfcs = hfcs + 1 where id = ?", {notice}) == 0) Stop("<li>参数错误！");
        conn.Execute("insert into hf (username, neirong, xxid) values (?, ?, ?)",
                     {Request.Cookies("dick", "username"), neirong, std::to_string(notice)});
        reply.Commit();
      }
      closedb();
      Response.Write("<li>回复成功！");
      cl();
    });
  }

  void cl() { admin_notices::cl(*this, 1000); }
  void closedb() { fragment::admin::closedb(*this); }

  std::string id, neirong;
};

}  // namespace

TARVENIX_PAGE("admin/xinxi_hf", Class88);

}  // namespace tarvenix
