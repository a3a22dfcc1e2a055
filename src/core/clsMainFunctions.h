#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace qv {

class Command;

// The text typed into a type-ahead combo while it is matched against the combo's items;
// shared by the whole program (forms that repeat the pattern use it too).
QString& ComboSearchText();

// The shared helper object: one instance for the whole run (MainFunctions()). It keeps no
// state between calls. Item data of combo and list items is a 32-bit integer under
// Qt::UserRole (the record id); "nothing selected" is the position -1.
class clsMainFunctions {
public:
    // The first value of the first row of the command's first result set (the command stays
    // the caller's). A result without rows throws Error 3021.
    QVariant GetStoreProcedureRta(Command& cn);
    // Splits a chained discount text ("10+5+") at every "+"; an empty list when a part other
    // than the last is not numeric, or for the empty text.
    QStringList explodeDescuentos(const QString& strDtos);
    Currency getAlicIvaByIvaID(int pIvaId);
    // Selects the first item whose item data is intId; id 0, an empty combo or no match leave
    // the selection as it was. setComboBoxConCero searches 0 like any other id.
    void setComboBox(QComboBox* cbo, int intId);
    void setComboBoxConCero(QComboBox* cbo, int intId);
    // Selects the item of a record's id, or none when the id is null, 0 or not in the list: a
    // box filled from a record never keeps what an earlier record put there (a customer without
    // a seller on file leaves the seller box empty, not with the last customer's seller).
    void setComboBoxOrNone(QComboBox* cbo, const QVariant& id);
    void setListBox(QListWidget* cbo, int intId);
    QVariant getFirstValor(const QString& strstore, const QVariant& pValor);
    // Adds "10", "20", "30", "40" and "Mas de 50" (item data 10...40 and 300), selects "10".
    void setComboCantBuscar(QComboBox* cbo);
    int GetCboValor(const QComboBox* cbo);
    // Fill a list, a list view of check boxes or a combo from a procedure's (id, text) rows;
    // params are the procedure's arguments as for CallProcedureRecordset.
    void llenaLst(QListWidget* lst, const QString& sSql, const QVariant& params = {});
    void llenaLstView(QTreeWidget* lst, const QString& sSql, const QVariant& params, const QString& strChec);
    void llenacbo(QComboBox* combo, const QString& sSql, const QVariant& params = {});
    // Required-field checks: "El campo " + CAMPO + " es obligatorio" (critical, "Campo
    // Obligatorio") and false when the text box is blank or nothing is selected.
    bool ValidarTxt(QWidget* txt, const QString& campo);
    bool ValidarLst(QListWidget* cbo, const QString& campo);
    bool ValidarCbo(QComboBox* cbo, const QString& campo);
    // Empties the text boxes and combos of a form and detaches its grids from their data.
    void LimpiaCtlForm(QWidget* frm);
    // Disables the controls held directly by pframe, except the skin control "Skin1".
    void DeshabilitarCtlForm(QWidget* frm, QWidget* pframe);
    // The generic list texts. tagForXml: attribute names; tagForRecord: for each, the column
    // (a name, or an int position) that gives its value.
    QString GeneraXMLRS(Recordset& rs, const QStringList& tagForXml, const QVariantList& tagForRecord);
    QString GeneraXML(Recordset& rs, const QStringList& tagForXml, const QVariantList& tagForRecord);
    QString GeneraXMLFromLst(const QListWidget* lst, const QStringList& tagForXml = {},
                             const QVariantList& tagForRecord = {});
    // Type-ahead combos (wireComboFilter connects them to a combo's events).
    void setComboFilter_LostFocus(QComboBox* cbo);
    void setComboFilter_KeyPress(QComboBox* cbo, int KeyAscii);
    // A product code with its number padded to four digits ("AB12" -> "AB0012").
    QString getCodProducto(const QString& strProd);
    int getCantRengFactura();
    // The amount decimals by the server's rule (parameter "CANT_DECIMALES" 0 to 4, otherwise 2).
    int getImporteDecimales();
    Currency getRentLista(int ListaId);
    int getCantRengPedido();
    QString getXMLForm(QWidget* frm);
    // Numeric text boxes (wireTxtNumber connects them to a line edit's events).
    void setTxtNumber_GotFocus(QLineEdit* txt);
    void setTxtNumber_KeyPress(QLineEdit* txt, int& KeyAscii);
    void setTxtNumber_LostFocus(QLineEdit* txt);
    // System parameters and per-user defaults, each read through its procedure.
    QVariant getValorParametro(const QString& strParamName);
    void setComboHojasExcel(QComboBox* cbo, const QString& strFile);
    QString getGetSkinByUser();
    int getGetCajaByUser();
    int getGetDepositoByUser();
    Currency getRentaMinimaByUser();
    QString GeneraXMLValores(Recordset& rs, const QStringList& tagForXml, const QVariantList& tagForRecord);
    bool getIvaEnFactura(int intTipoID);
    bool getImprimeNroEnFactura(int intTipoID);
    // Encrypts a file in place for the netbook module (clsCrypto) under the installation's
    // ExportFilePassword. Any failure throws qv::Error and leaves the file as it was.
    void DoEncrypt(const QString& Filename);
    int getCentroCostoByTipoDocId(int TipoDoc);
    // Whether a component of this program that stands in for an automation class can be used
    // ("Excel.Application", the fiscal printer drivers): see registerComponent.
    bool Comprobar(const QString& Clase_Application);
    bool getDirExiste(const QString& strPaht);
    // Creates every missing folder of a path ("\" or "/" between its parts); false and a
    // message box when one cannot be created, false without a message for the empty text.
    bool crearDirectorio(const QString& strPaht);
    // A grid's column layout as text ("Columns"/"Colum"/"Rows" elements) and back; kept per
    // user in QSettings section "ConfigGrillas".
    QString getDataGridConfig(const QTableView* dg);
    bool setDataGridConfig(QTableView* dg, const QVariant& XMLConfig);
    Currency getCotizOficial(int pMonId);
    // The reverse of getCodProducto: the zeros that open the code's number dropped.
    QString CodigoSinCeros(const QString& strDato);
    // A product code typed in a code box, looked up: `procedimiento` gets the typed code without
    // the zeros that open its number ("FE0001", "FE01" and "FE1" find the same product), then
    // `masArgumentos`. On a row, the box shows the product's own code (the row's "codigo",
    // "FE0001"), which is what the line, the grid, the stored document and the print then carry;
    // without a row it keeps what was typed. An empty box looks nothing up (no rows).
    Recordset BuscarProductoPorCodigo(QLineEdit* txtCod, const QString& procedimiento = QStringLiteral("getProductoByCod"),
                                      const QVariantList& masArgumentos = {});
    // Writes an entry to the server's audit log ("audAddLog"); returns its first value.
    int addLog(const QString& paudDec, const QString& paudInfo);
};

clsMainFunctions& MainFunctions();

// The record id kept in a list-view item's key "OP-<id>-<n>" (llenaLstView).
QString ListViewItemKey(const QTreeWidgetItem* item);
int ListViewItemId(const QTreeWidgetItem* item);

// Connects the type-ahead handlers to a combo's key presses and focus loss, and the numeric
// handlers to a line edit's focus, key presses and focus loss, as the data-entry forms do.
void wireComboFilter(QComboBox* cbo);
void wireTxtNumber(QLineEdit* txt);

// Components that stand in for automation classes register here (the fiscal printer drivers
// register themselves); `available` tells whether the component can be used on this machine.
void registerComponent(const QString& className, bool (*available)());

} // namespace qv
