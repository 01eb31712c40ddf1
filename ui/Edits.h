// The edits the windows share: upper case, decimal comma, limited length, masked date.
#pragma once

class QLineEdit;

namespace Edits {

// Typed letters become capitals, as the registers store them.
void upperCase(QLineEdit *edit);
// Typed letters become small letters (e-mail and web addresses).
void lowerCase(QLineEdit *edit);
// Only the digits 0 to 9, at most maxDigits of them: a whole number that
// always fits the column it is written to.
void digitsOnly(QLineEdit *edit, int maxDigits);
// Quantity, cost and price fields: a typed "." becomes the decimal comma.
void decimalComma(QLineEdit *edit);
// A field bound to a column never takes more characters than the column holds.
void limit(QLineEdit *edit, int columnLength);

} // namespace Edits
