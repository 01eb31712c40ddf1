/*
 * Builds the parameter dialog that reports share: a title band, a framed panel, Print and Close
 * buttons and a thin bottom strip. Callers stack controls in the panel with the add methods, each
 * of which appends to m_panelLayout, so controls appear in the order of the calls. present
 * generates the report, then prints it at once or opens the preview, depending on the output
 * choice. advanceProgress moves the bar while a report runs, and done closes shared queries when
 * asked to.
 */
#include "reports/engine/ReportWindow.h"

#include "data/Clock.h"
#include "data/Database.h"
#include "data/Format.h"
#include "reports/engine/ReportEngine.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Look.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A fixed-height band filled with Look::BandDark. Auto-fill is needed for the palette colour to be
// painted.
QFrame *strip(QWidget *parent, const QString &name, int height)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFixedHeight(height);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, Look::BandDark);
    f->setPalette(p);
    return f;
}

} // namespace

ReportWindow::ReportWindow(QWidget *parent, const QString &caption, const QString &stripTitle,
                           const QString &closeCaption)
    : QDialog(parent)
{
    setWindowTitle(caption);
    Look::setFace(this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *title = new TitleBand(stripTitle, Look::BandDark, this, 24);
    title->setObjectName(QStringLiteral("TitleStrip"));
    outer->addWidget(title);

    auto *body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(16, 12, 16, 12);
    m_panel = new QFrame(body);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    static_cast<QFrame *>(m_panel)->setFrameShape(QFrame::StyledPanel);
    m_panelLayout = new QVBoxLayout(m_panel);
    bodyLayout->addWidget(m_panel, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_print = new QPushButton(QStringLiteral("&Imprimir"), body);
    m_print->setObjectName(QStringLiteral("BitBtn1"));
    m_print->setAutoDefault(false);
    m_close = new QPushButton(closeCaption, body);
    m_close->setObjectName(QStringLiteral("BitBtn2"));
    m_close->setAutoDefault(false);
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);
    buttons->addStretch();
    bodyLayout->addLayout(buttons);
    outer->addWidget(body, 1);

    outer->addWidget(strip(this, QStringLiteral("BottomStrip"), 8));

    // Close rejects the dialog, which ends in done below.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

ReportWindow::~ReportWindow() = default;

QGroupBox *ReportWindow::addOutputChoice(const QString &caption)
{
    auto *box = new QGroupBox(caption, m_panel);
    box->setObjectName(QStringLiteral("Opcao"));
    auto *row = new QHBoxLayout(box);
    m_printer = new QRadioButton(QStringLiteral("Impressora"), box);
    m_printer->setObjectName(QStringLiteral("OpcaoImpressora"));
    m_video = new QRadioButton(QStringLiteral("Video/Impressora"), box);
    m_video->setObjectName(QStringLiteral("OpcaoVideo"));
    // Video/Impressora, the preview, is the default choice.
    m_video->setChecked(true);
    row->addWidget(m_printer);
    row->addWidget(m_video);
    m_panelLayout->addWidget(box);
    return box;
}

QLineEdit *ReportWindow::addDate(const QString &caption)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(caption, m_panel);
    auto *date = new QLineEdit(m_panel);
    date->setObjectName(QStringLiteral("MaskEdit1"));
    date->setInputMask(QStringLiteral("99/99/00;_"));
    date->setFixedWidth(90);
    // The field starts with today's date in short form.
    date->setText(Format::shortDate(Clock::today()));
    label->setBuddy(date);
    row->addWidget(label);
    row->addWidget(date);
    row->addStretch();
    m_panelLayout->addLayout(row);
    return date;
}

QComboBox *ReportWindow::addList(const QString &caption)
{
    auto *label = new QLabel(caption, m_panel);
    auto *list = new QComboBox(m_panel);
    list->setObjectName(QStringLiteral("ComboBox1"));
    list->setMinimumWidth(320);
    label->setBuddy(list);
    m_panelLayout->addWidget(label);
    m_panelLayout->addWidget(list);
    return list;
}

QList<QRadioButton *> ReportWindow::addChoice(const QString &caption, const char *name, const QList<Option> &options)
{
    auto *box = new QGroupBox(caption, m_panel);
    box->setObjectName(QLatin1String(name));
    auto *row = new QHBoxLayout(box);
    QList<QRadioButton *> buttons;
    // No button starts checked, so the caller picks the default from the returned list, which is
    // in the order of the options.
    for (const Option &option : options) {
        auto *button = new QRadioButton(option.text, box);
        button->setObjectName(QLatin1String(option.name));
        row->addWidget(button);
        buttons << button;
    }
    m_panelLayout->addWidget(box);
    return buttons;
}

QGroupBox *ReportWindow::addProgress()
{
    auto *box = new QGroupBox(QStringLiteral("Progresso"), m_panel);
    box->setObjectName(QStringLiteral("Progresso"));
    auto *row = new QHBoxLayout(box);
    m_progress = new QProgressBar(box);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar runs from 0 to 100, the percentage that advanceProgress computes.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    row->addWidget(m_progress);
    m_panelLayout->addWidget(box);
    return box;
}

ReportWindow::Period ReportWindow::addPeriod()
{
    auto *row = new QHBoxLayout;
    auto makeDate = [&](const char *name, const QString &caption) {
        auto *label = new QLabel(caption, m_panel);
        auto *edit = new QLineEdit(m_panel);
        edit->setObjectName(QLatin1String(name));
        // 9 an optional digit, 0 a required one: the day and month may be
        // typed with one digit, the year always with two.
        edit->setInputMask(QStringLiteral("99/99/00;_"));
        edit->setFixedWidth(90);
        edit->setToolTip(PeriodHint);
        label->setBuddy(edit);
        row->addWidget(label);
        row->addWidget(edit);
        return edit;
    };
    Period period;
    period.first = makeDate("MaskEdit1", QStringLiteral("Periodo"));
    period.last = makeDate("MaskEdit2", QStringLiteral("a "));
    row->addStretch();
    m_panelLayout->addLayout(row);
    return period;
}

// False unless the output choice was added and Impressora is checked.
bool ReportWindow::printAtOnce() const { return m_printer && m_printer->isChecked(); }

void ReportWindow::advanceProgress(int recNo, int recordCount)
{
    if (!m_progress)
        return;
    // position is recNo * 100 / (recordCount - 1), worked in 64 bits so recNo * 10000 cannot
    // overflow: record 50 of 201 gives 50 * 10000 / 20000 = 25. A single record gives a zero
    // divisor and leaves the bar as it is, while a count of 0 gives a negative divisor and is
    // clamped to 0.
    const qint64 divisor = qint64(recordCount - 1) * 100;
    if (divisor == 0)
        return;
    // The last rows give a little over 100: the bar stays full.
    const int position = int(std::clamp<qint64>(qint64(recNo) * 10000 / divisor, 0, 100));
    // Unchanged values skip the repaint. The repaint paints at once rather than waiting for an
    // event loop that the running report may not reach.
    if (position == m_progress->value())
        return;
    m_progress->setValue(position);
    m_progress->repaint();
}

void ReportWindow::resetProgress()
{
    if (m_progress)
        m_progress->setValue(0);
}

// 0 when the window has no progress bar.
int ReportWindow::progressPosition() const { return m_progress ? m_progress->value() : 0; }

void ReportWindow::setStandardPrintHint() { m_print->setToolTip(PrintHint); }

void ReportWindow::setPeriodHints(const QList<QWidget *> &dateFields)
{
    for (QWidget *w : dateFields)
        w->setToolTip(PeriodHint);
}

void ReportWindow::present(Report &report)
{
    // The document is built before the output choice is read, and the path that printNow returns
    // is not used here.
    const ReportDocument document = report.generate();
    if (printAtOnce())
        ReportOutput::printNow(document);
    else
        ReportOutput::preview(document, this);
}

void ReportWindow::done(int result)
{
    // Accept, reject and closing the window all end here, so shared queries are closed on every
    // way out when m_closeShared is set and a database exists.
    if (m_closeShared && DB)
        DB->CloseSharedQueries();
    QDialog::done(result);
}
