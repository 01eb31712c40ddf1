// What the two label adjustment windows share: one whole-number field per line of their settings file.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;

// The adjustment windows: a field per settings line, under the notes
// "Coordenadas informadas em Pixels" and "Somente informar numeros
// inteiros". Fields are Edit1, Edit2, ... in line order; buttons "Confirmar"
// (BitBtn1) writes the trimmed texts one per line and closes, "Restaurar
// Padrão" (BitBtn2) puts the defaults back, "Retornar" (BitBtn3) closes
// without writing.
class LabelAdjustWindow : public QDialog
{
    Q_OBJECT
public:
    QLineEdit *field(int line) const { return m_fields.at(line); }
    QStringList texts() const;

    void confirm();
    void restoreDefaults();

protected:
    LabelAdjustWindow(QWidget *parent, const QString &objectName, const QString &caption, const QString &path,
                      const QStringList &captions, const QList<int> &defaults, int focusLine);

    // On opening: the defaults, then the lines of the file when there is one.
    void load();

private:
    QString m_path;
    QList<int> m_defaults;
    QList<QLineEdit *> m_fields;
};
