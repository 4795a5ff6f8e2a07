// The main dialog's Search command: the typed name looked up in the catalogue, first as a
// whole name, then as a part of one.

#include <mysql.h>

#include <algorithm>

#include "app/MainDlg.h"
#include "catalog/SearchStatements.h"
#include "catalog/SearchTerm.h"
#include "platform/os/CodePage.h"
#include "platform/ui/WinApp.h"

namespace {

// A catalogue row as the list shows it, read by position (0 is not shown): the server's
// text, "(null)" for NULL. A row shorter than the catalogue's nine values leaves the
// columns it lacks empty rather than reading past its end.
DllRecord RecordFromRow(MYSQL_ROW row, unsigned fieldCount)
{
    constexpr std::size_t kSizeColumn = 6;  // the catalogue's size, shown with "KB"
    DllRecord record;
    for (std::size_t column = 0; column < kDllRecordColumns.size(); ++column) {
        const std::size_t position = column + 1;
        if (position >= fieldCount) {
            break;
        }
        std::string& text = record.*kDllRecordColumns[column];
        text = row[position] != nullptr ? row[position] : "(null)";
        if (column == kSizeColumn) {
            text += "KB";
        }
    }
    return record;
}

// The SHA-256 that a row lists for its file, after the nine values the list reads: empty
// for NULL or a row without it. The value is checked where it is used; only what can tell
// a digest from a malformed one is kept, however much the server sends, and a zero byte
// inside stays part of it.
std::string Sha256FromRow(MYSQL_ROW row, const unsigned long* lengths, unsigned fieldCount)
{
    constexpr unsigned kSha256Position = 9;
    constexpr unsigned long kKeptLength = 65;  // a digest's 64 digits, and one more
    if (kSha256Position >= fieldCount || row[kSha256Position] == nullptr || lengths == nullptr) {
        return {};
    }
    return std::string(row[kSha256Position], std::min(lengths[kSha256Position], kKeptLength));
}

// Streams the result's rows into the list, one fetched row at a time, and releases the
// result. A broken stream ends the reading like the last row does: what was listed
// stays. Returns the number of rows listed.
int ListRows(CMainDlg& dialog, MYSQL_RES* result)
{
    const unsigned fieldCount = mysql_num_fields(result);
    int row = 0;
    while (MYSQL_ROW values = mysql_fetch_row(result)) {
        dialog.AddResultRow(row, RecordFromRow(values, fieldCount),
                            Sha256FromRow(values, mysql_fetch_lengths(result), fieldCount));
        ++row;
    }
    mysql_free_result(result);
    return row;
}

bool Send(MYSQL& mysql, const std::string& statement)
{
    return mysql_real_query(&mysql, statement.data(), statement.size()) == 0;
}

}  // namespace

void CMainDlg::OnSearch()
{
    UpdateData(true);
    TrimWhiteSpace(m_strSearch);
    if (m_strSearch.empty()) {
        return;
    }
    m_conn.Connect();
    if (!m_conn.m_bConnected) {
        return;
    }
    m_bFound = SearchCatalog(m_strSearch);
}

bool CMainDlg::SearchCatalog(std::string term)
{
    ClearResults();
    term = UpperCaseCp(term);
    MYSQL& mysql = m_conn.m_mysql;
    const std::string escaped = EscapeForLiteral(mysql, term);

    if (!Send(mysql, ExactNameStatement(escaped))) {
        AfxMessageBox("Read Error");
        return false;
    }
    MYSQL_RES* result = mysql_use_result(&mysql);
    if (result == nullptr) {
        AfxMessageBox("Read Error");
        return false;
    }
    if (ListRows(*this, result) > 0) {
        SelectLastResult();
        return true;
    }

    if (!Send(mysql, ContainedNameStatement(escaped))) {
        // No result set follows a statement that failed, so "Read Data Error" comes next.
        AfxMessageBox("Cell Error");
    }
    result = mysql_use_result(&mysql);
    if (result == nullptr) {
        AfxMessageBox("Read Data Error");
        return false;
    }
    if (ListRows(*this, result) > 0) {
        SelectLastResult();
        return true;
    }
    return false;
}
