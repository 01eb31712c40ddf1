// Altering and deleting ledger rows: the product-and-period window, the rows
// window it opens, and what each write leaves in the ledger.
#include "tests/support/Gui.h"
#include "tests/support/TestEnv.h"

#include "app/Openers.h"
#include "data/Clock.h"
#include "data/Database.h"
#include "data/DataGrid.h"
#include "data/Globals.h"
#include "data/WorkingCopy.h"
#include "movements/Ledger.h"
#include "movements/LedgerEditWindow.h"
#include "movements/LedgerRowsWindow.h"
#include "registries/PickWindow.h"
#include "reports/StockPositionWindow.h"
#include "ui/Dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

namespace {

// Exact message text expected after a confirmed deletion; the bars and inner spaces are part of
// what deletion compares.
const QString Deleted = QStringLiteral("|   Lancamento Excluido...    |");
// The one statement the rows window must run for product 000001 with the period typed as 01/01/24
// to 31/01/24. The dates appear month-first here even though they are typed day-first. Alteration
// and deletion compare against it to show that the list is read again with the same selection.
const QString Selection = QStringLiteral("select * from estfic where codigo = '000001' and ( data between "
                                         "cast('01/01/2024'as date) and cast('01/31/2024' as date)) order by data");

// Passes false, where ledgerRows passes true and then reads result.rows; callers of run never look
// at a result.
void run(Database &logon, const QString &sql) { logon.runStatement(sql, false); }

// Every product gets the same custo, medio and fornecedor, so productCosts gives a fixed string
// that writes to the ledger must leave unchanged.
void product(Database &logon, int id, const QString &code, const QString &name)
{
    // The values are formatted into the statement text, so code and name must not contain a quote.
    run(logon, QStringLiteral("insert into produtos (id, codigo, nome, custo, medio, fornecedor) "
                              "values (%1, '%2', '%3', 3.5, 10, 7)")
                   .arg(id)
                   .arg(code, name));
}

// entrada or saida may be "null", as the several-exits window leaves entrada.
void ledger(Database &logon, int id, const QString &code, const QString &date, const QString &entrada,
            const QString &saida, const QString &ccusto = QStringLiteral("null"),
            const QString &historico = QStringLiteral("MOV"))
{
    // entrada, saida and ccusto go in unquoted so that "null" becomes SQL NULL; the date is quoted
    // month-first, and valor and sdata are fixed.
    run(logon, QStringLiteral("insert into estfic (id, codigo, data, historico, entrada, saida, ccusto, valor, sdata) "
                              "values (%1, '%2', '%3', '%4', %5, %6, %7, 1, '0')")
                   .arg(id)
                   .arg(code, date, historico, entrada, saida, ccusto));
}

// Product 000001 has rows before, at both ends of, inside and after January
// 2024, entered out of date order; product 000002 has one in January.
void fill(Database &logon)
{
    // The balances the deletion test expects follow from these rows: entries 100+10+5+7 = 122,
    // less exits 3+2, give 117. Taking out row 7's exit of 2 gives 119.
    product(logon, 1, QStringLiteral("000001"), QStringLiteral("PARAFUSO"));
    product(logon, 2, QStringLiteral("000002"), QStringLiteral("PORCA"));
    // Dated the day before the January period, so only the "across the year" listing shows it.
    ledger(logon, 1, "000001", "12/31/2023", "100", "0");
    ledger(logon, 2, "000001", "01/20/2024", "10", "0", "12", "COMPRA");
    ledger(logon, 3, "000001", "01/01/2024", "5", "0");
    // entrada NULL: the grid shows it as "enull", and an alteration writes it back as 0.
    ledger(logon, 4, "000001", "01/31/2024", "null", "3");
    // One day after the period; no January listing may include it.
    ledger(logon, 5, "000001", "02/01/2024", "7", "0");
    // Same month, other product: listing 000001 must leave it out.
    ledger(logon, 6, "000002", "01/10/2024", "50", "0");
    // Inserted last but dated 10/01. It lists second in January, which shows the list is ordered
    // by date and not by id.
    ledger(logon, 7, "000001", "01/10/2024", "0", "2");
}

QString num(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble(), 'g', 12);
}

// Every ledger row, "id code dd/mm/yy history eN sN ccN", in id order.
QStringList ledgerRows(Database &logon)
{
    QStringList out;
    // Ordered by id so that lists taken before and after a write line up row for row.
    const auto result = logon.runStatement(
        QStringLiteral("select id, codigo, data, historico, entrada, saida, ccusto from estfic order by id"), true);
    for (const auto &r : result.rows)
        out << QStringLiteral("%1 %2 %3 %4 e%5 s%6 cc%7")
                   .arg(r[0].toInt())
                   .arg(r[1].toString(), r[2].toDate().toString(QStringLiteral("dd/MM/yy")), r[3].toString(),
                        num(r[4]), num(r[5]), num(r[6]));
    return out;
}

// Finds one row of ledgerRows; an empty string means no such id, as after a deletion.
QString ledgerRow(Database &logon, int id)
{
    // The trailing space keeps id 1 from matching a row whose id starts with 1, such as 12.
    const QString prefix = QString::number(id) + QLatin1Char(' ');
    for (const QString &row : ledgerRows(logon))
        if (row.startsWith(prefix))
            return row;
    return QString();
}

// Takes the list by value. Comparing without(after, id) with without(before, id) shows that no
// other row changed.
QStringList without(QStringList rows, int id)
{
    rows.removeIf([id](const QString &r) { return r.startsWith(QString::number(id) + QLatin1Char(' ')); });
    return rows;
}

// One '|'-joined line of every product's medio, custo and fornecedor, compared before and after a
// ledger write.
QString productCosts(Database &logon)
{
    QStringList out;
    for (const auto &r : logon.runStatement(
                                  QStringLiteral("select codigo, medio, custo, fornecedor from produtos order by id"),
                                  true)
                             .rows)
        out << QStringLiteral("%1 %2 %3 %4").arg(r[0].toString(), num(r[1]), num(r[2]), num(r[3]));
    // With the two products from fill this gives "000001 10 3.5 7|000002 10 3.5 7".
    return out.join(QLatin1Char('|'));
}

// The stock of a product as the stock position report lists it.
double positionStock(const QString &code)
{
    // The report table is built fresh on each call, so it reflects the ledger as it is at that
    // moment.
    WorkTable table = StockPosition::makeTable();
    StockPosition::build(table, QString(), false);
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.text(r, "Codigo") == code)
            return table.number(r, "EstGeral");
    // -1 when the code is not listed; no expected stock in these tests is negative.
    return -1;
}

// Counted after each write; every alteration and deletion here is expected to leave the logs table
// empty.
int logRows(Database &logon) { return scalar(logon, QStringLiteral("select count(*) from logs")).toInt(); }

// The grid's text of every row: "dd/mm/yy eN sN".
QStringList gridRows(LedgerRowsWindow &w)
{
    // Reads the window's WorkingCopy rather than the painted cells, so the dates and numbers come
    // from the stored values.
    QStringList out;
    const WorkingCopy &rows = w.rows();
    for (int r = 0; r < rows.count(); ++r)
        out << QStringLiteral("%1 e%2 s%3")
                   .arg(rows.valueAt(r, QStringLiteral("DATA")).toDate().toString(QStringLiteral("dd/MM/yy")),
                        num(rows.valueAt(r, QStringLiteral("ENTRADA"))), num(rows.valueAt(r, QStringLiteral("SAIDA"))));
    return out;
}

// Clicks the grid on the row of a ledger id.
void clickRow(LedgerRowsWindow &w, int id)
{
    // Finds the model row whose ID matches, then clicks the centre of its column-1 cell the way a
    // user would.
    auto *grid = child<DataGrid>(w, "DBGrid1");
    const WorkingCopy &rows = w.rows();
    for (int r = 0; r < rows.count(); ++r) {
        if (rows.valueAt(r, QStringLiteral("ID")).toInt() == id) {
            const QRect cell = grid->visualRect(grid->model()->index(r, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            // The click must make that row current; otherwise the helper fails before the caller
            // goes on.
            QCOMPARE(rows.row(), r);
            return;
        }
    }
    // Reached only when the id is not in the current selection, for example a row outside the
    // period.
    QFAIL("row not listed");
}

// The order of the six digits that enabledFields returns; "000001" means only DBEdit6 is enabled.
const char *const FieldNames[] = {"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit4", "DBEdit5", "DBEdit6"};

QString enabledFields(LedgerRowsWindow &w)
{
    QString out;
    for (const char *name : FieldNames)
        out += child(w, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

using Inside = std::function<void(LedgerRowsWindow &)>;

// The first window on screen with a product and a period.
class EditWindow
{
public:
    // Shown and made active so that focus checks and simulated keys reach the window.
    EditWindow()
    {
        w.show();
        QApplication::setActiveWindow(&w);
    }
    // Closed on scope exit so each test leaves no edit window open.
    ~EditWindow() { w.close(); }

    void choose(const QString &code, const QString &start, const QString &end)
    {
        // The code goes in through the type helper; the mask fields get focus as a mouse click
        // would give it, and then their text.
        type(w, "Edit1", code);
        child(w, "MaskEdit1")->setFocus(Qt::MouseFocusReason);
        child(w, "MaskEdit1")->setText(start);
        child(w, "MaskEdit2")->setFocus(Qt::MouseFocusReason);
        child(w, "MaskEdit2")->setText(end);
    }
    // "&Confirma", with the rows window (if it opens) driven by inside.
    void confirma(const Inside &inside)
    {
        // Queued before the press, because the rows window opens modally and its handler must
        // already be waiting. If no rows window opens, as with a bad period, inside never runs.
        Dialogs::queueModal([this, inside](QDialog *dialog) {
            auto *rows = qobject_cast<LedgerRowsWindow *>(dialog);
            // A QVERIFY failure here returns only from the handler; the caller sees it as inside
            // never running.
            QVERIFY(rows);
            QApplication::setActiveWindow(rows);
            if (inside)
                inside(*rows);
        });
        press(w, "BitBtn1");
        // Makes the edit window active again once the rows window is gone, so later key presses
        // reach it.
        QApplication::setActiveWindow(&w);
    }

    // The window under test; tests reach its children through win.w.
    LedgerEditWindow w;
};

// The rows of 000001 in January 2024, driven by inside.
void january(const Inside &inside)
{
    EditWindow win;
    // "1" is padded to 000001, as codeField shows, and the dates are typed day-first.
    win.choose(QStringLiteral("1"), QStringLiteral("01/01/24"), QStringLiteral("31/01/24"));
    win.confirma(inside);
}

// One field to type into, by object name, and its text; an alteration row may hold several.
struct Edit
{
    const char *field;
    QString text;
};

} // namespace

// Needed before QList<Edit> can serve as a QTest data column.
Q_DECLARE_METATYPE(QList<Edit>)

class TestLedgerEdit : public QObject
{
    Q_OBJECT
private slots:
    // Each test runs between startWindowCase and endWindowCase.
    void init() { startWindowCase(); }
    void cleanup() { endWindowCase(); }

    void windowsAsOpened();
    void codeField_data();
    void codeField();
    void productSearch();
    void listing_data();
    void listing();
    void periodThatIsNoDate_data();
    void periodThatIsNoDate();
    void enterChains();
    void alteration_data();
    void alteration();
    void dateThatIsNoDateWritesNothing();
    void deletion_data();
    void deletion();
    void leavingForGridOrNavigatorDiscards_data();
    void leavingForGridOrNavigatorDiscards();
    void emptySelectionWritesNothing();
    void retornarKeepsProductAndPeriod();
    void openedFromTheMenu();
};

void TestLedgerEdit::windowsAsOpened()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    EditWindow win;
    QCOMPARE(win.w.objectName(), QString("TFormAltLan"));
    QCOMPARE(win.w.windowTitle(), QString("Altera Lançamento"));
    QCOMPARE(child(win.w, "Edit1")->toolTip(), QString("Codigo do Produto"));
    QCOMPARE(child(win.w, "Edit1")->maxLength(), 14);
    QCOMPARE(child(win.w, "Edit2")->toolTip(), QString("Nome do produto"));
    QCOMPARE(child(win.w, "MaskEdit1")->toolTip(), QString("Periodo para filtro de data"));
    QCOMPARE(child(win.w, "MaskEdit2")->toolTip(), QString("Periodo para filtro de data"));
    QCOMPARE(child<QPushButton>(win.w, "BitBtn3")->toolTip(), QString("Retorna ao menu Principal"));
    // Focus starts in the code field.
    QCOMPARE(QApplication::focusWidget(), child(win.w, "Edit1"));

    win.choose("1", "01/01/24", "31/01/24");
    win.confirma([](LedgerRowsWindow &w) {
        QCOMPARE(w.objectName(), QString("TFormAltLan2"));
        QCOMPARE(w.windowTitle(), QString("Altera Lancamento"));
        auto *grid = child<DataGrid>(w, "DBGrid1");
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, QStringList({"CODIGO", "DATA", "CCUSTO", "HISTORICO", "ENTRADA", "SAIDA"}));
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(w.findChild<Navigator *>("DBNavigator1"));
        // All six fields are disabled until "BitBtn4" starts an alteration.
        QCOMPARE(enabledFields(w), QString("000000"));
        QVERIFY(child(w, "DBEdit1")->isReadOnly());
        QCOMPARE(child(w, "DBEdit3")->maxLength(), 30);
        // The first row, oldest first, shown in the fields.
        QCOMPARE(child(w, "DBEdit1")->text(), QString("000001"));
        QCOMPARE(child(w, "DBEdit2")->text(), QString("01/01/24"));
        QCOMPARE(child(w, "DBEdit4")->text(), QString("5"));
        QCOMPARE(child(w, "DBEdit5")->text(), QString("0"));
        // Row 3 was inserted with ccusto NULL, so its cost centre field is empty rather than 0.
        QCOMPARE(child(w, "DBEdit6")->text(), QString());
    });
}

void TestLedgerEdit::codeField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("statements");
    // Numeric codes are padded to six digits. A text code is upper-cased with its quote doubled,
    // so "ab'c" is looked up as 'AB''C'. An empty code runs no statement.
    QTest::newRow("whole number padded to six digits")
        << "1" << "000001" << "PARAFUSO" << QStringList{"select * from produtos where codigo = '000001'"};
    QTest::newRow("blanks trimmed") << "  000002 " << "000002" << "PORCA"
                                    << QStringList{"select * from produtos where codigo = '000002'"};
    QTest::newRow("unknown code empties both fields")
        << "999" << "" << "" << QStringList{"select * from produtos where codigo = '000999'"};
    QTest::newRow("unknown text code empties both fields")
        << "ab'c" << "" << "" << QStringList{"select * from produtos where codigo = 'AB''C'"};
    QTest::newRow("empty code looks nothing up") << "" << "" << "" << QStringList();
}

void TestLedgerEdit::codeField()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QStringList, statements);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    EditWindow win;
    // A name left from an earlier look-up is replaced too.
    child(win.w, "Edit2")->setText("ANTERIOR");
    if (typed.isEmpty())
        child(win.w, "Edit2")->clear();
    // Recording starts just before typing, so only the look-up statement is captured.
    logon->setRecording(true);
    type(win.w, "Edit1", typed);
    QTest::keyClick(child(win.w, "Edit1"), Qt::Key_Return);
    QCOMPARE(logon->takeStatements(), statements);
    QCOMPARE(child(win.w, "Edit1")->text(), code);
    QCOMPARE(child(win.w, "Edit2")->text(), name);
    // Return moves focus to the start date even when the code is unknown.
    QCOMPARE(QApplication::focusWidget(), child(win.w, "MaskEdit1"));
    // An unknown code empties the fields but shows no message.
    QCOMPARE(Dialogs::takeShown().size(), 0);
}

void TestLedgerEdit::productSearch()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    EditWindow win;
    // Accepted on its first row: the first product by name.
    Dialogs::queueModal([](QDialog *search) { search->accept(); });
    press(win.w, "BitBtn2");
    QApplication::setActiveWindow(&win.w);
    QCOMPARE(child(win.w, "Edit1")->text(), QString("000001"));
    QCOMPARE(child(win.w, "Edit2")->text(), QString("PARAFUSO"));
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "message").size(), 0);

    // A search that lists nothing chooses nothing.
    Dialogs::queueModal([](QDialog *search) {
        // The PickWindow cast reaches the search box; rejecting after a search that matches
        // nothing is what brings up the message.
        static_cast<PickWindow *>(search)->searchBox()->setText("NADA DISSO");
        search->reject();
    });
    press(win.w, "BitBtn2");
    QApplication::setActiveWindow(&win.w);
    const auto shown = shownOfKind(Dialogs::takeShown(), "message");
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString(" produtos nao Localizado...  "));
    // The code chosen by the first search stays.
    QCOMPARE(child(win.w, "Edit1")->text(), QString("000001"));
}

void TestLedgerEdit::listing_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("rows");
    // Both period ends are included (01/01 and 31/01); 31/12/23, 01/02/24 and product 000002's row
    // are left out; the rows are sorted by date.
    QTest::newRow("January: that product only, both ends in, oldest first")
        << "1" << "01/01/24" << "31/01/24"
        << QStringList{"01/01/24 e5 s0", "10/01/24 e0 s2", "20/01/24 e10 s0", "31/01/24 enull s3"};
    QTest::newRow("one day") << "000001" << "20/01/24" << "20/01/24" << QStringList{"20/01/24 e10 s0"};
    // A period across the year end picks up rows 1 and 3 only.
    QTest::newRow("across the year") << "1" << "31/12/23" << "01/01/24"
                                     << QStringList{"31/12/23 e100 s0", "01/01/24 e5 s0"};
    QTest::newRow("other product") << "2" << "01/01/24" << "31/01/24" << QStringList{"10/01/24 e50 s0"};
    QTest::newRow("period without rows") << "1" << "01/03/24" << "31/03/24" << QStringList();
    // An unknown code opens the rows window with an empty list and no message.
    QTest::newRow("unknown code lists nothing") << "77" << "01/01/20" << "31/12/30" << QStringList();
}

void TestLedgerEdit::listing()
{
    QFETCH(QString, code);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QStringList, rows);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    EditWindow win;
    win.choose(code, start, end);
    logon->setRecording(true);
    QStringList listed;
    // Read inside the handler, because the rows window exists only while it is modal.
    win.confirma([&](LedgerRowsWindow &w) { listed = gridRows(w); });
    QCOMPARE(listed, rows);
    // Only the January row is checked against Selection, which is built for that product and
    // period.
    if (QTest::currentDataTag() == QByteArray("January: that product only, both ends in, oldest first"))
        QCOMPARE(logon->takeStatements(), QStringList{Selection});
    QCOMPARE(Dialogs::takeShown().size(), 1); // the rows window, nothing else
}

void TestLedgerEdit::periodThatIsNoDate_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("start blank") << "" << "31/01/24";
    QTest::newRow("end blank") << "01/01/24" << "";
    // 31/02 is no real day, so this row fails even though both fields are filled.
    QTest::newRow("no such day") << "31/02/24" << "31/03/24";
}

void TestLedgerEdit::periodThatIsNoDate()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    EditWindow win;
    win.choose("1", start, end);
    // Stays false if "&Confirma" refuses the period and never opens the rows window.
    bool opened = false;
    win.confirma([&](LedgerRowsWindow &) { opened = true; });
    QVERIFY(!opened);
    // The standard error box told it; nothing else was shown.
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("error"));
    // The check needs only the word "data" in the error, not its exact wording.
    QVERIFY2(shown[0].text.contains("data"), qPrintable(shown[0].text));
}

void TestLedgerEdit::enterChains()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    EditWindow win;
    const auto focus = [] { return QApplication::focusWidget(); };
    // Keys are sent wherever focus is at each step, so each check follows where the previous Enter
    // or Tab put it.
    QTest::keyClicks(child(win.w, "Edit1"), "1");
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(focus(), child(win.w, "MaskEdit1"));
    QCOMPARE(child(win.w, "Edit2")->text(), QString("PARAFUSO"));
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(focus(), child(win.w, "MaskEdit2"));
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(focus(), child<QPushButton>(win.w, "BitBtn1"));
    // Tab goes on as Enter would have: "&Localizar", the name, "&Sair".
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), child<QPushButton>(win.w, "BitBtn2"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), child(win.w, "Edit2"));
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(focus(), child<QPushButton>(win.w, "BitBtn3"));

    win.choose("1", "01/01/24", "31/01/24");
    win.confirma([&](LedgerRowsWindow &w) {
        // "BitBtn4" enables all six fields and puts focus on the date field, not the code field.
        press(w, "BitBtn4");
        QCOMPARE(enabledFields(w), QString("111111"));
        QCOMPARE(focus(), child(w, "DBEdit2"));
        // Enter walks the editable fields in order: date, history, entry, exit, cost centre.
        for (const char *next : {"DBEdit3", "DBEdit4", "DBEdit5", "DBEdit6"}) {
            QTest::keyClick(focus(), Qt::Key_Return);
            QCOMPARE(focus(), child(w, next));
        }
        QTest::keyClick(focus(), Qt::Key_Return);
        // Enter in the last field moves focus to "&Confirma".
        QCOMPARE(focus(), child<QPushButton>(w, "BitBtn1"));
        // The read-only code is never a stop of the focus.
        QCOMPARE(child(w, "DBEdit1")->focusPolicy(), Qt::NoFocus);
    });

    // Enter on a button presses it: "&Confirma" opens the rows, "&Retornar"
    // comes back from them, "&Sair" closes.
    bool opened = false;
    // The handler presses Enter on the rows window's "BitBtn3" and checks that the window hides.
    Dialogs::queueModal([&](QDialog *rows) {
        opened = true;
        QApplication::setActiveWindow(rows);
        child<QPushButton>(*rows, "BitBtn3")->setFocus();
        QTest::keyClick(focus(), Qt::Key_Return);
        QVERIFY(!rows->isVisible());
    });
    QApplication::setActiveWindow(&win.w);
    child<QPushButton>(win.w, "BitBtn1")->setFocus();
    // Enter on the focused "BitBtn1" opens the rows window, which runs the queued handler.
    QTest::keyClick(focus(), Qt::Key_Return);
    QVERIFY(opened);
    QApplication::setActiveWindow(&win.w);
    child<QPushButton>(win.w, "BitBtn3")->setFocus();
    QTest::keyClick(focus(), Qt::Key_Return);
    QVERIFY(!win.w.isVisible());
}

void TestLedgerEdit::alteration_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QList<Edit>>("edits");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("statement");
    // Numbers are written with three decimals and the date month-first. Row 2 keeps ccusto 12,
    // written as '12.000'.
    QTest::newRow("entrada 10 to 8")
        << 2 << QList<Edit>{{"DBEdit4", "8"}} << "2 000001 20/01/24 COMPRA e8 s0 cc12"
        << "update estfic set data = '01/20/2024', Historico = 'COMPRA', entrada = '8.000', saida = '0.000', "
           "ccusto = '12.000' where id= '2'";
    // Row 7's NULL ccusto and the text "abc" in saida are both written as '0.000'.
    QTest::newRow("abc in Saida writes 0")
        << 7 << QList<Edit>{{"DBEdit5", "abc"}} << "7 000001 10/01/24 MOV e0 s0 cc0"
        << "update estfic set data = '01/10/2024', Historico = 'MOV', entrada = '0.000', saida = '0.000', "
           "ccusto = '0.000' where id= '7'";
    // An empty statement column means only the start of the update and its id are checked.
    QTest::newRow("row without entrada keeps its exit, gets entrada 0")
        << 4 << QList<Edit>{{"DBEdit3", "CORRIGIDO"}} << "4 000001 31/01/24 CORRIGIDO e0 s3 cc0" << "";
    // 2.5 and 0,25 are both stored as decimals, 2.5 and 0.25.
    QTest::newRow("typed point becomes the decimal comma")
        << 3 << QList<Edit>{{"DBEdit4", "2.5"}, {"DBEdit5", "0,25"}} << "3 000001 01/01/24 MOV e2.5 s0.25 cc0" << "";
    QTest::newRow("every field at once")
        << 2 << QList<Edit>{{"DBEdit2", "21/01/24"}, {"DBEdit3", "d'agua"}, {"DBEdit4", "1"}, {"DBEdit5", "4"},
                            {"DBEdit6", "9"}}
        << "2 000001 21/01/24 d'agua e1 s4 cc9"
        << "update estfic set data = '01/21/2024', Historico = 'd''agua', entrada = '1.000', saida = '4.000', "
           "ccusto = '9.000' where id= '2'";
    QTest::newRow("cost centre that is no number is 0") << 2 << QList<Edit>{{"DBEdit6", "x1"}}
                                                        << "2 000001 20/01/24 COMPRA e10 s0 cc0" << "";
    // 1,5 is not a whole cost centre, so 0 is stored.
    QTest::newRow("cost centre with decimals is centre 0")
        << 2 << QList<Edit>{{"DBEdit6", "1,5"}} << "2 000001 20/01/24 COMPRA e10 s0 cc0" << "";
    // 2147483647 is the largest 32-bit int; it must survive without wrapping.
    QTest::newRow("large cost centre stored whole")
        << 2 << QList<Edit>{{"DBEdit6", "2147483647"}} << "2 000001 20/01/24 COMPRA e10 s0 cc2147483647" << "";
    // Thirty-six characters are typed, and the field's maxLength of 30 keeps
    // "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123".
    QTest::newRow("history holds thirty characters")
        << 2 << QList<Edit>{{"DBEdit3", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"}}
        << "2 000001 20/01/24 ABCDEFGHIJKLMNOPQRSTUVWXYZ0123 e10 s0 cc12" << "";
    // Stored as typed, even though the new date falls outside the listed period.
    QTest::newRow("dated out of the period") << 2 << QList<Edit>{{"DBEdit2", "05/03/24"}}
                                             << "2 000001 05/03/24 COMPRA e10 s0 cc12" << "";
}

void TestLedgerEdit::alteration()
{
    QFETCH(int, id);
    QFETCH(QList<Edit>, edits);
    QFETCH(QString, stored);
    QFETCH(QString, statement);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // Snapshots taken before the edit, compared against the ledger, product table and balance
    // afterwards.
    const QStringList before = ledgerRows(*logon);
    const QString costs = productCosts(*logon);
    const double balance = Ledger::displayedBalance(*logon, "000001");
    // A row dated out of January leaves the list read again.
    const bool listed = stored.section(' ', 2, 2).mid(3, 2) == QLatin1String("01");

    january([&](LedgerRowsWindow &w) {
        // The row is made current before the alteration starts, so the update targets its id.
        clickRow(w, id);
        press(w, "BitBtn4");
        for (const Edit &e : edits)
            type(w, e.field, e.text);
        logon->setRecording(true);
        press(w, "BitBtn1");
        const QStringList sql = logon->takeStatements();
        // Exactly two statements: the update, then the re-read of the list.
        QCOMPARE(sql.size(), 2);
        QVERIFY2(sql[0].startsWith("update estfic set data = "), qPrintable(sql[0]));
        QVERIFY2(sql[0].endsWith(QStringLiteral(" where id= '%1'").arg(id)), qPrintable(sql[0]));
        if (!statement.isEmpty())
            QCOMPARE(sql[0], statement);
        // The list is read again with the same selection.
        QCOMPARE(sql[1], Selection);
        QCOMPARE(enabledFields(w), QString("000000"));
        // Four January rows, or three when the altered row has moved out of the month.
        QCOMPARE(w.rows().count(), listed ? 4 : 3);
        if (listed) {
            // The fields show what is stored now.
            QCOMPARE(w.rows().value("ID").toInt(), id);
            QCOMPARE(child(w, "DBEdit2")->text(), stored.section(' ', 2, 2));
            // The section from 3 to -4 takes the history even if it contains spaces. For "2 000001
            // 20/01/24 COMPRA e8 s0 cc12", index 3 and index -4 are both "COMPRA".
            QCOMPARE(child(w, "DBEdit3")->text(), stored.section(' ', 3, -4));
        }
    });
    QCOMPARE(ledgerRow(*logon, id), stored);
    // No other ledger row changed.
    QCOMPARE(without(ledgerRows(*logon), id), without(before, id));
    QCOMPARE(logRows(*logon), 0);
    QCOMPARE(productCosts(*logon), costs);
    if (QTest::currentDataTag() == QByteArray("entrada 10 to 8")) {
        // Lowering entrada by 2 lowers both the displayed balance and the stock position report by
        // 2.
        QCOMPARE(Ledger::displayedBalance(*logon, "000001"), balance - 2);
        QCOMPARE(positionStock("000001"), balance - 2);
    }
}

void TestLedgerEdit::dateThatIsNoDateWritesNothing()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    const QStringList before = ledgerRows(*logon);
    january([&](LedgerRowsWindow &w) {
        clickRow(w, 2);
        press(w, "BitBtn4");
        // Day 32 is not a date. The update is refused before any statement runs.
        type(w, "DBEdit2", "32/01/24");
        type(w, "DBEdit4", "1");
        logon->setRecording(true);
        press(w, "BitBtn1");
        QCOMPARE(logon->takeStatements(), QStringList());
        const auto shown = Dialogs::takeShown();
        QCOMPARE(shown.size(), 2); // the rows window, then the error
        QCOMPARE(shown[1].kind, QString("error"));
        // Still altering, with what was typed.
        QCOMPARE(enabledFields(w), QString("111111"));
        // The typed entry is kept, so the user can correct the date and confirm again.
        QCOMPARE(child(w, "DBEdit4")->text(), QString("1"));
    });
    QCOMPARE(ledgerRows(*logon), before);
}

void TestLedgerEdit::deletion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestLedgerEdit::deletion()
{
    QFETCH(bool, yes);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    const QStringList before = ledgerRows(*logon);
    const QString costs = productCosts(*logon);
    january([&](LedgerRowsWindow &w) {
        clickRow(w, 7);
        press(w, "BitBtn4");
        // Clears the rows window's entry, so the question is the first thing shown by the delete.
        Dialogs::takeShown();
        // The answer is queued before "BitBtn2" asks the question.
        Dialogs::queueAnswer(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        logon->setRecording(true);
        press(w, "BitBtn2");
        const auto shown = Dialogs::takeShown();
        QCOMPARE(shown.value(0).kind, QString("question"));
        QCOMPARE(shown.value(0).caption, QString("Excluir"));
        QCOMPARE(shown.value(0).text, QString("Deseja Excluir Este Registro ?"));
        if (yes) {
            // A yes deletes by id and then reads the list again with the same selection.
            QCOMPARE(logon->takeStatements(), QStringList({"delete from estfic where id = '7'", Selection}));
            QCOMPARE(shown.size(), 2);
            QCOMPARE(shown[1].text, Deleted);
            // Row 7, dated 10/01, is gone from the grid.
            QCOMPARE(gridRows(w), QStringList({"01/01/24 e5 s0", "20/01/24 e10 s0", "31/01/24 enull s3"}));
        } else {
            QCOMPARE(logon->takeStatements(), QStringList());
            QCOMPARE(shown.size(), 1);
            // A no leaves all four January rows.
            QCOMPARE(gridRows(w).size(), 4);
        }
        // Code, date, history, entry and exit leave the alteration; the cost centre stays as it was.
        QCOMPARE(enabledFields(w), QString("000001"));
    });
    // Only row 7 differs from the snapshot, and only when the answer was yes.
    QCOMPARE(ledgerRows(*logon), yes ? without(before, 7) : before);
    // The exit of 2 deleted: the balance and the stock position follow at once.
    QCOMPARE(Ledger::displayedBalance(*logon, "000001"), yes ? 119.0 : 117.0);
    QCOMPARE(positionStock("000001"), yes ? 119.0 : 117.0);
    QCOMPARE(logRows(*logon), 0);
    QCOMPARE(productCosts(*logon), costs);
}

void TestLedgerEdit::leavingForGridOrNavigatorDiscards_data()
{
    QTest::addColumn<bool>("navigator");
    QTest::newRow("grid") << false;
    QTest::newRow("navigator") << true;
}

void TestLedgerEdit::leavingForGridOrNavigatorDiscards()
{
    QFETCH(bool, navigator);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    const QStringList before = ledgerRows(*logon);
    january([&](LedgerRowsWindow &w) {
        clickRow(w, 2);
        press(w, "BitBtn4");
        // Entry and history are changed, but the edits are never confirmed.
        type(w, "DBEdit4", "99");
        type(w, "DBEdit3", "NAO GRAVAR");
        if (navigator) {
            // The list is ordered by date (01/01, 10/01, 20/01, 31/01), so Prior from row 2 on
            // 20/01 lands on row 7 on 10/01.
            QTest::mouseClick(w.findChild<QToolButton *>("NavPrior"), Qt::LeftButton);
            QCOMPARE(w.rows().value("ID").toInt(), 7);
        } else {
            // Clicking the same row again also ends the alteration.
            clickRow(w, 2);
        }
        QCOMPARE(enabledFields(w), QString("000000"));
        QVERIFY(!w.altering());
        // The fields show the stored values of the now-current row, not what was typed.
        QCOMPARE(child(w, "DBEdit4")->text(), QString(navigator ? "0" : "10"));
        QCOMPARE(child(w, "DBEdit3")->text(), QString(navigator ? "MOV" : "COMPRA"));
        // What "&Confirma" writes now is the row as stored (its empty cost centre as 0).
        press(w, "BitBtn1");
    });
    const int current = navigator ? 7 : 2;
    // "&Confirma" after leaving writes only the current row, and writes back what was already
    // stored.
    QCOMPARE(without(ledgerRows(*logon), current), without(before, current));
    QCOMPARE(ledgerRow(*logon, current),
             QString(navigator ? "7 000001 10/01/24 MOV e0 s2 cc0" : "2 000001 20/01/24 COMPRA e10 s0 cc12"));
}

void TestLedgerEdit::emptySelectionWritesNothing()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    const QStringList before = ledgerRows(*logon);
    EditWindow win;
    // March holds no rows for this product, so the rows window opens empty.
    win.choose("1", "01/03/24", "31/03/24");
    win.confirma([&](LedgerRowsWindow &w) {
        Dialogs::takeShown();
        logon->setRecording(true);
        // Delete, alter and confirm on an empty list: none of them may run a statement or show a
        // dialog, not even the delete question.
        press(w, "BitBtn2");
        press(w, "BitBtn4");
        type(w, "DBEdit2", "01/03/24");
        type(w, "DBEdit4", "5");
        press(w, "BitBtn1");
        QCOMPARE(logon->takeStatements(), QStringList());
        // Counted after the initial takeShown, so the rows window itself is not included.
        QCOMPARE(Dialogs::takeShown().size(), 0);
    });
    QCOMPARE(ledgerRows(*logon), before);
}

void TestLedgerEdit::retornarKeepsProductAndPeriod()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    EditWindow win;
    win.choose("1", "01/01/24", "31/01/24");
    bool closed = false;
    win.confirma([&](LedgerRowsWindow &w) {
        press(w, "BitBtn3");
        // Checked inside the handler, where the window still exists.
        closed = !w.isVisible();
    });
    QVERIFY(closed);
    QVERIFY(win.w.isVisible());
    QCOMPARE(child(win.w, "Edit1")->text(), QString("000001"));
    QCOMPARE(child(win.w, "Edit2")->text(), QString("PARAFUSO"));
    QCOMPARE(child(win.w, "MaskEdit1")->text(), QString("01/01/24"));
    QCOMPARE(child(win.w, "MaskEdit2")->text(), QString("31/01/24"));
    // A second "&Confirma" lists the rows as they are by then.
    run(*logon, "update estfic set entrada = 6 where id = 3");
    QStringList listed;
    win.confirma([&](LedgerRowsWindow &w) { listed = gridRows(w); });
    // The second listing reads the changed entrada, not a copy kept from the first open.
    QCOMPARE(listed.value(0), QString("01/01/24 e6 s0"));
    // EstFic stays active while the edit window is open; after "&Sair", EstFic and Produtos are
    // both inactive.
    QVERIFY(logon->EstFic.active());
    press(win.w, "BitBtn3");
    QVERIFY(!win.w.isVisible());
    QVERIFY(!logon->EstFic.active());
    QVERIFY(!logon->Produtos.active());
}

void TestLedgerEdit::openedFromTheMenu()
{
    TestRoot root;
    auto logon = root.connect();
    QVERIFY(openers().contains("altlanc"));
    // The "altlanc" opener is called with nullptr as its argument.
    openers().value("altlanc")(nullptr);
    const auto shown = shownOfKind(Dialogs::takeShown(), "modal");
    QCOMPARE(shown.size(), 1);
    // Recorded as one modal dialog, identified by the window's object name.
    QCOMPARE(shown[0].text, QString("TFormAltLan"));
}

TAMBLO_TEST_MAIN(TestLedgerEdit)
#include "tst_ledgeredit.moc"
