#include "platform/db/write_gate.h"

#include <sqlite3.h>

#include <chrono>
#include <map>
#include <memory>

#include "platform/db/handle_pool.h"

namespace tarvenix::db {
namespace {

// As long as a handle's busy timeout.
constexpr auto kLongestWait = std::chrono::milliseconds(5000);

}  // namespace

WriteGate& WriteGateOf(const FileIdentity& identity) {
  static std::mutex mutex;
  static std::map<std::tuple<dev_t, ino_t, int64_t>, std::unique_ptr<WriteGate>> gates;
  std::lock_guard lock(mutex);
  auto& gate = gates[{identity.device, identity.inode, identity.birth_ns}];
  if (!gate) gate = std::make_unique<WriteGate>();
  return *gate;
}

void WriteTurn::Take(WriteGate& gate) {
  Release();
  if (gate.try_lock_for(kLongestWait)) held_ = &gate;
}

void WriteTurn::TakeFor(WriteGate& gate, sqlite3* db, sqlite3_stmt* stmt) {
  if (!sqlite3_stmt_readonly(stmt) && sqlite3_get_autocommit(db)) Take(gate);
}

void WriteTurn::Release() {
  if (held_ != nullptr) held_->unlock();
  held_ = nullptr;
}

}  // namespace tarvenix::db
