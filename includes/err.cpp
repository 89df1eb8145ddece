// The page `err`: the message page's procedure errdick. Requested as a page
// it writes nothing.
#include <array>
#include <string>

#include "includes/errdick.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::array<std::string_view, 33> kMessages = {
    "<li>非法提交！",
    "<li>邮件地址错误！",
    "<li>非法字符,请重新输入！",
    "<li>不能使用中文用户名！",
    "<li>内容输入不完整！",
    "<li>邮政编码输入错误！",
    "<li>身份证号码填写错误！",
    "<li>用户不存在或密码错误！",
    "<li>错误次数太多，程序已经停止对你的审核！",
    "<li>操作错误，找不到用户资料！",
    "<li>一级分类没有选择！",
    "<li>二级分类没有选择！",
    "<li>发布信息时标题不能为空！",
    "<li>标题中含有非法字符，请注意空格等非法字符！",
    "<li>价格输入错误！",
    "<li>交易地区错误，并且需要选择二级地名，否则用户搜索不到你交易的物品！",
    "<li>发布信息的说明没有填写！",
    "<li>联系人必须填写，你可以更改为其它名字！",
    "<li>EMAIL必须填写，你可以更改为其它邮件地址！",
    "<li>请检查你的邮件地址！",
    "<li>联系方式/电话不能为空！",
    "<li>标题过长，不能多于40个字符！",
    "<li>你输入的用户名已经注册过，如果你已经注册了，请找回密码！",
    "<li>你输入的邮件地址已经注册过，如果你已经注册了，请找回密码！",
    "<li>未知登陆错误！",
    "<li>你没有足够的标题变色道具，请不要修改程序的运行参数！",
    "<li>你没有足够的信息置顶道具，请不要修改程序的运行参数！",
    "<li>你没有足够的信息贴图道具，请不要修改程序的运行参数！",
    "<li>你没有足够的信息验证道具，请不要修改程序的运行参数！",
    "<li>系统保护：你提交数据太快，系统中止运行，请等待5分钟！",
    "<li>密码不一致或错误！",
    "<li>请输入你的QQ号码！",
    "<li>请输入你的详细地址！",
};

// The frame around the message, line by line (each written with CR LF).
// Its style sheets and pictures are the site root's: "{root}" stands for
// the way there from the page's folder.
constexpr std::string_view kFrameBefore[] = {
    R"(<link href="{root}1.CSS" rel="stylesheet" type="text/css">)",
    "<title>错误页面</title>",
    R"(<style type="text/css">)",
    "<!--",
    ".STYLE1 {color: #DB0000}",
    "-->",
    "</style>",
    R"(<link href="{root}css.CSS" rel="stylesheet" type="text/css">)",
    "<div>",
    "<center>",
    R"(<table width="550" border="0" cellspacing="0" cellpadding="0">)",
    "  <tr>",
    R"(    <td width="338"><div align="center"><img src="{root}images/ereer.gif" width="338" height="268"></div></td>)",
    R"(    <td width="320"><table width="100%" border="0" cellspacing="0" cellpadding="0">)",
    "      <tr>",
    "        <td>　</td>",
    "      </tr>",
    "      <tr>",
};
constexpr std::string_view kFrameAfter[] = {
    "      </tr>",
    "      <tr>",
    "        <td>　</td>",
    "      </tr>",
    "      <tr>",
    R"(        <td><div align="center"><a href="javascript:history.back(-1);"><img src="{root}images/_back.gif" width="56" height="15" border="0"></a></div></td>)",
    "      </tr>",
    "    </table></td>",
    "  </tr>",
    "</table>",
    "</center>",
    "</div>",
};

constexpr std::string_view kRoot = "{root}";

// "../" for each folder between the site root and the requested page, so
// that a form handler of the administration shows the same frame.
std::string RootFromPage(Page& page) {
  const std::string path = page.Request.ServerVariables("URL");
  std::string root;
  for (std::size_t i = 1; i < path.size(); ++i)
    if (path[i] == '/') root += "../";
  return root;
}

void AppendLine(std::string& out, std::string_view line, std::string_view root) {
  const std::size_t at = line.find(kRoot);
  if (at == std::string_view::npos) {
    out += line;
  } else {
    (out += line.substr(0, at)) += root;
    out += line.substr(at + kRoot.size());
  }
  out += "\r\n";
}

}  // namespace

std::string_view ErrdickMessage(int64_t id) {
  if (id < 0 || id >= static_cast<int64_t>(kMessages.size())) return {};
  return kMessages[static_cast<std::size_t>(id)];
}

namespace fragment {

void errdickText(Page& page, std::string_view message) {
  page.Procedure("errdick", [&] {
    const std::string root = RootFromPage(page);
    std::string out;
    for (std::string_view line : kFrameBefore) AppendLine(out, line, root);
    out += "        <td><span class=\"STYLE1\">    ";
    out += message;
    out += "    </span></td>\r\n";
    for (std::string_view line : kFrameAfter) AppendLine(out, line, root);
    page.Response.Write(out);
  });
}

void errdick(Page& page, int64_t id) { errdickText(page, ErrdickMessage(id)); }

}  // namespace fragment

namespace {

class Class126 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {}
  void errdick(int64_t id) { fragment::errdick(*this, id); }
};

}  // namespace

TARVENIX_PAGE("err", Class126);

}  // namespace tarvenix
