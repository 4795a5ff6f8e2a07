// The MariaDB client library, loaded at the first search rather than when the program
// starts: with the TLS libraries it needs in turn, linking it outright costs every start
// thousands of symbol bindings, for a window that shows before anything is searched. The
// functions the catalogue calls are defined here and forward to the library; when it
// cannot be loaded, each fails the way the library fails, and the error says why.

#include <errmsg.h>
#include <mysql.h>

#include "platform/os/SystemLibrary.h"

namespace {

// One pointer per client function, each typed by decltype of its declaration in mysql.h, so that
// Find can only store a symbol under the exact signature the forwarding definitions below call.
struct MariaDbFunctions
{
    decltype(&mysql_init) init;
    decltype(&mysql_options) options;
    decltype(&mysql_real_connect) realConnect;
    decltype(&mysql_ping) ping;
    decltype(&mysql_close) close;
    decltype(&mysql_errno) errorNumber;
    decltype(&mysql_error) error;
    decltype(&mysql_real_escape_string) realEscapeString;
    decltype(&mysql_real_query) realQuery;
    decltype(&mysql_next_result) nextResult;
    decltype(&mysql_use_result) useResult;
    decltype(&mysql_store_result) storeResult;
    decltype(&mysql_num_fields) numFields;
    decltype(&mysql_fetch_row) fetchRow;
    decltype(&mysql_fetch_lengths) fetchLengths;
    decltype(&mysql_free_result) freeResult;
};

constexpr const char* kNotLoaded =
    "The MariaDB client library (libmariadb.so.3) could not be loaded";

// The library and the table are function statics, so the library is opened once. The chain of Find
// calls stops at the first missing name, and any miss returns null, so a partly found library
// counts as absent.
const MariaDbFunctions* Load()
{
    static const SystemLibrary library("libmariadb.so.3");
    static MariaDbFunctions f;
    const bool found = library.Loaded() && library.Find("mysql_init", f.init) &&
                       library.Find("mysql_options", f.options) &&
                       library.Find("mysql_real_connect", f.realConnect) &&
                       library.Find("mysql_ping", f.ping) && library.Find("mysql_close", f.close) &&
                       library.Find("mysql_errno", f.errorNumber) &&
                       library.Find("mysql_error", f.error) &&
                       library.Find("mysql_real_escape_string", f.realEscapeString) &&
                       library.Find("mysql_real_query", f.realQuery) &&
                       library.Find("mysql_next_result", f.nextResult) &&
                       library.Find("mysql_use_result", f.useResult) &&
                       library.Find("mysql_store_result", f.storeResult) &&
                       library.Find("mysql_num_fields", f.numFields) &&
                       library.Find("mysql_fetch_row", f.fetchRow) &&
                       library.Find("mysql_fetch_lengths", f.fetchLengths) &&
                       library.Find("mysql_free_result", f.freeResult);
    return found ? &f : nullptr;
}

// Null when the library is not there or lacks a function the catalogue calls.
const MariaDbFunctions* MariaDb()
{
    // The static local runs Load once, under C++'s thread-safe initialisation. Every later call
    // reuses its answer, a null one included, so a library that failed to load is not tried again
    // in this process.
    static const MariaDbFunctions* const functions = Load();
    return functions;
}

}  // namespace

// With no library, the null return makes CatalogConnection::Connect show its own "mysql_init()
// failed" message and leave the record unopened.
MYSQL* STDCALL mysql_init(MYSQL* mysql)
{
    const auto* db = MariaDb();
    return db ? db->init(mysql) : nullptr;
}

// Nonzero is the library's failure value; the catalogue's LimitWaits and RequireTls do not read
// it.
int STDCALL mysql_options(MYSQL* mysql, enum mysql_option option, const void* argument)
{
    const auto* db = MariaDb();
    return db ? db->options(mysql, option, argument) : 1;
}

// Null is how the library reports a refused connection, so Connect shows mysql_error, which here
// gives kNotLoaded.
MYSQL* STDCALL mysql_real_connect(MYSQL* mysql, const char* host, const char* user,
                                  const char* password, const char* database, unsigned int port,
                                  const char* socket, unsigned long flags)
{
    const auto* db = MariaDb();
    return db ? db->realConnect(mysql, host, user, password, database, port, socket, flags)
              : nullptr;
}

// A nonzero answer fails Connect's check for a live connection, so a new connect is tried.
int STDCALL mysql_ping(MYSQL* mysql)
{
    const auto* db = MariaDb();
    return db ? db->ping(mysql) : 1;
}

// Without the library there is nothing to release.
void STDCALL mysql_close(MYSQL* mysql)
{
    if (const auto* db = MariaDb()) {
        db->close(mysql);
    }
}

// CR_UNKNOWN_ERROR comes from errmsg.h, the client's own table of error numbers.
unsigned int STDCALL mysql_errno(MYSQL* mysql)
{
    const auto* db = MariaDb();
    return db ? db->errorNumber(mysql) : CR_UNKNOWN_ERROR;
}

// This text is what the user is shown as the reason.
const char* STDCALL mysql_error(MYSQL* mysql)
{
    const auto* db = MariaDb();
    return db ? db->error(mysql) : kNotLoaded;
}

// The cast gives the library's own error value for an escape that failed.
unsigned long STDCALL mysql_real_escape_string(MYSQL* mysql, char* to, const char* from,
                                               unsigned long length)
{
    const auto* db = MariaDb();
    return db ? db->realEscapeString(mysql, to, from, length) : static_cast<unsigned long>(-1);
}

// Nonzero makes the catalogue's Send report failure.
int STDCALL mysql_real_query(MYSQL* mysql, const char* query, unsigned long length)
{
    const auto* db = MariaDb();
    return db ? db->realQuery(mysql, query, length) : 1;
}

int STDCALL mysql_next_result(MYSQL* mysql)
{
    const auto* db = MariaDb();
    return db ? db->nextResult(mysql) : 1;
}

MYSQL_RES* STDCALL mysql_use_result(MYSQL* mysql)
{
    const auto* db = MariaDb();
    return db ? db->useResult(mysql) : nullptr;
}

MYSQL_RES* STDCALL mysql_store_result(MYSQL* mysql)
{
    const auto* db = MariaDb();
    return db ? db->storeResult(mysql) : nullptr;
}

// Zero fields make RecordFromRow and Sha256FromRow read no value.
unsigned int STDCALL mysql_num_fields(MYSQL_RES* result)
{
    const auto* db = MariaDb();
    return db ? db->numFields(result) : 0;
}

// Null ends the fetch loop in ListRows, just as a finished result does.
MYSQL_ROW STDCALL mysql_fetch_row(MYSQL_RES* result)
{
    const auto* db = MariaDb();
    return db ? db->fetchRow(result) : nullptr;
}

// Null makes Sha256FromRow return an empty digest.
unsigned long* STDCALL mysql_fetch_lengths(MYSQL_RES* result)
{
    const auto* db = MariaDb();
    return db ? db->fetchLengths(result) : nullptr;
}

void STDCALL mysql_free_result(MYSQL_RES* result)
{
    if (const auto* db = MariaDb()) {
        db->freeResult(result);
    }
}
