/*
 * Asks for the first stock quantity and date of the product in SelectedCode and writes them as one
 * ledger row in estfic. The constructor fills the date from InitialStockDate, and confirm stores
 * the typed date back there, so the next product starts with it. Every close passes through done,
 * which calls writeOnClose once. The row is written only if the quantity is a number and the date
 * parses.
 */
#include "registries/InitialStockWindow.h"

#include "data/Format.h"
#include "data/Globals.h"
#include "data/Parse.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "data/Database.h"
#include "data/WorkingCopy.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/Widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// registry may be null; then no record is positioned on closing.
InitialStockWindow::InitialStockWindow(QWidget *parent, WorkingCopy *registry) : QDialog(parent), m_registry(registry)
{
    setObjectName(QStringLiteral("TFormEstIni"));
    setWindowTitle(QStringLiteral("Estoque Inicial"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    Look::setFace(this);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Informe o Estoque Inicial"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont f = title->font();
    f.setBold(true);
    f.setPixelSize(16);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto *fields = new QGridLayout;
    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("MaskEdit1"));
    // Day and month may be typed with one digit, the year always with two.
    m_date->setInputMask(QStringLiteral("00/00/99;_"));
    m_date->setText(InitialStockDate.isValid() ? Format::shortDate(InitialStockDate) : QString());
    m_date->setMaximumWidth(90);
    m_quantity = new QLineEdit(QStringLiteral("0"), this);
    m_quantity->setObjectName(QStringLiteral("Edit1"));
    m_quantity->setAlignment(Qt::AlignRight);
    Edits::decimalComma(m_quantity);
    auto *dateLabel = new QLabel(QStringLiteral("Data"), this);
    dateLabel->setObjectName(QStringLiteral("Label2"));
    dateLabel->setBuddy(m_date);
    auto *quantityLabel = new QLabel(QStringLiteral("Estoque"), this);
    quantityLabel->setObjectName(QStringLiteral("Label3"));
    quantityLabel->setBuddy(m_quantity);
    fields->addWidget(dateLabel, 0, 0);
    fields->addWidget(m_date, 1, 0);
    fields->addWidget(quantityLabel, 0, 1);
    fields->addWidget(m_quantity, 1, 1);
    layout->addLayout(fields);

    // Not a default button: Enter in "Data" would close the window and write
    // the quantity still 0, and the product would never be asked again.
    m_confirm = makeButton("BitBtn1", QStringLiteral("&Confirme"), this);
    layout->addWidget(m_confirm, 0, Qt::AlignRight);
    onSignal(m_confirm, &QPushButton::clicked, this, &InitialStockWindow::confirm);

    // Enter moves from "Data" to "Estoque" and from there to "Confirme".
    auto *enter = new EnterChain(this);
    enter->link(m_date, m_quantity);
    enter->link(m_quantity, m_confirm);

    // The window is at least 280 pixels wide and cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(280, 0)));
    // The focus starts on the quantity, not on the pre-filled date.
    m_quantity->setFocus();
}

void InitialStockWindow::confirm()
{
    // An invalid date is refused here with the conversion error; the window stays.
    InitialStockDate = Parse::date(m_date->text());
    // Reached only with a valid date; accept ends in done, which writes the row.
    accept();
}

void InitialStockWindow::done(int result)
{
    // m_closed makes the write happen once even if done is called again.
    if (!m_closed) {
        m_closed = true;
        guarded([this] { writeOnClose(); });
    }
    QDialog::done(result);
}

void InitialStockWindow::writeOnClose()
{
    // Positions the product window's copy on the product being stocked before the insert.
    if (m_registry)
        m_registry->locate(QStringLiteral("CODIGO"), SelectedCode.trimmed());
    const QString quantity = m_quantity->text();
    const QString date = m_date->text();
    // A non-numeric quantity or an unreadable date writes nothing; the window still closes, so no
    // initial stock is recorded.
    if (IsNumber(quantity) != QLatin1String("S") || !Parse::tryDate(date)) {
        Dialogs::message(QStringLiteral("    valor tem quer ser numerico      "));
        return;
    }
    // A quantity of 0 still writes the row: the product then has a movement
    // and is not asked for again.
    DB->RunOnQuery(QStringLiteral("atualiza"),
                      QStringLiteral("insert into estfic (id,codigo,data,historico,entrada) values (GEN_ID(ESTFIC,1),")
                          + QuoteSql(SelectedCode.trimmed()) + QLatin1Char(',') + SqlDate(date) + QLatin1Char(',')
                          + QuoteSql(QStringLiteral("Estoque Inicial")) + QLatin1Char(',')
                          + QuoteSql(SqlNumber(Parse::number(quantity))) + QLatin1Char(')'),
                      QStringLiteral("exec"));
}
