// Blocks of an answer made from the database's tables alone: no request
// value, no session, no cookie and no clock, beyond what their key names.
// While the file is unchanged, the next pages on the same database handle
// get the same bytes without reading the rows and building them again.
// After a change to the file, by this process or another, a block's reads
// are made again: it is kept while they give the rows it was made from,
// and made anew once one gives anything else. Installation settings are
// fixed for the life of the process, so blocks may show them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/recordset.h"

namespace tarvenix {

class Page;

// When a block is kept. A list has a block for every page of it, and most
// are asked for once: keeping one costs a copy of its bytes and of the rows
// it read, which a block not asked for again before it is let go never
// repays. Such a block is kept only when made a second time soon after the
// first (within the last few hundred blocks made on its handle).
enum class Keep { WhenMade, WhenAskedAgain };

// Writes what `write` writes to the answer. `key` names the block and
// everything else it reads (today's date, the settings it shows). A block
// that met a failure, ended the answer or cleared it is not kept. Like the
// block itself, it leaves page.Rs closed and page.sql as the block left it.
void WriteMadeFromFile(Page& page, std::string_view key, const std::function<void()>& write,
                       Keep keep = Keep::WhenMade);

// The same for a block that also sets variables of its page read after it:
// `save` gives them once the block is written, and `restore` puts them back
// when the kept bytes are written in its place.
void WriteMadeFromFile(Page& page, std::string_view key, const std::function<void()>& write,
                       const std::function<std::shared_ptr<const void>()>& save,
                       const std::function<void(const void*)>& restore, Keep keep = Keep::WhenMade);
template <class State, class Save, class Restore>
void WriteMadeFromFile(Page& page, std::string_view key, const std::function<void()>& write, Save&& save,
                       Restore&& restore, Keep keep = Keep::WhenMade) {
  WriteMadeFromFile(
      page, key, write, [&]() -> std::shared_ptr<const void> { return std::make_shared<const State>(save()); },
      [&](const void* state) { restore(*static_cast<const State*>(state)); }, keep);
}

// The text `make` gives, kept the same way.
std::string TextMadeFromFile(Page& page, std::string_view key, const std::function<std::string()>& make);

// The object `make` gives, kept the same way and shared, unchanged, by the
// pages that get it. One key, one type.
std::shared_ptr<const void> ObjectMadeFromFile(Page& page, std::string_view key,
                                               const std::function<std::shared_ptr<const void>()>& make);
template <class T, class Make>
std::shared_ptr<const T> ObjectMadeFromFile(Page& page, std::string_view key, Make&& make) {
  return std::static_pointer_cast<const T>(
      ObjectMadeFromFile(page, key, [&]() -> std::shared_ptr<const void> { return std::make_shared<const T>(make()); }));
}

// The rows a read-only query gives (as Recordset::Open with a keyset and a
// read-only lock), kept the same way on the handle of `conn` by the query
// and its parameters. The page's Rs and sql are left alone. Parameters of
// other kinds than whole and real numbers, texts and nulls run the query.
Recordset RowsMadeFromFile(Connection& conn, std::string_view sql, const Params& params);

}  // namespace tarvenix
