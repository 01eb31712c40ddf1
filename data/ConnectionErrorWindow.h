// The window shown when the database cannot be reached: end the program or use this machine's database.
#pragma once

#include <QDialog>

// Shown when the server named in SetupRede.Ini cannot be reached.
class ConnectionErrorWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ConnectionErrorWindow(QWidget *parent = nullptr);
    bool aborted() const { return m_aborted; }

private:
    void abortProgram();
    void connectLocally();
    bool m_aborted = false; // only "Abortar" leaves; the close box goes on to the local file
};
