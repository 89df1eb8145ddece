// Database files hold members' data and password hashes: the files the
// program makes for them are readable by the server's user alone. SQLite
// gives the log and journal files beside a database the mode of the
// database file, so the file is made first, empty, and SQLite then writes it.
#pragma once

#include <filesystem>

namespace tarvenix::db {

// Creates the empty file `path` with mode 0600; false when it exists
// already or cannot be made.
bool CreatePrivateFile(const std::filesystem::path& path);

}  // namespace tarvenix::db
