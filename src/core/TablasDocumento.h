#pragma once
// Small helpers over the in-memory tables of the documents (lines, taxes, charges): typed
// columns, cells by column name, and the grids bound to them.
#include "core/Currency.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "core/Recordset.h"

#include <QAbstractItemModel>
#include <QMetaType>
#include <QTableView>

namespace qv::tablas {

inline QMetaType tInt() { return QMetaType::fromType<int>(); }
inline QMetaType tCur() { return QMetaType::fromType<Currency>(); }
inline QMetaType tVar() { return QMetaType(); }

// A new empty table with the given columns.
inline RecordsetPtr nuevaTabla(const QStringList& names, const std::vector<QMetaType>& types)
{
    auto rs = std::make_shared<Recordset>();
    rs->open(names, types);
    return rs;
}

// The column's index; an unknown name is the error a missing field gives.
inline int col(const Recordset& rs, const QString& name)
{
    const int c = rs.fieldIndex(name);
    if (c < 0) throw Error(3265, QStringLiteral("No se encontró el elemento en la colección: ") + name);
    return c;
}
inline QVariant get(const Recordset& rs, int row, const QString& name) { return rs.at(row, col(rs, name)); }
inline void put(Recordset& rs, int row, const QString& name, const QVariant& v) { rs.setAt(row, col(rs, name), v); }

// A table that a document operation needs before its table was laid out.
inline Recordset& tabla(const RecordsetPtr& rs, const char* name)
{
    if (!rs) throw Error(91, QStringLiteral("La tabla %1 no fue creada").arg(QLatin1String(name)));
    return *rs;
}

// An amount of an untyped column: a number, or a text in the Argentine form; empty counts as 0.
inline Currency monto(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return Currency();
    if (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty()) return Currency();
    return CCur(v);
}

// A text inside a CDATA section, a "]]>" in it split across two sections.
inline QString cdata(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    return QStringLiteral("<![CDATA[") + t + QStringLiteral("]]>");
}

// Column widths are given in twips, 15 to a pixel.
inline int twips(int w) { return w / 15; }

// Binds the grid to the table through a new model; the grid's former model goes.
inline RecordsetModel* enlazar(QTableView* grd, const RecordsetPtr& rs)
{
    auto* model = new RecordsetModel(rs, grd);
    QAbstractItemModel* old = grd->model();
    grd->setModel(model);
    if (old && old->parent() == grd) old->deleteLater();
    return model;
}

} // namespace qv::tablas
