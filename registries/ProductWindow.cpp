/*
 * Registers and edits products. Most edits are bound through a FieldBinder to a WorkingCopy that
 * holds every row of PRODUTOS, with a grid and a navigator over the same copy; the code edit and
 * the two combo boxes are kept in step by hand. The constructor reads column lengths, builds the
 * window and loads the copy. On the first show the product picker chooses the starting row.
 * Leaving the code edit either locates the typed code or inserts a new product at once with only
 * its id and code; confirm writes the copy's edits, re-reads it, and may open the initial stock
 * window. Every step runs its selects on shared queries of DB, so each RunOnQuery replaces the
 * rows the previous one left in that query.
 */
#include "registries/ProductWindow.h"

#include "data/Clock.h"
#include "data/DataGrid.h"
#include "data/FieldBinder.h"
#include "data/Format.h"
#include "data/Globals.h"
#include "data/Parse.h"
#include "data/Paths.h"
#include "data/Routines.h"
#include "data/SqlLiterals.h"
#include "data/Database.h"
#include "data/WorkingCopy.h"
#include "registries/InitialStockWindow.h"
#include "registries/ProductPicker.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/EnterChain.h"
#include "ui/Errors.h"
#include "ui/Guard.h"
#include "ui/Look.h"
#include "ui/ShowModal.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString Codigo = QStringLiteral("CODIGO");
const QString Atualiza = QStringLiteral("atualiza");
const QString Pesquisa = QStringLiteral("pesquisa");
// Modes for RunOnQuery: Open for selects whose rows are read back, Exec for inserts and deletes.
const QString Open = QStringLiteral("open");
const QString Exec = QStringLiteral("exec");

// The copy is loaded and re-read with this same statement, so its last row is the one
// createNumbered takes as the last code.
const QString CopySql = QStringLiteral("Select * from Produtos order by codigo");
const QString NotFoundAsk = QStringLiteral("Produto nao Localizado, Cadastra?");
const QString NotNumeric = QStringLiteral("|       Ultimo codigo não numerico...        |");
const QString NoMargin = QStringLiteral("0.0%");

// The photo area of the window.
constexpr int PhotoWidth = 268;
constexpr int PhotoHeight = 198;

const QString CommaAdvice = QStringLiteral("\"só usar a virgula para separar centavos\"");

// Rounds halves upward, negatives included: 2.5 gives 3 and -2.5 gives -2. Only the positive photo
// sizes go through it here.
qint64 roundHalfUp(double x) { return qint64(std::floor(x + 0.5)); }

// A bold label, used both for captions and for the sunken value boxes beside them.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

// ---------------------------------------------------------------- photos

namespace ProductPhoto {

// Gives the product's photo file under the installation's imagens folder, e.g. code 123 gives
// .../imagens/123.jpg. Returns an empty string when the code cannot name a file, and every caller
// treats that as "no photo".
QString path(const QString &code)
{
    // The code is typed by the operator: it must not lead the file name out
    // of imagens/ ("../x") nor into a hidden or special name.
    if (code.isEmpty() || code.startsWith(QLatin1Char('.')) || code.contains(QLatin1Char('/'))
        || code.contains(QLatin1Char('\\')) || code.contains(QChar(0)))
        return QString();
    return Paths::install() + QStringLiteral("/imagens/") + code + QStringLiteral(".jpg");
}

// Chooses the size a picture is stored at. A whole divisor taken from the width ratio shrinks it,
// or the height ratio when the first result is still too tall. Returns an empty size for a picture
// with no width or height.
QSize storedSize(const QSize &picture)
{
    const double W = picture.width(), H = picture.height();
    if (W <= 0 || H <= 0)
        return QSize();
    // k = round(W / 268): 1 for widths 134 to 401, 2 for 402 to 669, and so on.
    const qint64 k = roundHalfUp(W / PhotoWidth);
    if (k < 1) {
        // Narrower than 134 pixels: the width ratio rounds to nothing, so the
        // picture is fitted whole into the photo area instead.
        const double scale = std::min(PhotoWidth / W, PhotoHeight / H);
        return QSize(int(std::max<qint64>(1, roundHalfUp(W * scale))),
                     int(std::max<qint64>(1, roundHalfUp(H * scale))));
    }
    // The width always becomes the full area width here, and only the height is divided by k. For
    // example 800x400 gives k = 3 and is stored at 268x133.
    qint64 w = PhotoWidth;
    qint64 h = roundHalfUp(H / double(k));
    // A height of 199 or more does not fit the area, so the height ratio becomes the divisor of
    // both sides instead. Example: 536x600 gives k = 2 and h = 300, then k2 = 3, stored at
    // 179x198.
    if (h >= PhotoHeight + 1) {
        const qint64 k2 = roundHalfUp(H / PhotoHeight);
        w = std::max<qint64>(1, roundHalfUp(W / double(k2)));
        h = PhotoHeight;
    }
    return QSize(int(w), int(h));
}

// Reads the chosen picture, scales it to storedSize and writes it as jpg at the product's photo
// path, returning the image as stored. Returns a null image and writes nothing when the code
// cannot name a file. Throws AppError when the picture does not read or the file cannot be
// written.
QImage store(const QString &source, const QString &code)
{
    const QString target = path(code);
    if (target.isEmpty())
        return QImage();
    QImageReader reader(source);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw AppError(QStringLiteral("Imagem inválida: %1\n%2").arg(source, reader.errorString()));
    const QSize size = storedSize(picture.size());
    if (size.isEmpty())
        throw AppError(QStringLiteral("Imagem inválida: %1").arg(source));
    // IgnoreAspectRatio because storedSize has already fixed both sides. RGB32 holds no alpha,
    // which jpg cannot store.
    const QImage stored = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);

    // The result of mkpath is not checked; a folder that could not be made shows up as a failure
    // of open below.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Written beside the old photo and renamed over it only once complete:
    // a failure at any point leaves the old photo as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Não foi possível gravar a foto %1\n%2").arg(target, out.errorString()));
    QImageWriter writer(&out, "jpg");
    if (!writer.write(stored)) {
        const QString why = writer.errorString();
        out.cancelWriting();
        throw AppError(QStringLiteral("Não foi possível gravar a foto %1\n%2").arg(target, why));
    }
    if (!out.commit())
        throw AppError(QStringLiteral("Não foi possível gravar a foto %1\n%2").arg(target, out.errorString()));
    return stored;
}

} // namespace ProductPhoto

// ---------------------------------------------------------------- window

ProductWindow::ProductWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormProd"));
    setWindowTitle(QStringLiteral(".:  Cadastro de Produto  :."));
    setModal(true);
    Look::setFace(this);

    m_copy = new WorkingCopy(QStringLiteral("PRODUTOS"), QStringLiteral("ID"), this);
    m_binder = new FieldBinder(m_copy, this);
    m_enter = new EnterChain(this);

    // Must run before buildWindow, because textEdit limits each edit through columnLength; with no
    // lengths read, the fallbacks given there apply.
    guarded([this] { readColumnLengths(); });
    buildWindow();
    // Needs the combo boxes and labels that buildWindow created.
    guarded([this] { loadProducts(); });
}

ProductWindow::~ProductWindow() = default;

// Fills m_lengths with the character length of each PRODUTOS column, read from the database's
// system tables. Names are trimmed and upper-cased so that columnLength finds them by the names
// used in the code. Rows with a null length, for columns that hold no characters, are skipped.
void ProductWindow::readColumnLengths()
{
    // Databases upgraded from older versions hold NCM and EXTENDIDA shorter
    // than a fresh installation: the edits take what the real columns hold.
    if (!DB)
        return;
    const Database::Result r = DB->runStatement(
        QStringLiteral("select rf.rdb$field_name, f.rdb$character_length from rdb$relation_fields rf "
                       "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where rf.rdb$relation_name = 'PRODUTOS'"),
        true);
    for (const auto &row : r.rows) {
        if (row.size() < 2 || row.at(1).isNull())
            continue;
        m_lengths.insert(row.at(0).toString().trimmed().toUpper(), row.at(1).toInt());
    }
}

// For example NCM read as 8 gives 8, while a column that was not read, or has length 0, gives the
// fallback.
int ProductWindow::columnLength(const QString &column, int fallback) const
{
    const int n = m_lengths.value(column.toUpper(), 0);
    return n > 0 ? n : fallback;
}

void ProductWindow::buildWindow()
{
    resize(980, 660);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    auto *band = new TitleBand(QStringLiteral("Cadastro de Produtos"), Look::BandDark, this);
    band->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(band);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    layout->addLayout(body, 1);

    // Left: the fields, then the grid. Right: counts, photo, buttons.
    auto *left = new QVBoxLayout;
    body->addLayout(left, 1);
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(2);
    left->addLayout(fields);

    // Each field takes two rows of the grid, its label above it: field row 3 lands on grid rows 6
    // and 7.
    auto addField = [&](QWidget *w, const QString &text, int row, int col, int span = 1) {
        auto *label = new QLabel(text, this);
        label->setBuddy(w);
        fields->addWidget(label, row * 2, col, 1, span);
        fields->addWidget(w, row * 2 + 1, col, 1, span);
    };
    // Creates an edit bound to a text field and limited to the column's real length, or to the
    // fallback when none was read.
    auto textEdit = [&](const char *name, const QString &field, int fallback, bool upper) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        if (upper)
            Edits::upperCase(edit);
        m_binder->bindText(edit, field, columnLength(field, fallback));
        return edit;
    };
    auto numberEdit = [&](const char *name, const QString &field, const QString &mask) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAlignment(Qt::AlignRight);
        m_binder->bindNumber(edit, field, mask);
        // What was typed reaches the copy when the field is left, as a bound
        // field posts its value; a number that does not read is refused there.
        connect(edit, &QLineEdit::editingFinished, this, [this] { guarded([this] { postEdits(); }); });
        return edit;
    };

    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("Edit1"));
    Edits::upperCase(m_code);
    // The code edit is not bound to the copy. leaveCode reads it as a lookup, and its text is
    // reset from the current row after every move.
    Edits::limit(m_code, columnLength(Codigo, 14));
    m_code->setToolTip(QStringLiteral(
        "Digitar o codigo do produto e teclar ENTER\npara CADASTRAR novo produto utilize a tecla novo\n"
        "o sistema criará seguencialmente o proximo codigo\nse não sabe o codigo do produto pode-se usar o "
        "botão\n\"Localizar\", a busca será feira atraves do nome do produto\nou parte do nome"));
    // Focus events of this edit reach eventFilter, which runs enterCode and leaveCode.
    m_code->installEventFilter(this);

    m_referencia = textEdit("DBEdit1", QStringLiteral("REFERENCIA"), 15, true);
    // The combos are not bound: showLists selects their entries from CLASSE and FORNECEDOR, and
    // their activated handlers write the choice back.
    m_families = new QComboBox(this);
    m_families->setObjectName(QStringLiteral("DBLookupComboBox1"));
    auto *nome = textEdit("DBEdit2", QStringLiteral("NOME"), 40, true);
    nome->setToolTip(QStringLiteral("Nome do produto \"tente abreviar para que caiba no espaço (40 Caracteres)"));
    auto *extendida = textEdit("DBEdit3", QStringLiteral("EXTENDIDA"), 80, false);
    m_obs = textEdit("DBEdit4", QStringLiteral("MEMO"), 60, true);
    auto *cor = textEdit("DBEdit5", QStringLiteral("COR"), 10, true);
    auto *ncm = textEdit("DBEdit6", QStringLiteral("NCM"), 10, false);
    auto *unidade = textEdit("DBEdit7", QStringLiteral("UNIDADE"), 2, true);
    Edits::decimalComma(unidade);
    unidade->setToolTip(QStringLiteral("Informar a Unidade \"EX: PC, KG, MT UN...."));
    auto *minimo = numberEdit("DBEdit8", QStringLiteral("MINIMO"), QString());
    minimo->setToolTip(QStringLiteral("Informar a quantidade minima que\ndeve haver no estoque deste produto\n"
                                      "informação necessaria para que o sistema \npossa atraves de relatorio "
                                      "solicitar reposição"));
    m_suppliers = new QComboBox(this);
    m_suppliers->setObjectName(QStringLiteral("DBLookupComboBox2"));
    auto *maximo = numberEdit("DBEdit9", QStringLiteral("MAXIMO"), QString());
    auto *icms = textEdit("DBEdit10", QStringLiteral("IMPFISCAL"), 4, true);
    icms->setToolTip(QStringLiteral("informar aliquota do ICMS para venda \"EX: 1700  = 17%"));
    auto *locacao = textEdit("DBEdit11", QStringLiteral("LOCACAO"), 5, true);
    locacao->setToolTip(QStringLiteral("Informe aqui a localização\ndo produto no seu estoque\n"
                                       "Ex:  A-001  (Estante A Prateleira 001)"));
    auto *serie = textEdit("DBEdit12", QStringLiteral("COR"), 10, true);
    auto *ipi = numberEdit("DBEdit13", QStringLiteral("IPI"), QString());
    auto *marca = textEdit("DBEdit14", QStringLiteral("GARANTIA"), 15, true);
    auto *validade = new QLineEdit(this);
    validade->setObjectName(QStringLiteral("DBEdit15"));
    Edits::limit(validade, 10);
    m_binder->bindDate(validade, QStringLiteral("VALIDADE"));
    // A date is posted when the edit is left, in the same way as the number edits.
    connect(validade, &QLineEdit::editingFinished, this, [this] { guarded([this] { postEdits(); }); });
    auto *numero = textEdit("DBEdit16", QStringLiteral("NUMERO"), 5, true);
    auto *custo = numberEdit("DBEdit17", QStringLiteral("CUSTO"), QStringLiteral("0.00"));
    custo->setToolTip(QStringLiteral("Custo do produto, ") + CommaAdvice);
    auto *venda = numberEdit("DBEdit18", QStringLiteral("VALOR"), QStringLiteral("0.00"));
    venda->setToolTip(QStringLiteral("Valor de venda do produto, ") + CommaAdvice);
    auto *tipo = textEdit("DBEdit19", QStringLiteral("TIPO"), 1, true);
    tipo->hide();

    addField(m_code, QStringLiteral("Codigo"), 0, 0);
    addField(m_referencia, QStringLiteral("Referencia"), 0, 1);
    addField(m_families, QStringLiteral("Grupo/Familia"), 0, 2, 3);
    addField(nome, QStringLiteral("Produto"), 1, 0, 3);
    addField(unidade, QStringLiteral("Unidade"), 1, 3);
    addField(minimo, QStringLiteral("Est.Min"), 1, 4);
    addField(extendida, QStringLiteral("Descrição"), 2, 0, 4);
    addField(maximo, QStringLiteral("Est.Max"), 2, 4);
    addField(cor, QStringLiteral("Cor"), 3, 0);
    addField(ncm, QStringLiteral("NCM"), 3, 1);
    addField(m_suppliers, QStringLiteral("Fornecedor"), 3, 2, 3);
    addField(icms, QStringLiteral("ICMS I/Fiscal"), 4, 0);
    addField(ipi, QStringLiteral("Aliq IPI %"), 4, 1);
    addField(locacao, QStringLiteral("Localização"), 4, 2);
    addField(serie, QStringLiteral("Serie"), 4, 3);
    addField(marca, QStringLiteral("Marca"), 4, 4);
    addField(validade, QStringLiteral("Validade Produto"), 5, 0);
    addField(numero, QStringLiteral("Num/Tamanho"), 5, 1);
    addField(custo, QStringLiteral("Custo"), 5, 2);
    addField(venda, QStringLiteral("Venda"), 5, 3);
    addField(m_obs, QStringLiteral("Obs"), 6, 0, 5);

    // Derived figures of the current product.
    auto *figures = new QHBoxLayout;
    // Adds a bold caption and a sunken value box to the figures row and returns the box, which the
    // show methods then write.
    auto addFigure = [&](const char *labelName, const QString &text, const char *valueName,
                         const QString &initial) {
        auto *l = caption(text, this);
        l->setObjectName(QString::fromLatin1(labelName));
        auto *v = caption(initial, this);
        v->setObjectName(QString::fromLatin1(valueName));
        v->setFrameShape(QFrame::Panel);
        v->setFrameShadow(QFrame::Sunken);
        v->setMinimumWidth(80);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figures->addWidget(l);
        figures->addWidget(v);
        figures->addSpacing(12);
        return v;
    };
    m_balance = addFigure("Label3", QStringLiteral("Estoque ->"), "Label4", QStringLiteral("0,0"));
    m_average = addFigure("Label5", QStringLiteral("Custo Medio"), "Label6", QString());
    m_margin = addFigure("Label7", QStringLiteral("Margem"), "Label8", NoMargin);
    figures->addStretch();
    left->addLayout(figures);

    auto *help1 = new QLabel(QStringLiteral("Coloque o mouse, sobre as celulas"), this);
    help1->setObjectName(QStringLiteral("Label9"));
    auto *help2 = new QLabel(QStringLiteral("e receberá ajuda"), this);
    help2->setObjectName(QStringLiteral("Label10"));
    auto *help = new QHBoxLayout;
    help->addWidget(help1);
    help->addWidget(help2);
    help->addStretch();
    left->addLayout(help);

    m_grid = new DataGrid(m_copy,
                          {{Codigo, QStringLiteral("CODIGO"), QString(), 120},
                           {QStringLiteral("NOME"), QStringLiteral("NOME"), QString(), 0}},
                          this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setMinimumHeight(160);
    left->addWidget(m_grid, 1);
    m_navigator = new Navigator(m_copy, this);
    m_navigator->setObjectName(QStringLiteral("DBNavigator1"));
    left->addWidget(m_navigator);

    // Right column.
    auto *right = new QVBoxLayout;
    body->addLayout(right);
    auto *countRow = new QHBoxLayout;
    auto *countLabel = caption(QStringLiteral("Prod Cadastrado.:"), this);
    countLabel->setObjectName(QStringLiteral("Label1"));
    m_count = caption(QString(), this);
    m_count->setObjectName(QStringLiteral("Label2"));
    countRow->addStretch();
    countRow->addWidget(countLabel);
    countRow->addWidget(m_count);
    right->addLayout(countRow);

    auto *photoCaption = caption(QStringLiteral("Foto do Produto"), this);
    photoCaption->setObjectName(QStringLiteral("Label11"));
    right->addWidget(photoCaption);
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setAutoFillBackground(true);
    QPalette sky = panel->palette();
    sky.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));
    panel->setPalette(sky);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    m_photo = new QLabel(panel);
    m_photo->setObjectName(QStringLiteral("Image1"));
    m_photo->setFixedSize(PhotoWidth, PhotoHeight);
    m_photo->setAlignment(Qt::AlignCenter);
    panelLayout->addWidget(m_photo);
    right->addWidget(panel);

    auto *automatic = makeButton("BitBtn1", QStringLiteral("Novo numeração\n&Automatico"), this);
    auto *novo = makeButton("BitBtn2", QStringLiteral("&Novo"), this);
    m_clone = makeButton("BitBtn3", QStringLiteral("Copiar/Clonar Reg"), this);
    // Cloning is enabled only by createProduct after an insert. enterCode, searchByName and
    // confirm disable it again.
    m_clone->setEnabled(false);
    auto *search = makeButton("BitBtn4", QStringLiteral("&Loc p/Nome"), this);
    auto *remove = makeButton("BitBtn5", QStringLiteral("&Excluir"), this);
    auto *back = makeButton("BitBtn6", QStringLiteral("&Retornar"), this);
    auto *photo = makeButton("BitBtn7", QStringLiteral("Cadastro/Altera &Foto"), this);
    auto *confirmButton = makeButton("BitBtn8", QStringLiteral("&Confirme/Atualizar"), this);
    auto *buttons = new QGridLayout;
    buttons->addWidget(automatic, 0, 0);
    buttons->addWidget(novo, 0, 1);
    buttons->addWidget(m_clone, 1, 0);
    buttons->addWidget(search, 1, 1);
    buttons->addWidget(remove, 2, 0);
    buttons->addWidget(back, 2, 1);
    buttons->addWidget(photo, 3, 0, 1, 2);
    buttons->addWidget(confirmButton, 4, 0, 1, 2);
    right->addLayout(buttons);
    right->addStretch();

    onSignal(automatic, &QPushButton::clicked, this, &ProductWindow::createNumbered);
    onSignal(novo, &QPushButton::clicked, this, &ProductWindow::newProduct);
    onSignal(m_clone, &QPushButton::clicked, this, &ProductWindow::cloneProduct);
    onSignal(search, &QPushButton::clicked, this, &ProductWindow::searchByName);
    onSignal(remove, &QPushButton::clicked, this, &ProductWindow::deleteProduct);
    onSignal(back, &QPushButton::clicked, this, &ProductWindow::goBack);
    onSignal(photo, &QPushButton::clicked, this, &ProductWindow::changePhoto);
    onSignal(confirmButton, &QPushButton::clicked, this, &ProductWindow::confirm);
    onSignal(m_grid, &DataGrid::rowChosen, this, &ProductWindow::showChosenRow);
    for (QToolButton *button : m_navigator->findChildren<QToolButton *>()) {
        // Typed numbers reach the copy before it moves away from their row.
        onSignal(button, &QToolButton::pressed, this, &ProductWindow::postEdits);
        // After the move, the new row's code, average cost, photo and balance are shown.
        onSignal(button, &QToolButton::clicked, this, &ProductWindow::navigated);
    }

    // The drop-down lists follow the row and write only what the operator picks.
    connect(m_copy, &WorkingCopy::rowChanged, this, &ProductWindow::showLists);
    connect(m_copy, &WorkingCopy::reset, this, &ProductWindow::showLists);
    // A figure beside a product is that product's, however the current row
    // changed: a search, a grid click, the navigator, a creation, a deletion.
    connect(m_copy, &WorkingCopy::rowChanged, this, &ProductWindow::showFigures);
    connect(m_copy, &WorkingCopy::reset, this, &ProductWindow::showFigures);
    // The copy holds every row of Produtos: once re-read (after a creation or
    // a deletion) its size is the count.
    connect(m_copy, &WorkingCopy::reset, this, [this] {
        m_count->setText(Format::FormatFloat(QStringLiteral("#000"), m_copy->count()));
    });
    // Only an empty field name, or a change of CLASSE or FORNECEDOR, refreshes the combos; other
    // fields leave them as they are.
    connect(m_copy, &WorkingCopy::valueChanged, this, [this](int, const QString &field) {
        if (field.isEmpty() || field.compare(QStringLiteral("CLASSE"), Qt::CaseInsensitive) == 0
            || field.compare(QStringLiteral("FORNECEDOR"), Qt::CaseInsensitive) == 0)
            showLists();
    });
    // activated fires only on the operator's choice, not on the setCurrentIndex calls in
    // showLists, so showing a row never writes to it. Nothing is written while the copy is empty.
    connect(m_families, &QComboBox::activated, this, [this](int index) {
        guarded([&] {
            if (index >= 0 && !m_copy->isEmpty())
                m_copy->setValue(QStringLiteral("CLASSE"), m_families->itemData(index).toString());
        });
    });
    // The item data is the supplier's integer code, matching the way fillLists stored it and
    // showLists looks it up.
    connect(m_suppliers, &QComboBox::activated, this, [this](int index) {
        guarded([&] {
            if (index >= 0 && !m_copy->isEmpty())
                m_copy->setValue(QStringLiteral("FORNECEDOR"), m_suppliers->itemData(index).toInt());
        });
    });

    // Enter chain, in the order the operator fills a new product.
    m_enter->link(m_code, m_referencia);
    m_enter->link(nome, extendida);
    m_enter->link(extendida, cor);
    m_enter->link(cor, ncm);
    m_enter->link(ncm, unidade);
    m_enter->link(unidade, minimo);
    m_enter->link(minimo, maximo);
    m_enter->link(maximo, icms);
    m_enter->link(icms, ipi);
    m_enter->link(ipi, locacao);
    m_enter->link(locacao, serie);
    m_enter->link(serie, marca);
    m_enter->link(marca, validade);
    m_enter->link(validade, numero);
    m_enter->link(numero, custo);
    m_enter->link(custo, venda);
    m_enter->link(venda, m_obs);
    // Enter on Obs confirms the product.
    m_enter->link(m_obs, [this] { confirm(); });

    m_code->setFocus();
}

// ---------------------------------------------------------------- opening

void ProductWindow::loadProducts()
{
    fillLists();
    InitialStockDate = Clock::today();
    loadCopy();
    // Counted by the database here; after each later re-read, the reset handler shows the copy's
    // own size instead.
    showCount(QStringLiteral("select Count(*) as tg from produtos"), QStringLiteral("tg"));
    m_code->setText(currentCode().trimmed());
    showAverageCost();
    showMargin();
}

// Fills the family combo from tipos, with the trimmed text code as item data, and the supplier
// combo from fornecedor, with the integer code. It walks each shared query to its end, leaves both
// on their first row, then selects the current row's entries.
void ProductWindow::fillLists()
{
    DB->RunOnQuery(QStringLiteral("Tipos"), QStringLiteral("select * from tipos order by codigo"), Open);
    m_families->clear();
    for (SharedQuery &q = DB->Tipos; !q.eof(); q.next())
        m_families->addItem(q.text(QStringLiteral("NOME")), q.value(Codigo).toString().trimmed());
    DB->RunOnQuery(QStringLiteral("fornecedor"), QStringLiteral("select * from fornecedor order by codigo"), Open);
    m_suppliers->clear();
    for (SharedQuery &q = DB->Fornecedor; !q.eof(); q.next())
        m_suppliers->addItem(q.text(QStringLiteral("NOME")), q.value(Codigo).toInt());
    DB->Tipos.first();
    DB->Fornecedor.first();
    showLists();
}

// An empty copy, a copy without CLASSE, a blank family or a null supplier clears the selection. A
// code that is not in the list makes findData return -1, which clears it as well.
void ProductWindow::showLists()
{
    const bool any = !m_copy->isEmpty() && m_copy->hasField(QStringLiteral("CLASSE"));
    const QString family = any ? m_copy->text(QStringLiteral("CLASSE")).trimmed() : QString();
    const QVariant supplier = any ? m_copy->value(QStringLiteral("FORNECEDOR")) : QVariant();
    m_families->setCurrentIndex(family.isEmpty() ? -1 : m_families->findData(family));
    m_suppliers->setCurrentIndex(supplier.isNull() ? -1 : m_suppliers->findData(supplier.toInt()));
}

void ProductWindow::loadCopy()
{
    DB->RunOnQuery(QStringLiteral("produtos"), CopySql, Open);
    m_copy->load(DB->Produtos);
}

void ProductWindow::rereadCopy()
{
    // Rows written meanwhile by other machines come in; the operator's
    // unapplied edits of other products are kept.
    DB->RunOnQuery(QStringLiteral("produtos"), CopySql, Open);
    // reload, unlike the load used on opening, receives the re-read rows.
    m_copy->reload(DB->Produtos);
}

void ProductWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // prepare runs only on the first show, so the picker opens over a window that is already
    // visible.
    if (m_shown)
        return;
    m_shown = true;
    guarded([this] { prepare(); });
}

// The picker leaves its choice in SelectedCode. With nothing chosen, or a code the copy cannot
// find, the first product becomes current.
void ProductWindow::prepare()
{
    ShowModalForm<ProductPicker>(this);
    if (SelectedCode.isEmpty() || !m_copy->locate(Codigo, SelectedCode))
        m_copy->first();
    showCurrent();
}

// accept, reject and the close box all end here, so the shared queries are closed however the
// window closes.
void ProductWindow::done(int result)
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

// ---------------------------------------------------------------- current product

QString ProductWindow::currentCode() const
{
    // Untrimmed, so callers trim it before putting it in the edit.
    return m_copy->isEmpty() ? QString() : m_copy->text(Codigo);
}

// Rewrites the code edit through NormalizeProductCode before the edit is used for a lookup or a
// photo.
void ProductWindow::normalizeCode() { m_code->setText(NormalizeProductCode(m_code->text())); }

// Refreshes what the binder does not show for the current row: the code edit, the average cost,
// the photo and the stock balance. loadPhoto reads the edit, so the edit is set first.
void ProductWindow::showCurrent()
{
    m_code->setText(currentCode().trimmed());
    showAverageCost();
    loadPhoto();
    showBalance();
}

void ProductWindow::showAverageCost()
{
    const double medio = m_copy->isEmpty() ? 0.0 : m_copy->number(QStringLiteral("MEDIO"));
    m_average->setText(Format::FormatFloat(QStringLiteral("##0.00"), medio));
}

void ProductWindow::showFigures()
{
    showAverageCost();
    showMargin();
}

// Margin of the sale price over the cost in percent: CUSTO 10 and VALOR 15 give 15 / 10 * 100 -
// 100 = 50. A cost of zero, or a ratio that is not finite, shows NoMargin.
void ProductWindow::showMargin()
{
    const double custo = m_copy->isEmpty() ? 0.0 : m_copy->number(QStringLiteral("CUSTO"));
    const double valor = m_copy->isEmpty() ? 0.0 : m_copy->number(QStringLiteral("VALOR"));
    if (custo == 0.0 || !std::isfinite(valor / custo)) {
        m_margin->setText(NoMargin);
        return;
    }
    m_margin->setText(Format::FormatFloat(QStringLiteral("0.0%"), valor / custo * 100.0 - 100.0));
}

void ProductWindow::showBalance()
{
    normalizeCode();
    // Balance is the sum of entries minus the sum of exits in estfic for the current row's code,
    // so 30 in and 12 out show 18. The lookup uses the copy's code, not the edit's text.
    DB->RunOnQuery(Pesquisa,
                      QStringLiteral("Select sum(saida) as tsai, sum(entrada) as tent from estfic where codigo = ")
                          + QuoteSql(currentCode()),
                      Open);
    // No movement: the sums are null and count as 0.
    const double tsai = DB->Pesquisa.number(QStringLiteral("tsai"));
    const double tent = DB->Pesquisa.number(QStringLiteral("tent"));
    m_balance->setText(Format::FormatFloat(QStringLiteral("0.0##"), tent - tsai));
}

void ProductWindow::showCount(const QString &sql, const QString &field)
{
    DB->RunOnQuery(Pesquisa, sql, Open);
    // Shared by the opening count and enterCode, each of which passes the name of its own count
    // column.
    m_count->setText(Format::FormatFloat(QStringLiteral("#000"), DB->Pesquisa.integer(field)));
}

// The file is named after the text in the code edit. A photo larger than the area is shrunk,
// keeping its shape; a smaller one is shown as it is.
void ProductWindow::loadPhoto()
{
    m_photo->clear();
    const QString file = ProductPhoto::path(m_code->text());
    if (file.isEmpty())
        return;
    QImageReader reader(file);
    QImage image = reader.read();
    if (image.isNull())
        return; // no photo, or one that does not read: the area stays empty
    if (image.width() > PhotoWidth || image.height() > PhotoHeight)
        image = image.scaled(PhotoWidth, PhotoHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_photo->setPixmap(QPixmap::fromImage(image));
}

// Sends what is typed in the bound edits into the copy. confirm and the navigator call it before
// the copy is written or moved.
void ProductWindow::postEdits() { m_binder->post(); }

void ProductWindow::showChosenRow() { showCurrent(); }

void ProductWindow::navigated() { showCurrent(); }

// ---------------------------------------------------------------- the code field

bool ProductWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_code && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Only real moves of the focus inside this window count: not a message
        // box taking the focus for a moment, nor the window closing.
        const bool real = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                       && reason != Qt::NoFocusReason;
        if (event->type() == QEvent::FocusIn) {
            if (real)
                guarded([this] { enterCode(); });
        } else {
            // On FocusOut the focus has already moved, so focusWidget is the widget receiving it.
            // leaveCode runs only when that widget is in this window and the window is visible.
            QWidget *next = QApplication::focusWidget();
            if (real && next && next->window() == this && isVisible() && !m_inExit) {
                // Stops a FocusOut raised while leaveCode asks a question or moves the focus from
                // running leaveCode a second time.
                m_inExit = true;
                guarded([this] { leaveCode(); });
                m_inExit = false;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Each time the code edit gets the focus, refreshes the product count from the database and turns
// off cloning.
void ProductWindow::enterCode()
{
    showCount(QStringLiteral("select count(*) as treg from produtos"), QStringLiteral("treg"));
    m_clone->setEnabled(false);
}

void ProductWindow::leaveCode()
{
    normalizeCode();
    const QString code = m_code->text();
    // An empty code puts the current row's code back and closes the window with reject.
    if (code.isEmpty()) {
        m_code->setText(currentCode().trimmed());
        loadPhoto();
        showBalance();
        reject();
        return;
    }
    // Cleared before every lookup, so that confirm opens the initial stock only for a product
    // inserted in this very pass.
    m_justCreated = false;
    if (m_copy->locate(Codigo, code)) {
        showAverageCost();
        showMargin();
    } else if (Dialogs::askYesNo(NotFoundAsk, QStringLiteral("Aviso"), true)) {
        try {
            createProduct(code);
        } catch (const AppError &) {
            // The code field must not go on naming a product that was not
            // created: a confirmation would give it an initial stock.
            m_justCreated = false;
            m_code->setText(currentCode().trimmed());
            m_code->setFocus();
            throw;
        }
    } else {
        m_margin->setText(NoMargin);
        m_code->setText(currentCode().trimmed());
        showMargin();
        m_code->setFocus();
    }
    // Every branch that did not return or throw ends with the edit, the photo and the balance on
    // the copy's current row.
    m_code->setText(currentCode().trimmed());
    loadPhoto();
    showBalance();
}

void ProductWindow::createProduct(const QString &code)
{
    // The copy may be hours old: another machine may have registered this
    // code since. The database decides, right before the insert.
    DB->RunOnQuery(Pesquisa, QStringLiteral("select count(*) as tg from produtos where codigo = ") + QuoteSql(code),
                      Open);
    // The code exists already: the copy is re-read to take it in and the row becomes current with
    // no insert, so m_justCreated stays false.
    if (DB->Pesquisa.integer(QStringLiteral("tg")) > 0) {
        rereadCopy();
        m_copy->locate(Codigo, code);
        showAverageCost();
        showMargin();
        m_referencia->setFocus();
        return;
    }
    // Only id and code are inserted, the id coming from the PRODUTO generator. The other fields
    // are filled in the copy and written by confirm.
    DB->RunOnQuery(QStringLiteral("Atualiza"),
                      QStringLiteral("INSERT INTO Produtos (id,Codigo) values (GEN_ID(PRODUTO,1),") + QuoteSql(code)
                          + QStringLiteral(")"),
                      Exec);
    m_justCreated = true;
    rereadCopy();
    // The re-read brought the new row in; locating it makes it the row the bound edits now show
    // and write.
    m_copy->locate(Codigo, code);
    m_clone->setEnabled(true);
    m_referencia->setFocus();
}

// ---------------------------------------------------------------- buttons

void ProductWindow::createNumbered()
{
    // Proposes the code after the last product's: a last code of 457 puts 458 in the edit. An
    // empty copy, or a last code that does not read as an integer, shows NotNumeric and leaves the
    // edit empty. Nothing is inserted here; leaving the edit with the proposed code runs
    // leaveCode, which offers the creation.
    m_code->clear();
    m_copy->last();
    m_average->clear(); // the product to come has no average cost yet
    int last = 0;
    if (!m_copy->isEmpty() && Parse::tryInteger(currentCode(), &last))
        m_code->setText(Format::FormatFloat(QStringLiteral("#0"), double(last) + 1.0));
    else
        Dialogs::message(NotNumeric);
    m_code->setFocus();
    showBalance();
}

void ProductWindow::newProduct()
{
    // Empties the code edit for a code the operator types; leaving the edit runs leaveCode, which
    // locates the code or offers to create it.
    m_code->clear();
    m_copy->last();
    m_average->clear(); // the product to come has no average cost yet
    m_code->setFocus();
}

void ProductWindow::cloneProduct()
{
    // The new product takes every field of the product typed here but its
    // own id, code and average cost; it is written at the next confirmation.
    const QString source = NormalizeProductCode(
        Dialogs::inputBox(QStringLiteral("Clonar Codigo"), QStringLiteral("Digiteo Codigo a ser clonado.."), QString()));
    // Nothing happens on an empty answer, or when no row is current to receive the copied fields.
    if (source.isEmpty() || m_copy->isEmpty())
        return;
    DB->RunOnQuery(Pesquisa, QStringLiteral("select * from Produtos where codigo = ") + QuoteSql(source), Open);
    SharedQuery &found = DB->Pesquisa;
    if (found.isEmpty()) {
        Dialogs::message(Texts::ProductNotFound);
        return;
    }
    static const QStringList kept = {QStringLiteral("ID"), Codigo, QStringLiteral("MEDIO"),
                                     QStringLiteral("COMPL")}; // COMPL: binary, never edited here
    for (const QString &field : m_copy->fieldNames()) {
        // Fields the found row lacks are skipped, so the two rows need not have the same columns.
        if (kept.contains(field, Qt::CaseInsensitive) || !found.hasField(field))
            continue;
        m_copy->setValue(field, found.value(field));
    }
    showMargin();
}

// The picker leaves its choice in SelectedCode. An empty choice keeps the current row, and only
// what is shown is refreshed.
void ProductWindow::searchByName()
{
    m_clone->setEnabled(false);
    m_copy->revertRow();
    ShowModalForm<ProductPicker>(this);
    if (!SelectedCode.isEmpty())
        m_copy->locate(Codigo, SelectedCode);
    showCurrent();
}

// Deletes the row by ID, then removes the estfic rows by code, then re-reads the copy; the
// re-read's reset updates the count. ID and code are taken before the re-read moves the current
// row.
void ProductWindow::deleteProduct()
{
    if (Dialogs::askDelete() && !m_copy->isEmpty()) {
        // The ID is read as a number and written back without decimals, e.g. 1234 becomes '1234'
        // in the statement.
        const double id = m_copy->number(QStringLiteral("ID"));
        const QString code = currentCode();
        // The product's movements go with it.
        DB->RunOnQuery(Atualiza, QStringLiteral("delete from Produtos where id = ")
                                        + QuoteSql(Format::FormatFloat(QStringLiteral("0"), id)),
                          Exec);
        DB->RunOnQuery(Atualiza, QStringLiteral("delete from estfic where codigo = ") + QuoteSql(code), Exec);
        rereadCopy();
    }
    // Runs whether or not the deletion was confirmed, so the edit always ends on the current row.
    m_code->setText(currentCode().trimmed());
    normalizeCode();
    m_code->setFocus();
    showCurrent();
}

void ProductWindow::goBack() { reject(); }

// The photo is named after the code in the edit. store throws when the picture does not read or
// cannot be written, and the old photo is then kept on disk.
void ProductWindow::changePhoto()
{
    const QString file = Dialogs::openFileName(this, QStringLiteral("Abrir"), QString(),
                                               QStringLiteral("All (*.jpeg *.jpg);;JPEG Image File (*.jpg)"));
    if (file.isEmpty())
        return;
    const QImage stored = ProductPhoto::store(file, m_code->text());
    if (stored.isNull())
        return; // a code that cannot name a photo file
    m_photo->clear();
    QImage shown = stored;
    if (shown.width() > PhotoWidth || shown.height() > PhotoHeight)
        shown = shown.scaled(PhotoWidth, PhotoHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_photo->setPixmap(QPixmap::fromImage(shown));
}

void ProductWindow::confirm()
{
    // A write that fails shows the database's message and stops here: the
    // edits stay in the copy for another try, and nothing is logged.
    postEdits();
    // applyUpdates writes the copy's pending changes; the re-read then brings in rows that other
    // machines wrote.
    m_copy->applyUpdates(*DB);
    rereadCopy();
    m_clone->setEnabled(false);
    DB->AppendLog(QStringLiteral("Alt/Cad Produto"));
    // A product inserted during the last leaveCode goes to the initial stock window, its code left
    // in SelectedCode.
    if (m_justCreated) {
        SelectedCode = m_code->text();
        openInitialStock();
    } else {
        m_code->setFocus();
    }
    // This count runs after any initial stock window opened above, so it sees what that window
    // recorded. A product with no estfic rows also gets the window.
    DB->RunOnQuery(Pesquisa,
                      QStringLiteral("select count(*) as tg from estfic where codigo = ") + QuoteSql(m_code->text()),
                      Open);
    if (DB->Pesquisa.integer(QStringLiteral("tg")) == 0) {
        SelectedCode = m_code->text();
        openInitialStock();
    }
    // Cleared so that the next confirmation of the same product does not count it as new.
    m_justCreated = false;
    showCurrent();
}

// The initial stock window receives the copy itself along with the code left in SelectedCode.
void ProductWindow::openInitialStock() { ShowModalForm<InitialStockWindow>(this, m_copy); }
