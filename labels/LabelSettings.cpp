/*
 * Reads and writes the label settings files as one line per number; read turns those lines into
 * the numbers a layout uses and fills the gaps from the caller's fallback lists.
 */
#include "labels/LabelSettings.h"

#include "data/Parse.h"
#include "data/Paths.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace LabelSettings {

QString largeFile() { return Paths::installFile(QStringLiteral("etiqueta1.INI")); }
QString smallFile() { return Paths::installFile(QStringLiteral("etiqueta2.INI")); }

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines.append(in.readLine());
    return lines;
}

bool writeLines(const QString &path, const QStringList &lines)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old settings in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const QString &line : lines)
        out << line << '\n';
    out.flush();
    return file.commit();
}

QList<int> read(const QString &path, const QList<int> &noFile, const QList<int> &notANumber,
                const QList<int> &positive)
{
    if (!QFile::exists(path))
        return noFile;
    const QStringList lines = readLines(path);
    QList<int> values;
    // The count of values follows notANumber, not the file: extra lines are ignored and missing
    // lines take their fallback.
    for (int i = 0; i < notANumber.size(); ++i) {
        int value = 0;
        const bool number = i < lines.size() && Parse::tryInteger(lines.at(i), &value)
                            && (value >= 1 || !positive.contains(i));
        values.append(number ? value : notANumber.at(i));
    }
    return values;
}

} // namespace LabelSettings
