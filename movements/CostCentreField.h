// The cost-centre code, its list and its name, as the movement windows keep them.
#pragma once

class QComboBox;
class QLabel;
class QLineEdit;

namespace CostCentreField {

// Every cost centre, "      12 - NAME" (the code right-aligned in the first
// 10 characters), the first one chosen.
void fill(QComboBox *list);

// Leaving the list: the code of the centre chosen goes into the code field.
void takeChosen(const QComboBox *list, QLineEdit *code);

// Leaving the code field: codes are whole numbers, and anything else (a
// decimal too, which the database cannot compare with its integer column) is
// centre 0. A centre that is not registered is 0 as well, with no name beside
// it: another centre's name would print on the order.
void lookUp(QLineEdit *code, QLabel *name);

} // namespace CostCentreField
