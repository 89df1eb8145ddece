// The picture of a notice: the tests an uploaded picture must pass, the
// free name it is stored under in the folder uptupian, and the removal of a
// picture a notice names. Shared by the picture upload (upfile) and the
// picture prop popup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "includes/rate_limit.h"
#include "platform/text/variant.h"

namespace tarvenix {

class Page;
class FileInfo;

inline constexpr std::string_view kPictureFolder = "uptupian";
inline constexpr int64_t kNoticePictureLimit = 102400;  // bytes
// Pictures one member may store through the upload in a minute.
inline constexpr std::size_t kPicturesPerMinute = 10;
// The count of the upload's stored pictures.
RateLimiter& PictureUploads();
// A member's charge in that count: by name, letter case aside, as the
// database compares names.
RateLimiter::Charge PictureUploadCharge(std::string_view member);

// The first of the three tests, in order, that the part fails.
enum class PictureFault {
  kNone,
  kNoFile,       // nothing chosen, or an empty file
  kWrongFormat,  // the file name does not end in .gif or .jpg (any case)
  kTooLarge,     // more than kNoticePictureLimit bytes
};
// Judged by the file's name and size only: neither the declared content
// type nor the bytes are looked at.
PictureFault CheckNoticePicture(const FileInfo& file);

// ".gif" or ".jpg": the last four characters of the file name, lower case.
std::string PictureExtension(const FileInfo& file);

// The name of a picture uploaded at `now`. Attempt 0 is the time with
// zero-padded fields, "yyyymmddhhmmss" + extension (18 characters, as much
// as xinxi.tupian holds). Later attempts, for a second whose name is taken,
// keep that length by writing the year with two digits and adding a suffix:
// "yymmddhhmmss_1.jpg" .. "yymmddhhmmss_z.jpg"; they can never equal a
// first-attempt name. "" once the suffixes run out.
std::string NoticePictureName(const DateTime& now, std::string_view extension, int attempt);

// Creates the picture in uptupian under the first free name for `now` and
// returns that name. A file that exists is never replaced. Throws
// ScriptError when nothing could be stored (no file is left behind then).
std::string StoreNoticePicture(const Page& page, const FileInfo& file, const DateTime& now);

// Whether `name` can be a picture of uptupian: a plain file name, without
// a folder separator or "..".
bool IsPictureFileName(std::string_view name);

// Deletes the picture file `name` of uptupian when it exists. A name that
// is no plain file name, or a file that cannot be deleted, throws
// ScriptError; a missing file is no failure.
void DeleteNoticePicture(const Page& page, std::string_view name);

}  // namespace tarvenix
