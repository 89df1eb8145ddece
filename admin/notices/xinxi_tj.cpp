// The page `admin/xinxi_tj` ("信息推荐"): the popup in which an administrator
// chooses the block a notice is recommended in; it posts to xinxi_tjchk.
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/notices/notice_admin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHead = R"html(<meta http-equiv="Content-Language" content="zh-cn">
<link href="../css.CSS" rel="stylesheet" type="text/css">
<title>信息推荐</title>
<style type="text/css">
<!--
.style1 {color: #B20000; font-weight: bold;}
-->
</style>
<body topmargin="0" leftmargin="0">
<div align="center">
<br>
<table border="1" cellpadding="0" cellspacing="0" style="border-collapse: collapse" bordercolor="#111111" width="206" height="29" bgcolor="#CCCCCC">
)html";

constexpr std::string_view kRows = R"html(  <tr>
    <td colspan="2" height="35"> 　<span class="style1">信息推荐：</span></td>
  </tr>
  <tr>
    <td width="96" align="center">输入推荐类型</td>
    <td width="104" align="center"><select name="tj" id="tj">
    <option value="tui">信息推荐</option>
    <option value="ttui">图片推荐</option>
    </select></td>
  </tr>
  <tr>
    <td colspan="2" height="30" align="center"><input type="submit" value="提 交" name="B1" style="color: #FFFFFF; background-color: #666666; border: 1px solid #000000"></td>
  </tr>
  </form>
</table>
</div>
</body>
)html";

class Class91 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Trim(Request("id"));
    if (!admin_notices::IsDecimalId(id)) {
      Response.Write("<li>参数错误！");
      Response.End();
    }
    Response.Write(kHead);
    Response.Write("  <form method=\"POST\" action=\"xinxi_tjchk.asp?id=" + id + "\">\r\n");
    Response.Write(kRows);
    closedb();
  }

 private:
  void closedb() { fragment::admin::closedb(*this); }

  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/xinxi_tj", Class91);

}  // namespace tarvenix
