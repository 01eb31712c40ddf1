#include "reports/engine/PlainPdf.h"

#include "data/Clock.h"
#include "reports/engine/ReportEngine.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <QFile>
#include <QRandomGenerator>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <cstdio>
#include <zlib.h>
#include <unistd.h>

namespace PlainPdf {
namespace {

constexpr double PointsPerPixel = 72.0 / PixelsPerInch;
// The painter draws no line thinner than one dot of the 1200 dpi QPdfWriter.
constexpr double ThinnestLine = 72.0 / 1200.0;

// ---- characters ----

// WinAnsiEncoding is Latin-1 except for 0x80-0x9F (0 where it has no character).
constexpr std::array<char16_t, 32> WinAnsi80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code of a character in WinAnsi, 0 when it has none. The painter prints
// a report text on one line: line breaks, tabs and other controls are blanks.
uchar winAnsiCode(char16_t c)
{
    if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029)
        return ' ';
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return uchar(c);
    for (size_t i = 0; i < WinAnsi80.size(); ++i)
        if (WinAnsi80[i] == c)
            return uchar(0x80 + i);
    return 0;
}

char16_t unicodeOf(uchar code) { return code >= 0x80 && code < 0xA0 ? WinAnsi80[code - 0x80] : code; }

// The text in WinAnsi; false when a character has no code there.
bool encode(const QString &text, QByteArray &out)
{
    out.resize(text.size());
    char *d = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const uchar code = u >= 0x20 && u < 0x7F ? uchar(u) : winAnsiCode(u);
        if (!code)
            return false;
        *d++ = char(code);
    }
    return true;
}

// True when every character has a code in WinAnsi, without writing them.
bool encodable(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            continue;
        if (!winAnsiCode(u))
            return false;
    }
    return true;
}

// ---- fonts ----

// The standard faces stand in for Arial, whose metrics they share.
constexpr std::array<const char *, 4> BaseFonts = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
                                                   "Helvetica-BoldOblique"};

int faceOf(const QFont &font) { return (font.bold() ? 1 : 0) + (font.italic() ? 2 : 0); }

bool isArialLike(const QFont &font)
{
    static const QStringList families = {QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                                         QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
    // Spacing, stretch and capitals would need the shaping this writer skips.
    constexpr uint reshaped = QFont::LetterSpacingResolved | QFont::WordSpacingResolved
                              | QFont::StretchResolved | QFont::CapitalizationResolved;
    return font.pointSizeF() > 0 && !(font.resolveMask() & reshaped) && !font.underline()
           && !font.strikeOut() && !font.overline() && families.contains(font.family(), Qt::CaseInsensitive);
}

// Fonts already accepted: the items of one band share theirs, so this is short.
class FontCheck
{
public:
    bool accepts(const QFont &font)
    {
        // The items of a band hold copies of one font, and comparing copies
        // is a pointer test: the last font accepted is asked first.
        if (m_hasLast && m_last == font)
            return true;
        if (!std::any_of(m_accepted.cbegin(), m_accepted.cend(), [&](const QFont &f) { return f == font; })) {
            if (!isArialLike(font))
                return false;
            m_accepted.append(font);
        }
        m_last = font;
        m_hasLast = true;
        return true;
    }

private:
    QList<QFont> m_accepted;
    QFont m_last;
    bool m_hasLast = false;
};

// Advances, kerning and the ascent and descent of one face, in thousandths
// of the em, measured on the font the painter uses (Liberation Sans here,
// Arial on Windows). The PDF carries the same advances as its widths, so a
// viewer places every glyph where the alignment counted it.
class FaceMetrics
{
public:
    // font: as measuringFont() gives it.
    explicit FaceMetrics(const QFont &font) : m_font(font)
    {
        const QFontMetricsF metrics(m_font);
        ascent = metrics.ascent();
        descent = metrics.descent();
        for (int code = FirstCode; code < 256; ++code) {
            const char16_t u = unicodeOf(uchar(code));
            advance[code] = u ? qRound(metrics.horizontalAdvance(QChar(u))) : 0;
        }
        m_kerning.assign(size_t(Codes * Codes), Unmeasured);
    }

    // The shaper's adjustment between two codes (negative brings them closer),
    // measured the first time the pair occurs.
    int kerning(uchar a, uchar b)
    {
        qint16 &k = m_kerning[size_t((a - FirstCode) * Codes + (b - FirstCode))];
        if (k == Unmeasured) {
            const QString pair = QString(QChar(unicodeOf(a))) + QChar(unicodeOf(b));
            k = qint16(qRound(QFontMetricsF(m_font).horizontalAdvance(pair)) - advance[a] - advance[b]);
        }
        return k;
    }

    static constexpr int FirstCode = 32;
    std::array<int, 256> advance{};
    double ascent = 0;
    double descent = 0;

private:
    static constexpr int Codes = 256 - FirstCode;
    static constexpr qint16 Unmeasured = std::numeric_limits<qint16>::min();
    QFont m_font;
    std::vector<qint16> m_kerning;
};

// Large and unhinted: the design metrics, not those of a screen size.
QFont measuringFont(const QFont &font)
{
    QFont f(font);
    f.setPixelSize(1000);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

// The metrics of the face a text's font stands for. Measuring loads the font
// and shapes some two hundred characters, the pairs as they come: all the PDFs
// a thread writes share them, since every report uses the same few faces.
FaceMetrics &metricsFor(const QFont &font)
{
    // Left alive to the end: fonts destroyed after the application at exit
    // would reach into a font database already gone.
    thread_local auto *faces = new QHash<QString, FaceMetrics *>;
    const QFont measuring = measuringFont(font);
    FaceMetrics *&face = (*faces)[measuring.key()];
    if (!face)
        face = new FaceMetrics(measuring);
    return *face;
}

// ---- numbers ----

// A page's operators grow a few bytes at a time, a hundred thousand times
// on a long listing: a std::string appends them inline, QByteArray does not.
using PageBytes = std::string;

// Out is QByteArray or PageBytes.
template <typename Out>
void appendInt(Out &out, qint64 v)
{
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, end - buf);
}

// Positions are kept in hundredths of a point: exact sums, short numbers.
qint64 hundredths(double points) { return qRound64(points * 100); }

template <typename Out>
void appendHundredths(Out &out, qint64 v)
{
    char buf[32];
    char *end = buf;
    if (v < 0) {
        *end++ = '-';
        v = -v;
    }
    end = std::to_chars(end, buf + sizeof buf, v / 100).ptr;
    const int cents = int(v % 100);
    if (cents) {
        *end++ = '.';
        *end++ = char('0' + cents / 10);
        if (cents % 10)
            *end++ = char('0' + cents % 10);
    }
    out.append(buf, end - buf);
}

template <typename Out>
void appendPoints(Out &out, double points) { appendHundredths(out, hundredths(points)); }

void appendString(PageBytes &out, QByteArrayView text)
{
    const auto special = [](char c) { return c == '(' || c == ')' || c == '\\'; };
    if (text.size() <= 62 && std::none_of(text.cbegin(), text.cend(), special)) {
        char buf[64];
        buf[0] = '(';
        std::copy(text.cbegin(), text.cend(), buf + 1);
        buf[text.size() + 1] = ')';
        out.append(buf, size_t(text.size() + 2));
        return;
    }
    out += '(';
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == ')' || c == '\\') {
            out.append(text.data() + start, size_t(i - start));
            out += '\\';
            start = i;
        }
    }
    out.append(text.data() + start, size_t(text.size() - start));
    out += ')';
}

// A text string as UTF-16 with its byte order mark, for the document's title.
QByteArray unicodeString(const QString &text)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// ---- pages ----

// The drawing operators of one page, in the order the painter paints the items.
class PageContent
{
public:
    // The painter's origin is the top-left corner of the margins, which Qt
    // rounds to whole points.
    PageContent(std::array<FaceMetrics *, 4> &faces, const QPageLayout &layout)
        : m_faces(faces), m_left(layout.paintRectPoints().left()),
          m_top(layout.fullRectPoints().height() - layout.paintRectPoints().top())
    {
        // The painter's pen: square caps, bevelled joins.
        m_out += "2 J 2 j\n";
    }

    void text(const ReportItem &item, qreal bandTop);
    void line(const ReportItem &item, qreal bandTop);
    void rect(const ReportItem &item, qreal bandTop);
    PageBytes finish()
    {
        endText();
        return std::move(m_out);
    }

    // The faces the page's texts used.
    std::array<bool, 4> used{};

private:
    // From pixels below the top-left corner of the margins to points on the page.
    double x(qreal px) const { return m_left + px * PointsPerPixel; }
    double y(qreal px) const { return m_top - px * PointsPerPixel; }

    void beginText()
    {
        if (!m_inText) {
            m_out += "BT\n";
            m_inText = true;
            m_textX = m_textY = 0;
        }
    }
    void endText()
    {
        if (m_inText) {
            m_out += "ET\n";
            m_inText = false;
        }
    }
    void setLineWidth(qreal penWidth)
    {
        const qint64 w = hundredths(qMax(penWidth * PointsPerPixel, ThinnestLine));
        if (w != m_lineWidth) {
            appendHundredths(m_out, w);
            m_out += " w\n";
            m_lineWidth = w;
        }
    }

    std::array<FaceMetrics *, 4> &m_faces;
    double m_left;
    double m_top;
    PageBytes m_out;
    QByteArray m_encoded;
    QVarLengthArray<qint16, 64> m_kerns; // of each character with the one before it
    bool m_inText = false;
    qint64 m_textX = 0, m_textY = 0;   // start of the current text line, hundredths
    int m_face = -1;
    qint64 m_fontSize = -1;            // hundredths
    qint64 m_lineWidth = -1;           // hundredths
};

void PageContent::text(const ReportItem &item, qreal bandTop)
{
    const int faceIndex = faceOf(item.font);
    if (!m_faces[faceIndex])
        m_faces[faceIndex] = &metricsFor(item.font);
    FaceMetrics &face = *m_faces[faceIndex];
    used[faceIndex] = true;
    encode(item.text, m_encoded);
    const uchar *codes = reinterpret_cast<const uchar *>(m_encoded.constData());
    const qsizetype count = m_encoded.size();
    const bool kerning = item.font.kerning();

    // Blanks at either end count in the width, as they do for the painter.
    qint64 width = 0;
    m_kerns.resize(count);
    for (qsizetype i = 0; i < count; ++i) {
        width += face.advance[codes[i]];
        m_kerns[i] = kerning && i > 0 ? qint16(face.kerning(codes[i - 1], codes[i])) : 0;
        width += m_kerns[i];
    }

    // Placed as QPainter::drawText places one line in its rectangle.
    const double size = item.font.pointSizeF();
    const double em = size / 1000;
    const double textWidth = width * em;
    const double lineHeight = (face.ascent + face.descent) * em;
    const double boxWidth = item.rect.width() * PointsPerPixel;
    const double boxHeight = item.rect.height() * PointsPerPixel;
    double dx = 0;
    if (item.alignment & Qt::AlignRight)
        dx = boxWidth - textWidth;
    else if (item.alignment & Qt::AlignHCenter)
        dx = (boxWidth - textWidth) / 2;
    double dy = 0;
    if (item.alignment & Qt::AlignBottom)
        dy = boxHeight - lineHeight;
    else if (item.alignment & Qt::AlignVCenter)
        dy = (boxHeight - lineHeight) / 2;
    const double left = x(item.rect.x());
    const double top = y(bandTop + item.rect.y());

    // Like the painter, cut a text that overflows its box.
    constexpr double slack = 0.01;
    const bool clip = textWidth > boxWidth + slack || lineHeight > boxHeight + slack;
    const int savedFace = m_face;
    const qint64 savedSize = m_fontSize;
    if (clip) {
        endText();
        m_out += "q ";
        appendPoints(m_out, left);
        m_out += ' ';
        appendPoints(m_out, top - boxHeight);
        m_out += ' ';
        appendPoints(m_out, boxWidth);
        m_out += ' ';
        appendPoints(m_out, boxHeight);
        m_out += " re W n\n";
    }

    beginText();
    const qint64 fontSize = hundredths(size);
    if (faceIndex != m_face || fontSize != m_fontSize) {
        m_out += "/F";
        appendInt(m_out, faceIndex + 1);
        m_out += ' ';
        appendHundredths(m_out, fontSize);
        m_out += " Tf\n";
        m_face = faceIndex;
        m_fontSize = fontSize;
    }
    const qint64 tx = hundredths(left + dx);
    const qint64 ty = hundredths(top - dy - face.ascent * em);
    appendHundredths(m_out, tx - m_textX);
    m_out += ' ';
    appendHundredths(m_out, ty - m_textY);
    m_out += " Td\n";
    m_textX = tx;
    m_textY = ty;

    // Kerned pairs go out as adjustments between pieces of the string.
    qsizetype piece = 0;
    bool array = false;
    for (qsizetype i = 1; kerning && i < count; ++i) {
        const int k = m_kerns[i];
        if (!k)
            continue;
        if (!array) {
            m_out += '[';
            array = true;
        }
        appendString(m_out, QByteArrayView(m_encoded).sliced(piece, i - piece));
        m_out += ' ';
        appendInt(m_out, -k);
        piece = i;
    }
    appendString(m_out, QByteArrayView(m_encoded).sliced(piece));
    m_out += array ? "] TJ\n" : " Tj\n";

    if (clip) {
        endText();
        m_out += "Q\n";
        // The text state of the clipped text went with the restore.
        m_face = savedFace;
        m_fontSize = savedSize;
    }
}

void PageContent::line(const ReportItem &item, qreal bandTop)
{
    endText();
    setLineWidth(item.penWidth);
    const QRectF &r = item.rect;
    appendPoints(m_out, x(r.left()));
    m_out += ' ';
    appendPoints(m_out, y(bandTop + r.top()));
    m_out += " m ";
    appendPoints(m_out, x(r.right()));
    m_out += ' ';
    appendPoints(m_out, y(bandTop + r.bottom()));
    m_out += " l S\n";
}

void PageContent::rect(const ReportItem &item, qreal bandTop)
{
    endText();
    setLineWidth(item.penWidth);
    const QRectF &r = item.rect;
    appendPoints(m_out, x(r.left()));
    m_out += ' ';
    appendPoints(m_out, y(bandTop + r.bottom()));
    m_out += ' ';
    appendPoints(m_out, r.width() * PointsPerPixel);
    m_out += ' ';
    appendPoints(m_out, r.height() * PointsPerPixel);
    m_out += item.filled ? " re B\n" : " re S\n";
}

// ---- file ----

// Objects numbered as they are reserved, written in any order, with the
// cross-reference table at the end.
class PdfFile
{
public:
    PdfFile() { m_data = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

    int reserve()
    {
        m_offsets.append(-1);
        return int(m_offsets.size());
    }
    void object(int number, const QByteArray &body)
    {
        begin(number);
        m_data += body;
        m_data += "\nendobj\n";
    }
    // What stream() writes: zlib data, which is what FlateDecode reads.
    // Empty when memory ran out (packed data never is).
    static QByteArray pack(QByteArrayView content)
    {
        // One compressor per thread, reset for each page: setting one up
        // takes a quarter of a megabyte of fresh memory, which costs more
        // than packing a short page.
        struct Deflater
        {
            Deflater() { ready = deflateInit(&stream, 1) == Z_OK; }
            ~Deflater()
            {
                if (ready)
                    deflateEnd(&stream);
            }
            z_stream stream{};
            bool ready = false;
        };
        thread_local Deflater deflater;
        if (!deflater.ready || deflateReset(&deflater.stream) != Z_OK)
            return QByteArray();
        z_stream &z = deflater.stream;
        QByteArray out(qsizetype(deflateBound(&z, uLong(content.size()))), Qt::Uninitialized);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.data()));
        z.avail_in = uInt(content.size());
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = uInt(out.size());
        if (deflate(&z, Z_FINISH) != Z_STREAM_END)
            return QByteArray();
        out.truncate(qsizetype(z.total_out));
        return out;
    }
    void stream(int number, const QByteArray &packed)
    {
        begin(number);
        m_data += "<< /Length ";
        appendInt(m_data, packed.size());
        m_data += " /Filter /FlateDecode >>\nstream\n";
        m_data += packed;
        m_data += "\nendstream\nendobj\n";
    }
    QByteArray finish(int catalog, int info)
    {
        const qsizetype xref = m_data.size();
        m_data += "xref\n0 ";
        appendInt(m_data, m_offsets.size() + 1);
        m_data += "\n0000000000 65535 f \n";
        for (const qint64 offset : m_offsets)
            m_data += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        m_data += "trailer\n<< /Size ";
        appendInt(m_data, m_offsets.size() + 1);
        m_data += " /Root " + ref(catalog) + " /Info " + ref(info) + " >>\nstartxref\n";
        appendInt(m_data, xref);
        m_data += "\n%%EOF\n";
        return std::move(m_data);
    }

    static QByteArray ref(int number) { return QByteArray::number(number) + " 0 R"; }

private:
    void begin(int number)
    {
        m_offsets[number - 1] = m_data.size();
        appendInt(m_data, number);
        m_data += " 0 obj\n";
    }

    QByteArray m_data;
    QList<qint64> m_offsets;
};

// Packing a page costs about as much as writing its operators: on a longer
// document a second thread packs each page while the next one is written.
class PagePacker
{
public:
    PagePacker(std::vector<PageBytes> &pages, std::vector<QByteArray> &packed)
        : m_pages(pages), m_packed(packed)
    {
        if (m_pages.size() >= 4)
            m_thread = std::thread([this] { run(); });
    }
    ~PagePacker()
    {
        // Left early (the writing failed): the thread stops at the next page.
        if (m_thread.joinable()) {
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_stop = true;
            }
            m_wake.notify_one();
            m_thread.join();
        }
    }
    PagePacker(const PagePacker &) = delete;
    PagePacker &operator=(const PagePacker &) = delete;

    // Pages [0, count) are written and no longer touched.
    void ready(size_t count)
    {
        if (!m_thread.joinable())
            return;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_ready = count;
        }
        m_wake.notify_one();
    }
    // Every page is written: returns once every page is packed.
    void finish()
    {
        if (m_thread.joinable()) {
            ready(m_pages.size());
            m_thread.join();
            return;
        }
        for (size_t i = 0; i < m_pages.size(); ++i)
            packPage(i);
    }

private:
    void run()
    {
        for (size_t i = 0; i < m_pages.size(); ++i) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_ready > i || m_stop; });
                if (m_ready <= i)
                    return;
            }
            packPage(i);
        }
    }
    void packPage(size_t i)
    {
        m_packed[i] = PdfFile::pack(QByteArrayView(m_pages[i].data(), qsizetype(m_pages[i].size())));
        PageBytes().swap(m_pages[i]);
    }

    std::vector<PageBytes> &m_pages;
    std::vector<QByteArray> &m_packed;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    size_t m_ready = 0;
    bool m_stop = false;
    std::thread m_thread; // last: started once the rest is in place
};

QByteArray fontObject(int face, const FaceMetrics &metrics)
{
    QByteArray widths;
    for (int code = FaceMetrics::FirstCode; code < 256; ++code) {
        appendInt(widths, metrics.advance[code]);
        widths += code % 16 == 15 ? '\n' : ' ';
    }
    return "<< /Type /Font /Subtype /Type1 /BaseFont /" + QByteArray(BaseFonts[face])
           + " /Encoding /WinAnsiEncoding /FirstChar " + QByteArray::number(FaceMetrics::FirstCode)
           + " /LastChar 255\n/Widths [" + widths.trimmed() + "] >>";
}

} // namespace

bool supports(const ReportDocument &doc)
{
    FontCheck fonts;
    for (const ReportPage &page : doc.pages) {
        for (const PlacedBand &band : page.bands) {
            for (const ReportItem &item : band.items) {
                if (!item.visible)
                    continue;
                switch (item.kind) {
                case ReportItem::Kind::Text:
                    if (!item.text.isEmpty() && (!fonts.accepts(item.font) || !encodable(item.text)))
                        return false;
                    break;
                case ReportItem::Kind::Line:
                case ReportItem::Kind::Rect:
                    break;
                case ReportItem::Kind::Paint:
                    return false;
                }
            }
        }
    }
    return true;
}

// The whole file or none: written beside the old one under another name and
// put in its place once complete, so a failed write never leaves half a PDF
// where the last good one was. Not forced to disk first: a report is printed
// again in a moment, and waiting for the disk costs more than writing it.
bool replaceFile(const QString &path, const QByteArray &bytes)
{
    const QString partial =
        path + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    // The old file goes first: a file renamed over another makes ext4 start
    // writing the new one out there and then, which costs more than all the
    // rest of saving a short report.
    const QByteArray target = QFile::encodeName(path);
    if (written)
        ::unlink(target.constData()); // never rmdir, as remove() would
    if (!written || std::rename(QFile::encodeName(partial).constData(), target.constData()) != 0) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

bool write(const ReportDocument &doc, const QString &path)
{
    const QPageLayout layout = doc.page.pageLayout();
    const QRect paper = layout.fullRectPoints();

    PdfFile pdf;
    const int catalog = pdf.reserve();
    const int pageTree = pdf.reserve();
    const int resources = pdf.reserve();
    const int info = pdf.reserve();

    std::array<FaceMetrics *, 4> faces{};
    std::array<bool, 4> used{};
    // An empty document still gets its one blank page, as the painter gives it.
    const int pageCount = qMax(1, doc.pageCount());
    std::vector<PageBytes> operators(static_cast<size_t>(pageCount));
    std::vector<QByteArray> packed(static_cast<size_t>(pageCount));
    PagePacker packer(operators, packed);
    for (int p = 0; p < pageCount; ++p) {
        PageContent content(faces, layout);
        if (p < doc.pageCount()) {
            for (const PlacedBand &band : doc.pages.at(p).bands) {
                for (const ReportItem &item : band.items) {
                    if (!item.visible)
                        continue;
                    switch (item.kind) {
                    case ReportItem::Kind::Text:
                        if (!item.text.isEmpty())
                            content.text(item, band.top);
                        break;
                    case ReportItem::Kind::Line: content.line(item, band.top); break;
                    case ReportItem::Kind::Rect: content.rect(item, band.top); break;
                    case ReportItem::Kind::Paint: break; // never here: supports() sent it to QPdfWriter
                    }
                }
            }
        }
        for (int f = 0; f < 4; ++f)
            used[f] = used[f] || content.used[f];
        operators[size_t(p)] = content.finish();
        packer.ready(size_t(p) + 1);
    }
    packer.finish();
    if (std::any_of(packed.cbegin(), packed.cend(), [](const QByteArray &page) { return page.isEmpty(); }))
        return false;

    QByteArray kids;
    for (int p = 0; p < pageCount; ++p) {
        const int pageObject = pdf.reserve();
        const int contentObject = pdf.reserve();
        pdf.stream(contentObject, packed[size_t(p)]);
        packed[size_t(p)] = QByteArray();
        pdf.object(pageObject, "<< /Type /Page /Parent " + PdfFile::ref(pageTree) + " /MediaBox [0 0 "
                                   + QByteArray::number(paper.width()) + ' ' + QByteArray::number(paper.height())
                                   + "] /Resources " + PdfFile::ref(resources) + " /Contents "
                                   + PdfFile::ref(contentObject) + " >>");
        kids += PdfFile::ref(pageObject) + (p % 8 == 7 ? '\n' : ' ');
    }

    QByteArray fontRefs;
    for (int f = 0; f < 4; ++f) {
        if (!used[f])
            continue;
        const int font = pdf.reserve();
        pdf.object(font, fontObject(f, *faces[f]));
        fontRefs += " /F" + QByteArray::number(f + 1) + ' ' + PdfFile::ref(font);
    }
    pdf.object(resources, "<< /ProcSet [/PDF /Text] /Font <<" + fontRefs + " >> >>");
    pdf.object(pageTree, "<< /Type /Pages /Count " + QByteArray::number(pageCount) + " /Kids [" + kids.trimmed() + "] >>");
    pdf.object(catalog, "<< /Type /Catalog /Pages " + PdfFile::ref(pageTree) + " >>");
    pdf.object(info, "<< /Title " + unicodeString(doc.caption) + " /Creator (Tamblo) /Producer (Tamblo)"
                         + " /CreationDate (D:" + Clock::now().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
                         + ") >>");

    return replaceFile(path, pdf.finish(catalog, info));
}

} // namespace PlainPdf
