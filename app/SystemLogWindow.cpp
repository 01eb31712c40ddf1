/*
 * Lets the operator print the system log. Three radio buttons choose the last 100 entries, the
 * last 200 or all of them. Confirmar turns that choice into a select through statementFor, runs it
 * on the shared pesquisa query and previews a SystemLogReport built over the result. The dialog
 * stays open after the preview, so several prints can follow one another; Retornar rejects it.
 */
#include "app/SystemLogWindow.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "reports/SystemLogReport.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/Widgets.h"

#include <QButtonGroup>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

SystemLogWindow::SystemLogWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormLogs"));
    setWindowTitle(QStringLiteral(":: Relatorio de Log do Sistema"));
    setModal(true);
    setFixedSize(407, 266);
    Look::setFace(this);

    auto *band = new TitleBand(QStringLiteral("Log do Sistema"), Look::BandDark, this);
    band->setObjectName(QStringLiteral("Panel1"));
    band->setGeometry(0, 0, 407, 41);

    const QColor navy(0, 0, 128);
    for (QLabel *label : {makeLabel(this, "Label1", QStringLiteral("Relatório de controle de acesso"),
                                    QRect(0, 52, 407, 20), true, Qt::AlignCenter),
                          makeLabel(this, "Label2", QStringLiteral("Cadastro e alteração do sistema"),
                                    QRect(0, 74, 407, 20), true, Qt::AlignCenter)}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, navy);
        label->setPalette(p);
    }

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("RadioGroup1"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(24, 108, 359, 50);
    auto *group = new QButtonGroup(this);
    const char *const captions[] = {"Ultimos 100", "Ultimos 200", "Todos"};
    for (int i = 0; i < 3; ++i) {
        m_choices[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
        m_choices[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        m_choices[i]->setGeometry(12 + i * 115, 14, 110, 22);
        // The group makes the three buttons exclusive and gives each one its index as its id, the
        // same 0 to 2 that statementFor expects.
        group->addButton(m_choices[i], i);
    }
    m_choices[0]->setChecked(true);

    m_retornar = makeButton("BitBtn2", QStringLiteral("&Retornar"), this);
    m_retornar->setGeometry(64, 190, 120, 36);
    m_confirmar = makeButton("BitBtn1", QStringLiteral("&Confirmar"), this);
    m_confirmar->setGeometry(223, 190, 120, 36);

    auto *bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("BottomStrip"));
    bottom->setGeometry(0, 258, 407, 8);
    bottom->setAutoFillBackground(true);
    QPalette p = bottom->palette();
    p.setColor(QPalette::Window, Look::BandDark);
    bottom->setPalette(p);

    connect(m_retornar, &QPushButton::clicked, this, &QDialog::reject);
    onSignal(m_confirmar, &QPushButton::clicked, this, &SystemLogWindow::print);
}

QString SystemLogWindow::statementFor(int choice)
{
    switch (choice) {
    case 0:
        return QStringLiteral("select first 100 * from logs order by id desc");
    case 1:
        return QStringLiteral("select first 200 * from logs order by id desc");
    default:
        return QStringLiteral("select * from logs order by id desc");
    }
}

void SystemLogWindow::print()
{
    // Disabled while the print runs, so a second click cannot start another preview over the same
    // query.
    m_confirmar->setEnabled(false);
    // However the print ends, the button comes back and the shared queries close.
    const auto after = qScopeGuard([this] {
        m_confirmar->setEnabled(true);
        // DB is tested before the close, so when there is no database object the guard only brings
        // the button back.
        if (DB)
            DB->CloseSharedQueries();
    });
    int choice = 0;
    // The group is exclusive, so the loop finds the one checked index; if no button were checked,
    // choice would stay 0.
    for (int i = 0; i < 3; ++i)
        if (m_choices[i]->isChecked())
            choice = i;
    DB->RunOnQuery(QStringLiteral("pesquisa"), statementFor(choice), QStringLiteral("open"));
    SystemLogReport layout(DB->Pesquisa);
    layout.setCompanyLine(QStringLiteral("Empresa.:") + CurrentCompanyName);
    ReportOutput::preview(layout.generate(), this);
}
