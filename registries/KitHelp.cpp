/*
 * Shows fixed help on kits in a read-only text box, with a Retornar button that accepts the
 * dialog. The text is a UTF-8 literal decoded once in the constructor; helpText hands back
 * whatever the box holds.
 */
#include "registries/KitHelp.h"

#include "ui/Guard.h"
#include "ui/Look.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Written in UTF-8 with accented letters, so it must be decoded with fromUtf8, not as Latin-1.
const char *const HelpText =
    "COMPOSIÇÃO DE PRATOS / DRINKS\n"
    "\n"
    "Uma composição (kit) reúne os produtos usados para fazer um prato, um drink "
    "ou qualquer outro item vendido como uma unidade.\n"
    "\n"
    "CÓDIGO DA COMPOSIÇÃO\n"
    "O código pode ser formado por números ou por palavras, com até 10 caracteres. "
    "Exemplos: ALM001 para o almoço número 1, CAIPIRINHA para a caipirinha.\n"
    "\n"
    "CRIANDO UMA COMPOSIÇÃO\n"
    "Clique em \"Novo Kit\", digite o código e tecle Enter. Informe o nome e o valor "
    "de venda e clique em \"Confirma\". Deixar o código em branco fecha a janela.\n"
    "\n"
    "PRODUTOS DA COMPOSIÇÃO\n"
    "Clique em \"Incluir/Alterar Composição\" (ou dê um duplo clique na composição). "
    "Para cada produto clique em \"Novo Prod\", digite o código do produto (ou "
    "localize-o pelo botão ao lado) e a quantidade usada em uma composição, e clique "
    "em \"Confirma\". O custo da composição é a soma do custo de cada produto "
    "vezes a sua quantidade.\n"
    "\n"
    "SAÍDA DO ESTOQUE\n"
    "Essas quantidades saem do estoque à medida que as composições são usadas: na "
    "movimentação de estoque digite \"/\" seguido do código da composição (por "
    "exemplo /ALM001) e a quantidade de composições; cada produto sai na sua "
    "quantidade vezes a quantidade informada.\n";

} // namespace

KitHelp::KitHelp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormAjuKits"));
    setWindowTitle(QStringLiteral("Ajuda - Como utilizar a composição de Pratos / drinks"));
    setModal(true);
    Look::setFace(this);

    auto *layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Memo1"));
    m_text->setReadOnly(true);
    m_text->setPlainText(QString::fromUtf8(HelpText));
    // The box cannot shrink below 520 by 380 pixels, and the stretch factor 1 gives it any extra
    // height.
    m_text->setMinimumSize(520, 380);
    layout->addWidget(m_text, 1);

    auto *buttons = new QHBoxLayout;
    auto *retornar = new QPushButton(QStringLiteral("Retornar"), this);
    retornar->setObjectName(QStringLiteral("BitBtn1"));
    // Not auto-default, so it does not become the dialog's default button when it takes the focus.
    retornar->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(retornar);
    layout->addLayout(buttons);

    onSignal(retornar, &QPushButton::clicked, this, &KitHelp::goBack);
}

// Reads back from the box, not from HelpText.
QString KitHelp::helpText() const { return m_text->toPlainText(); }

// Ends the dialog as accepted; closing it from the title bar rejects it instead.
void KitHelp::goBack() { accept(); }
