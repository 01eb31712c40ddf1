/*
 * Drives windows with QTest key and mouse events, then reads back line edits, labels, the DBGrid1
 * grid and pdftotext output. A window case starts with a reset dialog seam, a fixed clock and a
 * set user. It ends by releasing the clock and failing on any top-level widget still visible.
 */
#include "tests/support/Gui.h"

#include "data/Clock.h"
#include "data/Globals.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

void type(QWidget &w, const char *name, const QString &text)
{
    QLineEdit *edit = child(w, name);
    edit->setFocus(Qt::MouseFocusReason);
    // A masked field gets its text set whole, with no key events sent.
    if (!edit->inputMask().isEmpty()) {
        edit->setText(text);
        return;
    }
    // Select-all followed by Delete empties the field, so the typed keys replace the old text
    // instead of being added to it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void enter(QWidget &w, const char *name) { QTest::keyClick(child<QWidget>(w, name), Qt::Key_Return); }

void press(QWidget &w, const char *name) { QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton); }

QString text(QWidget &w, const char *name)
{
    // A QLineEdit with that name wins. Otherwise child<QLabel> ends the run through qFatal when no
    // label has the name either.
    if (auto *edit = w.findChild<QLineEdit *>(QString::fromLatin1(name)))
        return edit->text();
    return child<QLabel>(w, name)->text();
}

QStringList gridRows(QWidget &w)
{
    auto *grid = child<QTableView>(w, "DBGrid1");
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            cells << grid->model()->index(r, c).data().toString();
        out << cells.join('|');
    }
    return out;
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

void expectInOrder(const QString &text, const QStringList &patterns)
{
    qsizetype last = -1;
    for (const QString &pattern : patterns) {
        // Each search starts one past the previous match. No match gives -1, which fails pos >
        // last, as does a match at an earlier place.
        const qsizetype pos = QRegularExpression(pattern).match(text, last + 1).capturedStart();
        QVERIFY2(pos > last, qPrintable(pattern + "\n" + text));
        last = pos;
    }
}

void startWindowCase()
{
    Dialogs::resetTest();
    Clock::setFixed(QDateTime(QDate(2026, 5, 14), QTime(10, 30, 0)));
    CurrentUserName = QStringLiteral("MARIA");
}

void endWindowCase()
{
    Clock::setFixed(QDateTime());
    // Every visible top-level widget fails the case, named by its objectName.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}
