/*
 * Judges, names, stores and deletes the pictures of notices, and holds the count that bounds
 * uploads. A caller runs CheckNoticePicture first, because StoreNoticePicture takes the file's
 * extension as it comes. Storing walks through candidate names until a file can be created;
 * deleting tests the name before it becomes part of a path.
 */
#include "pages/manage/notice_picture.h"

#include <chrono>
#include <cstdio>

#include "platform/text/script.h"
#include "runtime/page.h"
#include "upload/file_info.h"
#include "upload/site_files.h"

namespace tarvenix {
namespace {

constexpr int kPictureNameSeconds = 60;
constexpr std::string_view kNameSuffixes = "123456789abcdefghijklmnopqrstuvwxyz";

// The folder at the site root, whichever folder the page is served from.
std::string PictureFolderPath(const Page& page) { return page.Server.MapPath("/" + std::string(kPictureFolder)); }

}  // namespace

PictureFault CheckNoticePicture(const FileInfo& file) {
  // Size comes first, so an empty file counts as not chosen whatever its name. A file of exactly
  // kNoticePictureLimit bytes still passes below.
  if (file.FileSize < 1) return PictureFault::kNoFile;
  const std::string extension = PictureExtension(file);
  if (extension != ".gif" && extension != ".jpg") return PictureFault::kWrongFormat;
  if (file.FileSize > kNoticePictureLimit) return PictureFault::kTooLarge;
  return PictureFault::kNone;
}

// "photo.JPG" gives ".jpg"; "photo.jpeg" gives "jpeg", without the dot, and so fails the format
// test.
std::string PictureExtension(const FileInfo& file) { return LCase(Right(file.FileName, 4)); }

std::string NoticePictureName(const DateTime& now, std::string_view extension, int attempt) {
  char digits[32];
  if (attempt == 0) {
    std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
  } else {
    // Attempt 1 takes the suffix 1 and attempt 35 takes z; attempt 36 returns the empty name that
    // ends the caller's inner loop.
    if (attempt < 1 || static_cast<std::size_t>(attempt) > kNameSuffixes.size()) return {};
    // 12 digits, 2 suffix characters and a 4-character extension make 18, the same as 14 digits
    // and the extension.
    std::snprintf(digits, sizeof digits, "%02d%02d%02d%02d%02d%02d_%c", now.year % 100, now.month, now.day,
                  now.hour, now.minute, now.second, kNameSuffixes[static_cast<std::size_t>(attempt) - 1]);
  }
  return digits + std::string(extension);
}

std::string StoreNoticePicture(const Page& page, const FileInfo& file, const DateTime& now) {
  const FileSystem files = SiteFileSystem(page);
  const std::string folder = PictureFolderPath(page);
  const std::string_view bytes = file.Bytes();
  const std::string extension = PictureExtension(file);
  // A second whose names are all taken lends the names of the seconds after
  // it: a busy moment delays no upload.
  for (int later = 0; later < kPictureNameSeconds; ++later) {
    const DateTime moment = DateAdd("s", later, now);
    // Has no bound of its own: the empty name ends it, after 36 names for each second.
    for (int attempt = 0;; ++attempt) {
      const std::string name = NoticePictureName(moment, extension, attempt);
      if (name.empty()) break;
      // Creating the file is itself the test for a free name, so two uploads in the same second
      // cannot both pass a separate check and take one name.
      if (files.CreateNewFile(folder + "/" + name, bytes)) return name;
    }
  }
  throw ScriptError("no free picture name is left for this minute");
}

// One limiter for the whole process, made on the first call. The upload asks it before storing and
// counts only after the notice names the picture.
RateLimiter& PictureUploads() {
  static RateLimiter uploads;
  return uploads;
}

RateLimiter::Charge PictureUploadCharge(std::string_view member) {
  return {LCase(member), {kPicturesPerMinute, std::chrono::minutes(1)}};
}

bool IsPictureFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

void DeleteNoticePicture(const Page& page, std::string_view name) {
  if (!IsPictureFileName(name)) throw ScriptError("a notice's picture is no plain file name of the picture folder");
  const FileSystem files = SiteFileSystem(page);
  const std::string path = PictureFolderPath(page) + "/" + std::string(name);
  if (files.FileExists(path)) files.DeleteFile(path);
}

}  // namespace tarvenix
