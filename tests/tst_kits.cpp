// Kits: the kit window, its composition editor, the viewer, the kit list and
// the technical sheet, driven through the real windows on a fresh database.
#include "tests/support/ReportFit.h"
#include "tests/support/TestEnv.h"

#include "app/Openers.h"
#include "data/Clock.h"
#include "data/Globals.h"
#include "data/SqlLiterals.h"
#include "data/Database.h"
#include "data/WorkingCopy.h"
#include "registries/KitHelp.h"
#include "registries/KitsWindow.h"
#include "registries/KitItemsWindow.h"
#include "registries/KitViewer.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Expected message texts keep their exact leading and trailing blanks, because the tests compare
// them with the whole text recorded by Dialogs.
const QString CodeTaken = QStringLiteral("         Codigo Ja Existe, escolha outro..       ");
const QString NoProduct = QStringLiteral("         Produto não localizado          ");
const QString ChooseKit = QStringLiteral("  Selecione uma composição..  ");

// Finds a named descendant of any type. A missing widget stops the whole run through qFatal
// instead of failing one check, so a renamed widget shows up at once rather than as a null pointer
// later.
template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// Shorthands for the two widget types the tests look up most often.
QLineEdit *edit(QWidget *w, const char *name) { return child<QLineEdit>(w, name); }
QPushButton *button(QWidget *w, const char *name) { return child<QPushButton>(w, name); }

// Writes a product row straight to the table, bypassing every window, with the id taken from the
// PRODUTO generator. Code and name are quoted by QuoteSql, but custo is pasted in as raw SQL, so
// callers pass a number such as "3.5" or the word NULL for a product without a cost.
void addProduct(Database &logon, const QString &code, const QString &name, const QString &custo)
{
    logon.runStatement(QStringLiteral("insert into produtos (id, codigo, nome, custo) values (GEN_ID(PRODUTO,1), %1, %2, %3)")
                           .arg(QuoteSql(code), QuoteSql(name), custo),
                       false);
}

// Writes a kit header row. The value is raw SQL and defaults to the literal NULL, so a kit added
// without a value has a null valot column.
void addKit(Database &logon, const QString &code, const QString &name, const QString &valot = QStringLiteral("NULL"))
{
    logon.runStatement(QStringLiteral("insert into kitmaster (id, codigo, nome, valot) values (GEN_ID(KITMASTER,1), %1, %2, %3)")
                           .arg(QuoteSql(code), QuoteSql(name), valot),
                       false);
}

// Writes one component row. Kit and product are codes, and quant is raw SQL, so "0.125" goes in as
// a number. Nothing checks that the kit or the product exists, which lets tests plant orphan items
// and products that are gone.
void addItem(Database &logon, const QString &kit, const QString &product, const QString &name, const QString &quant)
{
    logon.runStatement(QStringLiteral("insert into kitprod (id, codigo, codprod, nome, quant) values "
                                      "(GEN_ID(KITPROD,1), %1, %2, %3, %4)")
                           .arg(QuoteSql(kit), QuoteSql(product), QuoteSql(name), quant),
                       false);
}

// Reads the first value of the query as an integer, for the count(*) checks.
int count(Database &logon, const QString &sql) { return scalar(logon, sql).toInt(); }

// The database refuses every such write from now on, as a constraint or
// another program's trigger would.
void refuse(Database &logon, const QString &table, const QString &action)
{
    // The counter lives for the whole process, so each call creates a differently named exception
    // and trigger (RECUSADO1 and T_RECUSADO1, then RECUSADO2 and so on). Two refusals in one test
    // therefore never collide on a name.
    static int n = 0;
    const QString exception = QStringLiteral("RECUSADO%1").arg(++n);
    // The exception's message is the text the refusal tests later look for in the error dialog.
    logon.runStatement(QStringLiteral("create exception %1 'gravacao recusada'").arg(exception), false);
    // The trigger runs before each row of the given action on the table and raises the exception,
    // so the whole statement fails. For example, refuse(db, "kitmaster", "update") creates
    // T_RECUSADO1 for kitmaster before update.
    logon.runStatement(QStringLiteral("create trigger T_%1 for %2 before %3 as begin exception %1; end")
                           .arg(exception, table, action),
                       false);
}

// Shows the window and makes it the active one, so that focus moves are real.
// (A dialog counts as "active" for Qt while its parent is, so wait for the
// application's own active window.)
bool show(QWidget *w)
{
    w->show();
    w->activateWindow();
    // Returns false if the widget never becomes the application's active window within QTest's
    // default wait, and callers check this with QVERIFY.
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

QStringList texts(const QList<Dialogs::Shown> &shown)
{
    // Keeps only the text of each recorded dialog, in the order shown, so it can be compared with
    // a list of expected messages.
    QStringList out;
    for (const auto &s : shown)
        out << s.text;
    return out;
}

// "Novo Kit", the code typed, Enter.
void newKit(KitsWindow &w, const QString &code)
{
    // BitBtn1 is "Novo Kit", as windowAsOpened checks. The click must reveal the hidden code field
    // and give it focus before anything is typed.
    button(&w, "BitBtn1")->click();
    QLineEdit *field = edit(&w, "Edit1");
    QVERIFY(field->isVisible());
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClicks(field, code);
    // Pressing Enter in the code field is what makes the window look up and write the code;
    // newKitCodes records the statements this produces.
    QTest::keyClick(field, Qt::Key_Return);
}

// Shorthand for the window's menu actions, looked up by object name.
QAction *action(KitsWindow &w, const char *name) { return child<QAction>(&w, name); }

// Opens the composition editor of the current kit and lets `drive` work in it.
void compose(KitsWindow &w, const std::function<void(KitItemsWindow *)> &drive)
{
    // Set only inside the handler, so the check after the click proves the editor really opened.
    bool ran = false;
    // The handler is queued before the click because the click only returns after the modal editor
    // has been handled. The handler is what drives the editor and closes it.
    Dialogs::queueModal([&](QDialog *d) {
        auto *editor = qobject_cast<KitItemsWindow *>(d);
        QVERIFY(editor);
        // Makes the editor the active window so that focus checks inside drive see real focus
        // moves.
        QVERIFY(show(editor));
        ran = true;
        drive(editor);
        // Accepting here closes the editor, so drive never has to close it and the click on
        // BitBtn4 can return.
        editor->accept();
    });
    // BitBtn4 is "Incluir/Alterar Composição".
    button(&w, "BitBtn4")->click();
    QVERIFY(ran);
}

// In the editor: "Novo Prod", the product code and Enter, the quantity and Enter, "Confirma".
void addThroughEditor(KitItemsWindow *e, const QString &code, const QString &quantity)
{
    // BitBtn1 in the editor is "Novo Prod", and it must hand focus to the product code field
    // Edit4.
    button(e, "BitBtn1")->click();
    QLineEdit *codProd = edit(e, "Edit4");
    QCOMPARE(QApplication::focusWidget(), codProd);
    QTest::keyClicks(codProd, code);
    QTest::keyClick(codProd, Qt::Key_Return);
    // When a code is accepted, focus moves on to the quantity field Edit6.
    QLineEdit *quant = edit(e, "Edit6");
    if (QApplication::focusWidget() != quant)
        return; // the code was refused; the caller checks the message
    QTest::keyClicks(quant, quantity);
    QTest::keyClick(quant, Qt::Key_Return);
    // After Enter in the quantity field, focus must sit on BitBtn2, the editor's "Confirma", which
    // writes the item.
    QCOMPARE(QApplication::focusWidget(), button(e, "BitBtn2"));
    button(e, "BitBtn2")->click();
}

// The document of the next preview.
ReportDocument previewOf(const std::function<void()> &trigger)
{
    // If no preview opens, doc stays default-built. The caller then gets an empty document and a
    // warning, and its later text checks fail.
    ReportDocument doc;
    bool shown = false;
    Dialogs::queueModal([&](QDialog *dialog) {
        auto *preview = qobject_cast<ReportPreview *>(dialog);
        // Modal dialogs that are not a preview are left untouched by this handler.
        if (!preview)
            return;
        shown = true;
        // The document is copied before the preview is rejected, so it outlives the dialog.
        doc = preview->document();
        // Rejecting closes the preview so that trigger can return.
        preview->reject();
    });
    trigger();
    if (!shown)
        qWarning("no preview was shown");
    return doc;
}

QString pdfText(const ReportDocument &doc, const QString &path)
{
    // Any failure gives an empty string: the PDF could not be written, pdftotext did not finish
    // within 60 seconds, or it exited with an error. Callers test for this with isEmpty.
    if (!ReportOutput::toPdf(doc, path))
        return QString();
    QProcess p;
    // The -layout option keeps each printed row on one line, so row patterns joined by \s+ can
    // match. The "-" argument sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every pattern found, each after the one before it.
void inOrder(const QString &text, const QStringList &patterns)
{
    // Starting at -1 makes the first search begin at 0. Each later search begins one past the
    // previous match's start, so matches may overlap but never go backwards. For patterns "A" and
    // "B" in "BA B", A is found at 1, then B is searched from 2 and found at 3.
    qsizetype last = -1;
    for (const QString &pattern : patterns) {
        const QRegularExpressionMatch m = QRegularExpression(pattern).match(text, last + 1);
        // On failure, the message shows the missing pattern followed by the whole text.
        QVERIFY2(m.hasMatch(), qPrintable(pattern + QStringLiteral("\n") + text));
        last = m.capturedStart();
    }
}

// The text lines of the page, blank ones dropped, blanks inside squeezed.
QStringList squeezedLines(const QString &text)
{
    QStringList out;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // simplified trims both ends and turns each run of whitespace into one blank. So "ALM001
        // ALMOCO 1    32,50" becomes "ALM001 ALMOCO 1 32,50", and a line left empty is dropped.
        const QString s = line.simplified();
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

} // namespace

// Qt Test runs each private slot as a test function, calls init before and cleanup after each one,
// and feeds a slot named X_data's rows to X.
class TestKits : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Each test starts with a fresh dialog record and a fixed clock, which is why the
        // technical sheet prints the date as 05/03/26 14:30:00.
        Dialogs::resetTest();
        Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 0)));
    }
    void cleanup()
    {
        // A null QDateTime releases the fixed clock. Then no visible top-level window may remain,
        // so a test that leaves a window open fails here.
        Clock::setFixed(QDateTime());
        QVERIFY(QApplication::topLevelWidgets().isEmpty()
                || std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                                [](QWidget *w) { return w->isVisible(); }));
    }

    void windowAsOpened();
    void openedFromTheMainWindow();
    void newKitCodes_data();
    void newKitCodes();
    void codeAlreadyUsed();
    void emptyNewCodeClosesWithoutWriting();
    void confirmWritesNameAndValue();
    void gridEditsNameAndValueNotCode();
    void doubleClickOpensTheComposition();
    void confirmRefusedShowsTheError();
    void invalidValueIsReported();
    void deleteKitTakesItsItems();
    void deleteAnsweredNoKeepsEverything();
    void deleteRefusedShowsTheError();
    void itemStoredAndCosted();
    void itemRefused_data();
    void itemRefused();
    void quantityNotANumberIsZero();
    void longProductNameCutTo19();
    void deletingAnItemRecomputesTheCost();
    void costOfItems_data();
    void costOfItems();
    void productSearchFillsTheEntryRow();
    void addingRefusedShowsTheError();
    void editorWithoutKitAddsNothing();
    void viewerListsAndCloses();
    void helpWindow();
    void kitListPrintsEachKitWithItsOwnItems();
    void technicalSheet();
    void longestValuesPrintWhole_data();
    void longestValuesPrintWhole();
    void closingClosesSharedQueries();
};

void TestKits::windowAsOpened()
{
    TestRoot root;
    auto logon = root.connect();
    addKit(*logon, "B2", "SEGUNDO", "5");
    addKit(*logon, "A1", "PRIMEIRO", "12.5");
    // Recording starts after the fixture rows, so the statements are only those the constructor
    // runs. The items it loads are A1's, because A1 sorts before B2 even though it was inserted
    // second.
    logon->setRecording(true);
    KitsWindow w;
    QCOMPARE(logon->takeStatements(),
             QStringList({"select * from tipos order by codigo", "select * from KitMaster order by codigo",
                          "select * from KitProd where codigo = 'A1'"}));
    QCOMPARE(w.windowTitle(), QString(".: Composição de Custo :."));
    QCOMPARE(child<QLabel>(&w, "Panel1")->text(), QString("Composição de Produtos"));
    QCOMPARE(button(&w, "BitBtn1")->text(), QString("Novo Kit"));
    QCOMPARE(button(&w, "BitBtn2")->text(), QString("Excluir"));
    QCOMPARE(button(&w, "BitBtn3")->text(), QString("Confirma"));
    QCOMPARE(button(&w, "BitBtn4")->text(), QString("Incluir/Alterar\nComposição"));

    QStringList menus;
    // Each top menu becomes one "title: entry, entry" string, so the whole menu bar is compared in
    // a single check.
    for (QAction *top : child<QMenuBar>(&w, "MainMenu1")->actions()) {
        QStringList entries;
        for (QAction *a : top->menu()->actions())
            entries << a->text();
        menus << top->text() + ": " + entries.join(", ");
    }
    QCOMPARE(menus, QStringList({"&1-Manutenção: &A-Visualizar Arquivos, &Z-Sair do Kits",
                                 "&2-Relatórios: &A-Relatorios dos Kits, &B-Imprimir Composição",
                                 "&3-Ajuda: &A-Como utilizar os Kits", "&4-Sair: &Z-Sair do Kits"}));

    // All kits by code; the fields show the first.
    QCOMPARE(w.copy()->count(), 2);
    // The fields show the first kit by code. The code field is read-only, and the value 12.5 is
    // shown with two decimals and a comma as "12,50".
    QCOMPARE(edit(&w, "DBEdit1")->text(), QString("A1"));
    QVERIFY(edit(&w, "DBEdit1")->isReadOnly());
    QCOMPARE(edit(&w, "DBEdit2")->text(), QString("PRIMEIRO"));
    QCOMPARE(edit(&w, "DBEdit3")->text(), QString("12,50"));
    // The new-code field stays hidden until "Novo Kit" is pressed.
    QVERIFY(edit(&w, "Edit1")->isHidden());
    auto *grid = child<QTableView>(&w, "DBGrid1");
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, QStringList({"CODIGO", "NOME", "VALOR"}));
    // Row 1 is B2, whose value 5 is shown as "5,00".
    QCOMPARE(grid->model()->index(1, 2).data().toString(), QString("5,00"));

    // Edits take no more than their columns hold.
    QCOMPARE(edit(&w, "Edit1")->maxLength(), 10);
    QCOMPARE(edit(&w, "DBEdit2")->maxLength(), 30);
}

void TestKits::openedFromTheMainWindow()
{
    TestRoot root;
    auto logon = root.connect();
    QVERIFY(openers().contains("kits"));
    // Opens the kits window through the registered opener with no parent. The only modal dialog
    // recorded must carry the kits window's title.
    openers().value("kits")(nullptr);
    const auto modals = shownOfKind(Dialogs::takeShown(), "modal");
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals.first().caption, QString(".: Composição de Custo :."));
}

void TestKits::newKitCodes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("letters and digits") << "ALM001" << "ALM001";
    QTest::newRow("typed in small letters") << "caipirinha" << "CAIPIRINHA";
    // Never zero-padded: the movement window finds the kit by "/" + this code.
    QTest::newRow("a number stays as typed") << "12" << "12";
    QTest::newRow("blanks trimmed") << "  X1 " << "X1";
    // The apostrophe must survive QuoteSql both in the lookup and in the insert.
    QTest::newRow("apostrophe") << "D'AGUA" << "D'AGUA";
    // Twelve letters are typed, and the field's maximum length of 10 keeps the first ten.
    QTest::newRow("no more than ten characters") << "ABCDEFGHIJKL" << "ABCDEFGHIJ";
}

void TestKits::newKitCodes()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestRoot root;
    auto logon = root.connect();
    addKit(*logon, "OUTRO", "OUTRO KIT");
    KitsWindow w;
    QVERIFY(show(&w));
    // Recording starts after the window is shown, so only the statements of the new kit are
    // compared.
    logon->setRecording(true);
    newKit(w, typed);
    // The window first looks for the code, then inserts only the id and code, then runs the same
    // lookup again. That last lookup becomes the window's copy statement.
    const QString select = "select * from KitMaster where codigo = " + QuoteSql(stored);
    QCOMPARE(logon->takeStatements(),
             QStringList({select, "insert into KitMaster (id,codigo) values (GEN_ID(KITMASTER,1)," + QuoteSql(stored) + ")",
                          select}));
    QCOMPARE(count(*logon, "select count(*) from kitmaster where codigo = " + QuoteSql(stored)), 1);
    // The copy now holds the new kit alone; the name is next.
    QCOMPARE(w.copy()->count(), 1);
    QCOMPARE(w.copyStatement(), select);
    QCOMPARE(edit(&w, "DBEdit1")->text(), stored);
    QVERIFY(edit(&w, "Edit1")->isHidden());
    QVERIFY(edit(&w, "DBEdit1")->isVisible());
    // After the code is accepted, focus moves to the name field DBEdit2.
    QCOMPARE(QApplication::focusWidget(), edit(&w, "DBEdit2"));
    QVERIFY(Dialogs::takeShown().isEmpty());
    w.reject();
}

void TestKits::codeAlreadyUsed()
{
    TestRoot root;
    auto logon = root.connect();
    KitsWindow w;
    QVERIFY(show(&w));
    newKit(w, "ALM001");
    QVERIFY(Dialogs::takeShown().isEmpty());
    // The same code typed a second time must be refused with a plain message, and no second row
    // may be written.
    newKit(w, "ALM001");
    const auto shown = Dialogs::takeShown();
    QCOMPARE(texts(shown), QStringList({CodeTaken}));
    QCOMPARE(shown.first().kind, QString("message"));
    // The focus goes back to the new code; nothing more was written.
    QCOMPARE(QApplication::focusWidget(), edit(&w, "Edit1"));
    QVERIFY(edit(&w, "Edit1")->isVisible());
    QCOMPARE(count(*logon, "select count(*) from kitmaster"), 1);
    // Another code then goes ahead.
    edit(&w, "Edit1")->clear();
    QTest::keyClicks(edit(&w, "Edit1"), "ALM002");
    QTest::keyClick(edit(&w, "Edit1"), Qt::Key_Return);
    QCOMPARE(count(*logon, "select count(*) from kitmaster"), 2);
    QCOMPARE(edit(&w, "DBEdit1")->text(), QString("ALM002"));
    w.reject();
}

void TestKits::emptyNewCodeClosesWithoutWriting()
{
    TestRoot root;
    auto logon = root.connect();
    addKit(*logon, "A1", "PRIMEIRO");
    KitsWindow w;
    QVERIFY(show(&w));
    logon->setRecording(true);
    // A code of blanks is trimmed to empty. This closes the window as rejected, and no statement
    // may contain an insert, whatever its case.
    newKit(w, "   ");
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Rejected));
    for (const QString &sql : logon->takeStatements())
        QVERIFY2(!sql.contains("insert", Qt::CaseInsensitive), qPrintable(sql));
    QCOMPARE(count(*logon, "select count(*) from kitmaster"), 1);
    QVERIFY(Dialogs::takeShown().isEmpty());
}

void TestKits::confirmWritesNameAndValue()
{
    TestRoot root;
    auto logon = root.connect();
    KitsWindow w;
    QVERIFY(show(&w));
    newKit(w, "ALM001");
    QLineEdit *nome = edit(&w, "DBEdit2");
    QTest::keyClicks(nome, "almoco executivo com salada e sobremesa");
    // The typed name is upper-cased and cut at 30 characters, so the kept text ends with the blank
    // after "E".
    QCOMPARE(nome->text(), QString("ALMOCO EXECUTIVO COM SALADA E "));
    QTest::keyClick(nome, Qt::Key_Return);
    QLineEdit *valor = edit(&w, "DBEdit3");
    QCOMPARE(QApplication::focusWidget(), valor);
    // The point typed in "25.9" is shown as a comma.
    QTest::keyClicks(valor, "25.9");
    QCOMPARE(valor->text(), QString("25,9"));
    QTest::keyClick(valor, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), button(&w, "BitBtn3"));
    // Nothing is written until "Confirma" (BitBtn3) is pressed.
    QCOMPARE(count(*logon, "select count(*) from kitmaster where nome is null"), 1); // not yet
    button(&w, "BitBtn3")->click();
    QCOMPARE(scalar(*logon, "select nome from kitmaster where codigo = 'ALM001'").toString(),
             QString("ALMOCO EXECUTIVO COM SALADA E "));
    // The value is compared in cents, through qRound of value × 100 = 2590, so no floating-point
    // equality is needed.
    QCOMPARE(qRound(scalar(*logon, "select valot from kitmaster where codigo = 'ALM001'").toDouble() * 100), 2590);
    QVERIFY(Dialogs::takeShown().isEmpty());
    w.reject();
}

void TestKits::gridEditsNameAndValueNotCode()
{
    TestRoot root;
    auto logon = root.connect();
    addKit(*logon, "A1", "PRIMEIRO", "1");
    addKit(*logon, "B2", "SEGUNDO", "2");
    KitsWindow w;
    QVERIFY(show(&w));
    auto *grid = child<QTableView>(&w, "DBGrid1");
    QAbstractItemModel *model = grid->model();
    // Column 0, the code, cannot be edited in the grid; column 1, the name, can.
    QVERIFY(!(model->flags(model->index(1, 0)) & Qt::ItemIsEditable));
    QVERIFY(model->flags(model->index(1, 1)) & Qt::ItemIsEditable);
    // The long name set on B2's row is stored upper-cased and cut to 30 characters, the same rule
    // the name field applies.
    QVERIFY(model->setData(model->index(1, 1), "segundo kit com um nome longo demais"));
    // A value given with a comma is accepted and redisplayed with two decimals.
    QVERIFY(model->setData(model->index(1, 2), "7,5"));
    QCOMPARE(model->index(1, 2).data().toString(), QString("7,50"));
    // The row the grid edits, not only the current one; the fields follow the copy.
    grid->setCurrentIndex(model->index(1, 1));
    QCOMPARE(edit(&w, "DBEdit3")->text(), QString("7,50"));
    button(&w, "BitBtn3")->click();
    QCOMPARE(scalar(*logon, "select nome from kitmaster where codigo = 'B2'").toString(),
             QString("SEGUNDO KIT COM UM NOME LONGO "));
    QCOMPARE(scalar(*logon, "select valot from kitmaster where codigo = 'B2'").toDouble(), 7.5);
    QCOMPARE(scalar(*logon, "select nome from kitmaster where codigo = 'A1'").toString(), QString("PRIMEIRO"));
    w.reject();
}

void TestKits::doubleClickOpensTheComposition()
{
    TestRoot root;
    auto logon = root.connect();
    addKit(*logon, "A1", "PRIMEIRO", "1");
    addKit(*logon, "B2", "SEGUNDO", "2");
    addItem(*logon, "B2", "000001", "ARROZ", "1");
    KitsWindow w;
    QVERIFY(show(&w));
    auto *grid = child<QTableView>(&w, "DBGrid1");
    // Row 1 is B2, so the editor must open on B2 rather than on the first kit, A1.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    // Recording starts after the row change, so the statements compared are only those the double
    // click runs.
    logon->setRecording(true);
    bool opened = false;
    Dialogs::queueModal([&](QDialog *d) {
        auto *editor = qobject_cast<KitItemsWindow *>(d);
        QVERIFY(editor);
        opened = true;
        QCOMPARE(logon->takeStatements().mid(0, 3),
                 QStringList({"select * from kitprod where Codigo = 'B2'", "select * from KitMaster where codigo = 'B2'",
                              "select * from KitProd where codigo = 'B2'"}));
        QCOMPARE(edit(editor, "Edit1")->text(), QString("B2"));
        QCOMPARE(edit(editor, "Edit3")->text(), QString("2,00"));
        QCOMPARE(editor->items().size(), 1);
        editor->accept();
    });
    // The signal is emitted directly, without a synthesized mouse event.
    emit grid->doubleClicked(grid->model()->index(1, 0));
    QVERIFY(opened);
    // The grid's double click does not start an edit of the row.
    QVERIFY(!(grid->editTriggers() & QAbstractItemView::DoubleClicked));
    w.reject();
}

void TestKits::confirmRefusedShowsTheError()
{
    TestRoot root;
    auto logon = root.connect();
    addKit(*logon, "A1", "PRIMEIRO");
    // Every update of kitmaster now fails in the database. The name is set directly with setText,
    // without key events.
    refuse(*logon, "kitmaster", "update");
    KitsWindow w;
    QVERIFY(show(&w));
    edit(&w, "DBEdit2")->setText("NOVO NOME");
    button(&w, "BitBtn3")->click();
    const auto errors = shownOfKind(Dialogs::takeShown(), "error");
    QCOMPARE(errors.size(), 1);
    // The error dialog carries the database exception's message, and the stored name stays as it
    // was.
    QVERIFY2(errors.first().text.contains("gravacao recusada"), qPrintable(errors.first().text));
    QCOMPARE(scalar(*logon, "select nome from kitmaster").toString(), QString("PRIMEIRO"));
    // The edit is kept for another try.
    QVERIFY(w.copy()->isModified());
    w.reject();
}

void TestKits::invalidValueIsReported()
{
    TestRoot root;
    auto logon = root.connect();
    addKit(*logon, "A1", "PRIMEIRO", "3");
    KitsWindow w;
    QVERIFY(show(&w));
    edit(&w, "DBEdit2")->setText("OUTRO NOME");
    // "12x" is not a number. One error is shown, and neither the new name nor the value is
    // written, so the whole row is refused and not only the bad field.
    edit(&w, "DBEdit3")->setText("12x");
    button(&w, "BitBtn3")->click();
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "error").size(), 1);
    QCOMPARE(scalar(*logon, "select nome from kitmaster").toString(), QString("PRIMEIRO"));
    QCOMPARE(scalar(*logon, "select valot from kitmaster").toDouble(), 3.0);
    w.reject();
}

void TestKits::deleteKitTakesItsItems()
{
    TestRoot root;
    auto logon = root.connect();
    addKit(*logon, "A1", "PRIMEIRO");
    addKit(*logon, "B2", "SEGUNDO");
    addItem(*logon, "A1", "000001", "ARROZ", "1");
    addItem(*logon, "A1", "000002", "FEIJAO", "2");
    addItem(*logon, "B2", "000003", "CARNE", "1");
    KitsWindow w;
    QVERIFY(show(&w));
    // The id is read before deleting, because the window deletes the header by id (quoted as text)
    // and the items by the kit's code.
    const int id = scalar(*logon, "select id from kitmaster where codigo = 'A1'").toInt();
    logon->setRecording(true);
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    // BitBtn2 is "Excluir". The queued Yes answers its confirmation question.
    button(&w, "BitBtn2")->click();
    const QStringList sql = logon->takeStatements();
    QCOMPARE(sql.mid(0, 2), QStringList({QStringLiteral("delete from KitMaster where id = '%1'").arg(id),
                                         "delete from KitProd where codigo = 'A1'"}));
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, QString("question"));
    QCOMPARE(shown.first().caption, QString("Excluir"));
    QCOMPARE(shown.first().text, QString("Deseja Excluir Este Registro ?"));
    QCOMPARE(count(*logon, "select count(*) from kitprod where codigo = 'A1'"), 0);
    // B2's item survives, so only the deleted kit's items are removed.
    QCOMPARE(count(*logon, "select count(*) from kitprod where codigo = 'B2'"), 1);
    QCOMPARE(w.copy()->count(), 1);
    QCOMPARE(edit(&w, "DBEdit1")->text(), QString("B2"));

    // A kit made later with the same code starts empty.
    newKit(w, "A1");
    compose(w, [](KitItemsWindow *e) {
        QCOMPARE(e->items().size(), 0);
        QCOMPARE(edit(e, "Edit7")->text(), QString("0,00"));
    });
    w.reject();
}

void TestKits::deleteAnsweredNoKeepsEverything()
{
    TestRoot root;
    auto logon = root.connect();
    addKit(*logon, "A1", "PRIMEIRO");
    addItem(*logon, "A1", "000001", "ARROZ", "1");
    KitsWindow w;
    QVERIFY(show(&w));
    // Answering No to the question leaves the kit and its item in place.
    Dialogs::queueAnswer(Dialogs::Answer::No);
    button(&w, "BitBtn2")->click();
    QCOMPARE(count(*logon, "select count(*) from kitmaster"), 1);
    QCOMPARE(count(*logon, "select count(*) from kitprod"), 1);
    w.reject();

    // With no kit there is nothing to ask about.
    logon->runStatement("delete from kitmaster", false);
    Dialogs::takeShown();
    KitsWindow none;
    button(&none, "BitBtn2")->click();
    QVERIFY(Dialogs::takeShown().isEmpty());
}

void TestKits::deleteRefusedShowsTheError()
{
    TestRoot root;
    auto logon = root.connect();
    addKit(*logon, "A1", "PRIMEIRO");
    addItem(*logon, "A1", "000001", "ARROZ", "1");
    // Only the delete of the header is refused. The item count staying at 1 shows that the items
    // are not removed when that delete fails.
    refuse(*logon, "kitmaster", "delete");
    KitsWindow w;
    QVERIFY(show(&w));
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    button(&w, "BitBtn2")->click();
    const auto errors = shownOfKind(Dialogs::takeShown(), "error");
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().text.contains("gravacao recusada"));
    // The kit stays, and so do its items.
    QCOMPARE(count(*logon, "select count(*) from kitmaster"), 1);
    QCOMPARE(count(*logon, "select count(*) from kitprod"), 1);
    w.reject();
}

void TestKits::itemStoredAndCosted()
{
    TestRoot root;
    auto logon = root.connect();
    addProduct(*logon, "000012", "FILE DE FRANGO", "3.5");
    addKit(*logon, "ALM001", "ALMOCO 1", "20");
    KitsWindow w;
    QVERIFY(show(&w));
    compose(w, [&](KitItemsWindow *e) {
        QCOMPARE(e->windowTitle(), QString("Composição Pratos/Drinks"));
        QCOMPARE(child<QLabel>(e, "Panel1")->text(), QString("Composição / Produtos"));
        QCOMPARE(edit(e, "Edit1")->text(), QString("ALM001"));
        QCOMPARE(edit(e, "Edit2")->text(), QString("ALMOCO 1"));
        QCOMPARE(edit(e, "Edit3")->text(), QString("20,00"));
        QCOMPARE(edit(e, "Edit7")->text(), QString("0,00"));
        QVERIFY(edit(e, "Edit4")->isHidden());
        QVERIFY(edit(e, "Edit6")->isHidden());
        auto *grid = child<QTableWidget>(e, "DBGrid1");
        QStringList titles;
        for (int c = 0; c < grid->columnCount(); ++c)
            titles << grid->horizontalHeaderItem(c)->text();
        QCOMPARE(titles, QStringList({"Cod Produto", "Nome", "QUANT", "VALOR"}));

        // Recording starts inside the editor, so the list holds the item's insert.
        logon->setRecording(true);
        button(e, "BitBtn1")->click();
        QTest::keyClicks(edit(e, "Edit4"), "12");
        QTest::keyClick(edit(e, "Edit4"), Qt::Key_Return);
        // Leaving the code normalises it and shows the product's name.
        QCOMPARE(edit(e, "Edit4")->text(), QString("000012"));
        QCOMPARE(edit(e, "Edit5")->text(), QString("FILE DE FRANGO"));
        QTest::keyClicks(edit(e, "Edit6"), "2");
        QTest::keyClick(edit(e, "Edit6"), Qt::Key_Return);
        button(e, "BitBtn2")->click();
        // The quantity is written as text with three decimals, '2.000'.
        QVERIFY(logon->takeStatements().contains(
            "insert into kitprod (id,codigo,codprod,nome,quant) values (GEN_ID(KITPROD,1),'ALM001','000012',"
            "'FILE DE FRANGO','2.000')"));
        // The cost is the quantity times the product's cost: 2 × 3,50 = 7,00. The grid's VALOR
        // column shows the unit cost of 3,50, not the line total.
        QCOMPARE(edit(e, "Edit7")->text(), QString("7,00"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QString("000012"));
        QCOMPARE(grid->item(0, 2)->text(), QString("2"));
        QCOMPARE(grid->item(0, 3)->text(), QString("3,50"));
        // The entry row is cleared and hidden again.
        QVERIFY(edit(e, "Edit4")->text().isEmpty());
        QVERIFY(edit(e, "Edit4")->isHidden());
    });
    QCOMPARE(scalar(*logon, "select codprod from kitprod").toString(), QString("000012"));
    QCOMPARE(scalar(*logon, "select quant from kitprod").toDouble(), 2.0);
    QCOMPARE(scalar(*logon, "select codigo from kitprod").toString(), QString("ALM001"));
    QVERIFY(shownOfKind(Dialogs::takeShown(), "message").isEmpty());
    w.reject();
}

void TestKits::itemRefused_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("kitGone");
    QTest::addColumn<QString>("message");
    // Both an unknown code and an empty code give the same message.
    QTest::newRow("unknown product") << "999" << false << NoProduct;
    QTest::newRow("empty product code") << "" << false << NoProduct;
    // Another machine deleted the kit while the editor was open.
    QTest::newRow("kit deleted meanwhile") << "12" << true << ChooseKit;
}

void TestKits::itemRefused()
{
    QFETCH(QString, code);
    QFETCH(bool, kitGone);
    QFETCH(QString, message);
    TestRoot root;
    auto logon = root.connect();
    addProduct(*logon, "000012", "FILE DE FRANGO", "3.5");
    addKit(*logon, "ALM001", "ALMOCO 1");
    KitsWindow w;
    QVERIFY(show(&w));
    compose(w, [&](KitItemsWindow *e) {
        if (kitGone)
            logon->runStatement("delete from kitmaster", false);
        button(e, "BitBtn1")->click();
        QTest::keyClicks(edit(e, "Edit4"), code);
        QTest::keyClick(edit(e, "Edit4"), Qt::Key_Return);
        QCOMPARE(texts(shownOfKind(Dialogs::takeShown(), "message")), QStringList({message}));
        // The focus goes back to the code.
        QCOMPARE(QApplication::focusWidget(), edit(e, "Edit4"));
        // "Confirma" pressed anyway writes nothing.
        edit(e, "Edit4")->setText(code);
        button(e, "BitBtn2")->click();
        QCOMPARE(count(*logon, "select count(*) from kitprod"), 0);
    });
    w.reject();
}

void TestKits::quantityNotANumberIsZero()
{
    TestRoot root;
    auto logon = root.connect();
    addProduct(*logon, "000012", "FILE DE FRANGO", "3.5");
    addKit(*logon, "ALM001", "ALMOCO 1");
    KitsWindow w;
    QVERIFY(show(&w));
    compose(w, [&](KitItemsWindow *e) {
        // "dois" is not a number, so the quantity is stored as 0 and the cost stays 0,00.
        addThroughEditor(e, "12", "dois");
        QCOMPARE(edit(e, "Edit7")->text(), QString("0,00"));
    });
    QCOMPARE(count(*logon, "select count(*) from kitprod where quant = 0"), 1);
    w.reject();
}

void TestKits::longProductNameCutTo19()
{
    TestRoot root;
    auto logon = root.connect();
    const QString name = "PRODUTO COM UM NOME DE QUARENTA LETRAS X";
    // The product name is 40 characters long, but the stored item keeps only its first 19.
    QCOMPARE(name.size(), 40);
    addProduct(*logon, "LONGO", name, "1");
    addKit(*logon, "K", "KIT");
    KitsWindow w;
    QVERIFY(show(&w));
    compose(w, [&](KitItemsWindow *e) { addThroughEditor(e, "longo", "1"); });
    QCOMPARE(scalar(*logon, "select nome from kitprod").toString(), name.left(19));
    QCOMPARE(scalar(*logon, "select codprod from kitprod").toString(), QString("LONGO"));
    w.reject();
}

void TestKits::deletingAnItemRecomputesTheCost()
{
    TestRoot root;
    auto logon = root.connect();
    addProduct(*logon, "000001", "ARROZ", "2");
    addProduct(*logon, "000002", "FEIJAO", "5");
    addKit(*logon, "PF", "PRATO FEITO");
    addKit(*logon, "XX", "OUTRO");
    // Kit XX holds 100 units of ARROZ. Its row must be unaffected, and its cost must not enter
    // PF's total.
    addItem(*logon, "XX", "000001", "ARROZ", "100");
    KitsWindow w;
    QVERIFY(show(&w));
    compose(w, [&](KitItemsWindow *e) {
        addThroughEditor(e, "1", "3");
        addThroughEditor(e, "2", "0.5");
        // 3 × 2 + 0,5 × 5 = 6 + 2,5 = 8,50.
        QCOMPARE(edit(e, "Edit7")->text(), QString("8,50"));
        auto *grid = child<QTableWidget>(e, "DBGrid1");
        QCOMPARE(grid->rowCount(), 2);
        // The first row's code is read rather than assumed, because the test does not rely on the
        // grid's order. Deleting 000001 leaves 2,50, and deleting 000002 leaves 6,00.
        grid->setCurrentCell(0, 0);
        const QString first = grid->item(0, 0)->text();
        Dialogs::queueAnswer(Dialogs::Answer::Yes);
        button(e, "BitBtn3")->click();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(edit(e, "Edit7")->text(), first == "000001" ? QString("2,50") : QString("6,00"));
        QCOMPARE(e->cost(), first == "000001" ? 2.5 : 6.0);
        // No: nothing goes.
        Dialogs::queueAnswer(Dialogs::Answer::No);
        button(e, "BitBtn3")->click();
        QCOMPARE(grid->rowCount(), 1);
    });
    QCOMPARE(count(*logon, "select count(*) from kitprod where codigo = 'PF'"), 1);
    QCOMPARE(count(*logon, "select count(*) from kitprod where codigo = 'XX'"), 1);
    w.reject();
}

void TestKits::costOfItems_data()
{
    // Each item is given as "product:quantity" and split at the colon.
    QTest::addColumn<QStringList>("items"); // product:quantity
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QStringList>("shown"); // QUANT as the grid shows it
    // Products: 000001 costs 2, 000002 costs 0,125, 000003 has no cost.
    QTest::newRow("one item") << QStringList({"000001:3"}) << "6,00" << QStringList({"3"});
    // Quantities are shown with a comma and without trailing zeros, so 0.5 appears as "0,5".
    QTest::newRow("fractions") << QStringList({"000001:0.5", "000002:4"}) << "1,50" << QStringList({"0,5", "4"});
    QTest::newRow("three decimals") << QStringList({"000001:0.125"}) << "0,25" << QStringList({"0,125"});
    QTest::newRow("product without cost") << QStringList({"000003:7", "000001:1"}) << "2,00" << QStringList({"7", "1"});
    QTest::newRow("product gone counts 0") << QStringList({"GONE:5", "000001:1"}) << "2,00" << QStringList({"5", "1"});
    QTest::newRow("same product twice") << QStringList({"000001:1", "000001:2"}) << "6,00" << QStringList({"1", "2"});
}

void TestKits::costOfItems()
{
    QFETCH(QStringList, items);
    QFETCH(QString, cost);
    QFETCH(QStringList, shown);
    TestRoot root;
    auto logon = root.connect();
    addProduct(*logon, "000001", "ARROZ", "2");
    addProduct(*logon, "000002", "SAL", "0.125");
    addProduct(*logon, "000003", "AGUA", "NULL");
    addKit(*logon, "K", "KIT");
    for (const QString &item : items)
        addItem(*logon, "K", item.section(':', 0, 0), "X", item.section(':', 1, 1));
    // The kits window is not shown here. Only the editor is made active, through compose.
    KitsWindow w;
    compose(w, [&](KitItemsWindow *e) {
        QCOMPARE(edit(e, "Edit7")->text(), cost);
        QCOMPARE(e->items().size(), items.size());
        // The quantity the cost uses is the one shown.
        auto *grid = child<QTableWidget>(e, "DBGrid1");
        QStringList quantities;
        for (int r = 0; r < grid->rowCount(); ++r)
            quantities << grid->item(r, 2)->text();
        // Both lists are sorted, because the grid's row order is not assumed.
        quantities.sort();
        shown.sort();
        QCOMPARE(quantities, shown);
    });
    w.reject();
}

void TestKits::productSearchFillsTheEntryRow()
{
    TestRoot root;
    auto logon = root.connect();
    addProduct(*logon, "000012", "FILE DE FRANGO", "3.5");
    addKit(*logon, "K", "KIT");
    KitsWindow w;
    QVERIFY(show(&w));
    compose(w, [&](KitItemsWindow *e) {
        button(e, "BitBtn1")->click();
        auto *search = child<QToolButton>(e, "SpeedButton1");
        QVERIFY(search->isVisible());
        // The search button takes no focus, so clicking it leaves the focus in the entry row.
        QCOMPARE(search->focusPolicy(), Qt::NoFocus);
        // The pick dialog is accepted as soon as it opens. With a single product, its selection is
        // 000012, which is also left in the global SelectedCode.
        Dialogs::queueModal([](QDialog *pick) { pick->accept(); });
        search->click();
        QCOMPARE(SelectedCode, QString("000012"));
        QCOMPARE(edit(e, "Edit4")->text(), QString("000012"));
        QCOMPARE(edit(e, "Edit5")->text(), QString("FILE DE FRANGO"));
        // The quantity is set without pressing Enter. "Confirma" still reads it: 4 × 3,50 = 14,00.
        edit(e, "Edit6")->setText("4");
        button(e, "BitBtn2")->click();
        QCOMPARE(edit(e, "Edit7")->text(), QString("14,00"));
    });
    QCOMPARE(count(*logon, "select count(*) from kitprod where codprod = '000012' and quant = 4"), 1);
    w.reject();
}

void TestKits::addingRefusedShowsTheError()
{
    TestRoot root;
    auto logon = root.connect();
    addProduct(*logon, "000012", "FILE DE FRANGO", "3.5");
    addKit(*logon, "K", "KIT");
    // Inserts into kitprod now fail. The error is shown, the cost stays 0,00 and no row is stored.
    refuse(*logon, "kitprod", "insert");
    KitsWindow w;
    QVERIFY(show(&w));
    compose(w, [&](KitItemsWindow *e) {
        addThroughEditor(e, "12", "1");
        const auto errors = shownOfKind(Dialogs::takeShown(), "error");
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().text.contains("gravacao recusada"));
        QCOMPARE(edit(e, "Edit7")->text(), QString("0,00"));
    });
    QCOMPARE(count(*logon, "select count(*) from kitprod"), 0);
    w.reject();
}

void TestKits::editorWithoutKitAddsNothing()
{
    TestRoot root;
    auto logon = root.connect();
    KitsWindow w; // no kit at all
    QVERIFY(show(&w));
    compose(w, [&](KitItemsWindow *e) {
        // With no kit, "Novo Prod" does not reveal the entry row. "Confirma" then writes nothing
        // and shows no error.
        button(e, "BitBtn1")->click();
        QVERIFY(edit(e, "Edit4")->isHidden());
        button(e, "BitBtn2")->click();
    });
    QCOMPARE(count(*logon, "select count(*) from kitprod"), 0);
    QVERIFY(shownOfKind(Dialogs::takeShown(), "error").isEmpty());
    w.reject();
}

void TestKits::viewerListsAndCloses()
{
    TestRoot root;
    auto logon = root.connect();
    addKit(*logon, "B2", "SEGUNDO", "2");
    addKit(*logon, "A1", "PRIMEIRO", "1.5");
    KitsWindow w;
    QVERIFY(show(&w));
    // Three ways must each close the viewer: its button, the Down key in its grid, and a double
    // click on the first row. The viewer is reopened through the menu for each way.
    const QList<std::function<void(KitViewer *)>> ways = {
        [](KitViewer *v) { button(v, "BitBtn1")->click(); },
        [](KitViewer *v) { QTest::keyClick(child<QTableView>(v, "DBGrid1"), Qt::Key_Down); },
        [](KitViewer *v) {
            auto *grid = child<QTableView>(v, "DBGrid1");
            emit grid->doubleClicked(grid->model()->index(0, 0));
        },
    };
    for (const auto &close : ways) {
        bool closed = false;
        Dialogs::queueModal([&](QDialog *d) {
            auto *viewer = qobject_cast<KitViewer *>(d);
            QVERIFY(viewer);
            QCOMPARE(viewer->windowTitle(), QString(".: Ver Kits / Composições:."));
            QCOMPARE(viewer->list()->count(), 2);
            // The viewer lists the kits by code, so A1 comes first even though it was inserted
            // last. Its value 1.5 is shown as "1,50".
            QCOMPARE(viewer->list()->valueAt(0, "CODIGO").toString(), QString("A1"));
            auto *grid = child<QTableView>(viewer, "DBGrid1");
            QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("Valor"));
            QCOMPARE(grid->model()->index(0, 2).data().toString(), QString("1,50"));
            close(viewer);
            closed = !viewer->isVisible();
        });
        action(w, "AVisualizar1")->trigger();
        QVERIFY(closed);
    }
    w.reject();
}

void TestKits::helpWindow()
{
    TestRoot root;
    auto logon = root.connect();
    KitsWindow w;
    bool seen = false;
    Dialogs::queueModal([&](QDialog *d) {
        auto *help = qobject_cast<KitHelp *>(d);
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), QString("Ajuda - Como utilizar a composição de Pratos / drinks"));
        QVERIFY(child<QPlainTextEdit>(help, "Memo1")->isReadOnly());
        // The help text must mention each of these words. The button then closes the help window.
        for (const char *word : {"ALM001", "CAIPIRINHA", "Novo Prod", "quantidade", "estoque"})
            QVERIFY2(help->helpText().contains(QString::fromUtf8(word)), word);
        QCOMPARE(button(help, "BitBtn1")->text(), QString("Retornar"));
        button(help, "BitBtn1")->click();
        seen = !help->isVisible();
    });
    action(w, "AComoUtilizar1")->trigger();
    QVERIFY(seen);
    w.reject();
}

void TestKits::kitListPrintsEachKitWithItsOwnItems()
{
    TestRoot root;
    auto logon = root.connect();
    // Fills the company row that the report's header prints.
    logon->runStatement("update empresa set empresa = 'RESTAURANTE BOM PRATO', endereco = 'RUA UM 10', "
                        "cidade = 'CAMPINAS', estado = 'SP', cnpj = '12.345.678/0001-90'",
                        false);
    addKit(*logon, "CAIPIRINHA", "CAIPIRINHA DE LIMAO", "18");
    addKit(*logon, "ALM001", "ALMOCO 1", "32.5");
    addKit(*logon, "VAZIO", "KIT SEM ITENS", "1");
    addItem(*logon, "ALM001", "000001", "ARROZ", "0.2");
    addItem(*logon, "CAIPIRINHA", "000005", "CACHACA", "0.05");
    addItem(*logon, "ALM001", "000002", "FEIJAO", "0.15");
    addItem(*logon, "CAIPIRINHA", "000006", "LIMAO", "1");
    // This item's kit does not exist. The comparison below runs to the end of the text, so the
    // item must appear nowhere.
    addItem(*logon, "ORFAO", "000009", "DE NINGUEM", "3"); // a kit that no longer exists
    KitsWindow w;
    const ReportDocument doc = previewOf([&] { action(w, "ARelatorios1")->trigger(); });
    QCOMPARE(doc.name, QString("TFormImpKits"));
    QCOMPARE(doc.page.paper, PageSetup::Paper::A4);
    const QString text = pdfText(doc, root.root() + "/kits.pdf");
    QVERIFY(!text.isEmpty());
    const QStringList lines = squeezedLines(text);
    // Under the headings: each kit, its item headings, then its items only.
    const int first = int(lines.indexOf("CODIGO DESCRIÇÃO VALOR"));
    QVERIFY2(first >= 0, qPrintable(text));
    QCOMPARE(lines.mid(first + 1),
             QStringList({"ALM001 ALMOCO 1 32,50", "Codigo Produto Quantidade", "000001 ARROZ 0,2",
                          "000002 FEIJAO 0,15", "CAIPIRINHA CAIPIRINHA DE LIMAO 18,00", "Codigo Produto Quantidade",
                          "000005 CACHACA 0,05", "000006 LIMAO 1", "VAZIO KIT SEM ITENS 1,00",
                          "Codigo Produto Quantidade"}));
    // Header fields must appear in this order. Dots are escaped because the patterns are regular
    // expressions.
    inOrder(text, {"RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS", "EMPRESA\\s+RESTAURANTE BOM PRATO",
                   "ENDEREÇO\\s+RUA UM 10", "CIDADE\\s+CAMPINAS SP", "CNPJ\\s+12\\.345\\.678/0001-90"});
    w.reject();
}

void TestKits::technicalSheet()
{
    TestRoot root;
    auto logon = root.connect();
    logon->runStatement("update empresa set empresa = 'RESTAURANTE BOM PRATO'", false);
    addProduct(*logon, "000001", "ARROZ", "4");
    addProduct(*logon, "000002", "SAL", "1234.5");
    addKit(*logon, "A0", "OUTRO", "1");
    addKit(*logon, "ALM001", "ALMOCO 1", "2500");
    addItem(*logon, "ALM001", "000001", "ARROZ", "0.125");
    addItem(*logon, "ALM001", "000002", "SAL", "2");
    addItem(*logon, "ALM001", "GONE", "SUMIU", "3");
    addItem(*logon, "A0", "000001", "ARROZ", "9");
    KitsWindow w;
    // Makes ALM001 the current kit of the copy. The sheet prints the current kit, and its items
    // are the first statement recorded.
    w.copy()->locate("CODIGO", "ALM001");
    logon->setRecording(true);
    const ReportDocument doc = previewOf([&] { action(w, "BImprimir1")->trigger(); });
    QCOMPARE(logon->takeStatements().value(0), QString("select * from KitProd where codigo = 'ALM001'"));
    QCOMPARE(doc.name, QString("TFormImpPratoQui"));
    QCOMPARE(doc.page.paper, PageSetup::Paper::Letter);
    const QString text = pdfText(doc, root.root() + "/ficha.pdf");
    QVERIFY(!text.isEmpty());
    // Totals: 0,125 × 4 = 0,50, 2 × 1.234,50 = 2.469,00, and the missing product GONE counts 3 × 0
    // = 0,00, giving 2.469,50. "Custo Total" prints the kit's own value, 2500. Quantities print
    // with eight decimals.
    inOrder(text, {"FICHA TÉCNICA", "EMPRESA\\s+RESTAURANTE BOM PRATO", "DATA\\s+05/03/26 14:30:00",
                   "Produto\\s+ALM001 / ALMOCO 1", "CODIGO\\s+PRODUTO\\s+QUANT\\.\\s+CUSTO\\s+TOTAL",
                   "000001\\s+ARROZ\\s+0,12500000\\s+4,00\\s+0,50",
                   "000002\\s+SAL\\s+2,00000000\\s+1\\.234,50\\s+2\\.469,00",
                   "GONE\\s+SUMIU\\s+3,00000000\\s+0,00\\s+0,00", "TOTAL GERAL\\s+2\\.469,50",
                   "Custo da Composição\\s+2\\.469,50", "Custo Total\\s+2\\.500,00"});
    // Only this kit's components.
    QVERIFY(!text.contains("9,00000000"));

    // A second sheet starts its total from zero.
    const ReportDocument again = previewOf([&] { action(w, "BImprimir1")->trigger(); });
    // A second sheet shows 2.469,50 again, not the doubled 4.939,00, so the running total is not
    // carried over from the first sheet.
    QVERIFY(pdfText(again, root.root() + "/ficha2.pdf").contains(QRegularExpression("TOTAL GERAL\\s+2\\.469,50")));
    w.reject();
}

void TestKits::longestValuesPrintWhole_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("kit list") << "ARelatorios1";
    QTest::newRow("technical sheet") << "BImprimir1";
}

void TestKits::longestValuesPrintWhole()
{
    QFETCH(QString, action);
    TestRoot root;
    auto logon = root.connect();
    // A kit code of 10 characters and a name of 30, components with codes of
    // 14 digits and the 19 characters of their names that the kit keeps,
    // costs in the tens of thousands and a sheet total in the hundreds of millions.
    addProduct(*logon, Widest::Code, Widest::Name, "99999.99");
    addProduct(*logon, "78912345678902", "MANGUEIRA METALICA WM MOD 3/4 X 50 MTS", "99999.99");
    addKit(*logon, "WMW-MOD-01", Widest::Name.left(30), "99999.99");
    addItem(*logon, "WMW-MOD-01", Widest::Code, Widest::Name.left(19), "1234.5");
    addItem(*logon, "WMW-MOD-01", "78912345678902", "MANGUEIRA METALICA ", "0.125");
    KitsWindow w;
    // Makes the widest kit current for the technical sheet. The kit list prints every kit anyway.
    w.copy()->locate("CODIGO", "WMW-MOD-01");
    // The action is looked up by the object name given in the data row.
    const ReportDocument doc = previewOf([&] { child<QAction>(&w, qPrintable(action))->trigger(); });
    // The long product code must be printed at all before the fit check means anything. With
    // 1234,5 × 99999,99 plus 0,125 × 99999,99, the sheet total is about 123,46 million.
    QVERIFY(doc.texts().contains(Widest::Code));
    const QStringList cut = cutTexts(doc);
    // cutTexts lists every text that does not fit its place, and all must fit.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
    w.reject();
}

void TestKits::closingClosesSharedQueries()
{
    TestRoot root;
    auto logon = root.connect();
    addKit(*logon, "A1", "PRIMEIRO");
    // Opens the connection's shared product query before the window exists, so the window finds it
    // already open.
    logon->RunOnQuery("produtos", "select * from produtos", "open");
    {
        KitsWindow w;
        QVERIFY(show(&w));
        // "Sair" from the menu must hide the window. The block also destroys the window before the
        // check, so the shared query must be closed by then.
        action(w, "ZSair2")->trigger();
        QVERIFY(!w.isVisible());
    }
    QVERIFY(!logon->Produtos.active());
}

TAMBLO_TEST_MAIN(TestKits)
#include "tst_kits.moc"
