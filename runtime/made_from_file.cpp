#include "runtime/made_from_file.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "platform/db/read_log.h"
#include "runtime/block_key.h"
#include "runtime/page.h"

namespace tarvenix {
namespace {

// What was kept under `key`; or null, when `make` made it now into `made`,
// then kept when it can be (`make` says so), met no failure and read the
// file as it still is: `made` itself, or a copy when `made_needed`. `make`
// is told whether what it makes may be kept. Either way page.sql and
// page.Rs end as the block left them.
const db::Handle::Derived* KeptOrMade(Page& page, std::string_view key, db::Handle::Derived& made,
                                      const std::function<bool(bool keeping)>& make, Keep keep,
                                      bool made_needed) {
  const std::optional<uint64_t> version = page.conn.FileVersion();
  if (version) {
    if (const db::Handle::Derived* kept = page.conn.FindDerived(key, *version)) {
      page.sql = kept->aside;
      page.Rs = Recordset();
      // A block being made around this one was made from its reads too.
      db::ReadLog::Include(kept->reads.get());
      return kept;
    }
  }
  // Made without a recording of its own: within a block being made, its
  // reads still go to that block's.
  if (keep == Keep::WhenAskedAgain && !page.conn.AskedBefore(key)) {
    make(false);
    return nullptr;
  }
  const uint64_t failures = page.FailuresSoFar();
  auto reads = std::make_shared<db::ReadLog>();
  bool keepable = false;
  {
    db::ReadLog::Recording recording(*reads);
    keepable = make(true);
  }
  made.aside = page.sql;
  if (reads->Checkable()) made.reads = std::move(reads);
  if (keepable && version && page.FailuresSoFar() == failures && page.conn.FileVersion() == version) {
    if (made_needed)
      page.conn.KeepDerived(key, *version, made);
    else
      page.conn.KeepDerived(key, *version, std::move(made));
  }
  return nullptr;
}

// A copy of what is kept under `key`, or of what `fill` makes now.
db::Handle::Derived KeptOrFilled(Page& page, std::string_view key,
                                 const std::function<void(db::Handle::Derived&)>& fill) {
  db::Handle::Derived made;
  const db::Handle::Derived* kept = KeptOrMade(
      page, key, made,
      [&](bool) {
        fill(made);
        return true;
      },
      Keep::WhenMade, true);
  if (kept != nullptr) return *kept;
  return made;
}

}  // namespace

void WriteMadeFromFile(Page& page, std::string_view key, const std::function<void()>& write,
                       const std::function<std::shared_ptr<const void>()>& save,
                       const std::function<void(const void*)>& restore, Keep keep) {
  db::Handle::Derived made;
  const db::Handle::Derived* kept = KeptOrMade(
      page, key, made,
      [&](bool keeping) {
        const size_t start = page.Response.Body().size();
        write();
        if (!keeping) return false;
        if (save) made.object = save();
        if (page.Response.Body().size() < start) return false;  // it cleared the answer
        made.bytes = page.Response.Body().substr(start);
        return true;
      },
      keep, false);
  if (kept == nullptr) return;
  page.Response.BinaryWrite(kept->bytes);
  if (restore && kept->object) restore(kept->object.get());
}

void WriteMadeFromFile(Page& page, std::string_view key, const std::function<void()>& write, Keep keep) {
  WriteMadeFromFile(page, key, write, nullptr, nullptr, keep);
}

std::string TextMadeFromFile(Page& page, std::string_view key, const std::function<std::string()>& make) {
  return KeptOrFilled(page, key, [&](db::Handle::Derived& made) { made.bytes = make(); }).bytes;
}

std::shared_ptr<const void> ObjectMadeFromFile(Page& page, std::string_view key,
                                               const std::function<std::shared_ptr<const void>()>& make) {
  return KeptOrFilled(page, key, [&](db::Handle::Derived& made) { made.object = make(); }).object;
}

namespace {

// The key of a query's rows: its text and each parameter with its kind,
// since a whole number, a real and a text of the same digits compare
// differently. No key for a parameter of another kind.
std::optional<std::string> RowsKey(std::string_view sql, const Params& params) {
  BlockKey key("rows");
  key.Add(sql);
  for (const Variant& value : params) {
    switch (value.type()) {
      case Variant::Type::Null: key.Add("n"); break;
      case Variant::Type::Integer: key.Add("i").Add(value.Integer()); break;
      case Variant::Type::Real: key.Add("r").Add(static_cast<int64_t>(std::bit_cast<uint64_t>(value.Real()))); break;
      case Variant::Type::Text: key.Add("t").Add(*value.AsText()); break;
      default: return std::nullopt;
    }
  }
  return key.Text();
}

}  // namespace

Recordset RowsMadeFromFile(Connection& conn, std::string_view sql, const Params& params) {
  const std::optional<std::string> key = RowsKey(sql, params);
  if (!key) {
    Recordset rows;
    rows.Open(sql, conn, adOpenKeyset, adLockReadOnly, params);
    return rows;
  }
  const std::optional<uint64_t> version = conn.FileVersion();
  if (version) {
    if (const db::Handle::Derived* kept = conn.FindDerived(*key, *version)) {
      db::ReadLog::Include(kept->reads.get());
      return *static_cast<const Recordset*>(kept->object.get());
    }
  }
  auto reads = std::make_shared<db::ReadLog>();
  Recordset rows;
  {
    db::ReadLog::Recording recording(*reads);
    rows.Open(sql, conn, adOpenKeyset, adLockReadOnly, params);
  }
  if (!version || !reads->Checkable()) return rows;
  const std::optional<uint64_t> after = conn.FileVersion();
  if (after && *after == *version) {
    db::Handle::Derived made;
    made.object = std::make_shared<const Recordset>(rows);
    made.reads = std::move(reads);
    conn.KeepDerived(*key, *version, std::move(made));
  }
  return rows;
}

}  // namespace tarvenix
