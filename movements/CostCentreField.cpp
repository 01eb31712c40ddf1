/*
 * Keeps a cost-centre code field, a list of centres and a name label in step, all read through the
 * shared genero query.
 */
#include "movements/CostCentreField.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Parse.h"
#include "data/SqlLiterals.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace CostCentreField {

void fill(QComboBox *list)
{
    list->clear();
    DB->RunOnQuery(QStringLiteral("genero"), QStringLiteral("select * from genero order by codigo"),
                   QStringLiteral("open"));
    SharedQuery &centres = DB->Genero;
    // Each entry is the code padded into 10 characters, then " - " and the name.
    for (centres.first(); !centres.eof(); centres.next())
        list->addItem(PadNumber(QStringLiteral("#0"), 10, centres.number(QStringLiteral("CODIGO")))
                      + QStringLiteral(" - ") + centres.text(QStringLiteral("GENERO")));
    if (list->count() > 0)
        list->setCurrentIndex(0);
}

// The first 10 characters hold the padded code, so trimming them gives the bare code, for example
// "12".
void takeChosen(const QComboBox *list, QLineEdit *code) { code->setText(list->currentText().left(10).trimmed()); }

void lookUp(QLineEdit *code, QLabel *name)
{
    // Text that is not an integer becomes 0 before it reaches the query.
    if (!Parse::tryInteger(code->text()))
        code->setText(QStringLiteral("0"));
    DB->RunOnQuery(QStringLiteral("genero"),
                   QStringLiteral("select * from genero where codigo = ") + QuoteSql(code->text().trimmed()),
                   QStringLiteral("open"));
    if (DB->Genero.isEmpty()) {
        code->setText(QStringLiteral("0"));
        name->clear();
        return;
    }
    name->setText(DB->Genero.text(QStringLiteral("GENERO")));
}

} // namespace CostCentreField
