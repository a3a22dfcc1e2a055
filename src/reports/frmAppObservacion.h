#pragma once
#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

namespace Ui { class frmAppObservacion; }

namespace qv {

// The note prompt: the user types a note for another window; the origin (vOrigen) decides
// where the saved text goes (the opener's property, strMsg, or an authorisation request of a
// sales order). The opener hands itself over as frmOrigen (the parent widget otherwise).
class frmAppObservacion : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vOrigen MEMBER m_vOrigen)
    Q_PROPERTY(bool boolExito MEMBER m_boolExito)
    Q_PROPERTY(QString strMsg MEMBER m_strMsg)
    Q_PROPERTY(int FacturaId MEMBER m_FacturaId)
    Q_PROPERTY(int vmavMotivoId MEMBER m_vmavMotivoId)
    Q_PROPERTY(QObject* frmOrigen READ frmOrigen WRITE setFrmOrigen)
public:
    explicit frmAppObservacion(QWidget* parent = nullptr);
    ~frmAppObservacion() override;

    QObject* frmOrigen() const { return m_opener; }
    void setFrmOrigen(QObject* o) { m_opener = o; }
    bool boolExito() const { return m_boolExito; }
    QString strMsg() const { return m_strMsg; }

    // Where a saved note goes, by origin (also used when a test answers the prompt).
    struct Outcome {
        bool boolExito = false;
        QString strMsg;
    };
    static Outcome deliver(int origin, const QString& text, QObject* opener, int facturaId, int motive);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void load();
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmAppObservacion> ui;
    int m_vOrigen = 0;
    bool m_boolExito = false;
    QString m_strMsg;
    int m_FacturaId = 0;
    int m_vmavMotivoId = 0;
    QPointer<QObject> m_opener;
    bool m_loaded = false;
};

namespace reports {

// Asking for a note, the way every form does it: through a replaceable responder so that tests
// can answer (like qv::MsgBox). Without a responder the note prompt is shown modally.
struct NoteRequest {
    int origin = 0;
    QObject* opener = nullptr;
    QString title;             // empty: "Observación"
    QString message;           // the message label; shown below the buttons when not empty
    int facturaId = 0;
    int motive = 0;
};
struct NoteAnswer {
    bool saved = false;        // false: the user left with "Salir"
    QString text;
};
using NoteResponder = std::function<NoteAnswer(const NoteRequest&)>;
void setNoteResponder(NoteResponder responder);

// Returns the prompt's boolExito and strMsg after it closed.
frmAppObservacion::Outcome askNote(const NoteRequest& request);

} // namespace reports
} // namespace qv
