/*
 * Asks for a note and routes it by origin number. deliver() holds all the routing and touches no
 * dialog state, so the dialog's save button and the responder path of askNote() share it.
 * askNote() is the entry for callers: it either takes an installed responder's answer or shows the
 * dialog modally, and returns the same kind of outcome from both.
 */
#include "reports/frmAppObservacion.h"
#include "core/modConect.h"
#include "reports/ReportHooks.h"
#include "reports/ReportWindowCore.h"
#include "core/WindowRegistry.h"
#include "ui_frmAppObservacion.h"

#include <QShowEvent>

namespace qv {

frmAppObservacion::frmAppObservacion(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmAppObservacion>())
{
    ui->setupUi(this);
    ui->fraMensaje->setVisible(false);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { cmdGuardar_Click(); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, [this] { reject(); });
}

frmAppObservacion::~frmAppObservacion() = default;

void frmAppObservacion::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    // The message frame shows when the opener wrote a message.
    ui->fraMensaje->setVisible(!ui->lbMensaje->text().isEmpty());
    // The message frame and the focus are refreshed at each show, whereas load() runs once.
    ui->txtObservacion->setFocus();
}

void frmAppObservacion::load()
{
    reports::applyUserSkin(this);
    m_boolExito = false;
    m_strMsg.clear();
    // An opener handed over earlier takes precedence over the parent.
    if (!m_opener) m_opener = parent();
    // Only origin 7 starts from the opener's present text, so the user edits that note instead of
    // writing a new one.
    if (m_vOrigen == 7 && m_opener) ui->txtObservacion->setPlainText(m_opener->property("strObservacion").toString());
}

frmAppObservacion::Outcome frmAppObservacion::deliver(int origin, const QString& text, QObject* opener, int facturaId, int motive)
{
    Outcome out;
    auto toOpener = [&](const char* property) {
        // Without an opener the text is not stored, yet the outcome is still the one set for that
        // origin.
        if (opener) opener->setProperty(property, text);
    };
    switch (origin) {
    // Origins 7 and 18 write the property but leave boolExito false, so a caller cannot tell a
    // saved note from a cancelled one by that flag.
    case 7: toOpener("strObservacion"); break;
    case 11: toOpener("vObservacion"); out.boolExito = true; break;
    case 13: toOpener("strNotaLog"); out.boolExito = true; break;
    case 15:
    case 16: toOpener("strLos"); out.boolExito = true; break;
    case 17:
        // The sales order's authorisation request (clsAppVentasNotaPedido.solicitarAutorizacion).
        if (const auto& request = qv::reports::reportPrintHooks().requestOrderAuthorisation)
            request(facturaId, text, motive);
        else
            CallProcedureExecute(QStringLiteral("setNotaVentaSolicitarAutorizacion"), {facturaId, text, motive});
        break;
    case 18: toOpener("strNota"); break;
    // Origin 20 returns the text without the success flag, unlike the default branch, so its
    // caller has to look at strMsg.
    case 20: out.strMsg = text; break;
    default: // 4, 12, 14, 19 and any other origin
        out.strMsg = text;
        out.boolExito = true;
        break;
    }
    return out;
}

void frmAppObservacion::cmdGuardar_Click()
{
    // A failed authorisation request is shown and the dialog stays open with the typed note.
    bool done = false;
    reports::runGuarded([&] {
        const Outcome o = deliver(m_vOrigen, ui->txtObservacion->toPlainText(), m_opener, m_FacturaId, m_vmavMotivoId);
        m_boolExito = o.boolExito;
        m_strMsg = o.strMsg;
        // Reached only if deliver() did not throw; this is what lets the dialog close.
        done = true;
    });
    if (done) accept();
}

namespace reports {

namespace {
NoteResponder& noteResponder()
{
    // A function-local static is built on first use, so a responder can be installed at any point
    // of start-up.
    static NoteResponder r;
    return r;
}
} // namespace

void setNoteResponder(NoteResponder responder) { noteResponder() = std::move(responder); }

frmAppObservacion::Outcome askNote(const NoteRequest& request)
{
    if (noteResponder()) {
        const NoteAnswer a = noteResponder()(request);
        // An unsaved answer gives false and an empty text, and nothing is delivered.
        if (!a.saved) return {};
        return frmAppObservacion::deliver(request.origin, a.text, request.opener, request.facturaId, request.motive);
    }
    // The cast gives null for an opener that is not a widget; the dialog then has no parent, which
    // is why the opener is also passed by setFrmOrigen below.
    frmAppObservacion dlg(qobject_cast<QWidget*>(request.opener));
    dlg.setProperty("vOrigen", request.origin);
    dlg.setProperty("FacturaId", request.facturaId);
    dlg.setProperty("vmavMotivoId", request.motive);
    dlg.setFrmOrigen(request.opener);
    if (!request.title.isEmpty()) dlg.setWindowTitle(request.title);
    // The text has to be in place before the dialog is shown, because showEvent reads it to decide
    // on the frame.
    if (auto* label = dlg.findChild<QLabel*>(QStringLiteral("lbMensaje"))) label->setText(request.message);
    WindowRegistry::instance().show(&dlg, WindowRegistry::Show::Modal);
    // After a cancel these still hold the false and empty values that load() set.
    return {dlg.boolExito(), dlg.strMsg()};
}

} // namespace reports
} // namespace qv
