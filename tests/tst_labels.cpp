// Barcode labels: the large sheet and its page mode, the thermal strip, the small sheet, their settings files.
#include "tests/support/Gui.h"
#include "tests/support/TestEnv.h"

#include "app/Openers.h"
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "labels/Barcode.h"
#include "labels/LabelPageReport.h"
#include "labels/LabelPageWindow.h"
#include "labels/LabelSettings.h"
#include "labels/LargeLabelSettingsWindow.h"
#include "labels/LargeLabelsReport.h"
#include "labels/LargeLabelsWindow.h"
#include "labels/SmallLabelSettingsWindow.h"
#include "labels/SmallLabelsReport.h"
#include "labels/SmallLabelsWindow.h"
#include "labels/ThermalLabelsReport.h"
#include "labels/ThermalLabelsWindow.h"
#include "reports/engine/ReportPreview.h"
#include "ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <memory>

namespace {

struct Product
{
    QString codigo, nome;
    QVariant custo, valor;
};

int s_id = 0;

// Builds one insert with every value written as a literal; each call takes the next id from s_id,
// so ids stay unique for the life of the process, across every database a test opens.
void insert(Database &logon, const Product &p)
{
    auto number = [](const QVariant &v) { return v.isNull() ? QStringLiteral("null") : QuoteSql(SqlNumber(v.toDouble())); };
    // The pre-increment makes the first inserted id 1 and never reuses an id.
    logon.runStatement(QStringLiteral("insert into produtos (id,codigo,nome,custo,valor) values (%1,%2,%3,%4,%5)")
                           .arg(++s_id)
                           .arg(QuoteSql(p.codigo), QuoteSql(p.nome), number(p.custo), number(p.valor)),
                       false);
}

// Products 000001 to 000007: cost n,5 and sale price n0 (000003 has no cost).
void fill(Database &logon, int count = 7)
{
    // Codes are zero-padded to six digits: n = 3 gives "000003", "PRODUTO 3", a null cost and
    // value 30.0; n = 2 gives cost 2.5 and value 20.0.
    for (int n = 1; n <= count; ++n)
        insert(logon, {QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')), QStringLiteral("PRODUTO %1").arg(n),
                       n == 3 ? QVariant() : QVariant(n + 0.5), QVariant(n * 10.0)});
}

// Clicks the button with the next preview answered: keeps its document and
// saves it as a PDF when asked to.
ReportDocument previewOf(QPushButton *button, const QString &pdf = QString())
{
    // Stays a default document if no preview ever appears, so a test can check that nothing was
    // printed.
    ReportDocument doc;
    // The handler captures doc and pdf by reference, and doc is returned right after click(), so
    // the preview has to be answered during the click.
    Dialogs::queueModal([&](QDialog *dialog) {
        auto *preview = qobject_cast<ReportPreview *>(dialog);
        // Any other dialog is left alone, and doc stays empty.
        if (!preview)
            return;
        doc = preview->document();
        if (!pdf.isEmpty()) {
            // The file name is queued before Save is pressed, so the save prompt that Save opens
            // finds its answer waiting.
            Dialogs::queueText(pdf);
            preview->findChild<QPushButton *>("PreviewSave")->click();
        }
        // Closing the preview hands control back to the label window, which then decides whether
        // it closes itself.
        preview->findChild<QPushButton *>("PreviewClose")->click();
    });
    button->click();
    return doc;
}

// "code price" of every slot, slots joined by "|", one text per row.
QStringList rowTexts(const QList<LabelRow> &rows)
{
    QStringList out;
    for (const LabelRow &row : rows) {
        QStringList cells;
        for (const LabelSlot &s : row.places)
            cells << (s.code + ' ' + s.price).trimmed();
        // A row of four slots gives "a|b|c|d"; an empty row gives "".
        out << cells.join('|');
    }
    return out;
}

// Every text item of the detail bands named prefix+column, row by row, "|" between columns.
QStringList detailTexts(const ReportDocument &doc, const QString &prefix, int columns)
{
    QStringList out;
    for (const ReportPage &page : doc.pages)
        for (const PlacedBand &band : page.bands) {
            // Header, footer and any other band kind are skipped, so there is one entry for each
            // printed label row.
            if (band.kind != ReportBand::Kind::Detail)
                continue;
            QStringList cells;
            // Columns are visited in order 0 to columns-1, and the item must be named exactly
            // prefix + column number; an item with empty text still adds a cell, which gives
            // results such as "PRODUTO 1|PRODUTO 2||".
            for (int c = 0; c < columns; ++c)
                for (const ReportItem &item : band.items)
                    if (item.name == prefix + QString::number(c))
                        cells << item.text;
            out << cells.join('|');
        }
    return out;
}

// Collects the top of each detail band across all pages; the difference between the first two tops
// is the row spacing that the tests compare with the settings.
QList<qreal> detailTops(const ReportDocument &doc)
{
    QList<qreal> tops;
    for (const ReportPage &page : doc.pages)
        for (const PlacedBand &band : page.bands)
            if (band.kind == ReportBand::Kind::Detail)
                tops << band.top;
    return tops;
}

QRectF itemRect(const ReportDocument &doc, const QString &name)
{
    // Looks only in the first band of the first page; value() returns an empty page or band when
    // there is none, so an empty document just finds nothing.
    for (const ReportItem &item : doc.pages.value(0).bands.value(0).items)
        if (item.name == name)
            return item.rect;
    // The not-found rectangle has width 0, so textsStayInTheirColumns fails on a missing item
    // instead of passing.
    return QRectF(-1, -1, 0, 0);
}

qreal itemX(const ReportDocument &doc, const QString &name) { return itemRect(doc, name).x(); }

// Each column's texts end before the next column begins: a long name is cut
// at its own label instead of running into the next one.
void textsStayInTheirColumns(const ReportDocument &doc, const QStringList &texts, int columns)
{
    for (const QString &text : texts)
        for (int c = 0; c + 1 < columns; ++c) {
            const QRectF here = itemRect(doc, text + QString::number(c));
            const QRectF next = itemRect(doc, text + QString::number(c + 1));
            QVERIFY2(here.width() > 90 && here.right() < next.left(),
                     qPrintable(QString("%1%2 ends at %3, the next column begins at %4")
                                    .arg(text).arg(c).arg(here.right()).arg(next.left())));
        }
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // Waits at most 120000 ms; if the program has not finished by then, the result is an empty
    // string, as if it had printed nothing.
    if (!p.waitForFinished(120000))
        return QString();
    // Only standard output is read; anything the program writes to standard error is ignored.
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The barcodes a scanner finds on the PDF printed at a printer's resolution,
// as zbarimg names them ("EAN-13:4006381333931"), each once, sorted.
QStringList decoded(const QString &pdf, int dpi = 300)
{
    const QString stem = pdf + QStringLiteral("-page");

    // Blocking call whose exit code is ignored: if the tool is missing, no PNG exists and the
    // result is an empty list, which the comparison then reports.
    QProcess::execute("pdftoppm", {"-r", QString::number(dpi), "-png", pdf, stem});
    QStringList symbols;
    for (int page = 1;; ++page) {
        QString png;
        // pdftoppm may name the pages "stem-1.png" or "stem-01.png"; both spellings are tried, and
        // the padded one wins if both exist.
        for (const QString &candidate :
             {QStringLiteral("%1-%2.png").arg(stem).arg(page), QStringLiteral("%1-%2.png").arg(stem).arg(page, 2, 10, QLatin1Char('0'))})
            if (QFile::exists(candidate))
                png = candidate;
        // The loop ends at the first page number with no image, so pages are read in order until
        // they run out.
        if (png.isEmpty())
            break;
        // With -q, zbarimg prints only one "TYPE:data" line per symbol found on the page.
        for (const QString &line : run("zbarimg", {"-q", png}).split('\n', Qt::SkipEmptyParts))
            symbols << line.trimmed();
    }
    // The scanner reports a symbol once however many labels carry it.
    symbols.removeDuplicates();
    // Sorting makes the result independent of page order and of where the labels sit on the sheet.
    symbols.sort();
    return symbols;
}

void writeSettings(const TestRoot &root, const QString &name, const QVariant &content)
{
    // A null content deletes the settings file so that the report runs on its built-in values; an
    // empty string would instead write an empty file.
    if (content.isNull())
        QFile::remove(root.install() + '/' + name);
    else
        root.writeFile(name, content.toString().toUtf8());
}

// A label window by a short name, opened as the menu opens it.
std::unique_ptr<QDialog> labelWindow(const QString &window)
{
    // Each window is built the way the menu builds it, so the constructor's reading of the product
    // range is part of what the test sees.
    if (window == "large")
        return std::make_unique<LargeLabelsWindow>();
    if (window == "thermal")
        return std::make_unique<ThermalLabelsWindow>();
    if (window == "small")
        return std::make_unique<SmallLabelsWindow>();
    if (window == "large settings")
        return std::make_unique<LargeLabelSettingsWindow>();
    if (window == "small settings")
        return std::make_unique<SmallLabelSettingsWindow>();
    // An unknown name aborts the whole test run rather than returning a null window.
    qFatal("no window %s", qPrintable(window));
}

// Puts every code in one single row: the name is "NOME " plus the code, the price is always
// "1,00", and the fourth field of each slot is 1.
QList<LabelRow> rowsOf(const QStringList &codes)
{
    QList<LabelRow> rows;
    LabelRow row;
    for (const QString &code : codes)
        row.places.append({code, QStringLiteral("NOME ") + code, QStringLiteral("1,00"), 1});
    // Always exactly one row, even for an empty code list.
    rows.append(row);
    return rows;
}

} // namespace

class TestLabels : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function: it drops any dialog answers still queued and resets globals
    // such as the company name and SelectedCode, which some tests change.
    void init()
    {
        Dialogs::resetTest();
        resetGlobals();
    }

    void menuOpensTheLabelWindows_data();
    void menuOpensTheLabelWindows();

    // the barcode layer
    void labelSymbology_data();
    void labelSymbology();

    // large labels
    void largeWindowAsOpened();
    void largeRows_data();
    void largeRows();
    void largeCodesNormalisedOnLeaving();
    void largeSheetTexts();
    void largeSheetBarcodesScan();
    void largeSettingsFallbacks_data();
    void largeSettingsFallbacks();
    void largeAdjustmentWindow();
    void savedRowHeightSpacesTheNextSheet();
    void pageWindowKeepsLinePositions();
    void pageSheetBands_data();
    void pageSheetBands();
    void enterWalksTheWindow_data();
    void enterWalksTheWindow();
    void closingClosesTheSharedQueries_data();
    void closingClosesTheSharedQueries();

    // thermal strip
    void thermalWindowAsOpened();
    void thermalQuantityKeys();
    void thermalRows_data();
    void thermalRows();
    void thermalStripPage();
    void thermalBarcodesScan();

    // small labels
    void smallRows_data();
    void smallRows();
    void smallSheet();
    void smallSettings_data();
    void smallSettings();
    void smallAdjustmentWindow();
    void smallBarcodesScan();
};

void TestLabels::menuOpensTheLabelWindows_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("window");
    // The row name is the menu caption, id is the key of the opener, and window is the object name
    // the opened dialog must carry.
    QTest::newRow("&H-Etiquetas Cod Barra (Grandes)") << "etigrande" << "TFormEtiqueta";
    QTest::newRow("I&-Etiqueta Argox") << "argox" << "TFormEtiqueta2";
    QTest::newRow("&Z-Etiquetas Cod Barra (Pequenas)") << "etipequena" << "TFormEtiqsimples";
}

void TestLabels::menuOpensTheLabelWindows()
{
    QFETCH(QString, id);
    QFETCH(QString, window);
    TestRoot root;
    auto logon = root.connect();
    // One product is inserted so that the window has a range to read when it opens.
    fill(*logon, 1);
    QString opened;
    // Records the name of whatever modal dialog the opener shows and rejects it, so the test never
    // blocks on it.
    Dialogs::queueModal([&](QDialog *dialog) {
        opened = dialog->objectName();
        dialog->reject();
    });
    QVERIFY(openers().contains(id));
    // Openers are called with a null parent, as from the main menu.
    openers().value(id)(nullptr);
    QCOMPARE(opened, window);
}

// ---- the barcode layer ----

void TestLabels::labelSymbology_data()
{
    QTest::addColumn<QString>("code");
    // otherwise is the symbology to fall back on when the code is not a valid EAN-13; symbology
    // and data are the expected result.
    QTest::addColumn<int>("otherwise");
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QString>("data");
    const int ean = int(Barcode::Symbology::Ean13), c39 = int(Barcode::Symbology::Code39),
              c93 = int(Barcode::Symbology::Code93), none = int(Barcode::Symbology::None);
    // The check digit is valid: the first twelve digits weighted 1,3,1,3… sum to
    // 4+0+0+18+3+24+1+9+3+9+9+9 = 89, and (10 − 9) mod 10 = 1 matches the last digit.
    QTest::newRow("13 digits") << "4006381333931" << c39 << ean << "4006381333931";
    QTest::newRow("13 digits, blanks trimmed") << " 4006381333931 " << c39 << ean << "4006381333931";
    // The same digits ending in 2 fail that check, so the fallback symbology is used and the data
    // is kept as it was.
    QTest::newRow("wrong check digit falls back") << "4006381333932" << c39 << c39 << "4006381333932";
    QTest::newRow("13 with letters falls back") << "ABC1234567890" << c39 << c39 << "ABC1234567890";
    QTest::newRow("six digits") << "000012" << c39 << c39 << "000012";
    QTest::newRow("six digits, thermal") << "000012" << c93 << c93 << "000012";
    QTest::newRow("wrong check digit, thermal") << "4006381333932" << c93 << c93 << "4006381333932";
    // "Ç" is outside the Code 39 character set, so no symbol is made and the data is empty instead
    // of a partial code.
    QTest::newRow("Code 39 lacks the character") << "PEÇA" << c39 << none << "";
    // A code made only of blanks trims to nothing and gives no symbol.
    QTest::newRow("empty") << "  " << c39 << none << "";
}

void TestLabels::labelSymbology()
{
    QFETCH(QString, code);
    QFETCH(int, otherwise);
    QFETCH(int, symbology);
    QFETCH(QString, data);
    const Barcode::Symbol s = Barcode::forLabel(code, Barcode::Symbology(otherwise));
    QCOMPARE(int(s.symbology), symbology);
    QCOMPARE(s.data, data);
    // isEmpty must agree with a symbology of None, the one case where nothing is drawn.
    QCOMPARE(s.isEmpty(), symbology == int(Barcode::Symbology::None));
    // Nothing is painted for a refused code, and the print goes on.
    QCOMPARE(bool(Barcode::painter(s)), !s.isEmpty());
}

// ---- large labels ----

void TestLabels::largeWindowAsOpened()
{
    TestRoot root;
    auto logon = root.connect();
    // Seven products are inserted, so the range fields must open on the first and the last code.
    fill(*logon);
    CurrentCompanyName = "Ferragens Silva";
    LargeLabelsWindow w;
    QCOMPARE(w.objectName(), QString("TFormEtiqueta"));
    QCOMPARE(w.windowTitle(), QString("Etiquetas Codigo de Barra"));
    QCOMPARE(child<QLabel>(w, "TitleStrip")->text(), QString("Etiqueta Codigo Barra- Grande"));
    QCOMPARE(child<QLineEdit>(w, "Edit1")->text(), QString("000001"));
    QCOMPARE(child<QLineEdit>(w, "Edit2")->text(), QString("000007"));
    // The company name appears upper-cased in Edit3.
    QCOMPARE(child<QLineEdit>(w, "Edit3")->text(), QString("FERRAGENS SILVA"));
    QCOMPARE(child<QCheckBox>(w, "CheckBox1")->text(), QString("Não imprimir com o preço de venda /Marca"));
    QVERIFY(!child<QCheckBox>(w, "CheckBox1")->isChecked());
    auto *option = child<QComboBox>(w, "ComboBox1");
    // Sixteen quantity options: index 0 is one of each, index 15 is sixty of each.
    QCOMPARE(option->count(), 16);
    QCOMPARE(option->itemText(0), QString("01 de cada"));
    QCOMPARE(option->itemText(1), QString("04 de cada"));
    QCOMPARE(option->itemText(2), QString("08 de cada"));
    QCOMPARE(option->itemText(15), QString("60 de cada"));
    QCOMPARE(option->currentIndex(), 0);
    // RadioButton4 and RadioButton5 are both checked, so the labels-per-line choice and the sheet
    // choice must be separate radio groups.
    QVERIFY(child<QRadioButton>(w, "RadioButton4")->isChecked());
    QCOMPARE(child<QRadioButton>(w, "RadioButton4")->text(), QString("4 p/linha"));
    QVERIFY(child<QRadioButton>(w, "RadioButton5")->isChecked());
    QCOMPARE(child<QRadioButton>(w, "RadioButton5")->text(), QString("Folha Carta"));
    QCOMPARE(child<QRadioButton>(w, "RadioButton6")->text(), QString("Folha A4"));
    QCOMPARE(child<QLabel>(w, "Label3")->text(), QString("16,93 x 44,45 mm  pimaco 6089"));
    QStringList buttons;
    for (const char *name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"})
        buttons << child<QPushButton>(w, name)->text();
    // The four buttons in name order: print, return, adjust the label on the sheet, format a page.
    QCOMPARE(buttons, QStringList({"Confirmar", "Retornar", "Ajustar Etiqueta na folha", "Formatar Pagina"}));
}

void TestLabels::largeRows_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("perLine");
    QTest::addColumn<bool>("noPrice");
    QTest::addColumn<QStringList>("rows");
    // The second label of a row shows the sale price, the others the cost.
    QTest::newRow("one each, four a line")
        << "1" << "5" << 0 << 4 << false
        << QStringList({"000001 1,50|000002 20,00|000003 0,00|000004 4,50",
                        "000005 5,50|000005 50,00|000005 5,50|000005 5,50"});
    QTest::newRow("one each, two a line")
        << "000001" << "000003" << 0 << 2 << false
        << QStringList({"000001 1,50|000002 20,00", "000003 0,00|000003 30,00"});
    QTest::newRow("one each, one a line") << "000002" << "000003" << 0 << 1 << false
                                          << QStringList({"000002 2,50", "000003 0,00"});
    // Four copies of one product give two full rows of four, and here every slot shows the cost,
    // the second one included.
    QTest::newRow("04 de cada: two rows of four at cost")
        << "000002" << "000002" << 1 << 4 << false
        << QStringList({"000002 2,50|000002 2,50|000002 2,50|000002 2,50",
                        "000002 2,50|000002 2,50|000002 2,50|000002 2,50"});
    // The rows still hold four slots although three a line is chosen.
    QTest::newRow("60 de cada: sixteen rows") << "000004" << "000004" << 15 << 3 << false
                                              << QStringList(16, "000004 4,50|000004 4,50|000004 4,50|000004 4,50");
    // With the price turned off, each slot is the bare code, and the row is padded with the last
    // product.
    QTest::newRow("no price") << "000001" << "000002" << 0 << 4 << true
                              << QStringList({"000001|000002|000002|000002"});
    // An empty range gives no rows and therefore no detail bands.
    QTest::newRow("range without products") << "000100" << "000200" << 0 << 4 << false << QStringList();
}

void TestLabels::largeRows()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, option);
    QFETCH(int, perLine);
    QFETCH(bool, noPrice);
    QFETCH(QStringList, rows);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    LargeLabelsWindow w;
    child<QLineEdit>(w, "Edit1")->setText(from);
    child<QLineEdit>(w, "Edit2")->setText(to);
    child<QComboBox>(w, "ComboBox1")->setCurrentIndex(option);
    // perLine picks the radio button by number, so the values 1, 2 and 4 select RadioButton1,
    // RadioButton2 and RadioButton4.
    child<QRadioButton>(w, QByteArray("RadioButton" + QByteArray::number(perLine)).constData())->setChecked(true);
    child<QCheckBox>(w, "CheckBox1")->setChecked(noPrice);
    // Recording starts just before the print, so the first recorded statement is the range query.
    logon->setRecording(true);
    const ReportDocument doc = previewOf(child<QPushButton>(w, "BitBtn1"));
    // Both ends of the range are passed through NormalizeProductCode before quoting, and the query
    // ends with a blank after codigo.
    QCOMPARE(logon->takeStatements().value(0),
             "select * from produtos where (codigo between " + QuoteSql(NormalizeProductCode(from)) + " and "
                 + QuoteSql(NormalizeProductCode(to)) + ") order by codigo ");
    QCOMPARE(rowTexts(w.rows()), rows);
    QCOMPARE(doc.name, QString("TFormEtiqBar"));
    // One detail band for each label row.
    QCOMPARE(detailTops(doc).size(), rows.size());
    // The window closes once the preview is closed.
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void TestLabels::largeCodesNormalisedOnLeaving()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    LargeLabelsWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *from = child<QLineEdit>(w, "Edit1");
    auto *to = child<QLineEdit>(w, "Edit2");
    from->setFocus();
    from->setText("12");
    // Return leaves the field, and leaving it pads a numeric code: "12" becomes "000012".
    QTest::keyClick(from, Qt::Key_Return);
    QCOMPARE(w.focusWidget(), to);
    QCOMPARE(from->text(), QString("000012"));
    to->setText("  AB-1 ");
    QTest::keyClick(to, Qt::Key_Return);
    QCOMPARE(w.focusWidget(), child<QPushButton>(w, "BitBtn1"));
    // A code with letters is only trimmed of blanks, not padded.
    QCOMPARE(to->text(), QString("AB-1"));
    // Nothing is printed by Enter alone.
    QVERIFY(Dialogs::shown().isEmpty());
    // The field keeps at most 14 characters, so a 15-character paste loses its last one.
    from->setText("123456789012345");
    QCOMPARE(from->text().size(), 14);
}

void TestLabels::largeSheetTexts()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    CurrentCompanyName = "COMERCIAL DE FERRAGENS E TINTAS LTDA";
    LargeLabelsWindow w;
    child<QLineEdit>(w, "Edit1")->setText("000001");
    child<QLineEdit>(w, "Edit2")->setText("000003");
    // RadioButton2 selects two labels a line, so columns 2 and 3 are expected empty for names and
    // codes.
    child<QRadioButton>(w, "RadioButton2")->setChecked(true);
    const QString pdf = root.root() + "/grandes.pdf";
    const ReportDocument doc = previewOf(child<QPushButton>(w, "BitBtn1"), pdf);
    // Company in every column, cut to 20; columns beyond two a line print nothing else.
    const QString company = "COMERCIAL DE FERRAGE";
    QCOMPARE(detailTexts(doc, "Empresa", 4), QStringList(2, QStringList(4, company).join('|')));
    QCOMPARE(detailTexts(doc, "Nome", 4), QStringList({"PRODUTO 1|PRODUTO 2||", "PRODUTO 3|PRODUTO 3||"}));
    QCOMPARE(detailTexts(doc, "Codigo", 4), QStringList({"000001 1,50|000002 20,00||", "000003 0,00|000003 30,00||"}));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QRegularExpression("PRODUTO 1\\s+PRODUTO 2")), qPrintable(text));
    QVERIFY(text.contains(QRegularExpression("000001 1,50\\s+000002 20,00")));
    // Two rows times four columns gives 8 copies of the cut name in the PDF.
    QCOMPARE(text.count(company), 8);
    QVERIFY(!text.contains("COMERCIAL DE FERRAGEN"));

    // With no price the code line is the code and a blank.
    LargeLabelsWindow again;
    child<QCheckBox>(again, "CheckBox1")->setChecked(true);
    // Edit1 keeps its opening value 000001, so this range holds one product, which fills a row of
    // four.
    child<QLineEdit>(again, "Edit2")->setText("000001");
    const ReportDocument bare = previewOf(child<QPushButton>(again, "BitBtn1"));
    QCOMPARE(detailTexts(bare, "Codigo", 4), QStringList({"000001 |000001 |000001 |000001 "}));
}

void TestLabels::largeSheetBarcodesScan()
{
    TestRoot root;
    auto logon = root.connect();
    // Five products at four a line make two rows; they print in code order, so "PEÇA" comes last.
    insert(*logon, {"000012", "PARAFUSO", 1.0, 2.0});
    insert(*logon, {"4006381333931", "TINTA", 1.0, 2.0});
    insert(*logon, {"4006381333932", "PINCEL", 1.0, 2.0});
    insert(*logon, {"ABC1234567890", "LIXA", 1.0, 2.0});
    insert(*logon, {"PEÇA", "SEM BARRAS", 1.0, 2.0});
    LargeLabelsWindow w;
    const QString pdf = root.root() + "/barras.pdf";
    const ReportDocument doc = previewOf(child<QPushButton>(w, "BitBtn1"), pdf);
    QCOMPARE(rowTexts(w.rows()).size(), 2);
    // A code no barcode takes prints its texts without bars.
    QVERIFY(detailTexts(doc, "Codigo", 4).last().startsWith("PEÇA "));
    // Four symbols for five products: "PEÇA" is not encoded, the code with a wrong check digit
    // falls back to Code 39, and only the valid 13-digit code becomes EAN-13.
    QCOMPARE(decoded(pdf), QStringList({"CODE-39:000012", "CODE-39:4006381333932", "CODE-39:ABC1234567890",
                                        "EAN-13:4006381333931"}));
}

void TestLabels::largeSettingsFallbacks_data()
{
    QTest::addColumn<QVariant>("file");
    // Eight values: [0] is the row spacing, [1]–[4] are the x of the four name columns, [5] is the
    // top margin in mm and [7] is the point size of the first item; the page report checks [0],
    // [4] and [5].
    QTest::addColumn<QList<int>>("sheet");
    QTest::addColumn<QList<int>>("page");
    QTest::newRow("no file") << QVariant() << QList<int>{71, 8, 184, 360, 536, 7, 16, 7}
                             << QList<int>{71, 8, 184, 360, 536, 7, 16, 7};
    QTest::newRow("whole file") << QVariant("75\n12\n190\n370\n550\n9\n18\n8\n")
                                << QList<int>{75, 12, 190, 370, 550, 9, 18, 8}
                                << QList<int>{75, 12, 190, 370, 550, 9, 18, 8};
    // Lines missing from a short file do not get the no-file values: the sheet report uses 213,
    // 385, 565, 11, 22 and 6 for them, while the page report keeps its own defaults.
    QTest::newRow("short file: missing lines are not numbers")
        << QVariant("75\n12\n") << QList<int>{75, 12, 213, 385, 565, 11, 22, 6}
        << QList<int>{75, 12, 184, 360, 536, 7, 16, 7};
    // "7O" ends in a letter, so it is not a number and gets the fallback (64 on the sheet, 71 on
    // the page); " 9 " with blanks around it is still read as 9.
    QTest::newRow("letters") << QVariant("7O\n12\nabc\n370\n550\n 9 \n18\nx\n")
                             << QList<int>{64, 12, 213, 370, 550, 9, 18, 6}
                             << QList<int>{71, 12, 184, 370, 550, 9, 18, 7};
    QTest::newRow("Restaurar Padrão") << QVariant("69\n10\n180\n360\n536\n7\n20\n6\n")
                                      << QList<int>{69, 10, 180, 360, 536, 7, 20, 6}
                                      << QList<int>{69, 10, 180, 360, 536, 7, 20, 6};
    // Rows of no height would leave a blank sheet.
    QTest::newRow("row height and font size zero")
        << QVariant("0\n12\n190\n370\n550\n9\n18\n0\n") << QList<int>{64, 12, 190, 370, 550, 9, 18, 6}
        << QList<int>{71, 12, 190, 370, 550, 9, 18, 0};
}

void TestLabels::largeSettingsFallbacks()
{
    QFETCH(QVariant, file);
    QFETCH(QList<int>, sheet);
    QFETCH(QList<int>, page);
    TestRoot root;
    auto logon = root.connect();
    writeSettings(root, "etiqueta1.INI", file);
    QList<LabelRow> rows = rowsOf({"000001", "000002", "000003", "000004"});
    // Repeating the first row gives a second detail band, which is needed to measure the spacing
    // from tops[1] − tops[0].
    rows.append(rows.first());

    LargeLabelsReport large(rows, 4, "EMPRESA", false);
    QCOMPARE(large.settings(), sheet);
    const ReportDocument doc = large.generate();
    const QList<qreal> tops = detailTops(doc);
    QCOMPARE(tops.value(1) - tops.value(0), qreal(sheet[0]));
    for (int c = 0; c < 4; ++c)
        QCOMPARE(itemX(doc, "Nome" + QString::number(c)), qreal(sheet[1 + c]));
    // Left and right margins stay at 10 mm and the bottom at 7 mm; only the top margin comes from
    // the file.
    QCOMPARE(doc.page.marginsMm, QMarginsF(10, sheet[5], 10, 7));
    QCOMPARE(doc.pages[0].bands[0].items[0].font.pointSizeF(), qreal(sheet[7]));
    // Checks that even with moved columns no text runs into the next label.
    textsStayInTheirColumns(doc, {"Empresa", "Nome", "Codigo"}, 4);

    LabelPageReport pageReport(rows, "EMPRESA");
    QCOMPARE(pageReport.settings(), page);
    const ReportDocument pageDoc = pageReport.generate();
    const QList<qreal> pageTops = detailTops(pageDoc);
    QCOMPARE(pageTops.value(1) - pageTops.value(0), qreal(page[0]));
    QCOMPARE(itemX(pageDoc, "Codigo3"), qreal(page[4]));
    QCOMPARE(pageDoc.page.marginsMm.top(), qreal(page[5]));
    textsStayInTheirColumns(pageDoc, {"Empresa", "Preco", "Codigo", "Nome"}, 4);
}

void TestLabels::largeAdjustmentWindow()
{
    TestRoot root;
    auto logon = root.connect();
    auto texts = [](LargeLabelSettingsWindow &w) { return w.texts(); };
    {
        LargeLabelSettingsWindow w;
        QCOMPARE(w.objectName(), QString("TFormAjuEti1"));
        QCOMPARE(w.windowTitle(), QString(".: Ajustar Etiqueta :."));
        // The window opens on the same values that "Restaurar Padrão" restores when no file
        // exists.
        QCOMPARE(texts(w), QStringList({"69", "10", "180", "360", "536", "7", "20", "6"}));
        QCOMPARE(w.focusProxy(), child<QLineEdit>(w, "Edit6"));
        QVERIFY(w.findChildren<QLabel *>().size() >= 10);
        child<QPushButton>(w, "BitBtn3")->click(); // Retornar writes nothing
        QVERIFY(!QFile::exists(root.install() + "/etiqueta1.INI"));
    }
    // The last two lines, the font fields, are empty in this file.
    root.writeFile("etiqueta1.INI", "70\n11\n181\n361\n537\n8\n\n\n");
    LargeLabelSettingsWindow w;
    // Empty font fields take 16 and 7.
    QCOMPARE(texts(w), QStringList({"70", "11", "181", "361", "537", "8", "16", "7"}));
    child<QPushButton>(w, "BitBtn2")->click(); // Restaurar Padrão
    QCOMPARE(texts(w), QStringList({"69", "10", "180", "360", "536", "7", "20", "6"}));
    QFile stored(root.install() + "/etiqueta1.INI");
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // Restoring the defaults only changes the fields; the file is untouched until Confirmar is
    // pressed.
    QCOMPARE(stored.readAll(), QByteArray("70\n11\n181\n361\n537\n8\n\n\n")); // nothing written yet
    stored.close();
    child<QLineEdit>(w, "Edit1")->setText(" 80 ");
    // Confirmar writes every field, trimmed, on a line of its own with a final newline, and closes
    // the window.
    child<QPushButton>(w, "BitBtn1")->click();
    QVERIFY(!w.isVisible());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), QByteArray("80\n10\n180\n360\n536\n7\n20\n6\n"));
}

void TestLabels::savedRowHeightSpacesTheNextSheet()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    LargeLabelsWindow w;
    // Answers the adjustment window opened by BitBtn3: the row height is set to 80 and confirmed.
    Dialogs::queueModal([](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), QString("TFormAjuEti1"));
        dialog->findChild<QLineEdit *>("Edit1")->setText("80");
        dialog->findChild<QPushButton *>("BitBtn1")->click();
    });
    child<QPushButton>(w, "BitBtn3")->click();
    // The next print reads the file saved just before it, so the seven products at four a line
    // give two rows 80 apart.
    const ReportDocument doc = previewOf(child<QPushButton>(w, "BitBtn1"));
    const QList<qreal> tops = detailTops(doc);
    QCOMPARE(tops.size(), 2);
    QCOMPARE(tops[1] - tops[0], qreal(80));
}

void TestLabels::pageWindowKeepsLinePositions()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    // Here the company name comes from the empresa table rather than from a global.
    logon->runStatement("update empresa set empresa = 'DISTRIBUIDORA DE PARAFUSOS DO NORTE'", false);
    LargeLabelsWindow large;
    LabelPageWindow *page = nullptr;
    ReportDocument doc;
    const QString pdf = root.root() + "/pagina.pdf";
    Dialogs::queueModal([&](QDialog *dialog) {
        page = qobject_cast<LabelPageWindow *>(dialog);
        QVERIFY(page);
        QCOMPARE(page->windowTitle(), QString(".: Imprmir Pagina :."));
        page->show();
        page->line(0)->setFocus();
        // "2" becomes "000002" once Return leaves the line.
        page->line(0)->setText("2");
        QTest::keyClick(page->line(0), Qt::Key_Return);
        QCOMPARE(page->focusWidget(), page->line(1));
        // A code with no product leaves its line empty, as an empty row.
        page->line(2)->setText("999"); // no such product
        page->line(3)->setText("000003");
        // line(14) is the fifteenth and last line, so Return there moves the focus to the print
        // button.
        page->line(14)->setFocus();
        QTest::keyClick(page->line(14), Qt::Key_Return);
        QCOMPARE(page->focusWidget(), page->findChild<QPushButton *>("BitBtn1"));
        // Enter on "Imprimir" prints.
        Dialogs::queueModal([&](QDialog *dialog) {
            auto *preview = qobject_cast<ReportPreview *>(dialog);
            QVERIFY(preview);
            doc = preview->document();
            Dialogs::queueText(pdf);
            preview->findChild<QPushButton *>("PreviewSave")->click();
            preview->findChild<QPushButton *>("PreviewClose")->click();
        });
        QTest::keyClick(page->focusWidget(), Qt::Key_Return);
        QCOMPARE(rowTexts(page->rows()).mid(0, 5),
                 QStringList({"000002 2,50|000002 2,50|000002 2,50|000002 2,50", "", "",
                              "000003 0,00|000003 0,00|000003 0,00|000003 0,00", ""}));
        // Rows are always fifteen, one for each line of the window, filled or not.
        QCOMPARE(page->rows().size(), 15);
        QCOMPARE(page->line(0)->text(), QString("000002"));
        QCOMPARE(page->result(), int(QDialog::Accepted));
    });
    child<QPushButton>(large, "BitBtn4")->click();
    QCOMPARE(doc.name, QString("TFormEtiqBar3"));
    // Bands up to the last line filled, the empty ones blank but in their
    // places; the lines after it take no room, so no blank sheet follows.
    const QList<qreal> tops = detailTops(doc);
    QCOMPARE(tops.size(), 4);
    // With no settings file, the page rows are 71 apart: four bands give 3 × 71 = 213 from the
    // first to the last.
    QCOMPARE(tops[3] - tops[0], qreal(3 * 71));
    QCOMPARE(doc.pageCount(), 1);
    // pdfinfo must report exactly one page in the saved file, not only in the document.
    QVERIFY(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));
    QCOMPARE(detailTexts(doc, "Codigo", 4).mid(0, 4),
             QStringList({"Cod:000002|Cod:000002|Cod:000002|Cod:000002", "|||", "|||",
                          "Cod:000003|Cod:000003|Cod:000003|Cod:000003"}));
    QCOMPARE(detailTexts(doc, "Preco", 4).value(0), QString("R$:2,50|R$:2,50|R$:2,50|R$:2,50"));
    QCOMPARE(detailTexts(doc, "Preco", 4).value(3), QString("R$:0,00|R$:0,00|R$:0,00|R$:0,00"));
    QCOMPARE(detailTexts(doc, "Empresa", 4).value(1), QString("|||"));
    const QString text = pdfText(pdf);
    // The company name is cut to 25 characters.
    QVERIFY2(text.contains("DISTRIBUIDORA DE PARAFUSO"), qPrintable(text));
    QVERIFY(!text.contains("PARAFUSOS"));
    QVERIFY(text.contains(QRegularExpression("R\\$:2,50\\s+R\\$:2,50")));
    QVERIFY(text.contains(QRegularExpression("Cod:000003\\s+Cod:000003")));
    QVERIFY(text.contains("PRODUTO 2"));
    QCOMPARE(decoded(pdf), QStringList({"CODE-39:000002", "CODE-39:000003"}));
    // The page window closes after its preview; the large-label window stays open.
    QVERIFY(large.result() != int(QDialog::Accepted));
}

void TestLabels::pageSheetBands_data()
{
    // Line numbers from 1 to 15; every other line is passed as an empty LabelRow.
    QTest::addColumn<QList<int>>("filled"); // lines of the page window holding a code, 1-based
    QTest::addColumn<int>("bands");
    QTest::newRow("first and fourth") << QList<int>{1, 4} << 4;
    // Rows of 64 pixels (16,93 mm): fifteen fit on one Letter sheet.
    QTest::newRow("only the last line") << QList<int>{15} << 15;
    // With no filled line there are no bands, yet the document still counts one page.
    QTest::newRow("no line") << QList<int>{} << 0;
}

void TestLabels::pageSheetBands()
{
    QFETCH(QList<int>, filled);
    QFETCH(int, bands);
    TestRoot root;
    auto logon = root.connect();
    // Writes a row height of 64 so the expected spacing does not depend on the built-in values.
    root.writeFile("etiqueta1.INI", "64\n8\n184\n360\n536\n7\n16\n7\n");
    QList<LabelRow> rows;
    for (int line = 1; line <= 15; ++line)
        rows.append(filled.contains(line) ? rowsOf(QStringList(4, "000002")).first() : LabelRow());
    LabelPageReport report(rows, "EMPRESA");
    const ReportDocument doc = report.generate();
    const QList<qreal> tops = detailTops(doc);
    QCOMPARE(tops.size(), bands);
    // The spacing can only be measured with at least two bands.
    if (bands > 1)
        QCOMPARE(tops.last() - tops.first(), qreal(64 * (bands - 1)));
    QCOMPARE(doc.pageCount(), 1);
}

void TestLabels::enterWalksTheWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("chain");
    QTest::addColumn<bool>("prints");
    QTest::newRow("large") << "large" << QStringList({"Edit1", "Edit2", "BitBtn1"}) << true;
    QTest::newRow("thermal") << "thermal" << QStringList({"Edit1", "Edit2", "Edit3", "BitBtn1"}) << true;
    QTest::newRow("small") << "small" << QStringList({"Edit1", "Edit2", "BitBtn1"}) << true;
    // The adjustment windows start on the top alignment and walk the lines after it.
    QTest::newRow("large settings") << "large settings" << QStringList({"Edit6", "Edit7", "Edit8", "BitBtn1"}) << false;
    QTest::newRow("small settings") << "small settings" << QStringList({"Edit9", "BitBtn1"}) << false;
}

void TestLabels::enterWalksTheWindow()
{
    QFETCH(QString, window);
    QFETCH(QStringList, chain);
    QFETCH(bool, prints);
    TestRoot root;
    auto logon = root.connect();
    // Two products are enough for the windows to fill their range fields when they open.
    fill(*logon, 2);
    std::unique_ptr<QDialog> w = labelWindow(window);
    w->show();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // The focus is read from the application after each key, so the walk follows real focus
    // changes.
    QStringList walked{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, chain);
    // No dialog may appear during the walk: Enter on a field only moves the focus.
    QVERIFY(Dialogs::shown().isEmpty());
    QVERIFY(w->isVisible());

    // Enter on the focused "Confirmar" presses it.
    bool previewed = false;
    Dialogs::queueModal([&](QDialog *dialog) {
        previewed = qobject_cast<ReportPreview *>(dialog) != nullptr;
        dialog->reject();
    });
    // Enter on the focused button presses it; a preview is expected only from the print windows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(previewed, prints);
    // A print window closes after its preview even though the preview was rejected.
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    if (!prints)
        QVERIFY(QFile::exists(root.install() + (window == "large settings" ? "/etiqueta1.INI" : "/etiqueta2.INI")));
}

void TestLabels::closingClosesTheSharedQueries_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("large") << "large";
    QTest::newRow("thermal") << "thermal";
    QTest::newRow("small") << "small";
}

void TestLabels::closingClosesTheSharedQueries()
{
    QFETCH(QString, window);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon, 2);
    std::unique_ptr<QDialog> w = labelWindow(window);
    // The products query shared through logon is left open by the window's constructor.
    QVERIFY(logon->Produtos.active()); // the range was read on opening
    w->show();
    // Retornar must close the shared query as well as the window.
    child<QPushButton>(*w, "BitBtn2")->click(); // Retornar
    QVERIFY(!w->isVisible());
    QVERIFY(!logon->Produtos.active());
}

// ---- thermal strip ----

void TestLabels::thermalWindowAsOpened()
{
    TestRoot root;
    auto logon = root.connect();
    // Four products, so Edit2 opens on 000004.
    fill(*logon, 4);
    ThermalLabelsWindow w;
    QCOMPARE(w.objectName(), QString("TFormEtiqueta2"));
    QCOMPARE(w.windowTitle(), QString("Etiquetas Codigo de Barra / Impressora ARGOX"));
    QCOMPARE(child<QLabel>(w, "TitleStrip")->text(), QString("Etiqueta Codigo Barra (Argox)"));
    QCOMPARE(child<QLineEdit>(w, "Edit1")->text(), QString("000001"));
    QCOMPARE(child<QLineEdit>(w, "Edit2")->text(), QString("000004"));
    QCOMPARE(child<QLineEdit>(w, "Edit3")->text(), QString("1"));
    QCOMPARE(child<QPushButton>(w, "BitBtn1")->text(), QString("Confirmar"));
    QCOMPARE(child<QPushButton>(w, "BitBtn2")->text(), QString("Retornar"));
    // The sample is the EAN-13 of the example code, its first module at x = 10.
    const QImage sample = child<QLabel>(w, "Image1")->pixmap().toImage();
    // The EAN-13 module pattern of the sample code, one character per module, 95 in all.
    const QString modules = Ean13Modules(ThermalLabelsWindow::SampleCode);
    QString drawn;
    for (int k = 1; k <= 95; ++k)
        drawn += sample.pixelColor(9 + k, 40) == QColor(Qt::black) ? '1' : '0';
    QCOMPARE(drawn, modules);

    // A search button puts the chosen product's code in its field.
    Dialogs::queueModal([](QDialog *picker) { picker->accept(); });
    child<QPushButton>(w, "SpeedButton2")->click();
    QVERIFY(!SelectedCode.isEmpty());
    QCOMPARE(child<QLineEdit>(w, "Edit2")->text(), SelectedCode);
}

void TestLabels::thermalQuantityKeys()
{
    TestRoot root;
    auto logon = root.connect();
    ThermalLabelsWindow w;
    w.show();
    auto *quantity = child<QLineEdit>(w, "Edit3");
    quantity->setFocus();
    quantity->clear();
    // After clearing, typing "2a" leaves "20", and Backspace then brings it to "2".
    QTest::keyClicks(quantity, "2a");
    QCOMPARE(quantity->text(), QString("20"));
    QTest::keyClick(quantity, Qt::Key_Backspace);
    QCOMPARE(quantity->text(), QString("2"));
    // At most 9999 of each: a slip of the finger must not build a million labels.
    QTest::keyClicks(quantity, "99999");
    // Only four digits are kept, so of "99999" only the first three are taken after the "2".
    QCOMPARE(quantity->text(), QString("2999"));
}

void TestLabels::thermalRows_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("shownQuantity");
    QTest::newRow("two products, two each") << "1" << "2" << "2"
                                            << QStringList({"000001|000001|000002", "000002|000002|000002"}) << "2";
    // A quantity of 0 prints no rows and stays "0" in the field.
    QTest::newRow("zero prints nothing") << "1" << "2" << "0" << QStringList() << "0";
    // An empty quantity counts as one of each, and the field then shows "1".
    QTest::newRow("empty quantity is one each") << "1" << "4" << ""
                                                << QStringList({"000001|000002|000003", "000004|000004|000004"})
                                                << "1";
    QTest::newRow("range without products") << "000100" << "000200" << "3" << QStringList() << "3";
}

void TestLabels::thermalRows()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, quantity);
    QFETCH(QStringList, rows);
    QFETCH(QString, shownQuantity);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    ThermalLabelsWindow w;
    child<QLineEdit>(w, "Edit1")->setText(from);
    child<QLineEdit>(w, "Edit2")->setText(to);
    child<QLineEdit>(w, "Edit3")->setText(quantity);
    logon->setRecording(true);
    const ReportDocument doc = previewOf(child<QPushButton>(w, "BitBtn1"));
    // The query text comes from LabelRows::rangeSql with both ends normalised, so this test
    // follows that function rather than a fixed string.
    QCOMPARE(logon->takeStatements().value(0), LabelRows::rangeSql(NormalizeProductCode(from), NormalizeProductCode(to)));
    QCOMPARE(child<QLineEdit>(w, "Edit3")->text(), shownQuantity);
    QCOMPARE(detailTexts(doc, "Codigo", 3), rows);
    // One row of the strip per page.
    QCOMPARE(doc.pageCount(), int(qMax<qsizetype>(1, rows.size())));
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void TestLabels::thermalStripPage()
{
    TestRoot root;
    auto logon = root.connect();
    insert(*logon, {"000001", "PARAFUSO SEXTAVADO ZINCADO 8MM", 12.5, 99.0});
    // A product with a null cost, which prints as R$ 0,00.
    insert(*logon, {"000002", "PORCA", QVariant(), 99.0});
    ThermalLabelsWindow w;
    const QString pdf = root.root() + "/argox.pdf";
    const ReportDocument doc = previewOf(child<QPushButton>(w, "BitBtn1"), pdf);
    QCOMPARE(doc.name, QString("TFormArgQui"));
    // The price is the cost; none in the register prints 0,00.
    QCOMPARE(detailTexts(doc, "Valor", 3), QStringList({"R$ 12,50|R$ 0,00|R$ 0,00"}));
    // The name is cut to 23 characters: "PARAFUSO" (8), a blank, "SEXTAVADO" (18), a blank, "ZINC"
    // (23).
    QCOMPARE(detailTexts(doc, "Nome", 3), QStringList({"PARAFUSO SEXTAVADO ZINC|PORCA|PORCA"}));
    const QString info = run("pdfinfo", {pdf});
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    // Qt writes the page in whole points: 325 x 62, within half a point of the strip.
    QVERIFY2(qAbs(size.captured(1).toDouble() - 114.56 * 72 / 25.4) <= 0.5, qPrintable(info));
    QVERIFY2(qAbs(size.captured(2).toDouble() - 21.70 * 72 / 25.4) <= 0.5, qPrintable(info));
    QCOMPARE(doc.page.customSizeMm, QSizeF(114.56, 21.70));
    // One 68-pixel row of three labels per page, at 10, 140 and 268 pixels.
    QCOMPARE(doc.pages[0].bands[0].height, qreal(68));
    QCOMPARE(QList<qreal>({itemX(doc, "Nome0"), itemX(doc, "Nome1"), itemX(doc, "Nome2")}),
             QList<qreal>({10, 140, 268}));
    // Margins in mm in the order left, top, right, bottom.
    QCOMPARE(doc.page.marginsMm, QMarginsF(2.0, 1.0, 2.0, 2.0));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QRegularExpression("R\\$ 12,50\\s+R\\$ 0,00\\s+R\\$ 0,00")), qPrintable(text));
    QVERIFY(text.contains(QRegularExpression("000001\\s+000002\\s+000002")));
    QVERIFY(text.contains("*"));
}

void TestLabels::thermalBarcodesScan()
{
    TestRoot root;
    auto logon = root.connect();
    insert(*logon, {"000012", "PARAFUSO", 1.0, 1.0});
    insert(*logon, {"4006381333931", "TINTA", 1.0, 1.0});
    ThermalLabelsWindow w;
    const QString pdf = root.root() + "/argox-barras.pdf";
    previewOf(child<QPushButton>(w, "BitBtn1"), pdf);
    // Read as the thermal printer prints them: 203 dots an inch.
    QCOMPARE(decoded(pdf, 203), QStringList({"CODE-93:000012", "EAN-13:4006381333931"}));
}

// ---- small labels ----

void TestLabels::smallRows_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("seven products") << "1" << "7"
                                    << QStringList({"000001 1,5|000002 2,5|000003|000004 4,5|000005 5,5",
                                                    "000006 6,5|000007 7,5|000007 7,5|000007 7,5|000007 7,5"});
    // A single product is repeated to fill its row of five.
    QTest::newRow("one product fills its row") << "000002" << "000002"
                                               << QStringList({"000002 2,5|000002 2,5|000002 2,5|000002 2,5|000002 2,5"});
    QTest::newRow("range without products") << "000100" << "000200" << QStringList();
}

void TestLabels::smallRows()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    SmallLabelsWindow w;
    QCOMPARE(child<QLineEdit>(w, "Edit1")->text(), QString("000001"));
    QCOMPARE(child<QLineEdit>(w, "Edit2")->text(), QString("000007"));
    child<QLineEdit>(w, "Edit1")->setText(from);
    child<QLineEdit>(w, "Edit2")->setText(to);
    logon->setRecording(true);
    const ReportDocument doc = previewOf(child<QPushButton>(w, "BitBtn1"));
    QCOMPARE(logon->takeStatements().value(0), LabelRows::rangeSql(NormalizeProductCode(from), NormalizeProductCode(to)));
    QCOMPARE(rowTexts(w.rows()), rows);
    QCOMPARE(doc.name, QString("TFormEtiqSimpQui"));
    QCOMPARE(detailTops(doc).size(), rows.size());
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void TestLabels::smallSheet()
{
    TestRoot root;
    auto logon = root.connect();
    insert(*logon, {"000001", "ARRUELA LISA GALVANIZADA", 12.5, 1.0});
    insert(*logon, {"000002", "PREGO", QVariant(), 1.0});
    SmallLabelsWindow w;
    QCOMPARE(w.windowTitle(), QString(".: Etiquetas Simples"));
    QCOMPARE(child<QLabel>(w, "TitleStrip")->text(), QString("Etiqueta Cod Barra Pequena"));
    QVERIFY(child<QRadioButton>(w, "RadioButton1")->isChecked());
    // RadioButton1 is the default; RadioButton2 selects A4, which is why the width is expected to
    // be 210 mm.
    child<QRadioButton>(w, "RadioButton2")->setChecked(true); // A4
    const QString pdf = root.root() + "/pequenas.pdf";
    const ReportDocument doc = previewOf(child<QPushButton>(w, "BitBtn1"), pdf);
    QCOMPARE(detailTexts(doc, "Preco", 5), QStringList({"R$ 12,50|R$ 0,00|R$ 0,00|R$ 0,00|R$ 0,00"}));
    // The name is cut to 15 characters: "ARRUELA" (7), a blank, "LISA" (12), a blank, "GA" (15).
    QCOMPARE(detailTexts(doc, "Nome", 5).value(0).section('|', 0, 0), QString("ARRUELA LISA GA"));
    // One row of 80 pixels: the page is cut to it plus 20 pixels under the margins.
    QVERIFY(doc.page.paper == PageSetup::Paper::Custom);
    QCOMPARE(doc.page.customSizeMm.width(), 210.0);
    // 12 mm top margin + 10 mm bottom + (80 + 20) px at 96 px an inch, which is 26.46 mm, giving
    // 48.46 mm.
    QVERIFY(qAbs(doc.page.customSizeMm.height() - (12 + 10 + 100 * 25.4 / 96)) < 0.01);
    QCOMPARE(doc.pageCount(), 1);
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QRegularExpression("R\\$ 12,50\\s+R\\$ 0,00")), qPrintable(text));
    QVERIFY(text.contains("ARRUELA LISA GA"));
}

void TestLabels::smallSettings_data()
{
    QTest::addColumn<QVariant>("file");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QList<int>>("settings");
    // Nine values: [0] is the row spacing, [1]–[5] are the x of the five name columns, and [8] is
    // the top margin in mm; [6] and [7] are not checked here.
    const QList<int> fallback{80, 1, 150, 300, 450, 600, 534, 640, 12};
    QTest::newRow("no file") << QVariant() << 2 << fallback;
    // With no number on any line, all nine values take the fallback.
    QTest::newRow("letters") << QVariant("x\ny\nz\n\n\n\n\n\nw\n") << 2 << fallback;
    QTest::newRow("short") << QVariant("60\n5\n") << 2 << QList<int>{60, 5, 150, 300, 450, 600, 534, 640, 12};
    // Nine rows are enough to keep a whole Letter sheet instead of a page cut to the rows.
    QTest::newRow("whole, nine rows keep the sheet")
        << QVariant("57\n4\n109\n213\n322\n428\n534\n640\n15\n") << 9
        << QList<int>{57, 4, 109, 213, 322, 428, 534, 640, 15};
}

void TestLabels::smallSettings()
{
    QFETCH(QVariant, file);
    QFETCH(int, rowCount);
    QFETCH(QList<int>, settings);
    TestRoot root;
    auto logon = root.connect();
    writeSettings(root, "etiqueta2.INI", file);
    QList<LabelRow> rows;
    for (int i = 0; i < rowCount; ++i)
        rows.append(rowsOf({"000001", "000002", "000003", "000004", "000005"}));
    SmallLabelsReport report(rows, false);
    QCOMPARE(report.settings(), settings);
    const ReportDocument doc = report.generate();
    const QList<qreal> tops = detailTops(doc);
    QCOMPARE(tops.value(1) - tops.value(0), qreal(settings[0]));
    for (int c = 0; c < 5; ++c)
        QCOMPARE(itemX(doc, "Nome" + QString::number(c)), qreal(settings[1 + c]));
    // Left, right and bottom margins stay at 10 mm; the top one is settings[8].
    QCOMPARE(doc.page.marginsMm, QMarginsF(10, settings[8], 10, 10));
    textsStayInTheirColumns(doc, {"Nome", "Preco"}, 5);
    if (rowCount >= 9)
        QVERIFY(doc.page.paper == PageSetup::Paper::Letter);
    else
        QVERIFY(qAbs(doc.page.customSizeMm.height()
                     - (settings[8] + 10 + (rowCount * settings[0] + 20) * 25.4 / 96)) < 0.01);
}

void TestLabels::smallAdjustmentWindow()
{
    TestRoot root;
    auto logon = root.connect();
    fill(*logon);
    SmallLabelsWindow w;
    Dialogs::queueModal([](QDialog *dialog) {
        auto *adjust = qobject_cast<SmallLabelSettingsWindow *>(dialog);
        QVERIFY(adjust);
        QCOMPARE(adjust->objectName(), QString("TFormAjuEti2"));
        QCOMPARE(adjust->windowTitle(), QString(".: Ajusta Etiqueta :."));
        // The adjustment window's own defaults are different from the report's fallback values
        // (80, 1, 150 …) used when there is no file.
        QCOMPARE(adjust->texts(), QStringList({"57", "4", "109", "213", "322", "428", "534", "640", "12"}));
        QCOMPARE(adjust->focusProxy(), adjust->findChild<QLineEdit *>("Edit9"));
        // The trailing blank is dropped when the value is saved.
        adjust->findChild<QLineEdit *>("Edit1")->setText("70 ");
        adjust->findChild<QPushButton *>("BitBtn1")->click();
    });
    // BitBtn3 of the small window opens the adjustment window that the handler above answers.
    child<QPushButton>(w, "BitBtn3")->click();
    QFile stored(root.install() + "/etiqueta2.INI");
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), QByteArray("70\n4\n109\n213\n322\n428\n534\n640\n12\n"));

    // Seven products at five a line make two rows, now 70 apart.
    const ReportDocument doc = previewOf(child<QPushButton>(w, "BitBtn1"));
    const QList<qreal> tops = detailTops(doc);
    QCOMPARE(tops.size(), 2);
    QCOMPARE(tops[1] - tops[0], qreal(70));

    // The file read back on the next opening; Restaurar then Retornar leave it alone.
    SmallLabelSettingsWindow again;
    QCOMPARE(again.texts().value(0), QString("70"));
    // Restaurar only resets the fields, here the first one back to 57.
    child<QPushButton>(again, "BitBtn2")->click();
    QCOMPARE(again.texts().value(0), QString("57"));
    // Retornar closes without writing, so the file still starts with the saved 70.
    child<QPushButton>(again, "BitBtn3")->click();
    stored.close();
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(stored.readAll().startsWith("70\n"));
}

void TestLabels::smallBarcodesScan()
{
    TestRoot root;
    auto logon = root.connect();
    insert(*logon, {"000012", "PARAFUSO", 1.0, 1.0});
    // A 14-character code with a hyphen and letters, which only Code 39 of the shown symbologies
    // can hold.
    insert(*logon, {"AB-1234567890Z", "CHAVE", 1.0, 1.0});
    SmallLabelsWindow w;
    const QString pdf = root.root() + "/pequenas-barras.pdf";
    previewOf(child<QPushButton>(w, "BitBtn1"), pdf);
    // Fourteen characters in a 150-pixel column are some two dots a bar at
    // 300 dpi: read as a 600 dpi page printer prints them.
    QCOMPARE(decoded(pdf, 600), QStringList({"CODE-39:000012", "CODE-39:AB-1234567890Z"}));
}

TAMBLO_TEST_MAIN(TestLabels)
#include "tst_labels.moc"
