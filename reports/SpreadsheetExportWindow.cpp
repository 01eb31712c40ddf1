/*
 * Exports the product or the supplier register to a semicolon-separated file and opens it. A
 * button press runs exportFile, which opens the SQL on the shared atualiza query. text then turns
 * every row into lines while advanceProgress moves the bar, and windows1252 turns that text into
 * bytes. write stores the bytes under the name fileName builds from a prefix and the current
 * seconds, and Dialogs::openFile hands the file over. The progress bar is the only state these
 * steps share; it goes back to 0 when an export ends or fails, and closing the dialog closes the
 * shared queries through done.
 */
#include "reports/SpreadsheetExportWindow.h"

#include "data/Clock.h"
#include "data/Database.h"
#include "data/Format.h"
#include "data/Paths.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/Widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace SpreadsheetExport {

// For example, prefix ImpProduto at 14:05:37 gives the root folder followed by /ImpProduto37.csv,
// since characters 6 and 7 of the long time are the seconds.
QString fileName(const QString &prefix, const QTime &time)
{
    // The seconds of hh:mm:ss: two exports in the same second of different
    // minutes write the same file, the later one replacing the earlier.
    return Paths::root() + QLatin1Char('/') + prefix + Format::longTime(time).mid(6, 2) + QStringLiteral(".csv");
}

// Take columns codigo, nome and custo with money on, and a row holding 7, "Pá" and null. The
// output is the line codigo;nome;custo; followed by a line Cod:7;Pá;, then zero formatted with
// 0.00, then a final ;.
QString text(const SharedQuery &rows, bool money, const std::function<void(int, int)> &progress)
{
    static const QString CrLf = QStringLiteral("\r\n");
    const QChar sep = QLatin1Char(';');
    QString out;
    const QStringList names = rows.fieldNames();
    for (const QString &name : names)
        out += name + sep;
    out += CrLf;

    auto isMoney = [&](const QString &name) {
        return money
               && (name.compare(QLatin1String("CUSTO"), Qt::CaseInsensitive) == 0
                   || name.compare(QLatin1String("VALOR"), Qt::CaseInsensitive) == 0);
    };
    // Progress is reported after each row with its 1-based number and the total, so the last call
    // is (count, count); with no rows it is never called.
    const int count = rows.count();
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < names.size(); ++c) {
            const QVariant v = rows.cell(r, c);
            // The first column always gets the Cod: prefix, whatever its name, even when it is
            // CUSTO or VALOR.
            if (c == 0) {
                out += QStringLiteral("Cod:") + (v.isNull() ? QString() : v.toString());
            } else if (isMoney(names.at(c))) {
                bool ok = false;
                const double d = v.toDouble(&ok);
                out += Format::FormatFloat(QStringLiteral("0.00"), ok && std::isfinite(d) ? d : 0.0);
            } else {
                out += v.isNull() ? QString() : v.toString();
            }
            out += sep;
        }
        out += CrLf;
        if (progress)
            progress(r + 1, count);
    }
    return out;
}

// Each UTF-16 unit gives one byte, except that a surrogate pair gives a single ?, so the reserved
// size is an upper bound.
QByteArray windows1252(const QString &text)
{
    // 0x80 to 0x9F of the code page; the rest of it is Latin-1. The five
    // places the code page leaves empty hold nothing here.
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t u = text.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i; // one character, one "?"
            out += '?';
            continue;
        }
        // ASCII and 0xA0 to 0xFF keep their values. U+0080 to U+009F are not in the table, so they
        // become ?.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        // A character found at position k of the table becomes byte 0x80 + k. The zero slots never
        // match, because a zero unit was already written by the ASCII branch. A lone surrogate, or
        // anything else not found, becomes ?.
        const auto at = std::find(std::begin(high), std::end(high), char16_t(u));
        out += (u != 0 && at != std::end(high)) ? char(0x80 + (at - std::begin(high))) : '?';
    }
    return out;
}

// QSaveFile writes to a temporary file and replaces the target only on commit. If opening, a short
// write or the commit fails, the old file is left as it was and AppError carries the path and Qt's
// error text.
void write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(QStringLiteral("Não foi possível criar o arquivo \"%1\".\n%2").arg(path, file.errorString()));
}

} // namespace SpreadsheetExport

SpreadsheetExportWindow::SpreadsheetExportWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormExpExcel"));
    setWindowTitle(QStringLiteral("Exporta para Excel"));
    setModal(true);
    Look::setFace(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new TitleBand(QStringLiteral("Exportar para Excel"), Look::BandDark, this, 24);
    title->setObjectName(QStringLiteral("TitleStrip"));
    layout->addWidget(title);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(24, 16, 24, 16);
    body->setSpacing(10);
    auto *products = makeButton("BitBtn1", QStringLiteral("Exportar Arquivo de Produtos"), this);
    auto *suppliers = makeButton("BitBtn2", QStringLiteral("Exportar Arquivo de Fornecedores"), this);
    // Both export buttons get the same minimum height and are stacked in the body.
    for (QPushButton *b : {products, suppliers}) {
        b->setMinimumHeight(40);
        body->addWidget(b);
    }
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar works in percent, which advanceProgress computes.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    body->addWidget(m_progress);
    auto *back = makeButton("BitBtn3", QStringLiteral("Retornar"), this);
    auto *backRow = new QHBoxLayout;
    backRow->addStretch();
    backRow->addWidget(back);
    body->addLayout(backRow);
    layout->addLayout(body, 1);

    auto *bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("BottomStrip"));
    bottom->setFixedHeight(8);
    // The strip is colored through its palette's Window role, and that role is painted only with
    // autoFillBackground on.
    bottom->setAutoFillBackground(true);
    QPalette p = bottom->palette();
    p.setColor(QPalette::Window, Look::BandDark);
    bottom->setPalette(p);
    layout->addWidget(bottom);
    resize(420, 280);

    onSignal(products, &QPushButton::clicked, this, &SpreadsheetExportWindow::exportProducts);
    onSignal(suppliers, &QPushButton::clicked, this, &SpreadsheetExportWindow::exportSuppliers);
    // Retornar only calls reject; reject ends in done, which still closes the shared queries.
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

void SpreadsheetExportWindow::exportProducts()
{
    exportFile(SpreadsheetExport::ProductsSql, QStringLiteral("ImpProduto"), true);
}

void SpreadsheetExportWindow::exportSuppliers()
{
    exportFile(SpreadsheetExport::SuppliersSql, QStringLiteral("ImpForne"), false);
}

void SpreadsheetExportWindow::exportFile(const QString &sql, const QString &prefix, bool money)
{
    // Runs on every way out, whether normal or by exception, so the next export starts from an
    // empty bar.
    const auto reset = qScopeGuard([this] { m_progress->setValue(0); });
    DB->RunOnQuery(QStringLiteral("atualiza"), sql, QStringLiteral("open"));
    const QString content = SpreadsheetExport::text(DB->Atualiza, money,
                                                    [this](int recNo, int count) { advanceProgress(recNo, count); });
    // The name uses the time after the rows have been read, not the time the button was pressed.
    const QString path = SpreadsheetExport::fileName(prefix, Clock::now().time());
    // A file that could not be written is not opened: the error box says why.
    SpreadsheetExport::write(path, SpreadsheetExport::windows1252(content));
    Dialogs::openFile(path);
}

void SpreadsheetExportWindow::advanceProgress(int recNo, int recordCount)
{
    // position = recNo × 10000 / ((count − 1) × 100), which is recNo × 100 / (count − 1). With 5
    // rows, row 3 gives 30000 / 400 = 75, and row 5 gives 125, clamped to 100.
    const qint64 divisor = qint64(recordCount - 1) * 100;
    if (divisor == 0)
        return; // one row: the update is skipped
    const int position = int(std::clamp<qint64>(qint64(recNo) * 10000 / divisor, 0, 100));
    // The bar is set only when the value changes, and repaint paints it at once while text is
    // still looping without returning to the event loop.
    if (position != m_progress->value()) {
        m_progress->setValue(position);
        m_progress->repaint();
    }
}

// accept, reject and the window's close all end here, so the shared queries are closed however the
// dialog is left. With no DB this step is skipped.
void SpreadsheetExportWindow::done(int result)
{
    if (DB) {
        try {
            DB->CloseSharedQueries();
        } catch (const AppError &) {
            // Closing a query that failed to close changes nothing for the operator.
        }
    }
    QDialog::done(result);
}
