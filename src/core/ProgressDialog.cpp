#include "core/ProgressDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace qv {

namespace {

// Owners with work running (interface thread only). A null owner stands for work of no window.
QSet<const QWidget*>& running()
{
    static QSet<const QWidget*> owners;
    return owners;
}

int g_showDelay = 400;

// The dialog's parent: the owner's window, unless the owner is that window (it is disabled while
// the work runs, and a disabled parent would disable the dialog and its "Cancelar" too).
QWidget* dialogParent(QWidget* owner)
{
    if (!owner) return nullptr;
    QWidget* w = owner->window();
    if (w != owner) return w;
    return owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
}

} // namespace

ProgressDialog::ProgressDialog(QWidget* owner, const QString& caption, int total, Option option)
    : QDialog(dialogParent(owner)), m_owner(owner), m_key(owner), m_cancelable(option == Cancelable)
{
    setObjectName(QStringLiteral("frmProgreso"));
    if (running().contains(owner)) return;
    m_active = true;
    running().insert(owner);
    if (owner) {
        m_ownerWasEnabled = owner->isEnabled();
        owner->setEnabled(false);
    }

    setWindowTitle(owner && !owner->windowTitle().isEmpty() ? owner->windowTitle() : QApplication::applicationName());
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowContextHelpButtonHint);
    auto* lay = new QVBoxLayout(this);
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("lblTitulo"));
    m_detail = new QLabel(this);
    m_detail->setObjectName(QStringLiteral("lblDetalle"));
    m_detail->hide();
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("prgProgreso"));
    m_bar->setTextVisible(false);
    m_bar->setMinimumWidth(320);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblCuenta"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lay->addWidget(m_caption);
    lay->addWidget(m_detail);
    lay->addWidget(m_bar);
    auto* pie = new QHBoxLayout;
    pie->addWidget(m_count, 1);
    if (m_cancelable) {
        m_cancel = new QPushButton(QStringLiteral("Cancelar"), this);
        m_cancel->setObjectName(QStringLiteral("cmdCancelar"));
        connect(m_cancel, &QPushButton::clicked, this, &ProgressDialog::cancel);
        pie->addWidget(m_cancel);
    }
    lay->addLayout(pie);
    m_total = qMax(0, total);
    refresh();
    m_clock.start();
}

ProgressDialog::~ProgressDialog()
{
    if (!m_active) return;
    hide();
    running().remove(m_key);
    if (m_owner && m_ownerWasEnabled) m_owner->setEnabled(true);
}

bool ProgressDialog::isBusy(const QWidget* owner) { return running().contains(owner); }

void ProgressDialog::setShowDelay(int ms) { g_showDelay = qMax(0, ms); }
int ProgressDialog::showDelay() { return g_showDelay; }

void ProgressDialog::setCaption(const QString& caption)
{
    if (m_caption) m_caption->setText(caption);
}

void ProgressDialog::setTotal(int total)
{
    m_total = qMax(0, total);
    refresh();
}

QString ProgressDialog::countText() const
{
    if (m_total <= 0) return {};
    return QStringLiteral("%1 de %2").arg(m_value).arg(m_total);
}

void ProgressDialog::refresh()
{
    if (!m_bar) return;
    if (m_total > 0) {
        m_bar->setRange(0, m_total);
        m_bar->setValue(qBound(0, m_value, m_total));
    } else {
        m_bar->setRange(0, 0); // busy bar
    }
    m_count->setText(countText());
}

void ProgressDialog::showIfDue()
{
    if (!m_active || isVisible() || m_clock.elapsed() < g_showDelay) return;
    show();
}

bool ProgressDialog::step(int n, const QString& detail)
{
    if (!m_active) return false;
    m_value = n;
    if (m_detail && !detail.isNull()) {
        m_detail->setText(detail);
        m_detail->setVisible(!detail.isEmpty());
    }
    refresh();
    showIfDue();
    QCoreApplication::processEvents();
    return !canceled();
}

bool ProgressDialog::run(const std::function<void()>& work)
{
    if (!m_active) return false;
    std::exception_ptr failure;
    QEventLoop loop;
    QThread* t = QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    connect(t, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer later;
    later.setSingleShot(true);
    connect(&later, &QTimer::timeout, this, &ProgressDialog::showIfDue);
    later.start(qMax<qint64>(0, g_showDelay - m_clock.elapsed()));
    t->start();
    if (!t->isFinished()) loop.exec();
    t->wait();
    delete t;
    if (failure) std::rethrow_exception(failure);
    return !canceled();
}

void ProgressDialog::cancel()
{
    if (!m_cancelable || !m_active) return;
    m_canceled = true;
    if (m_cancel) m_cancel->setEnabled(false);
    if (m_detail) {
        m_detail->setText(QStringLiteral("Cancelando..."));
        m_detail->show();
    }
}

void ProgressDialog::reject() { cancel(); }

void ProgressDialog::closeEvent(QCloseEvent* e)
{
    cancel();
    e->ignore();
}

} // namespace qv
