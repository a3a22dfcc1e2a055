/*
 * Keeps one shared set of hooks, created on first call.
 */
#include "reports/ReportHooks.h"

namespace qv::reports {

ReportPrintHooks& reportPrintHooks()
{
    static ReportPrintHooks hooks;
    return hooks;
}

} // namespace qv::reports
