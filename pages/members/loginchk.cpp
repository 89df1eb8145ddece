// The page `loginchk`: the handler every member login form posts to. Counts
// failed logins in the browser's cookie, records a login in the member's
// row and writes the signed member login state. The server counts the
// failures that decide; a browser that logged in before (its device
// cookie) has a count of its own, so other browsers' failures never lock
// the member out.
#include <cstdint>
#include <limits>
#include <string>

#include "includes/client_address.h"
#include "includes/dummy_password.h"
#include "includes/errdick.h"
#include "includes/form_checks.h"
#include "includes/login_device.h"
#include "includes/login_refusal.h"
#include "includes/fragments.h"
#include "includes/member_login_attempts.h"
#include "includes/member_password.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

using namespace errdick_message;

// More failed logins than this stop the check for the browser.
constexpr int64_t kFailedLoginLimit = 10000;

// The counter as the cookie holds it. Only a run of digits is a count;
// anything else counts from 0. A count too large to hold stays above the limit.
int64_t ReadFailureCount(std::string_view text) {
  if (text.empty()) return 0;
  int64_t count = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    if (count > (std::numeric_limits<int64_t>::max() - 9) / 10) return std::numeric_limits<int64_t>::max() - 1;
    count = count * 10 + (c - '0');
  }
  return count;
}

class Class144 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::config(*this);
    // A page of another site must not log its visitor in under an account
    // of its choosing.
    if (IsCrossSiteRequest(Request)) {
      errdick(kIllegalSubmission);
      Response.End();
    }

    k = ReadFailureCount(Request.Cookies(kMemberCookie, "errs"));
    if (k > kFailedLoginLimit) {
      errdick(kTooManyFailures);
      Response.End();
    }

    username = Replace(Trim(Request("username")), "'", "‘");
    password = Request("password");

    chkdick(username);
    if (!nothaveChinese(username)) errdick(kChineseUserName);

    // The server's count decides; the cookie's only shows. A refused or
    // unchecked login costs no hashing.
    const std::string address = ClientAddressKey(Request);
    const std::string device = LoginDeviceOf(Request, kMemberLoginDevice, username, conn);
    FailedLogins& attempts = MemberLoginAttempts();
    LoginRefusal refusal;
    if (attempts.Gate(username, address, device, &refusal) != LoginGate::kOpen) Refused(refusal);

    sql = "SELECT id, username, password FROM [user] WHERE username = ? ORDER BY id";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username});
    bool stored_as_text = false;
    bool found = false;
    // As long as for a name that exists.
    if (Rs.Eof() && !CheckDummyPassword(password)) Fail();
    while (!Rs.Eof()) {
      const MemberPasswordCheck check = CheckMemberPassword(password, Rs("password"));
      if (check.busy) Fail();
      if (check.matches) {
        found = true;
        stored_as_text = check.stored_as_text;
        break;
      }
      Rs.MoveNext();
    }

    if (!found) {
      attempts.Failed(username, address, device);
      Fail();
    }

    RecordLogin(stored_as_text);
    WriteMemberLoginState(Response, {Rs("username").Text(), Rs("id").Text(),
                                     Request.ServerVariables("SERVER_NAME")});
    IssueLoginDevice(Response, kMemberLoginDevice, Rs("username").Text(), conn);
    Rs.Close();
    closedb();
    Response.Redirect("index.asp");
  }

  void closedb() { fragment::closedb(*this); }
  void errdick(int64_t id) { fragment::errdick(*this, id); }
  void chkdick(std::string_view text) { fragment::chkdick(*this, text); }
  bool IsValidEmail(std::string_view email) { return fragment::IsValidEmail(*this, email); }
  bool nothaveChinese(std::string_view text) { return fragment::nothaveChinese(*this, text); }
  std::string MD5(const Variant& sMessage) { return fragment::MD5(*this, sMessage); }

 private:
  [[noreturn]] void Fail() {
    Response.Cookies(kMemberCookie, "errs", std::to_string(k + 1));
    errdick(kNoSuchMemberOrWrongPassword);
    Response.End();
  }

  // Unchecked, since a bound of failed logins is reached: said as such, with
  // when to come back; the browser's count goes on as for a miss.
  [[noreturn]] void Refused(const LoginRefusal& refusal) {
    Response.Cookies(kMemberCookie, "errs", std::to_string(k + 1));
    fragment::errdickText(*this, "<li>" + LoginRefusalText(refusal, "登陆"));
    Response.End();
  }

  // One statement, so concurrent logins of one member lose no count. A
  // password kept as text is replaced by its hashed form in the same write,
  // unless the stored value changed since it was read.
  //
  // The password is checked and the login state needs no disk: when the disk
  // refuses the record, the member still logs in, the record and the points
  // stay as they were (the hash waits for the next login), and the failure
  // is logged.
  void RecordLogin(bool stored_as_text) {
    const Variant id = Rs("id");
    int64_t changed = 0;
    try {
      std::string hashed;
      if (stored_as_text) {
        try {
          hashed = HashMemberPassword(password, PasswordHashPool::Work::kCheck);
        } catch (const PasswordThreadsBusy& busy) {
          // The password was checked; its hash waits for the next login.
          LogBodyFailure(busy.what());
        }
      }
      if (!hashed.empty()) {
        changed = conn.Execute(
            "UPDATE [user] SET zcdata = ?, jf = jf + ?, dlcs = dlcs + 1, "
            "password = CASE WHEN password = ? COLLATE BINARY THEN ? ELSE password END WHERE id = ?",
            {Now(), settings.jf_3, Rs("password"), hashed, id});
      } else {
        changed = conn.Execute("UPDATE [user] SET zcdata = ?, jf = jf + ?, dlcs = dlcs + 1 WHERE id = ?",
                               {Now(), settings.jf_3, id});
      }
    } catch (const DatabaseError& e) {
      if (!IsStorageFailure(e)) throw;
      LogBodyFailure(e.what());
      return;
    }
    // The row went away between the lookup and the write: no login.
    if (changed != 1) throw ScriptError("the member's row could not be updated");
  }

  // `username` (the cleaned name) is the page variable of the base.
  std::string password;
  int64_t k = 0;
};

}  // namespace

TARVENIX_PAGE("loginchk", Class144);

}  // namespace tarvenix
