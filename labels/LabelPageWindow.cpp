/*
 * Shows a dialog with Lines code fields, one for each printed row. print normalises every code and
 * looks it up in produtos. A product that is found fills each column of its row with the same
 * slot. An empty or unknown code leaves an empty row, so the rows below keep their places on the
 * sheet. The rows are handed to LabelPageReport, the report is previewed, and then the dialog
 * closes.
 */
#include "labels/LabelPageWindow.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "labels/LabelLayout.h"
#include "labels/LabelPageReport.h"
#include "reports/engine/ReportCommon.h"
#include "reports/engine/ReportPreview.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/Widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LabelPageWindow::LabelPageWindow(QWidget *parent, bool a4) : QDialog(parent), m_a4(a4)
{
    setObjectName(QStringLiteral("TFormEtiqForm"));
    setWindowTitle(QStringLiteral(".: Imprmir Pagina :."));
    Look::setFace(this);

    auto *outer = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Informar Codigo"), this);
    heading->setObjectName(QStringLiteral("Label16"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    outer->addWidget(heading);

    auto *grid = new QGridLayout;
    for (int i = 0; i < Lines; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        LabelLayout::codeField(edit);
        grid->addWidget(new QLabel(QStringLiteral("Linha %1").arg(i + 1, 2, 10, QLatin1Char('0')), this), i, 0);
        grid->addWidget(edit, i, 1);
        m_lines.append(edit);
    }
    outer->addLayout(grid);
    m_print = makeButton("BitBtn1", QStringLiteral("Imprimir"), this);
    outer->addWidget(m_print);

    auto *enter = new EnterChain(this);
    for (int i = 0; i + 1 < Lines; ++i)
        enter->link(m_lines.at(i), m_lines.at(i + 1));
    enter->link(m_lines.last(), m_print);

    onSignal(m_print, &QPushButton::clicked, this, &LabelPageWindow::print);
    m_lines.first()->setFocus(Qt::OtherFocusReason);
}

void LabelPageWindow::print()
{
    // Each print starts from fresh rows, so an earlier press leaves nothing behind.
    m_rows.clear();
    int counter = 0;
    for (QLineEdit *edit : m_lines) {
        const QString code = NormalizeProductCode(edit->text());
        // The normalised code is written back so the field shows what was looked up.
        edit->setText(code);
        LabelRow row;
        if (!code.isEmpty()) {
            DB->RunOnQuery(QStringLiteral("produtos"),
                           QStringLiteral("select * from produtos where codigo = ") + QuoteSql(code),
                           QStringLiteral("open"));
            // The result is read from the shared Produtos query that the call above opened under
            // the name produtos.
            SharedQuery &q = DB->Produtos;
            q.first();
            if (!q.isEmpty()) {
                const double cost = LabelRows::numberOf(q.value(QStringLiteral("custo")));
                const LabelSlot slot{q.text(QStringLiteral("codigo")).left(LabelRows::CodeLength),
                                     q.text(QStringLiteral("nome")).left(LabelRows::NameLength),
                                     Format::FormatFloat(QStringLiteral("0.00"), cost).trimmed(), cost};
                for (int i = 0; i < LabelPageReport::Columns; ++i)
                    row.places.append(slot);
                row.index = LabelRows::sortKey(slot.code, counter);
            }
        }
        m_rows.append(row);
    }
    LabelPageReport layout(m_rows, ReportCommon::readCompany().empresa, m_a4);
    ReportOutput::preview(layout.generate(), this);
    // The dialog closes after the report has been handed to the preview.
    accept();
}
