#include "runtime/fixed_text.h"

#include <unordered_map>

#include "platform/text/gbk.h"

namespace tarvenix {
namespace {

struct Converted {
  std::string utf8;
  std::string gbk;
};

// A page writes a few dozen constants; a thread that met more than this
// (through texts that were no constants) starts over.
constexpr size_t kMostKept = 1024;

}  // namespace

void WriteConstant(Response& out, std::string_view utf8) {
  if (utf8.empty()) return;
  thread_local std::unordered_map<const char*, Converted> kept;
  auto it = kept.find(utf8.data());
  if (it == kept.end() || it->second.utf8 != utf8) {
    if (it == kept.end() && kept.size() >= kMostKept) kept.clear();
    Converted converted{std::string(utf8), {}};
    AppendUtf8AsGbk(converted.gbk, utf8);
    it = kept.insert_or_assign(utf8.data(), std::move(converted)).first;
  }
  out.BinaryWrite(it->second.gbk);
}

void FixedBlock::Keep(std::string_view utf8) {
  gbk_.clear();
  AppendUtf8AsGbk(gbk_, utf8);
}

}  // namespace tarvenix
