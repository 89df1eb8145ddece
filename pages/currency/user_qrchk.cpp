// The page `user_qrchk`: stores a member's payment confirmation (way of
// payment, order number, amount) for the administrators, once per order
// number of the member. Answers with an alert script.
#include <optional>
#include <string>

#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "platform/text/number.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kBack = "history.back()";
constexpr std::string_view kToHistory = "window.location='user_qr.asp'";
// What the database says of a value that its integer column cannot take.
constexpr std::string_view kTypeMismatch = "标准表达式中数据类型不匹配。";

class UserQrchkPage : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::usercookies(*this);
    // A post that another site's page makes the member's browser send
    // stores nothing.
    if (IsCrossSiteRequest(Request)) Response.End();

    ddhm = Request("ddhm");
    cash = Request("cash");
    zffs = Request("zffs");
    if (cash.empty() || !IsNumeric(cash)) Answer("错误的汇款金额！", kBack);
    if (ddhm.empty()) Answer("错误的定单号码！", kBack);

    username = Request.Cookies("dick", "username");
    if (!Scalar("select id from dingdan where username = ? and ddhm = ?", {username, ddhm}).IsEmpty()) Repeat();

    const std::optional<int64_t> way = number::ParseWhole(zffs);
    if (!way) throw ScriptError(std::string(kTypeMismatch));
    // The unique index on the member and the number decides between posts
    // that passed the test above at the same time: one row, the others are
    // told of the repeat.
    int64_t stored = 0;
    WriteOrSayNotStored(
        *this,
        [&] {
          stored = conn.Execute(
              "INSERT INTO dingdan (username, zffs, ddhm, cash, data) VALUES (?, ?, ?, ?, ?) "
              "ON CONFLICT (username, ddhm) DO NOTHING",
              {username, *way, ddhm, cash, Now()});
        },
        [&] { Answer("系统忙，定单没有提交，请稍后再试！", kBack); });
    if (stored == 0) Repeat();
    Answer("定单提交成功，请等待管理员进行审核！", kToHistory);
  }

  void closedb() { fragment::closedb(*this); }

  std::string ddhm, cash, zffs;

 private:
  Variant Scalar(std::string_view statement, const Params& params) { return conn.Scalar(statement, params); }

  [[noreturn]] void Repeat() {
    Response.Write("<br>");
    Answer("定单号码重复！", kBack);
  }

  [[noreturn]] void Answer(std::string_view message, std::string_view navigation) {
    Response.Write("<script language=JavaScript>\ralert('" + std::string(message) + "');" + std::string(navigation) +
                   "</script>");
    Response.End();
  }
};

}  // namespace

TARVENIX_PAGE("user_qrchk", UserQrchkPage);

}  // namespace tarvenix
