#include "admin/notices/notice_admin.h"

#include "includes/decimal_id.h"
#include "includes/login_state.h"
#include "includes/request_origin.h"
#include "includes/window_close.h"
#include "platform/text/script.h"
#include "platform/text/variant.h"
#include "runtime/page.h"

namespace tarvenix::admin_notices {

bool IsDecimalId(std::string_view text) { return ReadDecimalId(text).has_value(); }

int64_t DecimalId(std::string_view text) {
  const std::optional<int64_t> id = ReadDecimalId(text);
  if (!id) throw ScriptError("类型不匹配");
  return *id;
}

std::optional<int64_t> WholeNumber(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (!IsDecimalId(text)) return std::nullopt;
  const int64_t value = DecimalId(text);
  return negative ? -value : value;
}

std::vector<int64_t> DecimalIdList(std::string_view list) {
  std::vector<int64_t> ids;
  if (list.empty()) return ids;
  for (const std::string& piece : Split(list, ",")) ids.push_back(DecimalId(Trim(piece)));
  return ids;
}

std::string BackToListScript(std::string_view alert) {
  return "<script language=JavaScript>\ralert('" + std::string(alert) + "');window.location='xinxi.asp';</script>";
}

void cl(Page& page, int milliseconds) { fragment::cl(page, milliseconds, "onload"); }

bool HasMemberLoginOfThisHost(const Page& page) {
  const MemberLoginState state = ReadMemberLoginState(page.Request);
  return !state.username.empty() && !state.id.empty() && !state.domain.empty() &&
         state.domain == page.Request.ServerVariables("SERVER_NAME") && HasSignedMemberLoginState(page.Request);
}

void RefuseCrossSiteRequest(Page& page, const std::function<std::string(std::string_view)>& answer) {
  if (!IsCrossSiteAdminRequest(page.Request)) return;
  page.Response.Write(answer(kForeignAdminRequestRefused));
  page.Response.End();
}

}  // namespace tarvenix::admin_notices
