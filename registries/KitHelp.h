// The help on kits: how a kit is made up and how it moves.
#pragma once

#include <QDialog>

class QPlainTextEdit;

// Help on kits: how composition codes are chosen, how their products are
// added and how they leave stock.
//
// Components: Memo1 (the text, read-only), BitBtn1 "Retornar".
class KitHelp : public QDialog
{
    Q_OBJECT
public:
    explicit KitHelp(QWidget *parent = nullptr);

    QString helpText() const;

    void goBack(); // Retornar

private:
    QPlainTextEdit *m_text;
};
