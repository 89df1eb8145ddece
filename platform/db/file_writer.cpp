#include "platform/db/file_writer.h"

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "platform/db/connection.h"

namespace tarvenix::db {

FileWriter::FileWriter(std::string path, FileIdentity identity) : path_(std::move(path)), identity_(identity) {}

FileWriter::~FileWriter() = default;

Handle& FileWriter::handle() {
  if (handle_) return *handle_;
  auto handle = std::make_unique<Handle>(OpenConfigured(path_, SQLITE_OPEN_READWRITE), identity_, nullptr);
  // Reads by path, as the handles of the connections did; only the file
  // they opened may take their writes.
  FileIdentity opened;
  if (!Identify(path_, opened) || !(opened == identity_))
    throw DatabaseError("the database file was removed or replaced while open: " + path_);
  handle_ = std::move(handle);
  return *handle_;
}

std::shared_ptr<FileWriter> FileWriterOf(const std::string& path, const FileIdentity& identity) {
  static std::mutex mutex;
  static std::map<std::tuple<dev_t, ino_t, int64_t>, std::weak_ptr<FileWriter>> writers;
  std::lock_guard lock(mutex);
  std::weak_ptr<FileWriter>& entry = writers[{identity.device, identity.inode, identity.birth_ns}];
  if (std::shared_ptr<FileWriter> writer = entry.lock()) return writer;
  auto writer = std::make_shared<FileWriter>(path, identity);
  entry = writer;
  // Files whose handles are all closed (removed, replaced) leave nothing behind.
  std::erase_if(writers, [](const auto& e) { return e.second.expired(); });
  return writer;
}

WriteTurn::WriteTurn(WriteTurn&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}

WriteTurn& WriteTurn::operator=(WriteTurn&& other) noexcept {
  if (this != &other) {
    Release();
    file_ = std::exchange(other.file_, nullptr);
  }
  return *this;
}

void WriteTurn::Take(FileWriter& file) {
  Release();
  if (!file.gate().Take()) throw DatabaseError(sqlite3_errstr(SQLITE_BUSY));
  file_ = &file;
}

void WriteTurn::Release() {
  if (file_ != nullptr) std::exchange(file_, nullptr)->gate().Release();
}

}  // namespace tarvenix::db
