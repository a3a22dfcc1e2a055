#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace qv::reports {

// A condition ready for a query's WHERE: SQL text with one "?" per literal and the values to
// bind to them, in order.
struct SqlCondition {
    QString sql;
    QVariantList binds;
};

// Whether a table of the report has a column (names as the formula writes them).
using ColumnCheck = std::function<bool(const QString& table, const QString& column)>;

// Turns a record selection formula into SQL. The language: fields {table.column}, the
// comparisons = <> < > <= >=, and/or/not (any case), parentheses, numbers, texts in single
// or double quotes (a quote doubled inside), dates as Date(yyyy, m, d) or #yyyy-mm-dd#, the
// booleans true/false. Every literal becomes a bound value; every field must name one of
// `tables` and a column that `columnExists` accepts (when given). Anything else is refused
// with a qv::Error whose text says what and where. An empty formula gives "1=1".
SqlCondition translateSelection(const QString& formula, const QStringList& tables,
                                const ColumnCheck& columnExists = {});

// The formula a report runs with: the stored formula immediately followed by the window's
// fragment, nothing put between them. A report without a stored formula runs the fragment
// after "1=1", which selects every row as the empty formula does.
QString combineSelection(const QString& stored, const QString& fragment);

} // namespace qv::reports
