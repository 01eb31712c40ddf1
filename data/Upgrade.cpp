/*
 * Runs at logon to bring an older company database up to date. It first deletes products whose
 * code is empty or null, then, for each listed column, looks in Firebird's system table
 * rdb$relation_fields for that table and column and adds the column with ALTER TABLE when no row
 * comes back. The probe uses the Atualiza query and the change uses Atualiza2.
 */
#include "data/Upgrade.h"

#include "data/SqlLiterals.h"
#include "data/Database.h"

void RunStartupUpgrade(Database &logon)
{
    logon.RunOnQuery(QStringLiteral("atualiza"), QStringLiteral("delete from produtos where codigo = '' "),
                     QStringLiteral("exec"));
    logon.RunOnQuery(QStringLiteral("atualiza"), QStringLiteral("delete from produtos where codigo is null "),
                     QStringLiteral("exec"));

    struct Column
    {
        const char *table, *column, *type;
    };
    // Older databases get the narrower types these columns first had.
    static const Column columns[] = {
        {"KESTRUM", "CODVEND", "INTEGER"},
        {"PRODUTOS", "NCM", "VARCHAR(8)"},
        {"PRODUTOS", "EXTENDIDA", "VARCHAR(60)"},
    };
    for (const Column &c : columns) {
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        SharedQuery &probe = logon.Atualiza;
        probe.close();
        // The system table keeps unquoted names in upper case, which is why the table and column
        // constants are written in upper case.
        probe.setSql(QStringLiteral("select * from rdb$relation_fields  where RDB$RELATION_FIELDS.rdb$relation_name = ")
                     + QuoteSql(table) + QStringLiteral(" AND  RDB$RELATION_FIELDS.RDB$FIELD_NAME = ")
                     + QuoteSql(column));
        probe.open();
        if (probe.isEmpty()) {
            SharedQuery &alter = logon.Atualiza2;
            alter.close();
            // Table, column and type come from the fixed list above, never from typed text, so
            // they go in without quoting.
            alter.setSql(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ") + column
                         + QLatin1Char(' ') + QString::fromLatin1(c.type));
            alter.exec();
        }
    }
    // Closing the probe drops the rows of its last lookup.
    logon.Atualiza.close();
}
