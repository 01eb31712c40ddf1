/*
 * Lays out the system log report: a title band with the company line, print time and column
 * captions, and a detail band that copies each row's DATA, USUARIO and HISTORICO fields as text. A
 * private Rows adapter serves the shared query to the report engine, and the report owns and
 * deletes it.
 */
#include "reports/SystemLogReport.h"

#include "data/Clock.h"
#include "data/Format.h"
#include "data/SharedQuery.h"
#include "reports/engine/ReportCommon.h"

namespace {

// Between 10 mm margins of an A4 page, in pixels.
constexpr qreal Width = 718;

// A column's left edge and width in pixels; a column's caption and its detail field share these,
// so each heading sits over its values.
struct Column
{
    qreal x, width;
};
// Room for a user name of 15 capitals.
constexpr Column DataHora{0, 116};
constexpr Column Usuario{122, 156};
// Historico takes what is left, 718 - 284 = 434 pixels; each column starts 6 pixels after the one
// before ends (116 to 122, 278 to 284).
constexpr Column Historico{284, Width - 284};

} // namespace

// The report reads the query's rows as they were read, column by column.
class SystemLogReport::Rows : public ReportSource
{
public:
    explicit Rows(const SharedQuery &q) : m_q(q) {}
    int rowCount() const override { return m_q.count(); }
    QVariant value(int row, const QString &field) const override { return m_q.valueAt(row, field); }

private:
    // Only a reference is kept, so the query given to the constructor must outlive the report.
    const SharedQuery &m_q;
};

SystemLogReport::SystemLogReport(const SharedQuery &rows) : m_rows(new Rows(rows))
{
    name = QStringLiteral("TFormLogQui");
    caption = QStringLiteral("Log do Sistema");
    page = PageSetup::a4();
    page.marginsMm = QMarginsF(10, 10, 10, 10);
    setSource(m_rows);
    ReportCommon::readCompany();

    const QFont body = reportFont(10);
    const QFont bold = reportFont(10, true);

    title.setHeight(78);
    title.addText(QStringLiteral("Titulo"), 0, 0, Width, QStringLiteral("Relatório de Controle de Acesso do Sistema"),
                  bold, Qt::AlignHCenter);
    title.addText(QStringLiteral("Empresa"), 0, 26, Width * 0.65, QStringLiteral("Empresa.:"), body);
    // A single clock reading feeds both the date and the time, so the two cannot disagree across
    // midnight.
    const QDateTime now = Clock::now();
    title.addText(QStringLiteral("Data"), Width * 0.65, 26, Width * 0.35,
                  Format::shortDate(now.date()) + QLatin1Char(' ') + Format::longTime(now.time()), body,
                  Qt::AlignRight);
    title.addText(QString(), DataHora.x, 54, DataHora.width, QStringLiteral("Data/Hora"), bold);
    title.addText(QString(), Usuario.x, 54, Usuario.width, QStringLiteral("Usuario"), bold);
    title.addText(QString(), Historico.x, 54, Historico.width, QStringLiteral("Historico"), bold);
    title.addLine(0, 74, Width, 74);

    detail.setHeight(17);
    detail.addText(QStringLiteral("DATA"), DataHora.x, 0, DataHora.width, QString(), body);
    detail.addText(QStringLiteral("USUARIO"), Usuario.x, 0, Usuario.width, QString(), body);
    detail.addText(QStringLiteral("HISTORICO"), Historico.x, 0, Historico.width, QString(), body);
    // Runs before each detail band prints, taking the current row's values; a null field is set to
    // an empty string.
    detail.beforePrint = [this](ReportBand &band) {
        for (const char *f : {"DATA", "USUARIO", "HISTORICO"}) {
            const QString field = QString::fromLatin1(f);
            const QVariant v = this->field(field);
            band.setText(field, v.isNull() ? QString() : v.toString());
        }
    };
}

SystemLogReport::~SystemLogReport() { delete m_rows; }

// The text replaces the whole "Empresa" item, including its "Empresa.:" label, so callers pass the
// full line.
void SystemLogReport::setCompanyLine(const QString &text) { title.setText(QStringLiteral("Empresa"), text); }

QString SystemLogReport::companyLine() const { return title.text(QStringLiteral("Empresa")); }
