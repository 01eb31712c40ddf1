// What the customer and supplier listings share: the order choice and the three-line records.
#pragma once

#include "reports/engine/QueryRows.h"
#include "reports/engine/ReportEngine.h"
#include "reports/engine/ReportWindow.h"

#include <functional>
#include <memory>

class QRadioButton;

// Layout of a customer or supplier listing (A4 portrait): a three-line
// column header and three lines per record with a rule under each:
//   CODIGO, NOME DO ..., ENDEREÇO
//   CIDADE, ESTADO, CEP, CNPJ, I.ESTADUAL
//   TELEFONE, FAX
// Each listing gives its own page header.
class ContactListingReport : public Report
{
public:
    // A4 between 10 mm margins, in pixels.
    static constexpr qreal Width = 718;

protected:
    ContactListingReport(const SharedQuery &rows, const QString &nameCaption);

private:
    QueryRows m_rows;
};

// The selection window of a listing: "| Ordem de Impressao |" ("Codigo" or
// "Alfabetica"), the listing's label, "&Imprimir" and "&Retornar". Printing
// opens the shared query with the chosen order, previews the layout and
// closes the window. Shared queries are left open when it closes.
//
// Object names: RadioGroup1 with RadioButton1 "Codigo" and RadioButton2
// "Alfabetica", Label1 the listing's label, BitBtn1 "&Imprimir",
// BitBtn2 "&Retornar", ProgressBar1.
class ContactListingWindow : public ReportWindow
{
    Q_OBJECT
public:
    struct Config
    {
        QString objectName;
        QString caption;
        QString stripTitle;
        QString label;
        QString queryKey;
        QString byName;   // the statement for "Alfabetica"
        QString byCode;   // the statement for "Codigo"
        std::function<std::unique_ptr<Report>(const SharedQuery &rows)> makeLayout;
    };

    void print();

protected:
    ContactListingWindow(QWidget *parent, const Config &config);

private:
    Config m_config;
    QRadioButton *m_byCode;
    QRadioButton *m_byName;
};
