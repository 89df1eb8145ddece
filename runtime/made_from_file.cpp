#include "runtime/made_from_file.h"

#include <optional>

#include "runtime/page.h"

namespace tarvenix {
namespace {

void PutBack(Page& page, const db::Handle::Derived& kept) {
  page.sql = kept.aside;
  page.Rs = Recordset();
}

}  // namespace

void WriteMadeFromFile(Page& page, std::string_view key, const std::function<void()>& write) {
  const std::optional<uint64_t> version = page.conn.FileVersion();
  if (version) {
    if (const db::Handle::Derived* kept = page.conn.FindDerived(key, *version)) {
      page.Response.BinaryWrite(kept->bytes);
      PutBack(page, *kept);
      return;
    }
  }
  const size_t start = page.Response.Body().size();
  const uint64_t failures = page.FailuresSoFar();
  write();
  // Its reads all saw the file at `version` only if it is still there.
  if (!version || page.FailuresSoFar() != failures || page.Response.Body().size() < start ||
      page.conn.FileVersion() != version)
    return;
  page.conn.KeepDerived(key, *version, {std::string(page.Response.Body().substr(start)), page.sql});
}

std::string TextMadeFromFile(Page& page, std::string_view key, const std::function<std::string()>& make) {
  const std::optional<uint64_t> version = page.conn.FileVersion();
  if (version) {
    if (const db::Handle::Derived* kept = page.conn.FindDerived(key, *version)) {
      PutBack(page, *kept);
      return kept->bytes;
    }
  }
  const uint64_t failures = page.FailuresSoFar();
  std::string made = make();
  if (version && page.FailuresSoFar() == failures && page.conn.FileVersion() == version)
    page.conn.KeepDerived(key, *version, {made, page.sql});
  return made;
}

}  // namespace tarvenix
