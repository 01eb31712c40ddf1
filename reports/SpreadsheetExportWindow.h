// The product and supplier registers written as semicolon-separated files for a spreadsheet.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QTime>

#include <functional>

class QProgressBar;
class SharedQuery;

namespace SpreadsheetExport {

inline const QString ProductsSql =
    QStringLiteral("select codigo,nome,fornecedor,custo,valor,CLASSE  from produtos order by codigo");
inline const QString SuppliersSql = QStringLiteral(
    "select codigo,nome,endereco,cidade,estado,cep,fone,email,cnpj,estadual  from fornecedor order by codigo");

// The file of an export started at that time: the company folder, the
// prefix (ImpProduto, ImpForne), the seconds and ".csv".
QString fileName(const QString &prefix, const QTime &time);
// The rows of the query as the file holds them: the column names as the
// database returns them, then one line per row, every field followed by ";"
// and every line by CR LF. The code is written "Cod:" and the code; with
// money, CUSTO and VALOR are written with two decimals (0,00 when empty).
// Fields are not quoted: spreadsheets and the other copies of the program
// read the files as they are.
QString text(const SharedQuery &rows, bool money, const std::function<void(int, int)> &progress = {});
// The text in the Windows-1252 code page the Brazilian systems use; a
// character outside it is written "?".
QByteArray windows1252(const QString &text);
// Writes the bytes, replacing a file of that name; AppError when it cannot.
void write(const QString &path, const QByteArray &bytes);

} // namespace SpreadsheetExport

// "Exporta para Excel": writes the product or the supplier register to a
// file in the company folder and hands it to the desktop's program for
// spreadsheets. The window stays open; closing it runs CloseSharedQueries.
//
// Object names: BitBtn1 "Exportar Arquivo de Produtos", BitBtn2 "Exportar
// Arquivo de Fornecedores", BitBtn3 "Retornar", ProgressBar1.
class SpreadsheetExportWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SpreadsheetExportWindow(QWidget *parent = nullptr);

    void exportProducts();
    void exportSuppliers();
    void done(int result) override;

private:
    void exportFile(const QString &sql, const QString &prefix, bool money);
    void advanceProgress(int recNo, int recordCount);

    QProgressBar *m_progress;
};
