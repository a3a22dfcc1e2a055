#pragma once
#include "core/Recordset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <functional>

class QTableView;

namespace qv {

// Grid model over one of the collection object's in-memory tables: the field names as captions,
// display formats per column ("amount" in the system's amount format, "date" as dd/mm/yyyy),
// alignment, the editable columns (edits are offered to a check first and written into the table)
// and an optional trailing button column. The table stays the object's; refresh() after changing it.
class CobrosGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Documento: a document's number, "sin número" while it has none (0 or empty).
    enum class Formato { Texto, Importe, Fecha, Documento };
    // Answers whether the new value of a cell may be written (row, column, value typed).
    using Validador = std::function<bool(int, int, const QVariant&)>;

    explicit CobrosGridModel(RecordsetPtr rs, QObject* parent = nullptr) : QAbstractTableModel(parent), m_rs(std::move(rs)) {}
    void setRecordset(RecordsetPtr rs);
    RecordsetPtr recordset() const { return m_rs; }
    void setFormato(int col, Formato f) { m_formatos[col] = f; }
    void setAlineacion(int col, Qt::Alignment a) { m_alineacion[col] = a; }
    void setEditable(int col) { m_editables.insert(col); }
    void setButtonColumn(const QString& caption) { m_boton = caption; }
    bool isButtonColumn(int col) const { return !m_boton.isEmpty() && m_rs && col == m_rs->fieldCount(); }
    void setValidador(Validador v) { m_validador = std::move(v); }
    void refresh() { beginResetModel(); endResetModel(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

signals:
    // A cell was edited and written (row, column, value before).
    void celdaEditada(int row, int col, const QVariant& anterior);

private:
    RecordsetPtr m_rs;
    QHash<int, Formato> m_formatos;
    QHash<int, Qt::Alignment> m_alineacion;
    QSet<int> m_editables;
    QString m_boton;
    Validador m_validador;
};

// Binds a grid to a table with a new model owned by the grid and gives it its caption (the
// grid's accessible name and tool tip), column widths in twips and hidden columns.
CobrosGridModel* enlazarGrilla(QTableView* grd, const RecordsetPtr& rs, const QString& caption);
void anchoColumna(QTableView* grd, int col, int twips);

} // namespace qv
