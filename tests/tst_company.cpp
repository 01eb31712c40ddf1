// Company data, the system setting and the network setup.
#include "tests/support/TestEnv.h"

#include "app/MainWindow.h"
#include "app/SettingsWindow.h"
#include "app/CompanyWindow.h"
#include "app/NetworkSetupWindow.h"
#include "data/Globals.h"
#include "data/Database.h"
#include "ui/Dialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

// Builds the window, queues operate for the next modal dialog, then runs the window modally
// through Dialogs. The queue must be filled first, because the callback is what clicks or closes
// the dialog. Every check inside it runs while the window still exists. The window is destroyed
// when runModal returns, so the tests copy what they need out of the callback into locals.
template <typename Window>
void runModal(const std::function<void(QDialog &)> &operate)
{
    Window window;
    Dialogs::queueModal([&](QDialog *d) { operate(*d); });
    Dialogs::execModal(&window);
}

// Returns "<missing>" when the file cannot be opened, so an absent or unreadable file never
// compares equal to expected contents, not even to the lone "\n" written for an empty address.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The column name is pasted into the statement as is, so callers pass plain column names such as
// "CNPJ" or "SCL1".
QString companyValue(Database &logon, const QString &column)
{
    return scalar(logon, "select " + column + " from empresa").toString();
}

// takeShown drains the record, so each call sees only the dialogs shown since the last drain.
// Dropping kind "modal" removes the entries for the windows runModal itself opens, leaving message
// and error boxes.
QList<Dialogs::Shown> shownBut(const QString &kind)
{
    QList<Dialogs::Shown> out;
    for (const Dialogs::Shown &s : Dialogs::takeShown())
        if (s.kind != kind)
            out << s;
    return out;
}

// Compared in full, line break included, against the box shown after a successful save.
const QString SavedMessage = "** IP do Servidor Gravado com sucesso...\n"
                             "** O sistema precisa ser reiniciado para reconhecer o novo IP";

} // namespace

class TestCompany : public QObject
{
    Q_OBJECT
private slots:
    void setupSavedAndReadAtNextStart_data();
    void setupSavedAndReadAtNextStart();
    void setupRetornarWritesNothing();
    void setupUnwritableFile();
    void setupEndsTheProgram();
    void settingsConfirm_data();
    void settingsConfirm();
    void settingsCloseBoxChangesNothing();
    void settingsFailedUpdatePutsSelectBack();
    void companyShowsInstalledData();
    void companyCloseBoxLosesEdits();
    void companyRetornarStores();
    void companyCnpjLimit();
    void companyFailedApplyKeepsWindow();
};

// An empty address and a host name without a port; both must be written verbatim.
void TestCompany::setupSavedAndReadAtNextStart_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("vazio") << "";
    QTest::newRow("nome de maquina") << "servidor.empresa.local";
}

void TestCompany::setupSavedAndReadAtNextStart()
{
    QFETCH(QString, address);
    TestRoot root;
    auto logon = root.connect();
    // The file holds two lines beforehand and only the first is shown at opening. After saving it
    // holds just the typed text and a newline, so the second line is gone.
    root.writeFile("SetupRede.Ini", "127.0.0.9/3050\nsegunda linha\n");
    QString shownAtOpen;
    runModal<NetworkSetupWindow>([&](QDialog &d) {
        auto *edit = d.findChild<QLineEdit *>("Edit1");
        // Read before the field is overwritten, to check what the window loaded.
        shownAtOpen = edit->text();
        edit->setText(address);
        d.findChild<QPushButton *>("BitBtn1")->click();
    });
    QCOMPARE(shownAtOpen, QString("127.0.0.9/3050"));
    // For the empty row the file becomes exactly "\n"; for the host name it becomes
    // "servidor.empresa.local\n".
    QCOMPARE(readFile(root.install() + "/SetupRede.Ini"), address.toUtf8() + "\n");
    const QList<Dialogs::Shown> shown = shownBut("modal");
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("message"));
    QCOMPARE(shown[0].text, SavedMessage);

    // The next start: this machine's database, and no window about it.
    logon.reset();
    // The first connection is dropped before a Database with default options is opened. The checks
    // then require that connection to reach this test's database, leave ServerAddress empty and
    // show nothing, whatever address was just saved.
    auto next = std::make_unique<Database>();
    QVERIFY(next->connected());
    QCOMPARE(next->databaseName(), root.database());
    QVERIFY(ServerAddress.isEmpty());
    QVERIFY(Dialogs::takeShown().isEmpty());
}

void TestCompany::setupRetornarWritesNothing()
{
    TestRoot root;
    auto logon = root.connect();
    // A blank first line shows as an empty field.
    root.writeFile("SetupRede.Ini", "   \n127.0.0.9/3050\n");
    runModal<NetworkSetupWindow>([&](QDialog &d) {
        auto *edit = d.findChild<QLineEdit *>("Edit1");
        QVERIFY(edit->text().isEmpty());
        edit->setText("127.0.0.8/3050");
        // BitBtn2 leaves without saving, so the file keeps its spaces-only first line and its
        // second line byte for byte, although the field was edited.
        d.findChild<QPushButton *>("BitBtn2")->click();
    });
    QCOMPARE(readFile(root.install() + "/SetupRede.Ini"), QByteArray("   \n127.0.0.9/3050\n"));
    QVERIFY(shownBut("modal").isEmpty());
}

void TestCompany::setupUnwritableFile()
{
    TestRoot root;
    auto logon = root.connect();
    // A folder where the file should be: it cannot be written.
    QVERIFY(QDir(root.install()).mkdir("SetupRede.Ini"));
    bool stillOpen = false;
    // The save fails, so the dialog is expected to stay visible. The callback records that and
    // then closes the dialog itself so the modal run can end.
    runModal<NetworkSetupWindow>([&](QDialog &d) {
        d.findChild<QLineEdit *>("Edit1")->setText("127.0.0.8/3050");
        d.findChild<QPushButton *>("BitBtn1")->click();
        stillOpen = d.isVisible();
        d.close();
    });
    QVERIFY(stillOpen);
    const QList<Dialogs::Shown> shown = shownBut("modal");
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("error")); // never the success message
}

void TestCompany::setupEndsTheProgram()
{
    TestRoot root;
    MainWindow main; // its login is not answered, which is enough to reach its closing
    // Discards whatever the main window showed while starting, so the counts below include only
    // what the setup window causes.
    Dialogs::takeShown();
    // The main window must have set the global DB, which the exit-log check below reads.
    QVERIFY(DB);
    // With a main window alive, saving the address also runs the main window's closing.
    runModal<NetworkSetupWindow>([&](QDialog &d) {
        d.findChild<QLineEdit *>("Edit1")->setText("127.0.0.7/3050");
        d.findChild<QPushButton *>("BitBtn1")->click();
    });
    const QList<Dialogs::Shown> shown = shownBut("modal");
    // Order matters: the saved message comes first, then the closing box.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, SavedMessage);
    QVERIFY2(shown[1].text.contains("backup"), qPrintable(shown[1].text)); // the main window's closing
    // The exit entry must be logged exactly once.
    QCOMPARE(scalar(*DB, "select count(*) from logs where historico = 'Saiu do sistema nessa data e hora'").toInt(),
             1);
}

void TestCompany::settingsConfirm_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QString>("update");
    QTest::addColumn<int>("after");
    // Each row gives SCL1 before, the box state to set, the exact update recorded and SCL1 after.
    // The double space inside the update must match the recorded text. The "mantem" row shows that
    // confirming an unchanged box still issues the update.
    QTest::newRow("liga") << 0 << true << "update empresa  set SCL1 = '1'" << 1;
    QTest::newRow("desliga") << 1 << false << "update empresa  set SCL1 = '0'" << 0;
    QTest::newRow("mantem") << 1 << true << "update empresa  set SCL1 = '1'" << 1;
}

void TestCompany::settingsConfirm()
{
    QFETCH(int, before);
    QFETCH(bool, check);
    QFETCH(QString, update);
    QFETCH(int, after);
    TestRoot root;
    auto logon = root.connect();
    // Set before recording starts, so takeStatements below sees only the window's statements.
    logon->runStatement(QString("update empresa set SCL1 = %1").arg(before), false);
    logon->setRecording(true);
    runModal<SettingsWindow>([&](QDialog &d) {
        auto *box = d.findChild<QCheckBox *>("CheckBox1");
        QCOMPARE(box->text(), QString("Nao Permite saida no estoque Negativo"));
        // The box opens checked only when SCL1 is 1.
        QCOMPARE(box->isChecked(), before == 1);
        box->setChecked(check);
        d.findChild<QPushButton *>("BitBtn1")->click();
        // BitBtn1 applies the setting and closes the window.
        QVERIFY(!d.isVisible());
    });
    // Exactly two statements, in order: the select the window opens with and one update. For
    // example, "desliga" starts at 1, unchecks the box and records "… set SCL1 = '0'", leaving 0.
    QCOMPARE(logon->takeStatements(), (QStringList{"select * from empresa", update}));
    logon->setRecording(false);
    QCOMPARE(companyValue(*logon, "SCL1").toInt(), after);
    // Report headers open the company query as it stands: it must read the company row.
    QCOMPARE(logon->Empresa.sql(), QString("select * from empresa"));
    // Reopened, the query must see the value just written.
    logon->Empresa.open();
    QCOMPARE(logon->Empresa.text("EMPRESA"), QString("LOJA TESTE"));
    QCOMPARE(logon->Empresa.integer("SCL1"), after);
    QVERIFY(shownBut("modal").isEmpty());
}

void TestCompany::settingsCloseBoxChangesNothing()
{
    TestRoot root;
    auto logon = root.connect();
    logon->setRecording(true);
    runModal<SettingsWindow>([&](QDialog &d) {
        // The box is checked but never confirmed: only the opening select is recorded, and SCL1
        // keeps the 0 of a fresh install.
        d.findChild<QCheckBox *>("CheckBox1")->setChecked(true);
        d.close();
    });
    QCOMPARE(logon->takeStatements(), QStringList{"select * from empresa"});
    QCOMPARE(companyValue(*logon, "SCL1").toInt(), 0);
}

void TestCompany::settingsFailedUpdatePutsSelectBack()
{
    TestRoot root;
    auto logon = root.connect();
    bool stillOpen = false;
    runModal<SettingsWindow>([&](QDialog &d) {
        d.findChild<QCheckBox *>("CheckBox1")->setChecked(true);
        logon->database().close(); // the server goes away
        d.findChild<QPushButton *>("BitBtn1")->click();
        // The failed update keeps the window open; the callback records that before closing it.
        stillOpen = d.isVisible();
        d.close();
    });
    QVERIFY(stillOpen);
    const QList<Dialogs::Shown> shown = shownBut("modal");
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("error"));
    // After the failure the company query is the plain select again, so reports that open it still
    // read the company row.
    QCOMPARE(logon->Empresa.sql(), QString("select * from empresa"));
}

void TestCompany::companyShowsInstalledData()
{
    TestRoot root;
    auto logon = root.connect();
    CompanyWindow window;
    // DBEdit1 to DBEdit4 show the installed data and must be neither editable nor reachable by
    // focus; DBEdit5 and DBEdit6, checked below, are the editable ones.
    const char *expected[] = {"LOJA TESTE", "RUA DAS FLORES 10", "SALVADOR", "BA"};
    for (int i = 0; i < 4; ++i) {
        auto *edit = window.findChild<QLineEdit *>(QString("DBEdit%1").arg(i + 1));
        QCOMPARE(edit->text(), QString(expected[i]));
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->focusPolicy(), Qt::NoFocus);
    }
    for (int i = 5; i <= 6; ++i) {
        auto *edit = window.findChild<QLineEdit *>(QString("DBEdit%1").arg(i));
        QVERIFY(!edit->isReadOnly());
        QVERIFY(edit->focusPolicy() != Qt::NoFocus);
    }
}

void TestCompany::companyCloseBoxLosesEdits()
{
    TestRoot root;
    auto logon = root.connect();
    // A marker value, to see whether the window rewrites the global.
    CurrentCompanyName = "ANTES";
    logon->setRecording(true);
    runModal<CompanyWindow>([&](QDialog &d) {
        QTest::keyClicks(d.findChild<QLineEdit *>("DBEdit5"), "11.111.111/0001-11");
        d.close();
    });
    // This window's opening select is spelled with a capital S, unlike the settings window's. Only
    // that select is recorded, the typed CNPJ is lost and the global keeps its marker.
    QCOMPARE(logon->takeStatements(), QStringList{"Select * from empresa"});
    QCOMPARE(companyValue(*logon, "CNPJ"), QString(""));
    QCOMPARE(CurrentCompanyName, QString("ANTES"));
}

void TestCompany::companyRetornarStores()
{
    TestRoot root;
    auto logon = root.connect();
    CurrentCompanyName = "ANTES";
    runModal<CompanyWindow>([&](QDialog &d) {
        auto *cnpj = d.findChild<QLineEdit *>("DBEdit5");
        auto *ie = d.findChild<QLineEdit *>("DBEdit6");
        auto *retornar = d.findChild<QPushButton *>("BitBtn1");
        // Focus starts on the CNPJ field; Return moves it to the next field and then on to the
        // button.
        QCOMPARE(d.focusWidget(), static_cast<QWidget *>(cnpj));
        QTest::keyClicks(cnpj, "12.345.678/0001-90");
        QTest::keyClick(cnpj, Qt::Key_Return);
        QCOMPARE(d.focusWidget(), static_cast<QWidget *>(ie));
        QTest::keyClicks(ie, "ie 123");
        // Typed text is shown upper-cased.
        QCOMPARE(ie->text(), QString("IE 123"));
        // Enter reaches the button without pressing it.
        QTest::keyClick(ie, Qt::Key_Return);
        QCOMPARE(d.focusWidget(), static_cast<QWidget *>(retornar));
        QVERIFY(d.isVisible());
        retornar->click();
        QVERIFY(!d.isVisible());
    });
    QCOMPARE(companyValue(*logon, "CNPJ"), QString("12.345.678/0001-90"));
    QCOMPARE(companyValue(*logon, "IESTADUAL"), QString("IE 123"));
    QCOMPARE(companyValue(*logon, "EMPRESA"), QString("LOJA TESTE"));
    // Storing also copies the company name from the table into the global, replacing the marker.
    QCOMPARE(CurrentCompanyName, QString("LOJA TESTE"));
    QVERIFY(shownBut("modal").isEmpty());
}

void TestCompany::companyCnpjLimit()
{
    TestRoot root;
    auto logon = root.connect();
    runModal<CompanyWindow>([&](QDialog &d) {
        for (const char *name : {"DBEdit5", "DBEdit6"}) {
            auto *edit = d.findChild<QLineEdit *>(name);
            // 25 keys are typed and 20 characters kept: both fields stop at 20, and that is what
            // gets stored.
            QTest::keyClicks(edit, QString(25, '9'));
            QCOMPARE(edit->text(), QString(20, '9'));
        }
        d.findChild<QPushButton *>("BitBtn1")->click();
    });
    QCOMPARE(companyValue(*logon, "CNPJ"), QString(20, '9'));
    QCOMPARE(companyValue(*logon, "IESTADUAL"), QString(20, '9'));
    QVERIFY(shownBut("modal").isEmpty());
}

void TestCompany::companyFailedApplyKeepsWindow()
{
    TestRoot root;
    auto logon = root.connect();
    CurrentCompanyName = "ANTES";
    bool stillOpen = false;
    QString kept;
    runModal<CompanyWindow>([&](QDialog &d) {
        auto *cnpj = d.findChild<QLineEdit *>("DBEdit5");
        QTest::keyClicks(cnpj, "12.345.678/0001-90");
        logon->database().close(); // the server goes away
        d.findChild<QPushButton *>("BitBtn1")->click();
        // The failure keeps the window open with the typed CNPJ and leaves the global as it was; a
        // single error box is the only dialog.
        stillOpen = d.isVisible();
        kept = cnpj->text();
        d.close();
    });
    QVERIFY(stillOpen);
    QCOMPARE(kept, QString("12.345.678/0001-90"));
    QCOMPARE(CurrentCompanyName, QString("ANTES"));
    const QList<Dialogs::Shown> shown = shownBut("modal");
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QString("error"));
}

TAMBLO_TEST_MAIN(TestCompany)
#include "tst_company.moc"
