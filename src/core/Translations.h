#pragma once

class QCoreApplication;

namespace qv {

// Loads Qt's own Spanish translations (the texts of the print, page set-up and file dialogs and of
// the standard buttons) into the application. Answers whether they were found.
bool installQtSpanish(QCoreApplication& app);

} // namespace qv
