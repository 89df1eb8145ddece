// The page `gbookchk`: stores one guestbook entry, unanswered, and holds
// each browser to one entry a minute through the key `reg1` of `dick`, and
// each address, session and member to one entry per GuestbookSeconds.
// Every answer is a short script; a refusal stores nothing and writes no
// cookie.
#include <array>
#include <string>
#include <string_view>

#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "includes/write_limits.h"
#include "pages/guestbook/guestbook_hint.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kScriptStart = "<script language=JavaScript>\r";
constexpr std::string_view kScriptEnd = "</script>";
constexpr std::string_view kLastPostKey = "reg1";
constexpr int64_t kIntervalSeconds = 60;
constexpr std::string_view kTooSoon = "你的留言间隔是60秒，请等会再次发布！";
constexpr int64_t kMostCharacters = 100;

// The keys of `dick` other pages keep there; the response carries exactly
// the keys it writes, so these go back as they came.
constexpr std::array<std::string_view, 5> kKeptKeys = {"username", "id", "domain", kSignatureKey, "errs"};

// The posted text without the hint the form once held as its content,
// wherever the visitor left it.
std::string WithoutHint(std::string text) {
  for (size_t at = text.find(guestbook::kHint); at != std::string::npos; at = text.find(guestbook::kHint, at))
    text.erase(at, guestbook::kHint.size());
  return text;
}

// The kind as a whole number ("0", " 1 ", "2"); anything else fails the
// post, as the column cannot hold it.
int64_t Kind(std::string_view text) {
  const std::string trimmed = Trim(text);
  std::string_view digits = trimmed;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  const bool whole =
      !digits.empty() && digits.size() <= 9 && digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (!whole) throw ScriptError("类型不匹配");
  return Variant(trimmed).Integer();
}

class Class128 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    // A page of another site must not post in a member's name.
    if (IsCrossSiteRequest(Request)) throw ScriptError("cross-site post refused");

    reg1 = Request.Cookies(kMemberCookie, kLastPostKey);
    DateTime last;
    // An unreadable value is no earlier post: it would block every post
    // until the browser drops the cookie.
    if (!reg1.empty() && DateTime::Parse(reg1, last)) {
      ses = DateDiff("s", last, Now());
      if (ses < kIntervalSeconds) Refuse(kTooSoon);
    }
    // The cookie is the browser's own; the server holds the address, the
    // session and the member to the interval as well.
    const std::string poster = Poster();
    if (WriteTooSoon(*this, WriteKind::kGuestbookEntry, poster)) Refuse(kTooSoon);

    // The checks count what is stored: the text without the form's hint
    // and without the blanks around it.
    const std::string memo = Trim(WithoutHint(Request("memo")));
    if (Len(memo) > kMostCharacters) Refuse("留言内容太多，请简单填写！");
    if (Len(memo) < 1) Refuse("你没有填写留言内容！");

    const int64_t lx = Kind(Request("gbook"));
    if (!TakeWriteTurn(*this, WriteKind::kGuestbookEntry, poster)) Refuse(kTooSoon);
    sql = "INSERT INTO gbook (username, lx, gbook1, fbsj) VALUES (?, ?, ?, ?)";
    WriteOrSayNotStored(
        *this, [&] { conn.Execute(sql, {poster, lx, memo, Now()}); },
        [&] { Refuse("系统忙，留言没有发表，请稍后再试！"); });

    for (std::string_view key : kKeptKeys) {
      const std::string value = Request.Cookies(kMemberCookie, key);
      if (!value.empty()) Response.Cookies(kMemberCookie, key, value);
    }
    Response.Cookies(kMemberCookie, kLastPostKey, Now().Text());
    closedb();

    Response.Write(std::string(kScriptStart) +
                   "alert('留言成功，需要管理员回复后才可以显示在网站上！');window.location='gbook.asp'" +
                   std::string(kScriptEnd));
    Response.Write("<meta http-equiv=\"refresh\" content=\"3;URL=gbook.asp?ts=1\">");
  }

  void closedb() { fragment::closedb(*this); }

  std::string reg1;
  int64_t ses = 0;

 private:
  // The member's name only for a login state this site signed for this
  // host name; anyone else posts without a name.
  std::string Poster() const {
    const MemberLoginState state = ReadMemberLoginState(Request);
    if (state.username.empty() || state.id.empty() || state.domain.empty()) return {};
    if (state.domain != Request.ServerVariables("SERVER_NAME")) return {};
    if (!HasSignedMemberLoginState(Request)) return {};
    return state.username;
  }

  [[noreturn]] void Refuse(std::string_view alert) {
    Response.Write(std::string(kScriptStart) + "alert('" + std::string(alert) + "');history.back()" +
                   std::string(kScriptEnd));
    Response.End();
  }
};

}  // namespace

TARVENIX_PAGE("gbookchk", Class128);

}  // namespace tarvenix
