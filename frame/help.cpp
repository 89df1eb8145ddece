// The page `help`: the short help that the login boxes open in their popup
// window. Plain text; it reads nothing.
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Neighbouring literals are joined into one string at compile time, so each output line needs its
// own \r\n; a piece without one, such as the first half of the registration paragraph, runs
// straight on into the next. The close link depends on the window having been opened by a script,
// since browsers generally ignore window.close() in other windows.
constexpr std::string_view kHelpText =
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<title>帮助中心</title>\r\n"
    "<link href=\"1.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "<table width=\"480\" border=\"0\" align=\"center\" cellpadding=\"4\" cellspacing=\"0\">\r\n"
    "  <tr>\r\n"
    "    <td><b>帮助中心</b></td>\r\n"
    "  </tr>\r\n"
    "  <tr>\r\n"
    "    <td>\r\n"
    "      <p><b>一、注册与登陆</b><br>\r\n"
    "      点击“免费注册”，按两步填写帐号和个人资料即可成为会员。帐号不能使用中文。"
    "注册后在页面顶部输入帐号和密码，点击“用户登陆”。</p>\r\n"
    "      <p><b>二、忘记密码</b><br>\r\n"
    "      点击“密码找回”，填写帐号、电子邮件、身份证号码和真实姓名，四项都与注册资料相符时，"
    "系统会给出一个新密码。登陆后请在“修改密码”中改为您自己的密码。</p>\r\n"
    "      <p><b>三、发布信息</b><br>\r\n"
    "      登陆后点击“发布信息”，选择类别、性质和地区，填写标题、说明和联系方式。"
    "信息经管理员审核通过后才会显示；使用“通过验证道具”的信息可以直接显示。</p>\r\n"
    "      <p><b>四、道具与虚拟货币</b><br>\r\n"
    "      道具可以让信息标题变色、置顶、贴图或直接通过验证。道具用虚拟货币购买，"
    "虚拟货币可在“购买货币”中购买，也可以由积分转换。每次登陆都会增加积分。</p>\r\n"
    "      <p><b>五、管理信息</b><br>\r\n"
    "      在“信息管理”中可以修改或删除自己发布的信息，在“我的收藏”中可以查看收藏的信息。</p>\r\n"
    "      <p><b>六、退出</b><br>\r\n"
    "      在公用电脑上使用完毕后，请点击“退出登陆”。</p>\r\n"
    "    </td>\r\n"
    "  </tr>\r\n"
    "  <tr>\r\n"
    "    <td align=\"center\"><a href=\"javascript:window.close();\">关闭窗口</a></td>\r\n"
    "  </tr>\r\n"
    "</table>\r\n"
    "</body>\r\n"
    "</html>\r\n";

// Needs no login check and no connection, because its readers may be people who cannot log in yet.
class HelpPage : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { Response.Write(kHelpText); }
};

}  // namespace

// HelpPage sits in the unnamed namespace and is visible only here, so its registration has to stay
// in this file.
TARVENIX_PAGE("help", HelpPage);

}  // namespace tarvenix
