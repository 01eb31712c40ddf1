// What the printed reports share: the company block, page numbers, group names.
#pragma once

#include "reports/engine/ReportEngine.h"

#include <QString>

// What every layout of the stock reports shares: the page header with the
// company block, the standard fonts, and the group name lookup.
namespace ReportCommon {

// The first row of Empresa, read when a layout is created.
struct Company
{
    QString empresa, endereco, cidade, estado, cnpj;
    QString iestadual; // printed by the order forms only
};
// Opens the data module's company dataset ("Select * from empresa").
Company readCompany();

inline const QString TitlePrefix = QStringLiteral("Controle de Estoque - ");

// Usable width of a Letter or A4 page between 10 mm margins, in pixels.
inline constexpr qreal LetterWidth = 740;

// The page header: title centred at the top, then EMPRESA, ENDEREÇO,
// CIDADE/ESTADO and CNPJ (with DATA and the current date and time when
// withDate) one per line, a rule under it. Returns the height it takes; the
// band's height is set to it. Items: "Titulo", "Empresa", "Endereco",
// "Cidade", "Estado", "Cnpj", "Data".
qreal addCompanyHeader(ReportBand &band, const QString &title, const Company &company, qreal width,
                       bool withDate = true, qreal bodyPoints = 8);

// "Pagina" and the page number at the top right of the header.
void addPageNumberTopRight(ReportBand &band, qreal width, qreal bodyPoints = 8);

// "DATA" and the current date and time at the top right of the header, for
// the layouts whose company block goes without them.
void addDateTopRight(ReportBand &band, qreal width, qreal bodyPoints = 8);

// Name of a product group: "select * from tipos where codigo = " + code, on
// the shared query "Tipos"; empty when there is no such group.
QString groupName(const QString &code);

// The code at the head of a list item ("0012 - FERRAGENS", "000012-FERRAGENS",
// "000012  -  CENTRO"): all of it before the first "-", trimmed, so codes
// longer than the list's mask come whole.
QString listCode(const QString &listText);

// A condition on a text column that holds a code ("classe ='0012' or classe
// ='12'"): the code as given, then as written without leading zeros and as
// padded to paddedWidth digits, each spelling once. The registers store the
// code as typed while lists show it padded, and older rows carry either.
// prefix is the statement's own text before the value ("classe =").
QString codeCondition(const QString &prefix, const QString &code, int paddedWidth);

} // namespace ReportCommon
