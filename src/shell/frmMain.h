#pragma once
#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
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

private:
    void checkMigrations();
    void applySkin();
    void onMenuCommand(int commandId);
    QAction* addMenuItem(QWidget* parent, const QString& caption, int commandId);
    QMenu* addMenuBranch(QWidget* parent, const QString& caption);

    std::unique_ptr<Ui::frmMain> ui;
    QLabel* m_panelDate;
    QLabel* m_panelUser;
    QLabel* m_panelRoles;
    clsSistema* m_sistema = nullptr;
};

} // namespace qv
