// The product registry, its initial-stock window and its photos, driven
// through the real windows on a fresh database.
#include "tests/support/TestEnv.h"

#include "app/Openers.h"
#include "data/Clock.h"
#include "data/Globals.h"
#include "data/Paths.h"
#include "data/Database.h"
#include "data/WorkingCopy.h"
#include "registries/InitialStockWindow.h"
#include "registries/ProductWindow.h"
#include "ui/Dialogs.h"
#include "ui/ShowModal.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>

namespace {

// The exact text, blanks included, of the message the window shows when the last code cannot be
// read as a number, so automatic numbering has nothing to add one to.
const QString NotNumeric = QStringLiteral("|       Ultimo codigo não numerico...        |");

// Finds a named child widget of type T. qFatal stops the whole test run rather than failing one
// test, because a missing widget means the window's layout no longer matches what every later step
// assumes.
template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

QLineEdit *edit(QWidget *w, const char *name) { return child<QLineEdit>(w, name); }
QPushButton *button(QWidget *w, const char *name) { return child<QPushButton>(w, name); }
QString label(QWidget *w, const char *name) { return child<QLabel>(w, name)->text(); }

// A product row written straight into the table, as any other window or
// machine would have left it.
void addProduct(Database &logon, const QString &code, const QString &name = QString(),
                const QString &custo = QStringLiteral("NULL"), const QString &valor = QStringLiteral("NULL"))
{
    // Values are spliced into the SQL as they are, so names and codes must hold no quote. The
    // "NULL" defaults go in unquoted, which leaves custo and valor as SQL NULL rather than the
    // text NULL.
    logon.runStatement(QStringLiteral("insert into produtos (id, codigo, nome, custo, valor) values "
                                      "(GEN_ID(PRODUTO,1), '%1', '%2', %3, %4)")
                           .arg(code, name, custo, valor),
                       false);
}

void addMovement(Database &logon, const QString &code, double entrada, double saida)
{
    // QString::arg(double) formats without the locale, so 2.5 and 0.125 reach the SQL with a dot.
    // The date literal is fixed, so every movement row carries the same day.
    logon.runStatement(QStringLiteral("insert into estfic (id, codigo, data, historico, entrada, saida) values "
                                      "(GEN_ID(ESTFIC,1), '%1', '03/01/2026', 'TESTE', %2, %3)")
                           .arg(code)
                           .arg(entrada)
                           .arg(saida),
                       false);
}

// Reads the first column of the first row as an int; a count(*) query always returns exactly one
// row.
int count(Database &logon, const QString &sql) { return scalar(logon, sql).toInt(); }

// Shows the window and makes it the active one, so that focus moves are real.
bool show(QDialog &w)
{
    w.show();
    w.activateWindow();
    // Returns false if the window does not become active within Qt Test's timeout, which the
    // callers turn into a failed QVERIFY.
    return QTest::qWaitForWindowActive(&w);
}

// Types a code into Codigo and presses Enter, which leaves the field.
void enterCode(QWidget *w, const QString &text)
{
    // Clearing first makes the typed text replace the code on screen instead of being appended to
    // it.
    QLineEdit *code = edit(w, "Edit1");
    code->setFocus();
    code->clear();
    QTest::keyClicks(code, text);
    QTest::keyClick(code, Qt::Key_Return);
}

QString writePicture(const QString &dir, int width, int height)
{
    // Pixel values vary with position, so the JPEG holds real detail and a reader can decode it.
    // The file name carries the size, so two pictures of different sizes in one folder do not
    // overwrite each other.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
    const QString file = dir + QStringLiteral("/picture_%1x%2.jpg").arg(width).arg(height);
    image.save(file, "jpg");
    return file;
}

QByteArray readAll(const QString &file)
{
    QFile f(file);
    // A missing or unreadable file gives an empty array, so two files that both fail to open
    // compare equal.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Files larger than a few bytes cannot be written while it lives: the disk is
// "full" for the photo, whoever runs the test (root included).
class FileSizeLimit
{
public:
    // SIGXFSZ would end the process when a write passes the limit. Ignoring it makes the write
    // fail with an error instead, so the window can report it. Only the soft limit is lowered, and
    // any user may do that, root included.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Puts back the limit saved at construction, so later files, the database included, can grow
    // again. The SIGXFSZ setting is not put back.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    // The limits that were in force before construction.
    rlimit m_old{};
};

} // namespace

class TestProduct : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensOnTheSearchedProduct();
    void openerIsRegistered();
    // Qt Test calls each _data slot first, and the slot of the same name then runs once for each
    // row it adds.
    void codeIsNormalisedAndLookedUp_data();
    void codeIsNormalisedAndLookedUp();
    void emptyCodeClosesTheWindow();
    void answeringNoWritesNothing();
    void automaticNumbering_data();
    void automaticNumbering();
    void newProductAsksForInitialStockOnce();
    void existingProductWithoutMovementAsksForInitialStock();
    void initialStockWindow_data();
    void initialStockWindow();
    void deletion_data();
    void deletion();
    void derivedFigures_data();
    void derivedFigures();
    void figuresFollowTheCurrentProduct_data();
    void figuresFollowTheCurrentProduct();
    void photoSizes_data();
    void photoSizes();
    void oldPhotoSurvivesAFailedReplacement_data();
    void oldPhotoSurvivesAFailedReplacement();
    void codeCannotReachFilesOutsideImagens_data();
    void codeCannotReachFilesOutsideImagens();
    void codeCreatedMeanwhileElsewhereIsNotInsertedTwice();
    void enteringTheCodeFieldRecounts();
    void failedCreationLeavesNoPhantomCode();
    void failedConfirmationKeepsTheEdits();
    void confirmationWritesOnlyEditedColumns();
    void unappliedEditsSurviveACreation();
    void searchDiscardsTheEditsOfTheCurrentRow();
    void cloneCopiesTheSourceProduct();
    void editsHoldNoMoreThanTheirColumns_data();
    void editsHoldNoMoreThanTheirColumns();
    void enterChain();

private:
    // A fresh company folder and database for each test, made in init and removed in cleanup.
    std::unique_ptr<TestRoot> m_root;
    // The connection the tests use to seed rows and read results, opened on m_root's database.
    std::unique_ptr<Database> m_logon;
};

void TestProduct::init()
{
    m_root = std::make_unique<TestRoot>();
    m_logon = m_root->connect();
    // A fixed clock makes the dates the tests check repeatable: the InitialStockDate of 10 March
    // 2026 and the estfic rows written as '03/10/2026'.
    Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    // The user name the log rows are expected to carry.
    CurrentUserName = QStringLiteral("ANA");
}

void TestProduct::cleanup()
{
    Clock::setFixed(QDateTime());
    // The connection goes before the folder that holds its database is removed.
    m_logon.reset();
    m_root.reset();
    // Runs last, once the window has been destroyed, so queued answers and recorded dialogs do not
    // carry over into the next test.
    Dialogs::resetTest();
}

void TestProduct::opensOnTheSearchedProduct()
{
    addProduct(*m_logon, "000001", "ARRUELA");
    addProduct(*m_logon, "000002", "PARAFUSO");
    addProduct(*m_logon, "000003", "PREGO");
    // The operator searches "PARAF" in the product search that opens with the window.
    Dialogs::queueModal([](QDialog *pick) {
        QTest::keyClicks(edit(pick, "Edit1"), "paraf");
        pick->accept();
    });
    ProductWindow w;
    QVERIFY(show(w));
    const auto modals = shownOfKind(Dialogs::takeShown(), "modal");
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals.first().caption, QStringLiteral("Localiza Produto"));
    QCOMPARE(edit(&w, "Edit1")->text(), QStringLiteral("000002"));
    QCOMPARE(edit(&w, "DBEdit2")->text(), QStringLiteral("PARAFUSO"));
    // Label2 shows the number of products, padded to three digits: three rows give "003".
    QCOMPARE(label(&w, "Label2"), QStringLiteral("003"));
    // Opening the window sets InitialStockDate to the fixed clock's day.
    QCOMPARE(InitialStockDate, QDate(2026, 3, 10));
}

void TestProduct::openerIsRegistered()
{
    QVERIFY(openers().contains("prod"));
    // Runs the opener registered under "prod" with no parent; the registry window it shows is
    // recorded as a modal.
    openers().value("prod")(nullptr);
    const auto modals = shownOfKind(Dialogs::takeShown(), "modal");
    QVERIFY(!modals.isEmpty());
    QCOMPARE(modals.last().caption, QStringLiteral(".:  Cadastro de Produto  :."));
}

void TestProduct::codeIsNormalisedAndLookedUp_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    // Each row traces a rule: a whole number is padded to six digits, blanks are trimmed, letters
    // go to upper case, and a 13-digit barcode, already longer than six digits, stays as typed.
    QTest::newRow("whole number padded") << "12" << "000012";
    QTest::newRow("blanks around it") << "  41 " << "000041";
    QTest::newRow("letters in upper case") << "abc" << "ABC";
    QTest::newRow("13-digit barcode as typed") << "7891234567890" << "7891234567890";
    QTest::newRow("six digits already") << "000012" << "000012";
}

void TestProduct::codeIsNormalisedAndLookedUp()
{
    QFETCH(QString, typed);
    QFETCH(QString, found);
    for (const char *code : {"000001", "000012", "000041", "7891234567890", "ABC"})
        addProduct(*m_logon, code, QStringLiteral("P") + code);
    ProductWindow w;
    QVERIFY(show(w));
    Dialogs::takeShown();
    enterCode(&w, typed);
    // Every typed code matches a seeded product, so no "register it?" question may appear.
    QVERIFY(shownOfKind(Dialogs::takeShown(), "question").isEmpty());
    QCOMPARE(w.copy()->text("CODIGO"), found);
    QCOMPARE(edit(&w, "Edit1")->text(), found);
    QCOMPARE(edit(&w, "DBEdit2")->text(), QStringLiteral("P") + found);
    // After a found code, focus moves on to Referencia (DBEdit1).
    QCOMPARE(QApplication::focusWidget(), edit(&w, "DBEdit1"));
}

void TestProduct::emptyCodeClosesTheWindow()
{
    addProduct(*m_logon, "000001");
    ProductWindow w;
    QVERIFY(show(w));
    enterCode(&w, QString());
    QVERIFY(!w.isVisible());
    QCOMPARE(count(*m_logon, "select count(*) from produtos"), 1);
}

void TestProduct::answeringNoWritesNothing()
{
    addProduct(*m_logon, "000001", "ARRUELA");
    addProduct(*m_logon, "000005", "PREGO");
    // SelectedCode chooses the product the window opens on, here 000005 rather than the first row.
    SelectedCode = "000005";
    ProductWindow w;
    QVERIFY(show(w));
    Dialogs::takeShown();
    Dialogs::queueAnswer(Dialogs::Answer::No);
    // "999" normalises to 000999, which does not exist, so the question is asked and the queued No
    // answers it.
    enterCode(&w, "999");
    const auto questions = shownOfKind(Dialogs::takeShown(), "question");
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions.first().text, QStringLiteral("Produto nao Localizado, Cadastra?"));
    QCOMPARE(questions.first().caption, QStringLiteral("Aviso"));
    QCOMPARE(count(*m_logon, "select count(*) from produtos"), 2);
    // After No, the code field shows the current product again and keeps the focus. BitBtn3, the
    // clone button, stays disabled because nothing was created.
    QCOMPARE(edit(&w, "Edit1")->text(), QStringLiteral("000005"));
    QCOMPARE(QApplication::focusWidget(), edit(&w, "Edit1"));
    QVERIFY(!w.justCreated());
    QVERIFY(!button(&w, "BitBtn3")->isEnabled());
}

void TestProduct::automaticNumbering_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<bool>("message");
    // The proposal is the highest code plus one, padded to six digits: 000041 gives 000042 and
    // 000009 gives 000010. When the last code is ABC, or there are no products, nothing is
    // proposed and the NotNumeric message is shown.
    QTest::newRow("after 000041") << QStringList{"000001", "000041"} << "000042" << false;
    QTest::newRow("after 000009") << QStringList{"000009"} << "000010" << false;
    QTest::newRow("after ABC") << QStringList{"000001", "ABC"} << "" << true;
    QTest::newRow("empty register") << QStringList{} << "" << true;
}

void TestProduct::automaticNumbering()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, proposed);
    QFETCH(bool, message);
    for (const QString &code : codes)
        addProduct(*m_logon, code);
    ProductWindow w;
    QVERIFY(show(w));
    Dialogs::takeShown();
    // BitBtn1 asks for the next automatic code.
    button(&w, "BitBtn1")->click();
    QCOMPARE(edit(&w, "Edit1")->text(), proposed);
    QCOMPARE(QApplication::focusWidget(), edit(&w, "Edit1"));
    const auto messages = shownOfKind(Dialogs::takeShown(), "message");
    QCOMPARE(messages.size(), message ? 1 : 0);
    if (message)
        QCOMPARE(messages.first().text, NotNumeric);
    // Nothing is created before the operator leaves the code field and says Yes.
    QCOMPARE(count(*m_logon, "select count(*) from produtos"), codes.size());
}

void TestProduct::newProductAsksForInitialStockOnce()
{
    addProduct(*m_logon, "000001", "ARRUELA");
    ProductWindow w;
    QVERIFY(show(w));
    Dialogs::takeShown();
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    // "50" becomes 000050, which is missing; the queued Yes creates it at once, before any
    // confirmation.
    enterCode(&w, "50");
    QCOMPARE(count(*m_logon, "select count(*) from produtos where codigo = '000050'"), 1);
    QVERIFY(w.justCreated());
    QVERIFY(button(&w, "BitBtn3")->isEnabled());
    QCOMPARE(w.copy()->text("CODIGO"), QStringLiteral("000050"));
    QCOMPARE(QApplication::focusWidget(), edit(&w, "DBEdit1"));

    // The name is typed in lower case and stored in upper case.
    QTest::keyClicks(edit(&w, "DBEdit2"), "bucha 8mm");
    Dialogs::takeShown();
    // The initial-stock window that confirmation opens is closed with its close box. That still
    // writes a row with entrada 0, dated today, under the history 'Estoque Inicial'.
    Dialogs::queueModal([](QDialog *d) { d->close(); }); // the close box
    button(&w, "BitBtn8")->click();
    const auto modals = shownOfKind(Dialogs::takeShown(), "modal");
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals.first().caption, QStringLiteral("Estoque Inicial"));
    QCOMPARE(scalar(*m_logon, "select nome from produtos where codigo = '000050'").toString(),
             QStringLiteral("BUCHA 8MM"));
    QCOMPARE(count(*m_logon, "select count(*) from estfic where codigo = '000050' and entrada = 0 "
                             "and historico = 'Estoque Inicial' and data = '03/10/2026'"),
             1);
    // One log row for the confirmation, carrying the user name set in init.
    QCOMPARE(count(*m_logon, "select count(*) from logs where historico = 'Alt/Cad Produto' and usuario = 'ANA'"),
             1);
    QVERIFY(!w.justCreated());
    QCOMPARE(w.copy()->text("CODIGO"), QStringLiteral("000050"));

    // The product now has a movement: a second confirmation asks nothing.
    button(&w, "BitBtn8")->click();
    QVERIFY(shownOfKind(Dialogs::takeShown(), "modal").isEmpty());
    QCOMPARE(count(*m_logon, "select count(*) from estfic"), 1);
    // A second confirmation logs again but adds no stock row, since the product now has one
    // movement.
    QCOMPARE(count(*m_logon, "select count(*) from logs where historico = 'Alt/Cad Produto'"), 2);
}

void TestProduct::existingProductWithoutMovementAsksForInitialStock()
{
    addProduct(*m_logon, "000001", "ARRUELA");
    addProduct(*m_logon, "000002", "PREGO");
    // Only 000001 gets a movement, so only 000002 lacks one.
    addMovement(*m_logon, "000001", 3, 0);
    SelectedCode = "000002";
    ProductWindow w;
    QVERIFY(show(w));
    Dialogs::takeShown();
    Dialogs::queueModal([](QDialog *d) {
        QLineEdit *quantity = edit(d, "Edit1");
        quantity->clear();
        // Quantity typed with a dot; the stock label afterwards shows it with a comma, as "7,5".
        QTest::keyClicks(quantity, "7.5");
        button(d, "BitBtn1")->click();
    });
    button(&w, "BitBtn8")->click();
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "modal").size(), 1);
    QCOMPARE(scalar(*m_logon, "select entrada from estfic where codigo = '000002'").toDouble(), 7.5);
    QCOMPARE(label(&w, "Label4"), QStringLiteral("7,5"));

    // A product with movements is confirmed without the question.
    SelectedCode = "000001";
    // No modal is queued for this search, so the window moves to 000001 from SelectedCode.
    button(&w, "BitBtn4")->click(); // the search (not shown) leaves SelectedCode as it is
    QCOMPARE(w.copy()->text("CODIGO"), QStringLiteral("000001"));
    Dialogs::takeShown();
    button(&w, "BitBtn8")->click();
    QVERIFY(shownOfKind(Dialogs::takeShown(), "modal").isEmpty());
}

void TestProduct::initialStockWindow_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QDate>("initialStockDate");
    // The exact message, blanks included, shared by a non-numeric quantity and an invalid date.
    const QString notNumber = QStringLiteral("    valor tem quer ser numerico      ");
    const QDate start(2026, 3, 1);
    // Rows: the close box with the defaults still writes 0 dated from InitialStockDate. A
    // confirmed date replaces InitialStockDate. A bad quantity or 31 February writes nothing,
    // shows the message and leaves InitialStockDate as it was.
    QTest::newRow("close box, default 0") << "" << "" << false << 1 << "" << start;
    QTest::newRow("confirmed with a date") << "2,5" << "15/02/26" << true << 1 << "" << QDate(2026, 2, 15);
    QTest::newRow("quantity not a number") << "abc" << "" << true << 0 << notNumber << start;
    QTest::newRow("closed with a broken date") << "3" << "31/02/26" << false << 0 << notNumber << start;
}

void TestProduct::initialStockWindow()
{
    QFETCH(QString, quantity);
    QFETCH(QString, date);
    QFETCH(bool, confirm);
    QFETCH(int, rows);
    QFETCH(QString, message);
    QFETCH(QDate, initialStockDate);
    addProduct(*m_logon, "000001");
    addProduct(*m_logon, "000007");
    InitialStockDate = QDate(2026, 3, 1);
    // The trailing blank checks that the window finds 000007 even so, as the final assertion
    // shows.
    SelectedCode = QStringLiteral("000007 ");
    WorkingCopy copy("PRODUTOS");
    // Opens the shared products query and loads it into the working copy that the initial-stock
    // window receives, as the registry would pass it.
    m_logon->RunOnQuery("produtos", "select * from produtos order by codigo", "open");
    copy.load(m_logon->Produtos);
    QDate shownDate;
    Dialogs::queueModal([&](QDialog *d) {
        // The mask shows a two-digit year, which QDate::fromString reads as 19xx; adding 100 years
        // gives 2026.
        shownDate = QDate::fromString(edit(d, "MaskEdit1")->text(), "dd/MM/yy").addYears(100);
        QCOMPARE(d->focusWidget(), edit(d, "Edit1")); // the quantity is typed first
        if (!quantity.isEmpty()) {
            edit(d, "Edit1")->clear();
            QTest::keyClicks(edit(d, "Edit1"), quantity);
        }
        if (!date.isEmpty())
            edit(d, "MaskEdit1")->setText(date);
        if (confirm)
            button(d, "BitBtn1")->click();
        else
            d->close();
    });
    // Blocks until the queued handler has confirmed or closed the window.
    ShowModalForm<InitialStockWindow>(nullptr, &copy);
    QCOMPARE(shownDate, QDate(2026, 3, 1));
    QCOMPARE(count(*m_logon, "select count(*) from estfic where codigo = '000007' and historico = 'Estoque Inicial'"),
             rows);
    if (rows) {
        const double expected = quantity.isEmpty() ? 0.0 : quantity.replace(',', '.').toDouble();
        QCOMPARE(scalar(*m_logon, "select entrada from estfic").toDouble(), expected);
        const QDate written = scalar(*m_logon, "select data from estfic").toDate();
        QCOMPARE(written, date.isEmpty() ? QDate(2026, 3, 1) : QDate::fromString(date, "dd/MM/yy").addYears(100));
    }
    const auto messages = shownOfKind(Dialogs::takeShown(), "message");
    QCOMPARE(messages.isEmpty() ? QString() : messages.first().text, message);
    QCOMPARE(InitialStockDate, initialStockDate);
    // The registry's copy stands on the product whatever happened.
    QCOMPARE(copy.text("CODIGO"), QStringLiteral("000007"));
}

void TestProduct::deletion_data()
{
    // Both answers to the delete question are tried.
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestProduct::deletion()
{
    QFETCH(bool, yes);
    addProduct(*m_logon, "000001", "ARRUELA");
    addProduct(*m_logon, "000002", "PREGO");
    addMovement(*m_logon, "000001", 10, 0);
    addMovement(*m_logon, "000001", 0, 4);
    addMovement(*m_logon, "000002", 5, 0);
    ProductWindow w;
    QVERIFY(show(w));
    // Stock is entries minus exits: 10 - 4 = 6 for 000001, shown as "6,0".
    QCOMPARE(label(&w, "Label4"), QStringLiteral("6,0"));
    Dialogs::takeShown();
    const int logs = count(*m_logon, "select count(*) from logs");
    Dialogs::queueAnswer(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    // BitBtn5 deletes the current product after asking.
    button(&w, "BitBtn5")->click();
    const auto questions = shownOfKind(Dialogs::takeShown(), "question");
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions.first().text, QStringLiteral("Deseja Excluir Este Registro ?"));
    QCOMPARE(questions.first().caption, QStringLiteral("Excluir"));
    QCOMPARE(count(*m_logon, "select count(*) from produtos where codigo = '000001'"), yes ? 0 : 1);
    // Yes removes the product's two movements with it, leaves 000002's movement, and writes no log
    // row.
    QCOMPARE(count(*m_logon, "select count(*) from estfic where codigo = '000001'"), yes ? 0 : 2);
    QCOMPARE(count(*m_logon, "select count(*) from estfic where codigo = '000002'"), 1);
    QCOMPARE(count(*m_logon, "select count(*) from logs"), logs);
    // After the deletion the window moves to the remaining product, whose stock 5 shows as "5,0",
    // and the copy holds one row instead of two.
    QCOMPARE(edit(&w, "Edit1")->text(), yes ? QStringLiteral("000002") : QStringLiteral("000001"));
    QCOMPARE(label(&w, "Label4"), yes ? QStringLiteral("5,0") : QStringLiteral("6,0"));
    QCOMPARE(w.copy()->count(), yes ? 1 : 2);
}

void TestProduct::derivedFigures_data()
{
    QTest::addColumn<QString>("custo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("medio");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<QString>("average");
    // Margin is (valor - custo) / custo: (15 - 10) / 10 = 50,0%, (6 - 8) / 8 = -25,0%, and a
    // missing price counts as 0, so (0 - 4) / 4 = -100,0%. A cost of 0 or none gives "0.0%". The
    // average cost is shown with two decimals: 12.345 gives "12,35".
    QTest::newRow("10 and 15") << "10" << "15" << "12.345" << "50,0%" << "12,35";
    QTest::newRow("cost 0") << "0" << "15" << "NULL" << "0.0%" << "0,00";
    QTest::newRow("no cost") << "NULL" << "15" << "0" << "0.0%" << "0,00";
    QTest::newRow("sold below cost") << "8" << "6" << "1234.5" << "-25,0%" << "1234,50";
    QTest::newRow("no price") << "4" << "NULL" << "4" << "-100,0%" << "4,00";
}

void TestProduct::derivedFigures()
{
    QFETCH(QString, custo);
    QFETCH(QString, valor);
    QFETCH(QString, medio);
    QFETCH(QString, margin);
    QFETCH(QString, average);
    addProduct(*m_logon, "000001", "A", custo, valor);
    // Runs before 000002 exists, so only 000001 gets this medio.
    m_logon->runStatement("update produtos set medio = " + medio, false);
    addProduct(*m_logon, "000002", "B", "10", "11");
    // Stock 2.5 - 0.125 = 2.375, shown as "2,375".
    addMovement(*m_logon, "000001", 2.5, 0.125);
    ProductWindow w;
    QVERIFY(show(w));
    QCOMPARE(label(&w, "Label8"), margin);
    QCOMPARE(label(&w, "Label6"), average);
    QCOMPARE(label(&w, "Label4"), QStringLiteral("2,375"));
    // Leaving the code field recomputes the margin of the product found.
    enterCode(&w, "2");
    // 000002 has margin (11 - 10) / 10 = 10,0% and no movement, so its stock shows "0,0".
    QCOMPARE(label(&w, "Label8"), QStringLiteral("10,0%"));
    QCOMPARE(label(&w, "Label4"), QStringLiteral("0,0"));
    enterCode(&w, "1");
    QCOMPARE(label(&w, "Label8"), margin);
}

void TestProduct::figuresFollowTheCurrentProduct_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("search") << "search";
    QTest::newRow("grid click") << "grid";
    QTest::newRow("navigator") << "navigator";
    QTest::newRow("creation") << "creation";
}

void TestProduct::figuresFollowTheCurrentProduct()
{
    QFETCH(QString, how);
    // 000001's margin is (3 - 2) / 2 = 50,0%; 000002 is (9876.5 - 2.5) / 2.5 = 3949.6, shown as
    // 394960,0%.
    addProduct(*m_logon, "000001", "AGUA", "2", "3");
    addProduct(*m_logon, "000002", "CERVEJA", "2.5", "9876.5");
    m_logon->runStatement("update produtos set medio = 1.25 where codigo = '000001'", false);
    m_logon->runStatement("update produtos set medio = 2.75 where codigo = '000002'", false);
    ProductWindow w;
    QVERIFY(show(w));
    QCOMPARE(label(&w, "Label8"), QStringLiteral("50,0%"));
    QCOMPARE(label(&w, "Label6"), QStringLiteral("1,25"));
    QCOMPARE(label(&w, "Label2"), QStringLiteral("002"));
    // The current product is changed four ways: search, a click on the grid's second row, the
    // navigator's next button, or creating a new code. The figures must follow every time.
    if (how == "search") {
        SelectedCode = "000002";
        button(&w, "BitBtn4")->click();
    } else if (how == "grid") {
        auto *grid = child<QTableView>(&w, "DBGrid1");
        // Row 1 is the second product in the grid, 000002.
        const QRect cell = grid->visualRect(grid->model()->index(1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    } else if (how == "navigator") {
        child<QToolButton>(&w, "NavNext")->click();
    } else {
        Dialogs::queueAnswer(Dialogs::Answer::Yes);
        enterCode(&w, "3");
        QCOMPARE(w.copy()->text("CODIGO"), QStringLiteral("000003"));
        // A product just created has no cost, price nor average cost yet.
        QCOMPARE(label(&w, "Label8"), QStringLiteral("0.0%"));
        QCOMPARE(label(&w, "Label6"), QStringLiteral("0,00"));
        QCOMPARE(label(&w, "Label2"), QStringLiteral("003"));
        // Creation checks its own figures and skips the assertions for 000002 below.
        return;
    }
    QCOMPARE(w.copy()->text("CODIGO"), QStringLiteral("000002"));
    // 9876,50 over a cost of 2,50.
    QCOMPARE(label(&w, "Label8"), QStringLiteral("394960,0%"));
    QCOMPARE(label(&w, "Label6"), QStringLiteral("2,75"));
}

void TestProduct::photoSizes_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("stored");
    // Each row pairs the chosen picture's size with the size the stored photo must have.
    QTest::newRow("1000 x 750") << QSize(1000, 750) << QSize(268, 188);
    QTest::newRow("800 x 600") << QSize(800, 600) << QSize(267, 198);
    QTest::newRow("half of 268 rounds up") << QSize(134, 100) << QSize(268, 100);
    QTest::newRow("narrow and wide") << QSize(100, 50) << QSize(268, 134);
    QTest::newRow("narrow and tall") << QSize(50, 400) << QSize(25, 198);
}

void TestProduct::photoSizes()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, stored);
    addProduct(*m_logon, "000001");
    // A 300x300 photo already stands for the product, so the window opens with a picture shown and
    // the test replaces it.
    const QString old = m_root->install() + "/imagens/000001.jpg";
    QDir().mkpath(m_root->install() + "/imagens");
    QFile::copy(writePicture(m_root->root(), 300, 300), old);
    ProductWindow w;
    QVERIFY(show(w));
    QVERIFY(!child<QLabel>(&w, "Image1")->pixmap().isNull());
    Dialogs::takeShown();
    // The queued text answers the file choice that BitBtn7 asks for.
    Dialogs::queueText(writePicture(m_root->root(), picture.width(), picture.height()));
    button(&w, "BitBtn7")->click();
    QVERIFY(shownOfKind(Dialogs::takeShown(), "error").isEmpty());
    // QImageReader reads the size from the file's header, which is enough to check the scaling.
    QCOMPARE(QImageReader(old).size(), stored);
    QVERIFY(!child<QLabel>(&w, "Image1")->pixmap().isNull());
    // The photo folder must hold only the product's photo, with no leftover working file.
    QCOMPARE(QDir(m_root->install() + "/imagens").entryList(QDir::Files), QStringList{"000001.jpg"});
}

void TestProduct::oldPhotoSurvivesAFailedReplacement_data()
{
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<bool>("diskFull");
    // One row gives a file that is not an image; the other lets the image read but makes the photo
    // impossible to write.
    QTest::newRow("picture that does not read") << true << false;
    QTest::newRow("photo that cannot be written") << false << true;
}

void TestProduct::oldPhotoSurvivesAFailedReplacement()
{
    QFETCH(bool, unreadable);
    QFETCH(bool, diskFull);
    addProduct(*m_logon, "000001");
    const QString old = m_root->install() + "/imagens/000001.jpg";
    QDir().mkpath(m_root->install() + "/imagens");
    QFile::copy(writePicture(m_root->root(), 300, 300), old);
    // The old photo's bytes are kept to prove that they are unchanged afterwards.
    const QByteArray before = readAll(old);
    QString chosen = writePicture(m_root->root(), 1000, 750);
    if (unreadable) {
        chosen = m_root->root() + "/broken.jpg";
        QFile f(chosen);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is no picture");
    }
    ProductWindow w;
    QVERIFY(show(w));
    Dialogs::takeShown();
    Dialogs::queueText(chosen);
    {
        // The limit lives only around the click, so the reads and checks that follow are not
        // limited. 64 bytes is far below any JPEG of the photo.
        std::unique_ptr<FileSizeLimit> limit;
        if (diskFull)
            limit = std::make_unique<FileSizeLimit>(64);
        button(&w, "BitBtn7")->click();
    }
    // Either failure must show exactly one error and leave the old photo, and only it, in place.
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "error").size(), 1);
    QCOMPARE(readAll(old), before);
    QCOMPARE(QDir(m_root->install() + "/imagens").entryList(QDir::Files), QStringList{"000001.jpg"});
}

void TestProduct::codeCannotReachFilesOutsideImagens_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("outside"); // relative to the company folder
    // Codes holding path parts. Uppercased and made into a photo name, "../x" would point one
    // folder above imagens, "../../x" two above, and ".x" would be a hidden file. The rows assume
    // the install folder is Estoque under the company folder.
    QTest::newRow("one level up") << "../x" << "Estoque/X.jpg";
    QTest::newRow("two levels up") << "../../x" << "X.jpg";
    QTest::newRow("hidden name") << ".x" << "Estoque/imagens/.X.jpg";
}

void TestProduct::codeCannotReachFilesOutsideImagens()
{
    QFETCH(QString, typed);
    QFETCH(QString, outside);
    addProduct(*m_logon, "000001");
    QDir().mkpath(m_root->install() + "/imagens");
    const QString sentinel = m_root->root() + "/" + outside;
    // A real picture is placed where the code would lead, so any read or overwrite of it would
    // show.
    QVERIFY(QFile::copy(writePicture(m_root->root(), 300, 300), sentinel));
    const QString chosen = writePicture(m_root->root(), 1000, 750);
    // Every file of the company folder but the database, with its content.
    auto files = [this] {
        QMap<QString, QByteArray> out;
        QDirIterator it(m_root->root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!file.endsWith(".FDB"))
                out.insert(file, readAll(file));
        }
        return out;
    };
    // Taken after both pictures are written, so only changes made by the window can differ.
    const auto before = files();
    ProductWindow w;
    QVERIFY(show(w));
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    enterCode(&w, typed);
    // The code is not padded, only uppercased, and is stored as a product code as it stands.
    QCOMPARE(w.copy()->text("CODIGO"), typed.toUpper());
    // The picture at the path the code would lead to must not be loaded.
    QVERIFY(child<QLabel>(&w, "Image1")->pixmap().isNull()); // the file there is not read
    Dialogs::takeShown();
    Dialogs::queueText(chosen);
    button(&w, "BitBtn7")->click();
    QVERIFY(shownOfKind(Dialogs::takeShown(), "error").isEmpty());
    // The photo choice shows no error, yet no file under the company folder was added or changed.
    QCOMPARE(files(), before);
}

void TestProduct::codeCreatedMeanwhileElsewhereIsNotInsertedTwice()
{
    addProduct(*m_logon, "000001", "ARRUELA");
    ProductWindow w;
    QVERIFY(show(w));
    // Another machine registers 000077 after this window loaded its copy.
    addProduct(*m_logon, "000077", "BUCHA");
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    // The queued Yes is there in case the question comes. The result must be a move to the
    // existing BUCHA row with no second insert, no creation state and the clone button off.
    enterCode(&w, "77");
    QCOMPARE(count(*m_logon, "select count(*) from produtos where codigo = '000077'"), 1);
    QCOMPARE(w.copy()->text("CODIGO"), QStringLiteral("000077"));
    QCOMPARE(edit(&w, "DBEdit2")->text(), QStringLiteral("BUCHA"));
    QVERIFY(!w.justCreated());
    QVERIFY(!button(&w, "BitBtn3")->isEnabled());
}

void TestProduct::enteringTheCodeFieldRecounts()
{
    addProduct(*m_logon, "000001");
    ProductWindow w;
    QVERIFY(show(w));
    QCOMPARE(label(&w, "Label2"), QStringLiteral("001"));
    // The second product is added behind the window's back.
    addProduct(*m_logon, "000002");
    edit(&w, "DBEdit2")->setFocus();
    // Focus on another field leaves the count stale.
    QCOMPARE(label(&w, "Label2"), QStringLiteral("001"));
    edit(&w, "Edit1")->setFocus();
    // Entering the code field recounts: two products give "002".
    QCOMPARE(label(&w, "Label2"), QStringLiteral("002"));
}

void TestProduct::failedCreationLeavesNoPhantomCode()
{
    addProduct(*m_logon, "000001", "ARRUELA");
    addMovement(*m_logon, "000001", 1, 0);
    // The next id the generator gives is taken: the insert fails.
    m_logon->runStatement("set generator PRODUTO to 0", false);
    ProductWindow w;
    QVERIFY(show(w));
    Dialogs::takeShown();
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    enterCode(&w, "88");
    const auto errors = shownOfKind(Dialogs::takeShown(), "error");
    QCOMPARE(errors.size(), 1);
    QCOMPARE(count(*m_logon, "select count(*) from produtos"), 1);
    // After the error the window is back on 000001 with focus on the code field, and nothing marks
    // a creation.
    QCOMPARE(edit(&w, "Edit1")->text(), QStringLiteral("000001"));
    QCOMPARE(QApplication::focusWidget(), edit(&w, "Edit1"));
    QVERIFY(!w.justCreated());
    QVERIFY(!button(&w, "BitBtn3")->isEnabled());
    // Confirming now concerns 000001, which has its movement: no initial stock for 000088.
    button(&w, "BitBtn8")->click();
    QVERIFY(shownOfKind(Dialogs::takeShown(), "modal").isEmpty());
    QCOMPARE(count(*m_logon, "select count(*) from estfic where codigo = '000088'"), 0);
}

void TestProduct::failedConfirmationKeepsTheEdits()
{
    addProduct(*m_logon, "000001", "ARRUELA");
    // A check constraint makes the name FALHA fail on write, to drive a failed confirmation.
    m_logon->runStatement("alter table produtos add constraint ck_nome check (nome is null or nome <> 'FALHA')",
                          false);
    ProductWindow w;
    QVERIFY(show(w));
    QLineEdit *nome = edit(&w, "DBEdit2");
    nome->clear();
    QTest::keyClicks(nome, "falha");
    Dialogs::takeShown();
    const int logs = count(*m_logon, "select count(*) from logs");
    button(&w, "BitBtn8")->click();
    const auto shown = Dialogs::takeShown();
    const auto errors = shownOfKind(shown, "error");
    QCOMPARE(errors.size(), 1);
    // The error text carries the constraint's name, and no initial-stock window follows the failed
    // write.
    QVERIFY2(errors.first().text.contains("CK_NOME", Qt::CaseInsensitive), qPrintable(errors.first().text));
    QVERIFY(shownOfKind(shown, "modal").isEmpty());
    QCOMPARE(count(*m_logon, "select count(*) from logs"), logs);
    QCOMPARE(nome->text(), QStringLiteral("FALHA"));
    // The edit stays on screen and in the copy while the database keeps the old name.
    QVERIFY(w.copy()->isModified());
    QCOMPARE(scalar(*m_logon, "select nome from produtos").toString(), QStringLiteral("ARRUELA"));

    // Corrected, the same edit goes through.
    nome->clear();
    QTest::keyClicks(nome, "falho");
    // The movement is added so that the second confirmation does not stop on the initial-stock
    // question.
    addMovement(*m_logon, "000001", 1, 0);
    button(&w, "BitBtn8")->click();
    QVERIFY(shownOfKind(Dialogs::takeShown(), "error").isEmpty());
    QCOMPARE(scalar(*m_logon, "select nome from produtos").toString(), QStringLiteral("FALHO"));
    // Only the successful confirmation writes a log row.
    QCOMPARE(count(*m_logon, "select count(*) from logs where historico = 'Alt/Cad Produto'"), 1);
}

void TestProduct::confirmationWritesOnlyEditedColumns()
{
    addProduct(*m_logon, "000001", "ARRUELA", "10.1234", "12");
    addMovement(*m_logon, "000001", 1, 0);
    ProductWindow w;
    QVERIFY(show(w));
    // "Serie" is a second box of the column "Cor".
    QLineEdit *serie = edit(&w, "DBEdit12");
    serie->setFocus();
    QTest::keyClicks(serie, "azul");
    // Typing in Serie shows in DBEdit5 at once, in upper case, since both edit Cor.
    QCOMPARE(edit(&w, "DBEdit5")->text(), QStringLiteral("AZUL"));
    // Records each statement the connection runs from here, so the update can be inspected.
    m_logon->setRecording(true);
    button(&w, "BitBtn8")->click();
    QStringList updates;
    for (const QString &sql : m_logon->takeStatements())
        if (sql.startsWith("update", Qt::CaseInsensitive))
            updates << sql;
    m_logon->setRecording(false);
    QCOMPARE(updates.size(), 1);
    // The single update sets COR and names neither CUSTO nor NOME, so the cost's four decimals
    // stay exactly as stored.
    QVERIFY2(updates.first().contains("COR = 'AZUL'") && !updates.first().contains("CUSTO")
                 && !updates.first().contains("NOME"),
             qPrintable(updates.first()));
    QCOMPARE(scalar(*m_logon, "select custo from produtos").toDouble(), 10.1234);
    QCOMPARE(scalar(*m_logon, "select cor from produtos").toString(), QStringLiteral("AZUL"));
}

void TestProduct::unappliedEditsSurviveACreation()
{
    addProduct(*m_logon, "000001", "ARRUELA");
    addMovement(*m_logon, "000001", 1, 0);
    ProductWindow w;
    QVERIFY(show(w));
    QLineEdit *custo = edit(&w, "DBEdit17");
    custo->setFocus();
    custo->clear();
    QTest::keyClicks(custo, "3.5");
    // The field turns the typed dot into a comma.
    QCOMPARE(custo->text(), QStringLiteral("3,5"));
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    enterCode(&w, "2"); // leaving Custo posts it; creating 000002 re-reads the copy
    QCOMPARE(w.copy()->text("CODIGO"), QStringLiteral("000002"));
    enterCode(&w, "1");
    // Back on 000001 the pending cost is still there, shown with two decimals, and confirming
    // writes 3.5.
    QCOMPARE(custo->text(), QStringLiteral("3,50"));
    button(&w, "BitBtn8")->click();
    QCOMPARE(scalar(*m_logon, "select custo from produtos where codigo = '000001'").toDouble(), 3.5);
}

void TestProduct::searchDiscardsTheEditsOfTheCurrentRow()
{
    addProduct(*m_logon, "000001", "ARRUELA");
    addProduct(*m_logon, "000002", "PREGO");
    addMovement(*m_logon, "000001", 1, 0);
    addMovement(*m_logon, "000002", 1, 0);
    ProductWindow w;
    QVERIFY(show(w));
    // An edit of 000002 left behind in the copy, then an edit of 000001.
    enterCode(&w, "2");
    QTest::keyClicks(edit(&w, "DBEdit1"), "ref2");
    enterCode(&w, "1");
    QTest::keyClicks(edit(&w, "DBEdit1"), "ref1");
    SelectedCode = "000001";
    Dialogs::takeShown();
    button(&w, "BitBtn4")->click();
    QCOMPARE(shownOfKind(Dialogs::takeShown(), "modal").first().caption, QStringLiteral("Localiza Produto"));
    // The search drops the edit of the row it leaves, so Referencia of 000001 is empty again.
    QCOMPARE(edit(&w, "DBEdit1")->text(), QString());
    button(&w, "BitBtn8")->click();
    // Confirming on 000001 still writes 000002's pending edit, but not the discarded one.
    QCOMPARE(scalar(*m_logon, "select referencia from produtos where codigo = '000001'").toString(), QString());
    QCOMPARE(scalar(*m_logon, "select referencia from produtos where codigo = '000002'").toString(),
             QStringLiteral("REF2"));
}

void TestProduct::cloneCopiesTheSourceProduct()
{
    // Lookup rows, so the type and supplier combos show names for classe '3' and fornecedor 12.
    m_logon->runStatement("insert into tipos (id, codigo, nome) values (1, 3, 'FERRAGENS')", false);
    m_logon->runStatement("insert into fornecedor (id, codigo, nome) values (1, 12, 'ACME')", false);
    addProduct(*m_logon, "000001", "ARRUELA", "2", "3");
    m_logon->runStatement("update produtos set classe = '3', fornecedor = 12, medio = 2.2, unidade = 'PC', "
                          "locacao = 'A-001'",
                          false);
    addMovement(*m_logon, "000001", 1, 0);
    ProductWindow w;
    QVERIFY(show(w));
    QCOMPARE(child<QComboBox>(&w, "DBLookupComboBox1")->currentText(), QStringLiteral("FERRAGENS"));
    QCOMPARE(child<QComboBox>(&w, "DBLookupComboBox2")->currentText(), QStringLiteral("ACME"));
    QVERIFY(!button(&w, "BitBtn3")->isEnabled());
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    enterCode(&w, "2");
    QVERIFY(button(&w, "BitBtn3")->isEnabled());
    // A newly created product has no type, so the combo shows no selection.
    QCOMPARE(child<QComboBox>(&w, "DBLookupComboBox1")->currentIndex(), -1);

    // An unknown source: the message, nothing copied.
    Dialogs::takeShown();
    // The input dialog's answer; "99" pads to a code that does not exist.
    Dialogs::queueText("99");
    button(&w, "BitBtn3")->click();
    auto shown = Dialogs::takeShown();
    // The input dialog is recorded first, then the not-found message, and nothing in the copy
    // changes.
    QCOMPARE(shown.first().kind, QStringLiteral("input"));
    QCOMPARE(shown.first().caption, QStringLiteral("Clonar Codigo"));
    QCOMPARE(shown.first().text, QStringLiteral("Digiteo Codigo a ser clonado.."));
    QCOMPARE(shownOfKind(shown, "message").first().text, QStringLiteral("        Produto Nao Localizado          "));
    QVERIFY(!w.copy()->isModified());

    Dialogs::queueText("1");
    button(&w, "BitBtn3")->click();
    QCOMPARE(edit(&w, "DBEdit2")->text(), QStringLiteral("ARRUELA"));
    QCOMPARE(child<QComboBox>(&w, "DBLookupComboBox1")->currentText(), QStringLiteral("FERRAGENS"));
    // The copied cost 2 and price 3 give (3 - 2) / 2 = 50,0%.
    QCOMPARE(label(&w, "Label8"), QStringLiteral("50,0%"));
    // Closes the initial-stock window that confirming the new product opens.
    Dialogs::queueModal([](QDialog *d) { d->close(); });
    button(&w, "BitBtn8")->click();
    const auto row = m_logon->runStatement("select codigo, nome, custo, valor, classe, fornecedor, medio, unidade, "
                                           "locacao from produtos where codigo = '000002'",
                                           true);
    QCOMPARE(row.rows.size(), 1);
    const auto &r = row.rows.first();
    QCOMPARE(r.at(1).toString(), QStringLiteral("ARRUELA"));
    QCOMPARE(r.at(2).toDouble(), 2.0);
    QCOMPARE(r.at(3).toDouble(), 3.0);
    QCOMPARE(r.at(4).toString(), QStringLiteral("3"));
    QCOMPARE(r.at(5).toInt(), 12);
    // Column 6 is medio, which is not copied from the source.
    QVERIFY(r.at(6).isNull()); // the average cost is the new product's own
    QCOMPARE(r.at(7).toString(), QStringLiteral("PC"));
    QCOMPARE(r.at(8).toString(), QStringLiteral("A-001"));
    // The source product is left as it was.
    QCOMPARE(count(*m_logon, "select count(*) from produtos where codigo = '000001' and nome = 'ARRUELA'"), 1);
}

void TestProduct::editsHoldNoMoreThanTheirColumns_data()
{
    QTest::addColumn<bool>("upgraded");
    QTest::addColumn<int>("ncm");
    QTest::addColumn<int>("extendida");
    // Expected maxLength of NCM and Extendida, taken from the column widths: 10 and 80 on a fresh
    // database, 8 and 60 after the columns are remade shorter.
    QTest::newRow("fresh database") << false << 10 << 80;
    QTest::newRow("upgraded database") << true << 8 << 60;
}

void TestProduct::editsHoldNoMoreThanTheirColumns()
{
    QFETCH(bool, upgraded);
    QFETCH(int, ncm);
    QFETCH(int, extendida);
    if (upgraded) {
        // Older databases got these two columns from the start-up upgrade, shorter.
        m_logon->runStatement("alter table produtos drop ncm", false);
        m_logon->runStatement("alter table produtos drop extendida", false);
        m_logon->runStatement("alter table produtos add ncm varchar(8)", false);
        m_logon->runStatement("alter table produtos add extendida varchar(60)", false);
    }
    addProduct(*m_logon, "000001");
    ProductWindow w;
    QVERIFY(show(w));
    const QList<QPair<const char *, int>> lengths = {
        {"Edit1", 14},    {"DBEdit1", 15},  {"DBEdit2", 40},  {"DBEdit3", extendida}, {"DBEdit4", 60},
        {"DBEdit5", 10},  {"DBEdit6", ncm}, {"DBEdit7", 2},   {"DBEdit10", 4},         {"DBEdit11", 5},
        {"DBEdit12", 10}, {"DBEdit14", 15}, {"DBEdit16", 5},  {"DBEdit19", 1},
    };
    // Each edit must allow no more characters than its column holds.
    for (const auto &[name, length] : lengths)
        QVERIFY2(edit(&w, name)->maxLength() == length, name);
    // What is typed into a full field is cut, and the write succeeds.
    QLineEdit *ncmEdit = edit(&w, "DBEdit6");
    ncmEdit->setFocus();
    // Fifteen digits are typed and maxLength keeps only the first ncm: 10 gives "1234567890", 8
    // gives "12345678".
    QTest::keyClicks(ncmEdit, "123456789012345");
    // Closes the initial-stock window, since the product has no movement.
    Dialogs::queueModal([](QDialog *d) { d->close(); });
    Dialogs::takeShown();
    button(&w, "BitBtn8")->click();
    QVERIFY(shownOfKind(Dialogs::takeShown(), "error").isEmpty());
    QCOMPARE(scalar(*m_logon, "select ncm from produtos").toString(), QStringLiteral("1234567890").left(ncm));
}

void TestProduct::enterChain()
{
    addProduct(*m_logon, "000001");
    addMovement(*m_logon, "000001", 1, 0);
    ProductWindow w;
    QVERIFY(show(w));
    QStringList visited;
    QWidget *field = edit(&w, "DBEdit2");
    field->setFocus();
    // Seventeen presses of Return walk the chain from Nome; the field focused before each press is
    // recorded.
    for (int i = 0; i < 17; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(visited, (QStringList{"DBEdit2", "DBEdit3", "DBEdit5", "DBEdit6", "DBEdit7", "DBEdit8", "DBEdit9",
                                   "DBEdit10", "DBEdit13", "DBEdit11", "DBEdit12", "DBEdit14", "DBEdit15",
                                   "DBEdit16", "DBEdit17", "DBEdit18", "DBEdit4"}));
    // Enter in "Obs" confirmed.
    QCOMPARE(count(*m_logon, "select count(*) from logs where historico = 'Alt/Cad Produto'"), 1);
    // From the code field Enter goes to Referencia, where it stops.
    enterCode(&w, "1");
    QCOMPARE(QApplication::focusWidget(), edit(&w, "DBEdit1"));
    // Return in Referencia keeps the focus there instead of moving on.
    QTest::keyClick(edit(&w, "DBEdit1"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit(&w, "DBEdit1"));
}

TAMBLO_TEST_MAIN(TestProduct)
#include "tst_product.moc"
