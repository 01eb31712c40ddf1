/*
 * Prepares a company folder of each test's own. A template database installed once per process is
 * copied into a TestRoot's temporary folder, Paths is pointed at it, and the globals and the
 * dialog seam are reset. It also sets up the process, runs single-value statements, queues an
 * answer to the next login window and filters the recorded dialogs by kind.
 */
#include "tests/support/TestEnv.h"

#include "ui/Application.h"
#include "data/Globals.h"
#include "data/Paths.h"
#include "data/Schema.h"
#include "data/Database.h"
#include "ui/Dialogs.h"
#include "ui/Look.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QDialog>
#include <QLineEdit>

QString templateDatabase()
{
    // Both statics live until the process exits, so Schema::install runs only on the first call,
    // while path is still empty.
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        path = dir.path() + QStringLiteral("/template.fdb");
        Schema::install(path, {QStringLiteral("Loja Teste"), QStringLiteral("Rua das Flores 10"),
                               QStringLiteral("Salvador"), QStringLiteral("BA")});
    }
    return path;
}

TestRoot::TestRoot()
{
    QDir().mkpath(install());
    QFile::copy(templateDatabase(), database());
    // Owner read and write are set explicitly on the copy.
    QFile(database()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Paths::setRoot(root());
    resetGlobals();
    Dialogs::resetTest();
}

// The root is cleared when the folder goes away.
TestRoot::~TestRoot() { Paths::setRoot(QString()); }

QString TestRoot::install() const { return root() + QStringLiteral("/Estoque"); }
QString TestRoot::database() const { return install() + QStringLiteral("/ESTFBKESTRUM20.FDB"); }

void TestRoot::writeFile(const QString &name, const QByteArray &content) const
{
    QFile f(install() + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

std::unique_ptr<Database> TestRoot::connect() const
{
    // The root is set again because another TestRoot may have changed it since this one was built.
    Paths::setRoot(root());
    return std::make_unique<Database>();
}

void initTestProcess()
{
    setupLocale(*qApp);
    Look::applyStyle(*qApp);
    Dialogs::setTestMode(true);
    QApplication::setApplicationName(QStringLiteral("Tamblo"));
}

QVariant scalar(Database &logon, const QString &sql)
{
    const Database::Result r = logon.runStatement(sql, true);
    // No rows, or a first row with no columns, gives a null QVariant.
    if (r.rows.isEmpty() || r.rows.first().isEmpty())
        return QVariant();
    return r.rows.first().first();
}

void queueLogin(const QString &name, const QString &password)
{
    Dialogs::queueModal([name, password](QDialog *login) {
        // Edit1 takes the name and Edit2 the password; Return on the password field submits the
        // login. A failed QVERIFY returns only from this callback.
        auto *user = login->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        auto *pass = login->findChild<QLineEdit *>(QStringLiteral("Edit2"));
        QVERIFY(user && pass);
        user->setText(name);
        pass->setText(password);
        QTest::keyClick(pass, Qt::Key_Return);
    });
}

QList<Dialogs::Shown> shownOfKind(const QList<Dialogs::Shown> &shown, const QString &kind)
{
    QList<Dialogs::Shown> out;
    for (const auto &s : shown)
        if (s.kind == kind)
            out << s;
    return out;
}
