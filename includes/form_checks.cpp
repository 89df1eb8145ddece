/*
 * Tests typed member data with plain predicates, then wraps some of them as page procedures. The
 * e-mail test splits the address at its one "@" and puts both halves through the same check before
 * it looks at the domain's ending. The e-mail and Chinese-text wrappers only report a result,
 * while chkdick shows a message and ends the answer.
 */
#include "includes/form_checks.h"

#include <string>

#include "includes/errdick.h"
#include "platform/text/gbk.h"
#include "runtime/page.h"

namespace tarvenix {
namespace {

bool IsEmailCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

bool IsValidEmailPart(std::string_view part) {
  // Fails "@b.com" and "a@", and keeps front() and back() below off an empty view, where they are
  // undefined.
  if (part.empty()) return false;
  for (char c : part)
    if (!IsEmailCharacter(c)) return false;  // every byte of a non-ASCII character fails too
  return part.front() != '.' && part.back() != '.';
}

}  // namespace

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool HasMemberDataCharacter(std::string_view text) {
  for (std::string_view character : kMemberDataCharacters)
    if (text.find(character) != std::string_view::npos) return true;
  return false;
}

bool IsValidEmail(std::string_view email) {
  const std::size_t at = email.find('@');
  if (at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view local = email.substr(0, at);
  const std::string_view domain = email.substr(at + 1);
  if (!IsValidEmailPart(local) || !IsValidEmailPart(domain)) return false;
  const std::size_t last_dot = domain.rfind('.');
  if (last_dot == std::string_view::npos) return false;
  const std::size_t last_label = domain.size() - last_dot - 1;
  if (last_label != 2 && last_label != 3) return false;
  return email.find("..") == std::string_view::npos;
}

bool nothaveChinese(std::string_view text) { return !HasDoubleByteCharacter(text); }

namespace fragment {

void chkdick(Page& page, std::string_view text, const std::function<void(int64_t)>& errdick) {
  page.Procedure("chkdick", [&] {
    if (!HasMemberDataCharacter(text)) return;
    errdick(errdick_message::kIllegalCharacter);
    page.Response.End();
  });
}

void chkdick(Page& page, std::string_view text) {
  chkdick(page, text, [&page](int64_t id) { fragment::errdick(page, id); });
}

bool IsValidEmail(Page& page, std::string_view email) {
  bool result = true;
  // The prefix is needed: inside fragment the plain name finds only the two-argument form.
  return page.ProcedureWithResult("IsValidEmail", result, [&] { result = tarvenix::IsValidEmail(email); });
}

bool nothaveChinese(Page& page, std::string_view text) {
  bool result = true;
  return page.ProcedureWithResult("nothaveChinese", result, [&] { result = tarvenix::nothaveChinese(text); });
}

}  // namespace fragment
}  // namespace tarvenix
