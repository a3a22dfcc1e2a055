#include "customers/ClientePorCodigo.h"

#include "core/CajaDeNombre.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/modConect.h"
#include "customers/frmClientesBuscar.h"

#include <QLineEdit>

namespace qv {

int clientePorCodigo(const QString& codigo, QString* nombre)
{
    const QString t = codigo.trimmed();
    if (!IsNumeric(t)) return -1;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {t});
    if (rs.RecordCount() == 0) return -1;
    rs.MoveFirst();
    if (nombre) *nombre = CStr(rs.value(QStringLiteral("cliNombre"))).trimmed();
    return CLng(rs.value(QStringLiteral("cliClienteId")));
}

bool esClienteCargado(const QString& codigo, int clienteIdCargado)
{
    // A whole code as the windows read it ("07" is 7); a number written with separators is none.
    bool ok = false;
    const qlonglong n = codigo.trimmed().toLongLong(&ok);
    return clienteIdCargado > 0 && ok && n == clienteIdCargado;
}

void buscarClienteDesdeCajas(int vAccion, QLineEdit* codigo, QLineEdit* nombre, const std::function<void(int)>& elegido)
{
    const int id = frmClientesBuscar::elegir(vAccion);
    if (id <= 0) return;
    QString elNombre;
    clientePorCodigo(QString::number(id), &elNombre);
    codigo->setText(QString::number(id));
    nombre->setText(elNombre);
    elegido(id);
}

int filtroClienteDeCajas(QLineEdit* codigo, QLineEdit* nombre)
{
    const QString t = codigo->text().trimmed();
    double n = -1;
    if (t.isEmpty() || (parseNumber(t, &n) && n == 0)) {
        codigo->setText(QStringLiteral("0"));
        nombre->clear();
        return 0;
    }
    QString elNombre;
    const int id = clientePorCodigo(t, &elNombre);
    nombre->setText(elNombre);
    return id;
}

bool filtroClienteValido(int filtro)
{
    if (filtro != -1) return true;
    MsgBox(QStringLiteral("No se encontró el cliente: elíjalo de la lista o escriba su código. Con el código en 0 se busca en "
                          "todos los clientes."),
           vbInformation);
    return false;
}

CajaDeNombre* clienteEnCajas(QLineEdit* codigo, QLineEdit* nombre, QListWidget* lista,
                             std::function<void(QListWidgetItem*)> elegido, std::function<void()> soltado, QWidget* trasEnter)
{
    return new CajaDeNombre(codigo, nombre, lista, {QStringLiteral("getClientesNombreLike"), 3, trasEnter}, std::move(elegido),
                            std::move(soltado));
}

} // namespace qv
