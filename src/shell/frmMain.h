#pragma once
#include "core/WindowRegistry.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QTreeWidget;
class QMenu;
class QMdiArea;
class QPushButton;
class QWidget;

namespace Ui {
class frmMain;
}

namespace qv {

class clsSistema;

// The main window: the start-up of the program and the parent of every other window.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Logs in and loads the session; false when the program must end (no login, or a failure
    // that was already shown).
    bool startup();
    // What follows an accepted login: the migration check, the status bar and the settings
    // read once for the run. Throws qv::Error.
    void loadSession();

    QMdiArea* mdiArea() const;

    // Builds the menus of the module under parent menu id intPadre from "getHerrMenuModuloPadre"
    // (the items the session's roles may see) into phwnd (the menu bar at the top level, else the
    // branch's QMenu), filling MenuTable: Rootvalue indexes its top level, ItemValue the second
    // level, ItemValueNivel2 the third; pNivel 0 builds the second level, 1 the third.
    void dibujaMenu(int intModulo, int intPadre, int& Rootvalue, QWidget* phwnd, bool isRoot, int& ItemValue,
                    int& ItemValueNivel2, int pNivel);
    // Whether the menu entry has children, whatever the user may see of them.
    bool tieneHijos(int idMenu);
    // A module button: the module's menus replace the run-time menus, the caption names it.
    void selectModule(int module, QPushButton* button);

    // The task board (the panels of pending work in Picture2, indexes 0 to 18).
    // Shows the panels that "getUserTaskBoardByUserId" lists for the session's user; each row
    // listed counts towards the open panel's height.
    void AplicarTaskBoard(int& intUserId);
    // Opens the panel: it refreshes its list and expands in its place, every other shown panel
    // collapses to its title. A hidden index collapses them all.
    void Frame1_DblClick(int Index);
    // Acts on the selected item of the panel's list: opens the document's report or the
    // authorisation window behind it, and remembers the item's position.
    void ListView1_DblClick(int Index);
    // Lays out the board's widths for the window's width.
    void MDIForm_Resize();
    // The window became active: the open panel is opened again (its list refreshed).
    void MDIForm_Activate();
    int intactualtask() const { return m_intactualtask; }

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void checkMigrations();
    void applySkin();
    void onMenuCommand(int commandId);
    QAction* addMenuItem(QWidget* parent, const QString& caption, int commandId);
    QMenu* addMenuBranch(QWidget* parent, const QString& caption);
    void setupTaskBoard();
    void refreshPanel(int Index);
    void openBoardReport(const QList<WindowSetting>& settings, bool hidePrintButton);
    void openBoardWindow(const QString& className, bool sharedInstance, const QList<WindowSetting>& settings,
                         bool modal);
    // Shows a failure of the main window's own work; after a lost server the activation that
    // closing the message brings does not ask the server again at once (one message, not two).
    void showFailure(int number, const QString& description);
    // Reads what dibujaMenu draws for a module (levels from 0), before the menus it replaces go.
    void prefetchMenu(int intModulo, int intPadre, int level);

    std::unique_ptr<Ui::frmMain> ui;
    QLabel* m_panelDate;
    QLabel* m_panelUser;
    QLabel* m_panelRoles;
    clsSistema* m_sistema = nullptr;

    QFrame* m_frames[19] = {};
    QLabel* m_titles[19] = {};
    QTreeWidget* m_lists[19] = {};
    bool m_boardReady = false;
    int m_intactualtask = 0;   // the open panel
    int m_intSelectedItem = 0; // position (from 1) of the item last double-clicked, in any panel
    int m_taskRows = 1;        // 1 + the rows AplicarTaskBoard read
    bool m_refreshing = false;
    bool m_showingFailure = false; // a failure's message is up
    QElapsedTimer m_failureShown; // when the message of a failed refresh closed
    // While a module's menus are drawn: the rows read for them beforehand (by parent id) and
    // which entries have children.
    struct MenuRows;
    std::unique_ptr<MenuRows> m_menuRows;
};

} // namespace qv
