#pragma once
// The two statements of the name search, and the escaping that makes a term safe inside
// their quoted literals.

#include <mysql.h>

#include <string>

// Every character of `text`, quote and backslash included, stands for itself inside a
// single-quoted literal on this connection. Percent sign and underscore are left alone.
std::string EscapeForLiteral(MYSQL& mysql, const std::string& text);

// Rows whose whole name, upper-cased, equals the (upper-cased, escaped) term.
std::string ExactNameStatement(const std::string& escapedTerm);

// Rows whose name, upper-cased, contains the term. Here the term's % and _ act as
// patterns, and a backslash as LIKE's escape character.
std::string ContainedNameStatement(const std::string& escapedTerm);
