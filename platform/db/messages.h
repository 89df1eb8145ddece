// The descriptions the original data-access library gave for the failures
// pages can run into. They reach the error log unchanged, so the operator
// reads the same words the site's old logs carried.
#pragma once

namespace tarvenix::db {

// Operation on a connection or record set that is closed.
inline constexpr const char* kObjectClosed = "对象关闭时，不允许操作。";
// Open on a connection or record set that is already open.
inline constexpr const char* kObjectOpen = "对象打开时，不允许操作。";
// No current row: at BOF or EOF, or the current row was deleted.
inline constexpr const char* kNoCurrentRow =
    "BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，所需的操作要求一个当前的记录。";
// A field name or index the record set does not have.
inline constexpr const char* kNoSuchField = "在对应所需名称或序数的集合中，未找到项目。";
// Changing rows through a read-only record set, or one over a query that
// is not a single table.
inline constexpr const char* kNotUpdatable =
    "当前记录集不支持更新。这可能是提供程序的限制，也可能是选定锁定类型的限制。";
// Record set opened on a connection that is not open.
inline constexpr const char* kConnectionUnusable =
    "连接无法用于执行此操作。在此上下文中它可能已被关闭或无效。";
// A value out of the allowed range (page size, page number).
inline constexpr const char* kArgumentOutOfRange =
    "参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突。";
// The row to change or delete is no longer in the table.
inline constexpr const char* kRowGone = "无法为更新定位行。一些值可能已在最后读取后已更改。";

}  // namespace tarvenix::db
