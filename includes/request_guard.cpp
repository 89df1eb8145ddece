/*
 * Scans query-string values for the guard's words, bounds how many refusals get recorded, and
 * builds the HTML a refused visitor sees. A hit from FindGuardHit carries the key and value that
 * GuardRefusalText echoes, while TakeGuardRecordSlot only answers whether a row may be stored.
 * Scanning and text building keep no state; the slot counts live in one process-wide RateLimiter,
 * which does its own locking.
 */
#include "includes/request_guard.h"

#include <chrono>

#include "includes/rate_limit.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"

namespace tarvenix {

namespace {

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A word of letters counts where it stands alone: no letter, digit or
// underscore right before or after it.
bool Holds(std::string_view lowered, std::string_view word) {
  // The first character picks the mode: a word that starts with a sign, such as ' or %, hits
  // wherever it occurs. front() needs a non-empty word.
  if (!IsWordCharacter(word.front())) return lowered.find(word) != std::string_view::npos;
  // A match inside a longer word doesn't end the search: in "android and" the match at 0 is
  // followed by r and passed over, and the one at 8 hits.
  for (std::size_t at = lowered.find(word); at != std::string_view::npos; at = lowered.find(word, at + 1)) {
    const std::size_t after = at + word.size();
    if ((at == 0 || !IsWordCharacter(lowered[at - 1])) && (after == lowered.size() || !IsWordCharacter(lowered[after])))
      return true;
  }
  return false;
}

}  // namespace

std::optional<GuardHit> FindGuardHit(std::string_view raw_query,
                                     const std::vector<std::pair<std::string, std::string>>& items,
                                     std::string_view free_text_key) {
  if (raw_query.empty()) return std::nullopt;
  for (const auto& [key, value] : items) {
    if (!free_text_key.empty() && LCase(key) == LCase(free_text_key)) continue;
    const std::string lowered = LCase(value);
    for (std::string_view word : kGuardWords) {
      // The hit keeps the value as received, not the lowered copy; the word is a view of a string
      // literal, so it outlives this call.
      if (Holds(lowered, word)) return GuardHit{key, value, word};
    }
  }
  return std::nullopt;
}

namespace {

RateLimiter& GuardRecordSlots() {
  static RateLimiter slots;
  return slots;
}

}  // namespace

bool TakeGuardRecordSlot(std::string_view client_key) {
  const RateLimiter::Charge slot[] = {{std::string(client_key), {kGuardRowsPerMinute, std::chrono::minutes(1)}}};
  return GuardRecordSlots().Take(slot);
}

void ForgetGuardRecordSlots() { GuardRecordSlots().Clear(); }

std::string GuardRefusalText(const GuardHit& hit, std::string_view client_address,
                             std::string_view page_address, std::string_view time_text) {
  std::string out =
      "<Script Language=JavaScript>alert('SQL防注入系统提示你↓\\n\\n请不要在参数中包含非法字符尝试注入！');</Script>";
  out += "非法操作！系统做了如下记录↓<br>";
  out += "操作ＩＰ：" + HtmlEncode(client_address) + "<br>";
  out += "操作时间：" + HtmlEncode(time_text) + "<br>";
  out += "操作页面：" + HtmlEncode(page_address) + "<br>";
  out += "提交方式：ＧＥＴ<br>";
  out += "提交参数：" + HtmlEncode(hit.key) + "<br>";
  out += "提交数据：" + HtmlEncode(hit.value);
  return out;
}

std::string GuardLockText(std::string_view contact_qq) {
  return "<Script Language=JavaScript>alert('SQL防注入系统提示你↓\\n\\n你的Ip已经被本系统自动锁定！\\n\\n如想访问本站请和QQ：" +
         ScriptStringEncode(contact_qq) + "联系！');</Script>";
}

}  // namespace tarvenix
