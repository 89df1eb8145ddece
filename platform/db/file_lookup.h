// Finding the database file when a page spells its path in another letter
// case: the pages name "data/#data#.asp" and "../data/#Data#.asp" for the
// one file, and Linux file names are case-sensitive.
#pragma once

#include <filesystem>

namespace tarvenix::db {

// `path` itself when it exists; otherwise the existing path whose missing
// components match without regard to ASCII letter case; otherwise `path`
// unchanged (the caller then reports it missing).
std::filesystem::path FindIgnoringCase(const std::filesystem::path& path);

}  // namespace tarvenix::db
