#include "catalog/SearchStatements.h"

#include <cstdio>
#include <vector>

namespace {

// Fills the one %s of a statement format; the escaped term holds no zero byte.
std::string FormatStatement(const char* format, const std::string& escapedTerm)
{
    const int length = std::snprintf(nullptr, 0, format, escapedTerm.c_str());
    std::string statement(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(statement.data(), statement.size(), format, escapedTerm.c_str());
    statement.resize(static_cast<std::size_t>(length));
    return statement;
}

}  // namespace

std::string EscapeForLiteral(MYSQL& mysql, const std::string& text)
{
    // The library's documented bound: each byte escapes to at most two, plus the zero.
    std::vector<char> escaped(text.size() * 2 + 1);
    const unsigned long length =
        mysql_real_escape_string(&mysql, escaped.data(), text.data(), text.size());
    return std::string(escaped.data(), length);
}

std::string ExactNameStatement(const std::string& escapedTerm)
{
    return FormatStatement("select * from fdb_dlls where UPPER(dllname)='%s'", escapedTerm);
}

std::string ContainedNameStatement(const std::string& escapedTerm)
{
    return FormatStatement("select * from fdb_dlls where UPPER(dllname) LIKE '%%%s%%'",
                           escapedTerm);
}
