#include "tools/frmHerrRespaldo.h"
#include "ui_frmHerrBackupRestore.h"
#include "ui_frmHerrRestaurarBase.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/WaitCursor.h"
#include "core/clsMainFunctions.h"
#include "reports/clsAppHerramientas.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace qv {

QString cortarEnNulo(QString& text)
{
    const qsizetype at = text.indexOf(QChar(u'\0'));
    if (at >= 0) text.truncate(at);
    return text;
}

qint64 buscarArchivos(QString& folder, const QString& pattern, int& fileCount, int& folderCount, QListWidget* list)
{
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    const QDir dir(folder);
    qint64 total = 0;
    QStringList subfolders;
    for (QString name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        subfolders << cortarEnNulo(name);
        ++folderCount;
    }
    for (const QFileInfo& fi : dir.entryInfoList({pattern}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QString name = fi.fileName();
        auto* item = new QListWidgetItem(cortarEnNulo(name), list);
        item->setData(Qt::UserRole, fi.absoluteFilePath());
        total += fi.size();
        ++fileCount;
    }
    for (const QString& sub : subfolders) {
        QString path = folder + sub + QLatin1Char('/');
        total += buscarArchivos(path, pattern, fileCount, folderCount, list);
    }
    return total;
}

frmHerrBackupRestore::frmHerrBackupRestore(QWidget* parent)
    : ToolsDialog(parent), ui(std::make_unique<Ui::frmHerrBackupRestore>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->SkinLabel3->setVisible(false);
    ui->txtGenerado->setVisible(false);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { guardar(); });
}

frmHerrBackupRestore::~frmHerrBackupRestore() = default;

void frmHerrBackupRestore::initForm()
{
    ui->txtNombreBase->setText(CStr(MainFunctions().getValorParametro(QStringLiteral("STR_NOMBRE_BASE"))));
    ui->txtDestino->setText(CStr(MainFunctions().getValorParametro(QStringLiteral("PATH_BACKUP_DATABASE"))));
    objHerr = std::make_unique<clsAppHerramientas>();
}

void frmHerrBackupRestore::guardar()
{
    if (m_fin.isValid() && m_fin.elapsed() < QApplication::doubleClickInterval()) return;
    ui->cmdGuardar->setEnabled(false);
    ui->cmdSalir->setEnabled(false);
    ui->lbEstado->setText(QStringLiteral("Procesando, por favor aguarde..."));
    bool ok = false;
    runToolAction([&] {
        const WaitCursor espera;
        // The folder the user typed in "Destino" (the stored one unless changed).
        const QString nombre = objHerr->crearBackup(ui->txtDestino->text());
        ui->txtGenerado->setText(nombre);
        ok = true;
    });
    ui->lbEstado->setText(ok ? QStringLiteral("Backup realizado con éxito.") : QString());
    if (ok) {
        ui->SkinLabel3->setVisible(true);
        ui->txtGenerado->setVisible(true);
    }
    ui->cmdGuardar->setEnabled(true);
    ui->cmdSalir->setEnabled(true);
    m_fin.start();
}

frmHerrRestaurarBase::frmHerrRestaurarBase(QWidget* parent)
    : ToolsDialog(parent), ui(std::make_unique<Ui::frmHerrRestaurarBase>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { restaurar(); });
}

frmHerrRestaurarBase::~frmHerrRestaurarBase() = default;

void frmHerrRestaurarBase::initForm()
{
    objHerr = std::make_unique<clsAppHerramientas>();
    ui->List1->clear();
    QString folder = CStr(MainFunctions().getValorParametro(QStringLiteral("STR_PATH_DIR_BACKUP")));
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.trimmed().isEmpty() || folder == QLatin1String("0")) return; // unset: nothing to list
    int archivos = 0, carpetas = 0;
    buscarArchivos(folder, QStringLiteral("*.bak"), archivos, carpetas, ui->List1);
}

void frmHerrRestaurarBase::restaurar()
{
    QListWidgetItem* item = ui->List1->currentItem();
    if (!item || !item->isSelected()) {
        MsgBox(QStringLiteral("Seleccione la copia de seguridad que desea restaurar."), vbExclamation);
        return;
    }
    const QString path = item->data(Qt::UserRole).toString();
    if (MsgBox(QStringLiteral("Se reemplazarán todos los datos de la base por los de la copia \"%1\". ¿Desea continuar?")
                   .arg(item->text()),
               vbYesNo | vbQuestion | vbDefaultButton2) != vbYes)
        return;
    ui->cmdGuardar->setEnabled(false);
    ui->cmdSalir->setEnabled(false);
    ui->SkinLabel2->setText(QStringLiteral("Restaurando Base de Datos, por favor aguarde ..."));
    bool ok = false;
    QString cuentas;
    runToolAction([&] {
        const WaitCursor espera;
        cuentas = objHerr->restaurarBackup(path);
        ok = true;
    });
    ui->SkinLabel2->setText(ok ? QStringLiteral("Restauración finalizada con éxito.") : QString());
    if (ok && !cuentas.isEmpty())
        MsgBox(QStringLiteral("Restauración finalizada con éxito. Las cuentas de los usuarios:\n%1").arg(cuentas), vbInformation);
    ui->cmdGuardar->setEnabled(true);
    ui->cmdSalir->setEnabled(true);
}

} // namespace qv
