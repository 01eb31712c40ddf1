// The supplier and customer registers: one design over two tables, driven
// through the real windows on a fresh database.
#include "tests/support/TestEnv.h"

#include "app/MainWindow.h"
#include "data/Globals.h"
#include "data/Database.h"
#include "data/Paths.h"
#include "data/WorkingCopy.h"
#include "registries/CustomersWindow.h"
#include "registries/SuppliersWindow.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

namespace {

// What differs between the two windows, as the tests see them.
struct Kind
{
    // table is the register's table; generator feeds the id on insert; notFound is the question
    // text for an unknown code; copySql is the statement the working copy opens with.
    QString table;
    QString generator;
    QString notFound;
    QString copySql;
    QString searchSql;  // the search window's opening statement
};

// "forne" selects the supplier values; any other string, "cliente" in every test, selects the
// customer ones.
Kind kind(const QString &window)
{
    if (window == QLatin1String("forne"))
        return {"fornecedor", "FORNE", "Fornecedor Nao Cadastrado", "select * from fornecedor order by codigo",
                "Select First 20 * from Fornecedor  order by nome"};
    return {"clientes", "CLIENTE", "Cliente Nao Cadastrado", "select * from clientes order by codigo",
            "Select First 20 * from clientes  order by nome"};
}

bool isSuppliers(const QString &window) { return window == QLatin1String("forne"); }

// Passes false as the second argument, unlike the catalogue query further down, which passes true
// and reads its rows.
void run(Database &logon, const QString &sql) { logon.runStatement(sql, false); }

// Rows with ids 100 + code, named N<code>.
void seed(Database &logon, const QString &window, const QList<int> &codes)
{
    // Code 4 gives id 104, codigo 4, nome 'N4' and cidade 'SALVADOR'; the deletion and update
    // checks rely on that id.
    for (int code : codes)
        run(logon, QStringLiteral("insert into %1 (id, codigo, nome, cidade) values (%2, %3, 'N%3', 'SALVADOR')")
                       .arg(kind(window).table)
                       .arg(100 + code)
                       .arg(code));
}

// Both ends are included: range(1, 7) gives seven codes.
QList<int> range(int from, int to)
{
    QList<int> out;
    for (int c = from; c <= to; ++c)
        out << c;
    return out;
}

// where is appended as raw text, e.g. "codigo = 4".
int rows(Database &logon, const QString &window, const QString &where = QString())
{
    return scalar(logon, QStringLiteral("select count(*) from ") + kind(window).table
                             + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
        .toInt();
}

QVariant column(Database &logon, const QString &window, const QString &col, int code)
{
    return scalar(logon, QStringLiteral("select %1 from %2 where codigo = %3").arg(col, kind(window).table).arg(code));
}

// Stops the run with qFatal when the child is missing, so a renamed widget fails loudly rather
// than through a null pointer.
template <typename T = QLineEdit>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

QLineEdit *code(QWidget *w) { return child(w, "Edit1"); }
QLineEdit *name(QWidget *w) { return child(w, "DBEdit1"); }
void press(QWidget *w, const char *button) { child<QPushButton>(w, button)->click(); }

// The search window that opens with the register: the operator types part
// of a name and chooses the first line, or closes it on an empty list.
void queueSearch(const QString &typed)
{
    // typed is captured by value because the callback runs later, when the register's search
    // opens.
    Dialogs::queueModal([typed](QDialog *pick) {
        QTest::keyClicks(child(pick, "Edit1"), typed);
        pick->accept();
    });
}

std::unique_ptr<ContactRegister> make(const QString &window)
{
    if (isSuppliers(window))
        return std::make_unique<SuppliersWindow>();
    return std::make_unique<CustomersWindow>();
}

// Creates the window and shows it active, answering its search with typed.
std::unique_ptr<ContactRegister> open(const QString &window, const QString &typed)
{
    // Queued before the window is made, because the search runs as the window shows.
    queueSearch(typed);
    auto w = make(window);
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        qFatal("window not active");
    return w;
}

// Types a code as an operator does and leaves the field with Enter.
void enterCode(QWidget *w, const QString &text)
{
    // Select-all plus Delete empties the field first, so the text replaces what was there; Return
    // then makes the window handle leaving the code.
    QLineEdit *c = code(w);
    c->setFocus();
    c->selectAll();
    QTest::keyClick(c, Qt::Key_Delete);
    QTest::keyClicks(c, text);
    QTest::keyClick(c, Qt::Key_Return);
}

// Keys for what a keyboard types; what it does not (accents, ideograms) goes
// in as an input method puts it, through the field's validator all the same.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Anything below 0x80 goes through key events; anything above goes in as one insert per UTF-16
    // unit, so a character outside the basic plane, like the emoji in nameOnLeaving, arrives as
    // two inserts.
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            edit->insert(QString(c));
    }
}

void bothWindows()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("suppliers") << "forne";
    QTest::newRow("customers") << "cliente";
}

// Reads Dialogs::shown without draining it, so two calls in a row give the same list.
QStringList errors()
{
    QStringList out;
    for (const auto &s : shownOfKind(Dialogs::shown(), "error"))
        out << s.text;
    return out;
}

} // namespace

class TestContacts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void searchWithoutChoice_data() { bothWindows(); }
    void searchWithoutChoice();
    void searchDiscardsTheEditsOfTheCurrentRow_data() { bothWindows(); }
    void searchDiscardsTheEditsOfTheCurrentRow();
    void leavingTheCode_data();
    void leavingTheCode();
    void lookUpReadsTheTableWhateverTheCopyHolds_data() { bothWindows(); }
    void lookUpReadsTheTableWhateverTheCopyHolds();
    void novoAndCreation_data();
    void novoAndCreation();
    void failedCreationEmptiesTheCode_data() { bothWindows(); }
    void failedCreationEmptiesTheCode();
    void deletion_data();
    void deletion();
    void customerOneIsNeverDeleted();
    void deletingTheOnlyRowShownLeavesEveryRow_data() { bothWindows(); }
    void deletingTheOnlyRowShownLeavesEveryRow();
    void confirmWritesOnlyTheEditedColumns_data() { bothWindows(); }
    void confirmWritesOnlyTheEditedColumns();
    void failedWriteIsShownAndKeepsTheEdits_data() { bothWindows(); }
    void failedWriteIsShownAndKeepsTheEdits();
    void countIsTheTablesAfterASearch();
    void nameOnLeaving_data();
    void nameOnLeaving();
    void closeBoxWritesNothing_data() { bothWindows(); }
    void closeBoxWritesNothing();
    void fieldsHoldNoMoreThanTheirColumns_data() { bothWindows(); }
    void fieldsHoldNoMoreThanTheirColumns();
    void letterCaseAndDigits();
    void enterChain_data() { bothWindows(); }
    void enterChain();
    void menuEntries();

private:
    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<Database> m_logon;
};

// Each test gets a fresh root and logon; the user name set here is what the operator column is
// checked against.
void TestContacts::init()
{
    m_root = std::make_unique<TestRoot>();
    m_logon = m_root->connect();
    CurrentUserName = QStringLiteral("ANA");
}

void TestContacts::cleanup()
{
    // Any window left visible fails the test, reported by its object name. Then the logon is
    // dropped before the root, and dialog and global state are reset, so no test sees another's.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    m_logon.reset();
    m_root.reset();
    Dialogs::resetTest();
    resetGlobals();
}

void TestContacts::opening_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("beforeShown"); // the code field before the search
    QTest::addColumn<QString>("found");       // after choosing N3
    // Before the search, suppliers show an empty code and customers "000002"; after N3 is chosen,
    // suppliers show "3" and customers "03".
    QTest::newRow("suppliers") << "forne" << ".:  Cadastro de Fornecedor  :." << "Cadastro de Fornecedor"
                               << "&Confirme" << "" << "3";
    QTest::newRow("customers") << "cliente" << ".:  Cadastro de Cliente  :." << "Cadastro do Cliente"
                               << "&Confirma / Alterar" << "000002" << "03";
}

void TestContacts::opening()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, band);
    QFETCH(QString, confirm);
    QFETCH(QString, beforeShown);
    QFETCH(QString, found);
    // Seeded out of code order.
    seed(*m_logon, window, {5, 3, 2});
    m_logon->setRecording(true);

    queueSearch("N3");
    auto w = make(window);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(child<QLabel>(w.get(), "Panel1")->text(), band);
    QCOMPARE(code(w.get())->text(), beforeShown);
    // Before the window shows, the copy holds every row.
    QCOMPARE(w->copy()->count(), 3);
    QStringList captions;
    for (const char *b : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6", "Button1"})
        captions << child<QPushButton>(w.get(), b)->text();
    QCOMPARE(captions, QStringList({"&Novo", "&Alterar", "&Excluir", "&Localizar", "&Retornar", confirm, "Procura"}));

    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // The search runs as the window shows; the copy then holds the chosen row only.
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "modal").size(), 1);
    QCOMPARE(code(w.get())->text(), found);
    QCOMPARE(name(w.get())->text(), QString("N3"));
    QCOMPARE(w->copy()->count(), 1);
    const QString one = QStringLiteral("select * from %1 where codigo = '3'").arg(kind(window).table);
    const QStringList statements = m_logon->takeStatements();
    // First comes the copy's select, then the search's statement somewhere after it, and last the
    // select of the chosen row, with its code quoted.
    QCOMPARE(statements.first(), kind(window).copySql);
    QVERIFY(statements.contains(kind(window).searchSql));
    QCOMPARE(statements.last(), one);
    if (!isSuppliers(window))
        QCOMPARE(child<QLabel>(w.get(), "Label2")->text(), QString("3"));
    // BitBtn5 closes the window; customers leave the chosen code in SelectedCode.
    press(w.get(), "BitBtn5");
    QVERIFY(!w->isVisible());
    QVERIFY(Dialogs::takeShown().isEmpty());
    if (!isSuppliers(window))
        QCOMPARE(SelectedCode, QString("3"));
}

void TestContacts::searchWithoutChoice()
{
    QFETCH(QString, window);
    seed(*m_logon, window, {4, 2, 9});
    // A search that matches no seeded name.
    auto w = open(window, "NINGUEM");
    // Nothing chosen: every row at hand, on the first, and the field waits for a code.
    QCOMPARE(w->copy()->count(), 3);
    // Row 0 is N2, the lowest code, because the copy is opened ordered by codigo.
    QCOMPARE(w->copy()->row(), 0);
    QCOMPARE(name(w.get())->text(), QString("N2"));
    QCOMPARE(code(w.get())->text(), QString());
    QCOMPARE(QApplication::focusWidget(), code(w.get()));
    QVERIFY(errors().isEmpty());
    w->reject();
}

void TestContacts::searchDiscardsTheEditsOfTheCurrentRow()
{
    QFETCH(QString, window);
    seed(*m_logon, window, {1, 2});
    auto w = open(window, "N2");
    // The name is edited but never confirmed; the new search throws the edit away and the table
    // keeps N2.
    typeInto(name(w.get()), "OUTRO NOME");
    queueSearch("N2");
    press(w.get(), "BitBtn4");
    QCOMPARE(name(w.get())->text(), QString("N2"));
    QVERIFY(!w->copy()->isModified());
    w->reject();
    QCOMPARE(column(*m_logon, window, "nome", 2).toString(), QString("N2"));
}

void TestContacts::leavingTheCode_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // the code field afterwards; "closed" when the window closed
    QTest::addColumn<QString>("focus");  // "code" or "name"
    QTest::addColumn<QString>("row");    // the name shown
    // Suppliers: anything that is no code of 32 bits, or zero, shows 0 and keeps the focus.
    for (const char *t : {"abc", "", "0", "00", "2,5", "99999999999", "2147483648", "-", "--5", "'; delete from fornecedor; --"})
        QTest::addRow("suppliers '%s'", t) << "forne" << t << "0" << "code" << "N3";
    // Leading zeros are dropped: "0007" shows as "7" and the focus moves on to the name.
    QTest::newRow("suppliers existing") << "forne" << "5" << "5" << "name" << "N5";
    QTest::newRow("suppliers leading zeros") << "forne" << "0007" << "7" << "name" << "N7";
    // Customers: anything that is no number closes the window.
    for (const char *t : {"", "abc", "2,5", "99999999999", "-2147483649", "'; delete from clientes; --"})
        QTest::addRow("customers '%s'", t) << "cliente" << t << "closed" << "" << "";
    QTest::newRow("customers existing") << "cliente" << "5" << "5" << "name" << "N5";
    QTest::newRow("customers leading zeros") << "cliente" << "007" << "7" << "name" << "N7";
}

void TestContacts::leavingTheCode()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, focus);
    QFETCH(QString, row);
    seed(*m_logon, window, {3, 5, 7});
    auto w = open(window, "N3");
    Dialogs::takeShown();
    // Recording starts after opening, so only what leaving the code runs is checked. Every
    // statement must be a select, so text like "'; delete …" never runs as a write.
    m_logon->setRecording(true);
    enterCode(w.get(), typed);

    // No question, no error box, nothing written.
    QVERIFY(Dialogs::takeShown().isEmpty());
    for (const QString &s : m_logon->takeStatements())
        QVERIFY2(s.startsWith("select", Qt::CaseInsensitive), qPrintable(s));
    if (shown == "closed") {
        // Closed: SelectedCode still holds the code of the row the search chose.
        QVERIFY(!w->isVisible());
        QCOMPARE(SelectedCode, QString("3"));
        return;
    }
    QVERIFY(w->isVisible());
    QCOMPARE(code(w.get())->text(), shown);
    QCOMPARE(QApplication::focusWidget(), focus == "code" ? code(w.get()) : name(w.get()));
    QCOMPARE(name(w.get())->text(), row);
    w->reject();
}

void TestContacts::lookUpReadsTheTableWhateverTheCopyHolds()
{
    QFETCH(QString, window);
    seed(*m_logon, window, {3, 5});
    auto w = open(window, "N3");
    // After the search the copy holds only code 3.
    QCOMPARE(w->copy()->count(), 1);
    // Another machine registers code 9 while the window is open.
    auto other = m_root->connect();
    seed(*other, window, {9});
    // Codes 5 and 9 are not in the copy, and 9 did not exist when the copy was read, yet each is
    // found. No "Cadastra?" question appears and no row is added.
    for (int c : {5, 9, 3}) {
        enterCode(w.get(), QString::number(c));
        QCOMPARE(name(w.get())->text(), QStringLiteral("N%1").arg(c));
    }
    QVERIFY(shownOfKind(Dialogs::takeShown(), "question").isEmpty());
    QCOMPARE(rows(*m_logon, window), 3);
    w->reject();
}

void TestContacts::novoAndCreation_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<bool>("yes");
    // The proposal is the highest code plus one, in six digits: {12, 3, 40, 7} gives 000041, and
    // no rows gives 000001.
    QTest::newRow("suppliers 1-7 yes") << "forne" << range(1, 7) << "000008" << true;
    QTest::newRow("suppliers 1-7 no") << "forne" << range(1, 7) << "000008" << false;
    QTest::newRow("suppliers out of order") << "forne" << QList<int>{12, 3, 40, 7} << "000041" << true;
    QTest::newRow("suppliers none") << "forne" << QList<int>{} << "000001" << true;
    QTest::newRow("customers 1-41 yes") << "cliente" << range(1, 41) << "000042" << true;
    QTest::newRow("customers 1-41 no") << "cliente" << range(1, 41) << "000042" << false;
    QTest::newRow("customers none") << "cliente" << QList<int>{} << "000001" << true;
}

void TestContacts::novoAndCreation()
{
    QFETCH(QString, window);
    QFETCH(QList<int>, existing);
    QFETCH(QString, proposal);
    QFETCH(bool, yes);
    seed(*m_logon, window, existing);
    auto w = open(window, "N1");
    Dialogs::takeShown();
    m_logon->setRecording(true);

    // BitBtn1 proposes the code and focuses the code field; Return there asks whether to register
    // it, and the queued Yes or No answers.
    press(w.get(), "BitBtn1");
    QCOMPARE(code(w.get())->text(), proposal);
    QCOMPARE(QApplication::focusWidget(), code(w.get()));
    Dialogs::queueAnswer(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    QTest::keyClick(code(w.get()), Qt::Key_Return);

    const auto questions = shownOfKind(Dialogs::takeShown(), "question");
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions[0].caption, QString("Cadastra?"));
    QCOMPARE(questions[0].text, kind(window).notFound);
    // The expected insert sets only the id, from the generator, and the quoted code.
    const QString insert = QStringLiteral("insert into %1 (id,codigo) values (GEN_ID(%2,1),'%3')")
                               .arg(kind(window).table, kind(window).generator, proposal);
    const QStringList statements = m_logon->takeStatements();
    QCOMPARE(statements.contains(insert), yes);
    const int number = proposal.toInt();
    if (!yes) {
        // Answered No: no row added, the field emptied and the focus back on the code.
        QCOMPARE(rows(*m_logon, window), existing.size());
        QCOMPARE(code(w.get())->text(), QString());
        QCOMPARE(QApplication::focusWidget(), code(w.get()));
        w->reject();
        return;
    }
    // A row with an id and the code, nothing else; the copy holds every row
    // again, on the new one, ready to be filled.
    QCOMPARE(rows(*m_logon, window, QStringLiteral("codigo = %1").arg(number)), 1);
    QVERIFY(column(*m_logon, window, "nome", number).isNull());
    QVERIFY(column(*m_logon, window, "cidade", number).isNull());
    QVERIFY(column(*m_logon, window, "id", number).toInt() > 0);
    // One more row than was seeded, with the copy on the new code.
    QCOMPARE(w->copy()->count(), existing.size() + 1);
    QCOMPARE(w->copy()->value("CODIGO").toInt(), number);
    QCOMPARE(name(w.get())->text(), QString());
    QCOMPARE(QApplication::focusWidget(), name(w.get()));
    typeInto(name(w.get()), "NOVO");
    press(w.get(), "BitBtn6");
    QCOMPARE(column(*m_logon, window, "nome", number).toString(), QString("NOVO"));
    // The operator column takes the user name set in init.
    QCOMPARE(column(*m_logon, window, "operador", number).toString(), QString("ANA"));
    w->reject();
}

void TestContacts::failedCreationEmptiesTheCode()
{
    QFETCH(QString, window);
    seed(*m_logon, window, {1});
    // The trigger makes every insert into the table fail with the exception's text.
    run(*m_logon, "create exception nao_pode 'Cadastro bloqueado'");
    run(*m_logon, QStringLiteral("create trigger barra for %1 before insert as begin exception nao_pode; end")
                      .arg(kind(window).table));
    auto w = open(window, "N1");
    Dialogs::takeShown();
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    enterCode(w.get(), "8");
    // One error box carrying the exception text; the field is emptied and no row is added.
    QCOMPARE(errors().size(), 1);
    QVERIFY(errors().first().contains("Cadastro bloqueado"));
    QCOMPARE(code(w.get())->text(), QString());
    QCOMPARE(QApplication::focusWidget(), code(w.get()));
    QCOMPARE(rows(*m_logon, window), 1);
    w->reject();
}

void TestContacts::deletion_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("yes");
    QTest::newRow("suppliers yes") << "forne" << true;
    QTest::newRow("suppliers no") << "forne" << false;
    QTest::newRow("customers yes") << "cliente" << true;
    QTest::newRow("customers no") << "cliente" << false;
}

void TestContacts::deletion()
{
    QFETCH(QString, window);
    QFETCH(bool, yes);
    seed(*m_logon, window, {1, 4, 6});
    // What names the supplier or customer goes on naming it.
    run(*m_logon, "insert into produtos (id, codigo, nome, fornecedor) values (1, '000001', 'PARAFUSO', 4)");
    // These rows link a product to supplier 4 and a movement to customer 4.
    run(*m_logon, "insert into estfic (id, codigo, data, saida, cliente) values (1, '000001', '03/01/2026', 1, 4)");
    auto w = open(window, "N1");
    enterCode(w.get(), "4");
    Dialogs::takeShown();
    m_logon->setRecording(true);
    Dialogs::queueAnswer(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    press(w.get(), "BitBtn3");

    const auto questions = shownOfKind(Dialogs::takeShown(), "question");
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions[0].caption, QString("Excluir"));
    QCOMPARE(questions[0].text, QString("Deseja Excluir Este Registro ?"));
    // Deletion goes by id, quoted, not by code; customers spell the table "Clientes".
    const QString del = isSuppliers(window) ? "delete from fornecedor where id = '104'"
                                            : "delete from Clientes where id = '104'";
    QCOMPARE(m_logon->takeStatements().contains(del), yes);
    QCOMPARE(rows(*m_logon, window, "codigo = 4"), yes ? 0 : 1);
    QCOMPARE(rows(*m_logon, window), yes ? 2 : 3);
    // Deleting leaves the references in produtos and estfic at 4.
    QCOMPARE(scalar(*m_logon, "select fornecedor from produtos").toInt(), 4);
    QCOMPARE(scalar(*m_logon, "select cliente from estfic").toInt(), 4);
    QCOMPARE(QApplication::focusWidget(), code(w.get()));
    // Afterwards the code field shows the copy's current row.
    QCOMPARE(code(w.get())->text(), w->copy()->text("CODIGO"));
    w->reject();
}

void TestContacts::customerOneIsNeverDeleted()
{
    seed(*m_logon, "cliente", {1, 2});
    auto w = open("cliente", "N1");
    // "&Novo" shows the proposed code 000003 while the current row is still
    // customer 1: the row decides, not the field.
    press(w.get(), "BitBtn1");
    QCOMPARE(code(w.get())->text(), QString("000003"));
    Dialogs::takeShown();
    press(w.get(), "BitBtn3");
    auto shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("message"));
    QCOMPARE(shown[0].text, CustomersWindow::ProtectedText);
    QCOMPARE(rows(*m_logon, "cliente", "codigo = 1"), 1);

    // Letters in the field play no part: customer 2 is asked about and deleted.
    enterCode(w.get(), "2");
    // setText bypasses the key handling, so the current row stays customer 2 while the field shows
    // letters.
    code(w.get())->setText("ABC");
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    press(w.get(), "BitBtn3");
    shown = Dialogs::takeShown();
    QCOMPARE(shownOfKind(shown, "question").size(), 1);
    QVERIFY(shownOfKind(shown, "error").isEmpty());
    // Only customer 2 is gone; customer 1 remains.
    QCOMPARE(rows(*m_logon, "cliente"), 1);
    QCOMPARE(rows(*m_logon, "cliente", "codigo = 1"), 1);
    w->reject();
}

void TestContacts::deletingTheOnlyRowShownLeavesEveryRow()
{
    QFETCH(QString, window);
    seed(*m_logon, window, {2, 3, 4});
    auto w = open(window, "N3");
    QCOMPARE(w->copy()->count(), 1);
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    press(w.get(), "BitBtn3");
    // The copy held one row; it now holds the two left, positioned on N2, the lowest code.
    QCOMPARE(rows(*m_logon, window), 2);
    QCOMPARE(w->copy()->count(), 2);
    QCOMPARE(name(w.get())->text(), QString("N2"));
    QCOMPARE(code(w.get())->text(), QString());
    QCOMPARE(QApplication::focusWidget(), code(w.get()));
    // With nothing left to delete there is no question.
    w->copy()->clear();
    // With the copy emptied just above, BitBtn3 must show nothing at all.
    Dialogs::takeShown();
    press(w.get(), "BitBtn3");
    QVERIFY(Dialogs::takeShown().isEmpty());
    w->reject();
}

void TestContacts::confirmWritesOnlyTheEditedColumns()
{
    QFETCH(QString, window);
    seed(*m_logon, window, {3});
    auto w = open(window, "N3");
    // Another machine changes the city after this copy was read.
    auto other = m_root->connect();
    // The city is changed through another connection after this copy was read.
    run(*other, QStringLiteral("update %1 set cidade = 'ILHEUS' where codigo = 3").arg(kind(window).table));
    typeInto(name(w.get()), "NOME NOVO");
    Dialogs::takeShown();
    m_logon->setRecording(true);
    press(w.get(), "BitBtn6");

    QCOMPARE(column(*m_logon, window, "nome", 3).toString(), QString("NOME NOVO"));
    QCOMPARE(column(*m_logon, window, "cidade", 3).toString(), QString("ILHEUS"));
    QCOMPARE(column(*m_logon, window, "operador", 3).toString(), QString("ANA"));
    QCOMPARE(child<QLabel>(w.get(), "DBText1")->text(), QString("ANA"));
    const QStringList updates = m_logon->takeStatements().filter(QRegularExpression("^update"));
    // Only NOME and OPERADOR are set, with upper-case table and column names and the id quoted, so
    // the other connection's city survives.
    QCOMPARE(updates, QStringList{QStringLiteral("update %1 set NOME = 'NOME NOVO', OPERADOR = 'ANA' where ID = '103'")
                                      .arg(kind(window).table.toUpper())});
    const auto messages = shownOfKind(Dialogs::takeShown(), "message");
    // Customers confirm with a success message; suppliers show none.
    if (isSuppliers(window)) {
        QVERIFY(messages.isEmpty());
    } else {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, CustomersWindow::SuccessText);
    }
    w->reject();
}

void TestContacts::failedWriteIsShownAndKeepsTheEdits()
{
    QFETCH(QString, window);
    seed(*m_logon, window, {3});
    run(*m_logon, "create exception recusado 'Alteracao recusada'");
    // Every update on the table now fails with the trigger's exception.
    run(*m_logon, QStringLiteral("create trigger barra for %1 before update as begin exception recusado; end")
                      .arg(kind(window).table));
    auto w = open(window, "N3");
    typeInto(name(w.get()), "NOME NOVO");
    Dialogs::takeShown();
    press(w.get(), "BitBtn6");

    const auto shown = Dialogs::takeShown();
    QCOMPARE(shownOfKind(shown, "error").size(), 1);
    QVERIFY(shownOfKind(shown, "error")[0].text.contains("Alteracao recusada"));
    QVERIFY(shownOfKind(shown, "message").isEmpty());
    QCOMPARE(name(w.get())->text(), QString("NOME NOVO"));
    // The failure keeps the edit both in the field and in the copy, and leaves the table
    // unchanged.
    QVERIFY(w->copy()->isModified());
    QCOMPARE(column(*m_logon, window, "nome", 3).toString(), QString("N3"));

    // Once the database accepts it, the same edits are written.
    run(*m_logon, "drop trigger barra");
    press(w.get(), "BitBtn6");
    QVERIFY(shownOfKind(Dialogs::takeShown(), "error").isEmpty());
    QCOMPARE(column(*m_logon, window, "nome", 3).toString(), QString("NOME NOVO"));
    w->reject();
}

void TestContacts::countIsTheTablesAfterASearch()
{
    seed(*m_logon, "cliente", {1, 2, 3, 4});
    auto w = open("cliente", "N2");
    QCOMPARE(w->copy()->count(), 1);
    typeInto(name(w.get()), "DOIS");
    press(w.get(), "BitBtn6");
    // The label shows 4, the table's row count, while the copy holds a single row.
    QCOMPARE(child<QLabel>(w.get(), "Label2")->text(), QString("4"));
    w->reject();
}

void TestContacts::nameOnLeaving_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Customers strip accents, upper-case the text, turn the apostrophe into a dot and cut to 40
    // characters, so "açougue são josé" becomes "ACOUGUE SAO JOSE". Suppliers keep the text as
    // typed, even outside Latin-1.
    QTest::newRow("customer accents and apostrophe") << "cliente" << "JOÃO D'ÁVILA" << "JOAO D.AVILA";
    QTest::newRow("customer cedilla") << "cliente" << "açougue são josé" << "ACOUGUE SAO JOSE";
    QTest::newRow("supplier keeps them") << "forne" << "JOÃO D'ÁVILA" << "JOÃO D'ÁVILA";
    QTest::newRow("supplier statement text") << "forne" << "X' OR '1'='1; DELETE FROM FORNECEDOR; --"
                                             << "X' OR '1'='1; DELETE FROM FORNECEDOR; --";
    QTest::newRow("customer statement text") << "cliente" << "X' OR '1'='1; --" << "X. OR .1.=.1; --";
    QTest::newRow("customer beyond the column") << "cliente" << QString(60, QLatin1Char('Z')) << QString(40, QLatin1Char('Z'));
    QTest::newRow("supplier outside Latin-1") << "forne" << "日本語 😀" << "日本語 😀";
}

void TestContacts::nameOnLeaving()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    seed(*m_logon, window, {3});
    auto w = open(window, "N3");
    typeInto(name(w.get()), typed);
    // Return on the name field applies the change, so the shown text and the stored text agree.
    QTest::keyClick(name(w.get()), Qt::Key_Return);
    QCOMPARE(name(w.get())->text(), stored);
    press(w.get(), "BitBtn6");
    QCOMPARE(column(*m_logon, window, "nome", 3).toString(), stored);
    w->reject();
}

void TestContacts::closeBoxWritesNothing()
{
    QFETCH(QString, window);
    seed(*m_logon, window, {3, 8});
    auto w = open(window, "N8");
    // Moved to code 3, then two fields are edited and neither is confirmed.
    enterCode(w.get(), "3");
    typeInto(name(w.get()), "NAO GRAVAR");
    typeInto(child(w.get(), "DBEdit3"), "X");
    m_logon->setRecording(true);
    w->close();
    QVERIFY(!w->isVisible());
    // No write of any kind runs on close.
    QVERIFY(m_logon->takeStatements().filter(QRegularExpression("^(update|insert|delete)")).isEmpty());
    QCOMPARE(column(*m_logon, window, "nome", 3).toString(), QString("N3"));
    // The customer window leaves its current customer for whoever opened it;
    // the supplier window leaves what its search chose.
    QCOMPARE(SelectedCode, isSuppliers(window) ? QString("8") : QString("3"));
}

void TestContacts::fieldsHoldNoMoreThanTheirColumns()
{
    QFETCH(QString, window);
    // Reads each column's character length from the server's catalogue; the names come back
    // padded, hence the trim.
    const auto lengths = m_logon->runStatement(
        QStringLiteral("select rf.rdb$field_name, f.rdb$character_length from rdb$relation_fields rf "
                       "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where rf.rdb$relation_name = '%1'")
            .arg(kind(window).table.toUpper()),
        true);
    QHash<QString, int> length;
    for (const auto &r : lengths.rows)
        length.insert(r[0].toString().trimmed(), r[1].toInt());

    seed(*m_logon, window, {3});
    auto w = open(window, "N3");
    const auto fields = (isSuppliers(window) ? SuppliersWindow::config() : CustomersWindow::config()).fields;
    QCOMPARE(fields.size(), 12);
    // Fields are matched in order to DBEdit1 to DBEdit12. Digit fields are capped at 9 characters
    // and the rest at their column's length; each of the rest is then filled with 80 characters to
    // show the cap holds.
    for (int i = 0; i < fields.size(); ++i) {
        QLineEdit *edit = child(w.get(), qPrintable(QStringLiteral("DBEdit%1").arg(i + 1)));
        const QString col = fields[i].column;
        if (fields[i].letters == ContactRegister::Letters::Digits) {
            QCOMPARE(edit->maxLength(), 9);
            continue;
        }
        QVERIFY2(length.value(col) > 0, qPrintable(col));
        QCOMPARE(edit->maxLength(), length.value(col));
        typeInto(edit, QString(80, QLatin1Char('w')));
    }
    // Confirming the over-long input raises no error, and the name is stored with 40 characters.
    press(w.get(), "BitBtn6");
    QVERIFY(errors().isEmpty());
    QCOMPARE(column(*m_logon, window, "nome", 3).toString().size(), 40);
    w->reject();
}

void TestContacts::letterCaseAndDigits()
{
    seed(*m_logon, "cliente", {3});
    seed(*m_logon, "forne", {3});
    {
        auto w = open("forne", "N3");
        // Suppliers store email and page in lower case and the contact in upper case.
        typeInto(child(w.get(), "DBEdit10"), "Vendas@Acme.COM");
        typeInto(child(w.get(), "DBEdit11"), "WWW.Acme.com.BR");
        typeInto(child(w.get(), "DBEdit12"), "maria");
        press(w.get(), "BitBtn6");
        w->reject();
        QCOMPARE(column(*m_logon, "forne", "email", 3).toString(), QString("vendas@acme.com"));
        QCOMPARE(column(*m_logon, "forne", "pagina", 3).toString(), QString("www.acme.com.br"));
        QCOMPARE(column(*m_logon, "forne", "contato", 3).toString(), QString("MARIA"));
    }
    auto w = open("cliente", "N3");
    typeInto(child(w.get(), "DBEdit10"), "1a2-3.4,5");
    // The customer's DBEdit10 keeps digits only, so "1a2-3.4,5" becomes "12345", stored as a
    // number in vededor.
    QCOMPARE(child(w.get(), "DBEdit10")->text(), QString("12345"));
    typeInto(child(w.get(), "DBEdit11"), "Ana@Loja.COM");
    typeInto(child(w.get(), "DBEdit12"), "Perto da Praça");
    press(w.get(), "BitBtn6");
    QVERIFY(errors().isEmpty());
    QCOMPARE(column(*m_logon, "cliente", "vededor", 3).toInt(), 12345);
    QCOMPARE(column(*m_logon, "cliente", "email", 3).toString(), QString("ana@loja.com"));
    // The reference keeps its mixed case and its cedilla.
    QCOMPARE(column(*m_logon, "cliente", "ref", 3).toString(), QString("Perto da Praça"));
    // Emptied, the seller is no seller at all.
    typeInto(child(w.get(), "DBEdit10"), "");
    press(w.get(), "BitBtn6");
    QVERIFY(errors().isEmpty());
    // An emptied field is stored as NULL.
    QVERIFY(column(*m_logon, "cliente", "vededor", 3).isNull());
    w->reject();
}

void TestContacts::enterChain()
{
    QFETCH(QString, window);
    seed(*m_logon, window, {3});
    auto w = open(window, "N3");
    // Leaving the code on a known record lands on the name either way
    // (customers pass by "Procura").
    QTest::keyClick(code(w.get()), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), name(w.get()));
    // Return moves the focus from each DBEdit to the next, up to DBEdit12.
    for (int i = 1; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("DBEdit%1").arg(i + 1));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // After the last field, suppliers land on BitBtn6 while customers stay on DBEdit12.
    QCOMPARE(QApplication::focusWidget()->objectName(), isSuppliers(window) ? QString("BitBtn6") : QString("DBEdit12"));
    QVERIFY(Dialogs::takeShown().size() == 1); // the search window only
    w->reject();
}

void TestContacts::menuEntries()
{
    // The main window works from the test root; the test's own logon is dropped first and the main
    // window's DB connection is used instead.
    Paths::setRoot(m_root->root());
    m_logon.reset();
    MainWindow form;
    QVERIFY(DB);
    seed(*DB, "forne", {1});
    seed(*DB, "cliente", {1});
    Dialogs::takeShown();

    // With right 16, both menus open their windows without asking.
    CurrentUserRights = 16;
    for (const char *id : {"forne", "cliente"}) {
        // The window is closed at once; its search, with nothing queued, closes by itself.
        Dialogs::queueModal([](QDialog *d) { press(d, "BitBtn5"); });
        // The queued callback closes each window through its BitBtn5 as it opens.
        form.findChild<QAction *>(QStringLiteral("menu_") + QLatin1String(id))->trigger();
    }
    QStringList opened;
    for (const auto &s : shownOfKind(Dialogs::takeShown(), "modal"))
        opened << s.text;
    // Each register window is recorded by class name, followed by its own search window.
    QCOMPARE(opened, QStringList({"TFormForne", "TFormBuscaForne", "TFormCliente", "TFormBusca"}));

    // Without the right, a supervisor is asked; none answers, so access is refused.
    CurrentUserRights = 127 & ~16;
    // 127 & ~16 is 111: every bit from 1 to 64 set except 16.
    form.findChild<QAction *>(QStringLiteral("menu_forne"))->trigger();
    const auto shown = Dialogs::takeShown();
    QCOMPARE(shownOfKind(shown, "modal").size(), 1);
    QCOMPARE(shownOfKind(shown, "message").size(), 1);
    // The refused message must match exactly, surrounding spaces included.
    QCOMPARE(shownOfKind(shown, "message")[0].text, QString("       Acesso não autorizado         "));
}

TAMBLO_TEST_MAIN(TestContacts)
#include "tst_contacts.moc"
