/*
 * Maps each menu id of the main window to the action that opens its window, and opens the calendar
 * that F3 calls for. The table is built on the first call to openers(), and every later call
 * returns that same hash. Most entries come from modal<Window>(), which turns a window class into
 * an opener that shows the window modally over the given parent. OpenCalendar keeps to one
 * calendar at a time through the shared CalendarOpen flag: it sets the flag before showing the
 * window and clears it however the window ends.
 */
#include "app/Openers.h"

#include "app/SettingsWindow.h"
#include "app/CompanyWindow.h"
#include "app/NetworkSetupWindow.h"
#include "app/SystemLogWindow.h"
#include "app/UsersWindow.h"
#include "app/ZeroingWindow.h"
#include "movements/LedgerEditWindow.h"
#include "labels/LargeLabelsWindow.h"
#include "labels/SmallLabelsWindow.h"
#include "labels/ThermalLabelsWindow.h"
#include "movements/MovementWindow.h"
#include "purchasing/PurchaseOrderWindow.h"
#include "registries/CostCentresWindow.h"
#include "registries/CustomersWindow.h"
#include "registries/KitsWindow.h"
#include "registries/ProductWindow.h"
#include "registries/FamiliesWindow.h"
#include "registries/SuppliersWindow.h"
#include "reports/CostCentreExitsWindow.h"
#include "reports/CustomerExitsWindow.h"
#include "reports/CustomerListingWindow.h"
#include "reports/MonthlyBalanceWindow.h"
#include "reports/PriceTableWindow.h"
#include "reports/ProductListingWindow.h"
#include "reports/SpreadsheetExportWindow.h"
#include "reports/MovementCardWindow.h"
#include "reports/ExpiryWindow.h"
#include "reports/InventoryWindow.h"
#include "reports/MinimumStockWindow.h"
#include "reports/StockCountWindow.h"
#include "reports/StockPositionWindow.h"
#include "reports/SupplierBalanceWindow.h"
#include "reports/SupplierListingWindow.h"
#include "reports/EntryListingWindow.h"
#include "reports/ExitListingWindow.h"
#include "data/Clock.h"
#include "data/Globals.h"
#include "ui/CalendarWindow.h"
#include "ui/Dialogs.h"
#include "ui/ShowModal.h"

namespace {
// Each instantiation yields a lambda that captures nothing, so the window is only built and run
// when the opener is called; for example modal<KitsWindow>() shows a KitsWindow modally over
// whatever parent the caller passes.
template <typename Window>
Opener modal()
{
    return [](QWidget *parent) { ShowModalForm<Window>(parent); };
}
} // namespace

const QHash<QString, Opener> &openers()
{
    // A function-local static, so the language builds it once, on the first call, even when two
    // threads arrive together. The "backup" and "restore" entries ignore the parent and both show
    // the same notice through ShowBackupNotice.
    static const QHash<QString, Opener> table = {
        {QStringLiteral("empresa"), modal<CompanyWindow>()},
        {QStringLiteral("cfg"), modal<SettingsWindow>()},
        {QStringLiteral("rede"), modal<NetworkSetupWindow>()},
        {QStringLiteral("tipos"), modal<FamiliesWindow>()},
        {QStringLiteral("ccusto"), modal<CostCentresWindow>()},
        {QStringLiteral("movest"), modal<MovementWindow>()},
        {QStringLiteral("prod"), modal<ProductWindow>()},
        {QStringLiteral("imprap"), modal<StockPositionWindow>()},
        {QStringLiteral("kits"), modal<KitsWindow>()},
        {QStringLiteral("altlanc"), modal<LedgerEditWindow>()},
        {QStringLiteral("senha"), modal<UsersWindow>()},
        {QStringLiteral("logs"), modal<SystemLogWindow>()},
        {QStringLiteral("etigrande"), modal<LargeLabelsWindow>()},
        {QStringLiteral("argox"), modal<ThermalLabelsWindow>()},
        {QStringLiteral("etipequena"), modal<SmallLabelsWindow>()},
        {QStringLiteral("balancete"), modal<MonthlyBalanceWindow>()},
        {QStringLiteral("relforne"), modal<SupplierBalanceWindow>()},
        {QStringLiteral("relccusto"), modal<CostCentreExitsWindow>()},
        {QStringLiteral("relcliente"), modal<CustomerExitsWindow>()},
        {QStringLiteral("forne"), modal<SuppliersWindow>()},
        {QStringLiteral("cliente"), modal<CustomersWindow>()},
        {QStringLiteral("listprod"), modal<ProductListingWindow>()},
        {QStringLiteral("tabvenda"), modal<PriceTableWindow>()},
        {QStringLiteral("listforne"), modal<SupplierListingWindow>()},
        {QStringLiteral("listcli"), modal<CustomerListingWindow>()},
        {QStringLiteral("exporta"), modal<SpreadsheetExportWindow>()},
        {QStringLiteral("ficha"), modal<MovementCardWindow>()},
        {QStringLiteral("inventario"), modal<InventoryWindow>()},
        {QStringLiteral("estmin"), modal<MinimumStockWindow>()},
        {QStringLiteral("contar"), modal<StockCountWindow>()},
        {QStringLiteral("validade"), modal<ExpiryWindow>()},
        {QStringLiteral("pedido"), modal<PurchaseOrderWindow>()},
        {QStringLiteral("relentrada"), modal<EntryListingWindow>()},
        {QStringLiteral("relsaida"), modal<ExitListingWindow>()},
        {QStringLiteral("zerar"), modal<ZeroingWindow>()},
        {QStringLiteral("backup"), [](QWidget *) { ShowBackupNotice(); }},
        {QStringLiteral("restore"), [](QWidget *) { ShowBackupNotice(); }},
    };
    return table;
}

// A second F3 while the calendar is showing returns at once, because CalendarOpen is then "S".
void OpenCalendar()
{
    if (CalendarOpen == QLatin1String("S"))
        return;
    // The flag is set before the window is built, so an F3 that reaches here from inside the
    // calendar's own modal loop is turned away by the check above.
    CalendarOpen = QStringLiteral("S");
    // Cleared however the window ends, so F3 keeps working afterwards.
    struct Clear
    {
        ~Clear() { CalendarOpen.clear(); }
    } clear;
    // The calendar starts on today's date from Clock, and execModal blocks here until the window
    // closes; only then does the Clear guard run its destructor.
    CalendarWindow window(Clock::today());
    Dialogs::execModal(&window);
}
