// The page `admin/add_user`: the form that creates a member from an account
// name and an e-mail address.
#include "admin/admin_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// The input names `username` and `email` are the keys that add_userchk reads, so a rename has to
// be made in both places. Both buttons are called B1, which that page does not look at.
constexpr std::string_view kForm = R"(<meta http-equiv="Content-Language" content="zh-cn">
<link href="../css.CSS" rel="stylesheet" type="text/css">
<style type="text/css">
<!--
body { background-color: #dadae9; }
.style1 { color: #FFFFFF; font-weight: bold; }
-->
</style>
<form method="POST" action="add_userchk.asp">
<table border="1" width="100%" align="center" cellspacing="0" cellpadding="3" bordercolor="#ADAED6" style="border-collapse: collapse">
  <tr><td bgcolor="#6D6FAA" align="center"><span class="style1">直接添加用户</span></td></tr>
  <tr><td bgcolor="#FFFFFF">
    <table width="100%" border="0" cellspacing="0" cellpadding="3">
      <tr><td width="16%" align="right">用 户 名：</td><td><input type="text" name="username" size="30"></td></tr>
      <tr><td width="16%" align="right">邮件地址：</td><td><input type="text" name="email" size="60"></td></tr>
    </table>
  </td></tr>
  <tr><td bgcolor="#eeeeee">
    <table width="100%" border="0" cellspacing="0" cellpadding="0">
      <tr><td align="center"><input type="submit" value="确认添加" name="B1"></td><td align="center"><input type="reset" value="取消添加" name="B1"></td></tr>
    </table>
  </td></tr>
</table>
</form>
)";

// Only shows the form: it reads no field and stores nothing. The checks on the name and the
// address, and the insert, happen in add_userchk after the form is posted.
class Class4 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    // Has to precede the output, because without a valid login it redirects and ends the page, and
    // the form is then not written.
    fragment::admin::cookies(*this);
    Response.Write(kForm);
  }
};

}  // namespace

TARVENIX_PAGE("admin/add_user", Class4);

}  // namespace tarvenix
