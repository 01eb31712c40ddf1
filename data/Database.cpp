/*
 * Owns one named Qt connection and the shared queries windows use. The constructor gives the
 * connection a unique name, registers display fields, becomes DB if none is set, and start()
 * connects to the server alias or the local file, with ConnectionErrorWindow as the fallback.
 * runStatement runs each statement on a fresh QSqlQuery: it records it for tests, empties the
 * lookup cache, reattaches after a lost connection and retries update conflicts with randomized
 * backoff. lookup() answers display fields by code, cached until the next statement.
 */
#include "data/Database.h"

#include "data/Clock.h"
#include "data/Format.h"
#include "data/Globals.h"
#include "data/Paths.h"
#include "data/SqlLiterals.h"
#include "data/ConnectionErrorWindow.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <QThread>

#include <algorithm>

#include <ibase.h>

// Set to the first Database constructed; cleared when that one is destroyed or its start throws.
Database *DB = nullptr;

namespace {

// Counts every Database ever made and is never decremented, so names stay distinct: the first is
// "Logon", the second "Logon2", the third "Logon3".
int s_connections = 0;

// The server's own text is preferred; the driver's full text is used only when the server gave
// none.
QString sqlErrorText(const QSqlError &e)
{
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

// The server went away under the connection (killed, restarted, network down).
bool isConnectionLost(const QSqlError &e)
{
    // A native error code in this list, or a message containing one of the texts below (ignoring
    // case), counts as a lost connection.
    static const char *const codes[] = {"335544721", "335544726", "335544727", "335544741",
                                        "335544856", "335544528", "335545106"};
    for (const char *code : codes)
        if (e.nativeErrorCode() == QLatin1String(code))
            return true;
    const QString t = e.databaseText() + e.driverText();
    for (const char *text : {"Error writing data to the connection", "Error reading data from the connection",
                             "connection shutdown", "Unable to complete network request", "connection lost"})
        if (t.contains(QLatin1String(text), Qt::CaseInsensitive))
            return true;
    return false;
}

// Matched case-sensitively, unlike the texts in isConnectionLost; only errors matched here are
// retried by runStatement.
bool isUpdateConflict(const QSqlError &e)
{
    const QString t = e.databaseText() + e.driverText();
    return t.contains(QLatin1String("update conflicts with concurrent update"))
        || t.contains(QLatin1String("concurrent transaction number"));
}

} // namespace

// Default Options: SetupRede.Ini is read and the local database is Paths::database().
Database::Database() : Database(Options()) {}

Database::Database(const Options &options)
    : Atualiza(this, QStringLiteral("Atualiza")),
      Atualiza2(this, QStringLiteral("Atualiza2")),
      Atualiza3(this, QStringLiteral("Atualiza3")),
      Pesquisa(this, QStringLiteral("Pesquisa")),
      QGeraId(this, QStringLiteral("QGeraId"), QString(), QStringLiteral("select * from GeraId")),
      Empresa(this, QStringLiteral("Empresa"), QStringLiteral("EMPRESA"),
              QStringLiteral("Select * from empresa")),
      Produtos(this, QStringLiteral("Produtos"), QStringLiteral("PRODUTOS"),
               QStringLiteral("select * from produtos")),
      Tipos(this, QStringLiteral("Tipos"), QStringLiteral("TIPOS"), QStringLiteral("select * from tipos")),
      Clientes(this, QStringLiteral("Clientes"), QStringLiteral("CLIENTES"),
               QStringLiteral("Select * from Clientes")),
      EstFic(this, QStringLiteral("EstFic"), QStringLiteral("ESTFIC"), QStringLiteral("select * from estfic")),
      Fornecedor(this, QStringLiteral("Fornecedor"), QStringLiteral("FORNECEDOR"),
                 QStringLiteral("select * from fornecedor")),
      ForneProd(this, QStringLiteral("ForneProd"), QStringLiteral("FORNEPROD"),
                QStringLiteral("select * from Forneprod")),
      KESTRUM(this, QStringLiteral("KESTRUM"), QStringLiteral("KESTRUM"),
              QStringLiteral("select * from Kestrum")),
      COMPRAS(this, QStringLiteral("COMPRAS"), QStringLiteral("COMPRAS"),
              QStringLiteral("select * from COMPRAS")),
      COMPPED(this, QStringLiteral("COMPPED"), QStringLiteral("COMPPED"),
              QStringLiteral("select * from COMPPED")),
      KitProd(this, QStringLiteral("KitProd"), QStringLiteral("KITPROD"),
              QStringLiteral("select * from kitprod")),
      KitMaster(this, QStringLiteral("KitMaster"), QStringLiteral("KITMASTER"),
                QStringLiteral("select * from kitMaster")),
      Navegar(this, QStringLiteral("Navegar"), QString(), QStringLiteral("select codigo from produtos")),
      Genero(this, QStringLiteral("Genero"), QStringLiteral("GENERO"), QStringLiteral("select * from Genero"))
{
    m_connectionName = s_connections++ == 0 ? QStringLiteral("Logon")
                                            : QStringLiteral("Logon%1").arg(s_connections);
    // The display fields capture this and only query the database when called, so they can be
    // registered before any connection exists.
    addDisplayFields();
    if (!DB)
        DB = this;
    // A constructor that throws never runs the destructor, so the global pointer and the named Qt
    // connection are undone here before EndProgram or DbError travels on.
    try {
        start(options);
    } catch (...) {
        if (DB == this)
            DB = nullptr;
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
}

Database::~Database()
{
    // Every statement runs on a query that dies with its call, so the
    // connection can close and detach here.
    {
        // The handle lives in its own block so it is gone before removeDatabase, which Qt warns
        // about while a handle of that connection is still alive.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    if (DB == this)
        DB = nullptr;
}

// Static: it acts on the client library of the whole process, not only on this object's
// connection.
void Database::shutdownEngine()
{
    // A query still alive elsewhere keeps its attachment past close(); the
    // client's own shutdown detaches it too.
    fb_shutdown(1500, fb_shutrsn_signal);
}

QString Database::readServerAddress(const QString &setupFile)
{
    QString address;
    QFile file(setupFile);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        const QString line = in.readLine();
        if (!line.trimmed().isEmpty())
            address = line;
    }
    if (address.trimmed().size() < 8)
        address.clear();
    if (!address.isEmpty()) {
        const QString t = address.trimmed();
        if (t.isEmpty() || !(t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9')))
            address.clear();
    }
    return address;
}

void Database::start(const Options &options)
{
    // Cleared first so that, with readSetup false, no address left by an earlier Database selects
    // a server.
    ServerAddress.clear();
    if (options.readSetup)
        ServerAddress = readServerAddress(Paths::installFile(QStringLiteral("SetupRede.Ini")));
    const QString local = options.localDatabase.isEmpty() ? Paths::database() : options.localDatabase;
    // A terminal asks the server for the company database by name, never by a
    // path of its own: the server's file is where the server keeps it.
    const QString database = ServerAddress.trimmed().isEmpty()
                                 ? local
                                 : ServerAddress + QLatin1Char(':') + QLatin1String(Paths::DatabaseAlias);
    if (openConnection(database))
        return;
    // Conectar, or closing the dialog, falls back to the local file; if that fails too, DbError
    // carries the local connection's error.
    if (!ServerAddress.trimmed().isEmpty()) {
        ConnectionErrorWindow problem;
        Dialogs::execModal(&problem);
        if (problem.aborted())
            throw EndProgram{0};
        if (!openConnection(local))
            throw DbError(m_connectError);
    }
    // With no server named, a failed connection is left for the first statement to report.
}

bool Database::openConnection(const QString &database)
{
    // The named connection is reused and closed before its settings change, so this can be called
    // again to reach the local file after the server failed, or to reattach after a lost
    // connection.
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_connectionName);
    if (db.isOpen())
        db.close();
    db.setDatabaseName(database);
    // The host is part of the database name ("address:alias"), so any host name set earlier is
    // cleared.
    db.setHostName(QString());
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(QStringLiteral("quillform"));
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (db.open()) {
        m_connectError.clear();
        return true;
    }
    // Kept so that the constructor's DbError and runStatement's "not connected" error can report
    // the reason.
    m_connectError = sqlErrorText(db.lastError());
    if (m_connectError.isEmpty())
        m_connectError = QStringLiteral("Não foi possível conectar ao banco de dados %1").arg(database);
    return false;
}

bool Database::connected() const
{
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    return db.isValid() && db.isOpen();
}

QString Database::databaseName() const
{
    return QSqlDatabase::database(m_connectionName, false).databaseName();
}

QSqlDatabase Database::database() const { return QSqlDatabase::database(m_connectionName, false); }

// Matching ignores case through toUpper. QGeraId is not in the table, so its key falls through to
// Atualiza like any unknown key.
SharedQuery &Database::query(const QString &key)
{
    static const char *const names[] = {"ATUALIZA", "ATUALIZA2", "ATUALIZA3", "PESQUISA", "EMPRESA",
                                        "PRODUTOS", "TIPOS", "CLIENTES", "ESTFIC", "FORNECEDOR",
                                        "FORNEPROD", "KESTRUM", "COMPRAS", "COMPPED", "KITPROD",
                                        "KITMASTER", "NAVEGAR", "GENERO"};
    SharedQuery *const queries[] = {&Atualiza, &Atualiza2, &Atualiza3, &Pesquisa, &Empresa,
                                    &Produtos, &Tipos, &Clientes, &EstFic, &Fornecedor,
                                    &ForneProd, &KESTRUM, &COMPRAS, &COMPPED, &KitProd,
                                    &KitMaster, &Navegar, &Genero};
    const QString upper = key.toUpper();
    for (size_t i = 0; i < std::size(names); ++i)
        if (upper == QLatin1String(names[i]))
            return *queries[i];
    return Atualiza;
}

// Any mode other than OPEN or EXEC (in any case) leaves the statement set on the query without
// running it.
void Database::RunOnQuery(const QString &key, const QString &statement, const QString &mode)
{
    SharedQuery &q = query(key);
    q.close();
    q.setSql(statement);
    const QString m = mode.toUpper();
    if (m == QLatin1String("OPEN"))
        q.open();
    else if (m == QLatin1String("EXEC"))
        q.exec();
}

void Database::CloseSharedQueries()
{
    // Only these nine are closed; Empresa, Tipos, COMPPED and the other queries keep their rows.
    for (SharedQuery *q : {&Pesquisa, &Atualiza, &Atualiza3, &Atualiza2, &Produtos, &Clientes,
                           &Fornecedor, &EstFic, &KESTRUM})
        q->close();
}

int Database::NextId(const QString &generator) { return NextId(generator, QGeraId); }

// The generator name is pasted into the SQL unquoted, so it must be a bare identifier. The query
// is left open holding the result.
int Database::NextId(const QString &generator, SharedQuery &on)
{
    on.close();
    on.setSql(QStringLiteral("SELECT GEN_ID(") + generator + QStringLiteral(",1) AS teste FROM GeraID"));
    on.open();
    return on.integer(QStringLiteral("teste"));
}

// A negative limit keeps the text whole. The stamp "dd/mm/yy hh:mm:ss" has 17 characters, so
// maxDateTime 14 drops the ":ss".
void Database::AppendLog(const QString &history, int maxDateTime, int maxHistory)
{
    const QDateTime now = Clock::now();
    QString when = Format::shortDate(now.date()) + QLatin1Char(' ') + Format::longTime(now.time());
    QString text = history;
    if (maxDateTime >= 0)
        when = when.left(maxDateTime);
    if (maxHistory >= 0)
        text = text.left(maxHistory);
    // The id comes from GEN_ID inside the insert itself, so no separate NextId call is needed;
    // each text value goes through QuoteSql.
    const QStringList lines = {
        QStringLiteral("insert into  LOGS (id,DATA,HISTORICO,USUARIO) values ("),
        QStringLiteral("GEN_ID(LOGS,1),"),
        QuoteSql(when) + QLatin1Char(','),
        QuoteSql(text) + QLatin1Char(','),
        QuoteSql(CurrentUserName) + QLatin1Char(')'),
    };
    // Atualiza is shared, so whatever it held is closed and lost.
    Atualiza.close();
    Atualiza.setSql(lines.join(QLatin1Char('\n')));
    Atualiza.exec();
}

QStringList Database::takeStatements()
{
    QStringList out;
    // The swap hands back the recorded statements and leaves the list empty for the next batch.
    out.swap(m_statements);
    return out;
}

Database::Result Database::runStatement(const QString &sql, bool select)
{
    // Recorded before anything can fail, so a statement that throws still appears in
    // takeStatements().
    if (m_recording)
        m_statements << sql;
    // Display lookups are fresh for each statement the program runs.
    m_lookupCache.clear();
    // After a loss, the same database name saved at the failure is reattached. If that fails,
    // m_lost stays true and the next statement tries again.
    if (m_lost && !openConnection(m_lostDatabase))
        throw DbError(m_connectError);
    m_lost = false;
    QSqlDatabase db = database();
    if (!db.isValid() || !db.isOpen())
        throw DbError(m_connectError.isEmpty() ? QStringLiteral("Banco de dados não conectado")
                                               : m_connectError);
    constexpr int attempts = 10;
    for (int attempt = 1;; ++attempt) {
        Result result;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (q.exec(sql)) {
            // A result set is read only when the caller asked for rows and the statement produced
            // them; otherwise only rowsAffected is filled.
            if (select && q.isSelect()) {
                const QSqlRecord rec = q.record();
                for (int i = 0; i < rec.count(); ++i)
                    result.names << rec.fieldName(i).trimmed();
                const int n = rec.count();
                // An update or insert with RETURNING (or an executed procedure)
                // has one row at most, and the driver hands that row out again
                // on every fetch: only selects are read to their end.
                const QString head = sql.trimmed().left(6);
                // "with" is checked on the first six characters as a prefix, so a CTE query is
                // read in full like a select.
                const bool oneRow = head.compare(QLatin1String("select"), Qt::CaseInsensitive) != 0
                                    && !head.startsWith(QLatin1String("with"), Qt::CaseInsensitive);
                while (q.next()) {
                    // Built in place: a listing reads tens of thousands of rows.
                    QVector<QVariant> row;
                    row.reserve(n);
                    for (int i = 0; i < n; ++i)
                        row.append(q.value(i));
                    result.rows.append(std::move(row));
                    if (oneRow)
                        break;
                }
                // An error raised while fetching rows is thrown at once and never retried, even
                // when it is a conflict.
                if (q.lastError().isValid())
                    throw DbError(sqlErrorText(q.lastError()));
            } else {
                result.rowsAffected = q.numRowsAffected();
            }
            return result;
        }
        const QSqlError error = q.lastError();
        if (isConnectionLost(error)) {
            // Whether this statement reached the server is unknown, so it is
            // never run again by itself: the operator sees the error. The next
            // statement attaches anew, so the work goes on once the server is back.
            m_lost = true;
            m_lostDatabase = db.databaseName();
            throw DbError(sqlErrorText(error));
        }
        // At most 10 runs in all: the tenth conflict is thrown to the caller.
        if (!isUpdateConflict(error) || attempt == attempts)
            throw DbError(sqlErrorText(error));
        // Another machine changed the same row at this instant; this statement
        // committed nothing, so running it again is safe.
        ++m_conflictRetries;
        // Waits that double, each drawn at random from its upper half, so two
        // copies that keep meeting on one row (the order counter) drift apart
        // instead of colliding again in step.
        const int ceiling = 10 << std::min(attempt, 6);
        QThread::msleep(ceiling / 2 + QRandomGenerator::global()->bounded(ceiling / 2 + 1));
    }
}

QVariant Database::lookup(const QString &table, const QString &column, const QString &codeColumn,
                        const QVariant &code)
{
    // A null or blank code returns null without a query and without a cache entry.
    if (code.isNull() || code.toString().trimmed().isEmpty())
        return QVariant();
    // The key holds the code as text, so callers passing 7 or "7" share one entry, for example
    // "PRODUTOS.NOME=7".
    const QString key = table + QLatin1Char('.') + column + QLatin1Char('=') + code.toString();
    const auto hit = m_lookupCache.constFind(key);
    if (hit != m_lookupCache.constEnd())
        return *hit;
    QSqlDatabase db = database();
    // When not connected the answer is null and is not cached, so a later call can still find the
    // value.
    if (!db.isOpen())
        return QVariant();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Table and column names are put into the SQL text, so only fixed names from this file are
    // passed; the code itself is bound as a parameter.
    q.prepare(QStringLiteral("select first 1 %1 from %2 where %3 = ?").arg(column, table, codeColumn));
    q.addBindValue(code);
    QVariant value;
    if (q.exec() && q.next())
        value = q.value(0);
    // Misses and failed queries are cached as null too, so a missing code is asked once until the
    // next runStatement clears the cache.
    m_lookupCache.insert(key, value);
    return value;
}

void Database::addDisplayFields()
{
    // Display fields are looked up by code in the database itself, not in
    // whatever rows the looked-up query happens to hold at that moment.
    Produtos.addDisplayField(QStringLiteral("NomeForne"), [this](const SharedQuery &q, int row) {
        // A null supplier code shows an empty name without a query; otherwise the name is cut to
        // 30 characters.
        const QVariant code = q.valueAt(row, QStringLiteral("FORNECEDOR"));
        if (code.isNull())
            return QVariant(QString());
        return QVariant(lookup(QStringLiteral("FORNECEDOR"), QStringLiteral("NOME"),
                               QStringLiteral("CODIGO"), code.toInt())
                            .toString()
                            .left(30));
    });
    COMPPED.addDisplayField(QStringLiteral("Nome"), [this](const SharedQuery &q, int row) {
        return QVariant(lookup(QStringLiteral("PRODUTOS"), QStringLiteral("NOME"), QStringLiteral("CODIGO"),
                               q.valueAt(row, QStringLiteral("CODIGO")).toString())
                            .toString()
                            .left(30));
    });
    // No lookup: the product is 0 unless both QUANT and CUSTO convert to numbers.
    COMPPED.addDisplayField(QStringLiteral("Total"), [](const SharedQuery &q, int row) {
        const QVariant quant = q.valueAt(row, QStringLiteral("QUANT"));
        const QVariant custo = q.valueAt(row, QStringLiteral("CUSTO"));
        bool ok1 = false, ok2 = false;
        const double a = quant.toDouble(&ok1), b = custo.toDouble(&ok2);
        return QVariant(ok1 && ok2 ? a * b : 0.0);
    });
    // A product that is missing, or a blank CODPROD, shows a value of 0.
    KitProd.addDisplayField(QStringLiteral("Valor"), [this](const SharedQuery &q, int row) {
        const QVariant v = lookup(QStringLiteral("PRODUTOS"), QStringLiteral("VALOR"),
                                  QStringLiteral("CODIGO"), q.valueAt(row, QStringLiteral("CODPROD")).toString());
        return QVariant(v.isNull() ? 0.0 : v.toDouble());
    });
}
