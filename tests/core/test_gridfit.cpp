// Grids widen their columns to their captions and values as rows load (core GridFit), whatever
// layout was saved; and Escape closes the windows the registry shows (core EscapeGuard).
#include "MessageRecorder.h"
#include "core/EscapeGuard.h"
#include "core/GridFit.h"
#include "core/InputBoxes.h"
#include "core/ShownAmounts.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qv;

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Whether a column's caption or any of the given rows' texts is wider than the column.
QStringList cutIn(const QTableView& g, int rows)
{
    QStringList cut;
    const int cm = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
    const int hm = 2 * g.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g.horizontalHeader());
    for (int c = 0; c < g.model()->columnCount(); ++c) {
        const QString caption = g.model()->headerData(c, Qt::Horizontal).toString();
        if (QFontMetrics(g.horizontalHeader()->font()).horizontalAdvance(caption) + hm > g.columnWidth(c)) cut << caption;
        for (int r = 0; r < rows; ++r) {
            const QString t = g.model()->index(r, c).data().toString();
            if (g.fontMetrics().horizontalAdvance(t) + cm > g.columnWidth(c)) cut << t;
        }
    }
    return cut;
}

class GridFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installGridFit(*qApp); }
    void SetUp() override
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Sub. Total"), QStringLiteral("Total Sin IVA"), QStringLiteral("Cant.")});
        grid.setModel(&model);
        grid.resize(900, 300);
    }
    void fill(const QStringList& row, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            QList<QStandardItem*> items;
            for (const QString& t : row) items << new QStandardItem(t);
            model.appendRow(items);
        }
    }
    QStandardItemModel model;
    QTableView grid;
};

TEST_F(GridFit, ASavedNarrowLayoutNeverCutsCaptionsOrValues)
{
    fill({QStringLiteral("10.400.000,00"), QStringLiteral("2.074.800,50"), QStringLiteral("1.000,00")}, 3);
    grid.show();
    settle();
    // The layout a user saved when the values were short: each column 20 pixels.
    const QString saved = QStringLiteral("<Columns><Colum Name=\"Sub. Total\" Width=\"300\" Visible=\"True\" ColIndex=\"0\"/>"
                                         "<Colum Name=\"Total Sin IVA\" Width=\"300\" Visible=\"True\" ColIndex=\"1\"/>"
                                         "<Colum Name=\"Cant.\" Width=\"300\" Visible=\"True\" ColIndex=\"2\"/>"
                                         "<Rows RowHeight=\"255\"/></Columns>");
    ASSERT_TRUE(MainFunctions().setDataGridConfig(&grid, saved));
    EXPECT_LT(grid.columnWidth(0), 40); // applied as saved, widened after
    settle();
    EXPECT_EQ(cutIn(grid, 3), QStringList());
}

TEST_F(GridFit, RowsLoadedLaterWidenButNeverNarrow)
{
    grid.show();
    settle();
    fill({QStringLiteral("1,00"), QStringLiteral("2,00"), QStringLiteral("1")});
    settle();
    EXPECT_EQ(cutIn(grid, 1), QStringList());
    grid.setColumnWidth(2, 400);
    // A longer amount typed into a cell, and a reload with more rows, each widen once settled.
    model.item(0, 0)->setText(QStringLiteral("123.456.789,00"));
    settle();
    EXPECT_EQ(cutIn(grid, 1), QStringList());
    model.removeRows(0, model.rowCount());
    fill({QStringLiteral("9.999.999.999,99"), QStringLiteral("1,00"), QStringLiteral("1")}, 5);
    settle();
    EXPECT_EQ(cutIn(grid, 5), QStringList());
    EXPECT_EQ(grid.columnWidth(2), 400);
    // A new model is seen too.
    QStandardItemModel other(1, 1);
    other.setHorizontalHeaderLabels({QStringLiteral("Descripción del artículo vendido")});
    grid.setModel(&other);
    settle();
    EXPECT_EQ(cutIn(grid, 1), QStringList());
}

TEST_F(GridFit, AColumnNarrowedByHandStaysUntilTheNextLoad)
{
    fill({QStringLiteral("10.400,00"), QStringLiteral("1,00"), QStringLiteral("1")}, 2);
    grid.show();
    settle();
    QWidget* hv = grid.horizontalHeader()->viewport();
    // The user drags the column narrower.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), hv->mapToGlobal(QPointF(1, 1)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(hv, &press);
    grid.horizontalHeader()->resizeSection(0, 30);
    const int narrowed = grid.columnWidth(0);
    ASSERT_LT(narrowed, 60);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), hv->mapToGlobal(QPointF(1, 1)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(hv, &release);
    model.item(0, 0)->setText(QStringLiteral("20.800,00"));
    settle();
    EXPECT_EQ(grid.columnWidth(0), narrowed);
    model.removeRows(0, model.rowCount());
    fill({QStringLiteral("10.400,00"), QStringLiteral("1,00"), QStringLiteral("1")});
    settle();
    EXPECT_EQ(cutIn(grid, 1), QStringList());
}

// A grid of many rows: its longest text fits, and the pass reads a bounded sample of the rows.
class CountingModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& = {}) const override { return 200000; }
    int columnCount(const QModelIndex& = {}) const override { return 4; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        ++reads;
        return i.row() == 100000 ? QStringLiteral("1.234.567.890.123,00") : QString::number(i.row() % 1000);
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        return o == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(QStringLiteral("Col %1").arg(s)) : QAbstractTableModel::headerData(s, o, role);
    }
    mutable int reads = 0;
};

TEST_F(GridFit, AGridOfManyRowsIsFittedFromASample)
{
    CountingModel big;
    grid.setModel(&big);
    grid.show();
    settle();
    const int needed = QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("1.234.567.890.123,00"));
    EXPECT_GE(grid.columnWidth(0), needed);
    EXPECT_LT(big.reads, 4 * 6000) << "each column read a few thousand rows, not all 200000";
}

// --- Escape -------------------------------------------------------------------------------------

// An entry window (it stores what is typed) and a search window, shown by the registry.
QWidget* entryWindow(bool search)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    auto* box = new QLineEdit;
    box->setObjectName(QStringLiteral("txtNombre"));
    l->addWidget(box);
    auto* code = new QLineEdit;
    code->setObjectName(QStringLiteral("txtCod"));
    l->addWidget(code);
    // Escape in the code box goes back to the name box (an action of its own).
    struct Back : QObject {
        QLineEdit* to;
        Back(QObject* p, QLineEdit* t) : QObject(p), to(t) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape) return false;
            to->setFocus();
            return true;
        }
    };
    code->installEventFilter(new Back(code, box));
    auto* save = new QPushButton(search ? QStringLiteral("Buscar") : QStringLiteral("Guardar"));
    save->setObjectName(search ? QStringLiteral("cmdBuscar") : QStringLiteral("cmdGuardar"));
    // A save that stored shows the new number.
    QObject::connect(save, &QPushButton::clicked, w, [box] { box->setText(QStringLiteral("Nro 1")); });
    l->addWidget(save);
    auto* exit = new QPushButton(QStringLiteral("&Salir"));
    exit->setObjectName(QStringLiteral("cmdSalir"));
    QObject::connect(exit, &QPushButton::clicked, w, &QWidget::close);
    l->addWidget(exit);
    return w;
}

class EscapeCloses : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowRegistry& reg = WindowRegistry::instance();
        reg.clear();
        reg.registerWindow(QStringLiteral("frmEntrada"), [] { return entryWindow(false); });
        reg.registerWindow(QStringLiteral("frmBuscar"), [] { return entryWindow(true); });
        auto* central = new QWidget;
        auto* l = new QHBoxLayout(central);
        button = new QPushButton(QStringLiteral("Ventas"));
        l->addWidget(button);
        area = new QMdiArea;
        l->addWidget(area);
        main.setCentralWidget(central);
        main.resize(1000, 700);
        main.show();
        reg.setMdiArea(area);
        settle();
    }
    void TearDown() override
    {
        WindowRegistry::instance().setMdiArea(nullptr);
        WindowRegistry::instance().clear();
    }
    QPointer<QWidget> open(const char* cls)
    {
        QPointer<QWidget> w = WindowRegistry::instance().open(QString::fromLatin1(cls), false, {}, WindowRegistry::Show::Modeless);
        settle();
        return w;
    }
    static QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); }

    QMainWindow main;
    QMdiArea* area = nullptr;
    QPushButton* button = nullptr;
    qvtest::MessageRecorder messages;
};

TEST_F(EscapeCloses, AWorkAreaWindowFromItsBoxesOrTheMainWindow)
{
    // Nothing typed: Escape in a box closes it, without a word.
    QPointer<QWidget> w = open("frmEntrada");
    ASSERT_TRUE(w && w->isVisible());
    QTest::keyClick(box(w, "txtNombre"), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_TRUE(messages.shown.empty());
    // A box whose Escape has its own action keeps it: the window stays.
    w = open("frmEntrada");
    QTest::keyClick(box(w, "txtCod"), Qt::Key_Escape);
    EXPECT_TRUE(w && w->isVisible());
    // The focus on the main window's frame: the active sub-window goes.
    QTest::keyClick(button, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EscapeCloses, AnEntryWindowWithTypedDataAsksFirst)
{
    QPointer<QWidget> w = open("frmEntrada");
    QTest::keyClicks(box(w, "txtNombre"), QStringLiteral("Perez"));
    messages.answer = vbNo;
    QTest::keyClick(box(w, "txtNombre"), Qt::Key_Escape);
    settle();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("¿Desea salir sin guardar los datos ingresados?"));
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(box(w, "txtNombre")->text(), QStringLiteral("Perez"));
    // From the main window's frame too.
    QTest::keyClick(button, Qt::Key_Escape);
    settle();
    EXPECT_EQ(messages.shown.size(), 2u);
    ASSERT_TRUE(w && w->isVisible());
    messages.answer = vbYes;
    QTest::keyClick(box(w, "txtNombre"), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(!w || !w->isVisible());

    // After a save that showed what it stored, Escape closes without asking.
    messages.shown.clear();
    w = open("frmEntrada");
    QTest::keyClicks(box(w, "txtNombre"), QStringLiteral("Gomez"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdGuardar")), Qt::LeftButton);
    QTest::keyClick(box(w, "txtNombre"), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_TRUE(messages.shown.empty());

    // A search window stores nothing: its typed search goes without a question.
    w = open("frmBuscar");
    QTest::keyClicks(box(w, "txtNombre"), QStringLiteral("Gomez"));
    QTest::keyClick(box(w, "txtNombre"), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EscapeCloses, SalirAsksAsEscapeDoesHoweverItIsPressed)
{
    const QString question = QStringLiteral("¿Desea salir sin guardar los datos ingresados?");
    QPointer<QWidget> w = open("frmEntrada");
    auto* salir = w->findChild<QPushButton*>(QStringLiteral("cmdSalir"));
    QTest::keyClicks(box(w, "txtNombre"), QStringLiteral("Perez"));
    messages.answer = vbNo;
    // A click, Space on the focused button, its Alt+S shortcut: each asks, and No keeps all.
    QTest::mouseClick(salir, Qt::LeftButton);
    settle();
    salir->setFocus();
    QTest::keyClick(salir, Qt::Key_Space);
    settle();
    QTest::keyClick(box(w, "txtNombre"), Qt::Key_S, Qt::AltModifier);
    settle();
    ASSERT_EQ(messages.shown.size(), 3u);
    for (const auto& m : messages.shown) EXPECT_EQ(m.text, question);
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(box(w, "txtNombre")->text(), QStringLiteral("Perez"));
    EXPECT_FALSE(salir->isDown());
    // Sí closes it.
    messages.answer = vbYes;
    QTest::mouseClick(salir, Qt::LeftButton);
    settle();
    EXPECT_EQ(messages.shown.size(), 4u);
    EXPECT_TRUE(!w || !w->isVisible());

    // Nothing typed, or what was typed stored: Salir closes without a word.
    messages.shown.clear();
    w = open("frmEntrada");
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdSalir")), Qt::LeftButton);
    settle();
    EXPECT_TRUE(!w || !w->isVisible());
    w = open("frmEntrada");
    QTest::keyClicks(box(w, "txtNombre"), QStringLiteral("Gomez"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdGuardar")), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdSalir")), Qt::LeftButton);
    settle();
    EXPECT_TRUE(!w || !w->isVisible());
    // A search window stores nothing: its Salir never asks.
    w = open("frmBuscar");
    QTest::keyClicks(box(w, "txtNombre"), QStringLiteral("Gomez"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdSalir")), Qt::LeftButton);
    settle();
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_TRUE(messages.shown.empty());
}

// Keys that change nothing type nothing: letters that move through a grid of rows it may not edit,
// Backspace in an empty box, a letter a date box refuses. Salir then closes without a question; a
// letter typed into a box still asks.
TEST_F(EscapeCloses, KeysThatChangeNothingTypeNothing)
{
    WindowRegistry::instance().registerWindow(QStringLiteral("frmConsulta"), [] {
        QWidget* w = entryWindow(false);
        auto* fecha = new QLineEdit(w);
        fecha->setObjectName(QStringLiteral("txtFecha"));
        w->layout()->addWidget(fecha);
        auto* grid = new QTableView(w);
        grid->setObjectName(QStringLiteral("grdResultados"));
        auto* m = new QStandardItemModel(3, 1, grid);
        for (int r = 0; r < 3; ++r) {
            auto* it = new QStandardItem(QStringLiteral("Factura %1").arg(r + 1));
            it->setEditable(false);
            m->setItem(r, 0, it);
        }
        grid->setModel(m);
        w->layout()->addWidget(grid);
        return w;
    });
    installInputGuards(*qApp);
    const QString question = QStringLiteral("¿Desea salir sin guardar los datos ingresados?");
    QPointer<QWidget> w = open("frmConsulta");
    ASSERT_TRUE(w);
    auto* grid = w->findChild<QTableView*>(QStringLiteral("grdResultados"));
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClicks(grid, QStringLiteral("fac"));
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClick(box(w, "txtNombre"), Qt::Key_Backspace);
    messages.answer = vbOK;
    QTest::keyClicks(box(w, "txtFecha"), QStringLiteral("x"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Ingrese una fecha válida"));
    EXPECT_TRUE(box(w, "txtFecha")->text().isEmpty());
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdSalir")), Qt::LeftButton);
    settle();
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(messages.shown.size(), 1u) << messages.shown.back().text.toStdString();

    // A letter typed into a box is typed data: Salir asks.
    messages.shown.clear();
    w = open("frmConsulta");
    QTest::keyClicks(box(w, "txtNombre"), QStringLiteral("a"));
    messages.answer = vbNo;
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdSalir")), Qt::LeftButton);
    settle();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, question);
    EXPECT_TRUE(w && w->isVisible());
}

TEST_F(EscapeCloses, AWindowOfItsOwnShownModally)
{
    WindowRegistry& reg = WindowRegistry::instance();
    bool closed = false;
    reg.setModalRunner([&](QWidget* w) {
        QPointer<QWidget> p = w;
        QTest::keyClick(box(w, "txtNombre"), Qt::Key_Escape);
        closed = !p || !p->isVisible();
    });
    reg.open(QStringLiteral("frmEntrada"), false, {}, WindowRegistry::Show::Modal);
    EXPECT_TRUE(closed);
    reg.setModalRunner({});
}

} // namespace

namespace {
TEST(ShownAmounts, ABoxTheClerkDoesNotTypeIntoShowsAmountsGrouped)
{
    installAmountGrouping(*qApp);
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    auto* total = new QLineEdit;
    total->setReadOnly(true);
    auto* typed = new QLineEdit;
    auto* off = new QLineEdit;
    off->setEnabled(false);
    for (QLineEdit* b : {total, typed, off}) l->addWidget(b);
    total->setText(QStringLiteral("10400,00")); // set before the window shows
    w.show();
    EXPECT_EQ(total->text(), QStringLiteral("10.400,00"));
    total->setText(QStringLiteral("150,5"));
    EXPECT_EQ(total->text(), QStringLiteral("150,50"));
    off->setText(QStringLiteral("-2074,8"));
    EXPECT_EQ(off->text(), QStringLiteral("-2.074,80"));
    // What the clerk types stays as typed; a whole number (a code, a document number) too.
    typed->setText(QStringLiteral("10400,5"));
    EXPECT_EQ(typed->text(), QStringLiteral("10400,5"));
    // A whole number in a box named for a total is the amount; in another box it may be a code.
    auto* nro = new QLineEdit;
    nro->setReadOnly(true);
    l->addWidget(nro);
    nro->show();
    nro->setText(QStringLiteral("00012345"));
    EXPECT_EQ(nro->text(), QStringLiteral("00012345"));
    total->setObjectName(QStringLiteral("txtTotalTotal"));
    total->setText(QStringLiteral("2420"));
    EXPECT_EQ(total->text(), QStringLiteral("2.420,00"));
    total->setText(QStringLiteral("0"));
    EXPECT_EQ(total->text(), QStringLiteral("0,00"));
    for (const char* count : {"txtCantTotal", "txtSockTotal"}) { // quantities, not amounts
        total->setObjectName(QString::fromLatin1(count));
        total->setText(QStringLiteral("12"));
        EXPECT_EQ(total->text(), QStringLiteral("12")) << count;
    }
}
} // namespace

// A second large window of the work area (a second customer form) opens within the work area as
// the first does, not cascaded half out of it, also where the main window is larger than the screen.
TEST_F(EscapeCloses, ASecondLargeWindowOpensWithinTheWorkArea)
{
    WindowRegistry::instance().registerWindow(QStringLiteral("frmGrande"), [] {
        QWidget* w = entryWindow(false);
        w->setMinimumSize(700, 520);
        return w;
    });
    // A main window larger than the screen (its size kept from a larger one): the windows open
    // on the part of the work area the screen shows.
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    main.move(pantalla.topLeft());
    main.resize(pantalla.width() * 2, pantalla.height() * 2);
    settle();
    QPointer<QWidget> a = open("frmGrande");
    QPointer<QWidget> b = open("frmGrande");
    ASSERT_TRUE(a && b);
    settle();
    const QRect libre = area->viewport()->rect().intersected(
        QRect(area->viewport()->mapFromGlobal(pantalla.topLeft()), pantalla.size()));
    for (QWidget* w : {a.data(), b.data()}) {
        auto* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(marco, nullptr);
        EXPECT_TRUE(libre.contains(marco->geometry()))
            << marco->geometry().x() << "," << marco->geometry().y() << " " << marco->width() << "x" << marco->height()
            << " in " << libre.width() << "x" << libre.height();
    }
}
