/*
 * Attaches input rules to a QLineEdit. Validators rewrite or reject each edit before the text
 * changes, a textEdited handler swaps dots for commas, and setMaxLength caps the length. Each
 * validator is parented to its edit, so it is freed with the edit. A QLineEdit holds one
 * validator, so a later call such as digitsOnly replaces an earlier upperCase on the same field.
 */
#include "ui/Edits.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace Edits {
namespace {
// Capitals as the text is typed, in one change: listeners of textChanged see
// each keystroke once, already in upper case.
class UpperValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the input in place and always returns Acceptable, so no keystroke is refused; the
    // cursor argument is left as it is.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
class LowerValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toLower();
        return Acceptable;
    }
};

class DigitsValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // One character outside '0'–'9' rejects the whole edit, so pasting "12a" changes nothing,
        // while an empty field stays Acceptable and can be cleared.
        for (QChar c : std::as_const(input))
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
        return Acceptable;
    }
};
} // namespace

void upperCase(QLineEdit *edit)
{
    edit->setValidator(new UpperValidator(edit));
}

void lowerCase(QLineEdit *edit)
{
    edit->setValidator(new LowerValidator(edit));
}

void digitsOnly(QLineEdit *edit, int maxDigits)
{
    edit->setValidator(new DigitsValidator(edit));
    // With maxDigits 4, "9999" is the longest text accepted.
    edit->setMaxLength(maxDigits);
}

void decimalComma(QLineEdit *edit)
{
    // textEdited is emitted for operator edits only, not for setText, so the replacement below
    // does not trigger this handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        if (text.contains(QLatin1Char('.'))) {
            const int pos = edit->cursorPosition();
            QString fixed = text;
            fixed.replace(QLatin1Char('.'), QLatin1Char(','));
            edit->setText(fixed);
            // setText moves the cursor to the end; since each dot becomes one comma, the saved
            // position is still right ("1.|5" stays "1,|5").
            edit->setCursorPosition(pos);
        }
    });
}

void limit(QLineEdit *edit, int columnLength)
{
    edit->setMaxLength(columnLength);
}

} // namespace Edits
