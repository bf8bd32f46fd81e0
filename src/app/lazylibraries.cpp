// SPDX-License-Identifier: MIT
// SQLite and libarchive, loaded by the viewer the first time it calls
// them. Only the collection window and opening a disk inside an archive
// use them, yet linking them would have the dynamic loader map and
// relocate both, and the libraries libarchive brings (libxml2, nettle,
// bzip2, acl, ...), at every start, before the window can appear. The
// functions the viewer calls are defined here, each forwarding to the
// library's own, which is looked up on its first call; linked with
// --as-needed, the program then needs neither library to start
// (src/app/CMakeLists.txt). A declaration that does not match the
// library's header fails to compile. quillvane-cli and the tests link
// both libraries as usual.

#include <archive.h>
#include <archive_entry.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QString>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace quillvane::app {

namespace {

// One library, opened when it is first asked for (a function-local
// static: once, whichever thread asks). Without it the viewer cannot go
// on, as when the dynamic loader misses a library at start-up: it says
// which and ends with the loader's status.
class LazyLibrary
{
  public:
    explicit LazyLibrary(const char* soname)
        : m_soname(soname), m_handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
    {
        if (!m_handle)
            fail(nullptr);
    }

    void* symbol(const char* name) const
    {
        void* found = dlsym(m_handle, name);
        if (!found)
            fail(name);
        return found;
    }

  private:
    [[noreturn]] void fail(const char* name) const
    {
        const char* why = dlerror();
        const QString library = QString::fromLocal8Bit(m_soname);
        const QString reason = why ? QString::fromLocal8Bit(why) : QString();
        const QString text =
            name ? QCoreApplication::translate("LazyLibraries", "cannot load %1 from %2: %3")
                       .arg(QString::fromLatin1(name), library, reason)
                 : QCoreApplication::translate("LazyLibraries", "cannot load %1: %2")
                       .arg(library, reason);
        std::fprintf(stderr, "quillvane: %s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(127);
    }

    const char* m_soname;
    void* m_handle;
};

LazyLibrary& sqlite()
{
    static LazyLibrary library(QUILLVANE_SQLITE_SONAME);
    return library;
}

LazyLibrary& libarchive()
{
    static LazyLibrary library(QUILLVANE_LIBARCHIVE_SONAME);
    return library;
}

} // namespace

} // namespace quillvane::app

// Each function looks its real self up once, on its first call.
#define QUILLVANE_FORWARD(library, result, name, parameters, arguments)                            \
    extern "C" result name parameters                                                              \
    {                                                                                              \
        static const auto real =                                                                   \
            reinterpret_cast<decltype(&::name)>(quillvane::app::library().symbol(#name));          \
        return real arguments;                                                                     \
    }

QUILLVANE_FORWARD(sqlite, int, sqlite3_open_v2,
                  (const char* filename, sqlite3** db, int flags, const char* vfs),
                  (filename, db, flags, vfs))
QUILLVANE_FORWARD(sqlite, int, sqlite3_close, (sqlite3 * db), (db))
QUILLVANE_FORWARD(sqlite, int, sqlite3_busy_timeout, (sqlite3 * db, int ms), (db, ms))
QUILLVANE_FORWARD(sqlite, const char*, sqlite3_errmsg, (sqlite3 * db), (db))
QUILLVANE_FORWARD(sqlite, int, sqlite3_exec,
                  (sqlite3 * db, const char* sql, int (*callback)(void*, int, char**, char**),
                   void* context, char** error),
                  (db, sql, callback, context, error))
QUILLVANE_FORWARD(sqlite, int, sqlite3_changes, (sqlite3 * db), (db))
QUILLVANE_FORWARD(sqlite, sqlite3_int64, sqlite3_last_insert_rowid, (sqlite3 * db), (db))
QUILLVANE_FORWARD(sqlite, int, sqlite3_prepare_v2,
                  (sqlite3 * db, const char* sql, int bytes, sqlite3_stmt** statement,
                   const char** tail),
                  (db, sql, bytes, statement, tail))
QUILLVANE_FORWARD(sqlite, int, sqlite3_step, (sqlite3_stmt * statement), (statement))
QUILLVANE_FORWARD(sqlite, int, sqlite3_reset, (sqlite3_stmt * statement), (statement))
QUILLVANE_FORWARD(sqlite, int, sqlite3_finalize, (sqlite3_stmt * statement), (statement))
QUILLVANE_FORWARD(sqlite, int, sqlite3_clear_bindings, (sqlite3_stmt * statement), (statement))
QUILLVANE_FORWARD(sqlite, int, sqlite3_bind_null, (sqlite3_stmt * statement, int at),
                  (statement, at))
QUILLVANE_FORWARD(sqlite, int, sqlite3_bind_int64,
                  (sqlite3_stmt * statement, int at, sqlite3_int64 value), (statement, at, value))
QUILLVANE_FORWARD(sqlite, int, sqlite3_bind_text,
                  (sqlite3_stmt * statement, int at, const char* text, int bytes,
                   void (*destructor)(void*)),
                  (statement, at, text, bytes, destructor))
QUILLVANE_FORWARD(sqlite, int, sqlite3_bind_blob,
                  (sqlite3_stmt * statement, int at, const void* blob, int bytes,
                   void (*destructor)(void*)),
                  (statement, at, blob, bytes, destructor))
QUILLVANE_FORWARD(sqlite, int, sqlite3_column_type, (sqlite3_stmt * statement, int column),
                  (statement, column))
QUILLVANE_FORWARD(sqlite, int, sqlite3_column_bytes, (sqlite3_stmt * statement, int column),
                  (statement, column))
QUILLVANE_FORWARD(sqlite, sqlite3_int64, sqlite3_column_int64,
                  (sqlite3_stmt * statement, int column), (statement, column))
QUILLVANE_FORWARD(sqlite, const unsigned char*, sqlite3_column_text,
                  (sqlite3_stmt * statement, int column), (statement, column))
QUILLVANE_FORWARD(sqlite, const void*, sqlite3_column_blob, (sqlite3_stmt * statement, int column),
                  (statement, column))

QUILLVANE_FORWARD(libarchive, struct archive*, archive_read_new, (void), ())
QUILLVANE_FORWARD(libarchive, int, archive_read_free, (struct archive * a), (a))
QUILLVANE_FORWARD(libarchive, const char*, archive_error_string, (struct archive * a), (a))
QUILLVANE_FORWARD(libarchive, int, archive_read_support_filter_bzip2, (struct archive * a), (a))
QUILLVANE_FORWARD(libarchive, int, archive_read_support_filter_gzip, (struct archive * a), (a))
QUILLVANE_FORWARD(libarchive, int, archive_read_support_filter_lzma, (struct archive * a), (a))
QUILLVANE_FORWARD(libarchive, int, archive_read_support_filter_xz, (struct archive * a), (a))
QUILLVANE_FORWARD(libarchive, int, archive_read_support_format_7zip, (struct archive * a), (a))
QUILLVANE_FORWARD(libarchive, int, archive_read_support_format_gnutar, (struct archive * a), (a))
QUILLVANE_FORWARD(libarchive, int, archive_read_support_format_rar, (struct archive * a), (a))
QUILLVANE_FORWARD(libarchive, int, archive_read_support_format_rar5, (struct archive * a), (a))
QUILLVANE_FORWARD(libarchive, int, archive_read_support_format_tar, (struct archive * a), (a))
QUILLVANE_FORWARD(libarchive, int, archive_read_support_format_zip, (struct archive * a), (a))
QUILLVANE_FORWARD(libarchive, int, archive_read_open_filename,
                  (struct archive * a, const char* name, size_t block), (a, name, block))
QUILLVANE_FORWARD(libarchive, int, archive_read_open_memory,
                  (struct archive * a, const void* bytes, size_t size), (a, bytes, size))
QUILLVANE_FORWARD(libarchive, int, archive_read_next_header,
                  (struct archive * a, struct archive_entry** entry), (a, entry))
QUILLVANE_FORWARD(libarchive, la_ssize_t, archive_read_data,
                  (struct archive * a, void* into, size_t size), (a, into, size))
QUILLVANE_FORWARD(libarchive, __LA_MODE_T, archive_entry_filetype, (struct archive_entry * e), (e))
QUILLVANE_FORWARD(libarchive, time_t, archive_entry_mtime, (struct archive_entry * e), (e))
QUILLVANE_FORWARD(libarchive, int, archive_entry_mtime_is_set, (struct archive_entry * e), (e))
QUILLVANE_FORWARD(libarchive, long, archive_entry_mtime_nsec, (struct archive_entry * e), (e))
QUILLVANE_FORWARD(libarchive, const char*, archive_entry_pathname, (struct archive_entry * e), (e))
QUILLVANE_FORWARD(libarchive, const char*, archive_entry_pathname_utf8, (struct archive_entry * e),
                  (e))
QUILLVANE_FORWARD(libarchive, la_int64_t, archive_entry_size, (struct archive_entry * e), (e))
QUILLVANE_FORWARD(libarchive, int, archive_entry_size_is_set, (struct archive_entry * e), (e))
