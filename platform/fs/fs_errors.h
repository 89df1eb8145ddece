// The file-system object's failures, with the host's own descriptions. They
// name no path and carry no system text, so a page may show them.
#pragma once

#include <cerrno>

#include "platform/text/variant.h"

namespace tarvenix::fs_errors {

[[noreturn]] inline void FileNotFound() { throw ScriptError("文件未找到"); }
[[noreturn]] inline void FileExists() { throw ScriptError("文件已存在"); }
[[noreturn]] inline void PermissionDenied() { throw ScriptError("没有权限"); }
[[noreturn]] inline void PathNotFound() { throw ScriptError("路径未找到"); }
[[noreturn]] inline void InputOutput() { throw ScriptError("设备 I/O 错误"); }

// For a failed call on a file that should exist.
[[noreturn]] inline void FromErrnoOnFile(int error) {
  if (error == ENOENT || error == EISDIR || error == ENOTDIR) FileNotFound();
  if (error == EACCES || error == EPERM || error == ELOOP || error == EROFS) PermissionDenied();
  InputOutput();
}

// For a failed call that creates a name in a folder.
[[noreturn]] inline void FromErrnoOnCreate(int error) {
  if (error == ENOENT || error == ENOTDIR) PathNotFound();
  if (error == EEXIST) FileExists();
  if (error == EACCES || error == EPERM || error == ELOOP || error == EROFS || error == EISDIR) PermissionDenied();
  InputOutput();
}

}  // namespace tarvenix::fs_errors
