// The export layouts on any log file: every ADIF length is its value's bytes and the values are the record's,
// a SOTA line has its ten values, an EDI record its fifteen fields, and the contest files list what they claim.
#include "adif_export.h"
#include "band.h"
#include "fuzz_support.h"
#include "holzhammer_export.h"
#include "log_record.h"
#include "reg1test_export.h"
#include "sota_export.h"
#include "text.h"
#include "wna_export.h"

#include <QFile>

using namespace vj;

namespace {

// The fields of an ADIF record line, each length-delimited; false when the line is not well formed.
bool parseAdif(const QString &line, QList<QPair<QByteArray, QByteArray>> &fields)
{
    const QByteArray b = line.toUtf8();
    qsizetype p = 0;
    while (p < b.size()) {
        if (b[p] != '<') return false;
        const qsizetype close = b.indexOf('>', p);
        if (close < 0) return false;
        const QByteArray tag = b.mid(p + 1, close - p - 1);
        p = close + 1;
        if (tag == "EOR") return p == b.size();
        const qsizetype colon = tag.indexOf(':');
        if (colon <= 0) return false;
        bool ok = false;
        const int length = tag.mid(colon + 1).toInt(&ok);
        if (!ok || length < 0 || p + length > b.size() || tag.mid(colon + 1) != QByteArray::number(length))
            return false;
        fields.append({tag.left(colon), b.mid(p, length)});
        p += length;
    }
    return false;
}

QByteArray adifValue(const QList<QPair<QByteArray, QByteArray>> &fields, const char *tag)
{
    for (const auto &f : fields)
        if (f.first == tag) return f.second;
    return "\x01missing";
}

// The values of a CSV line as a reader of the RFC dialect splits it; empty when it cannot be read.
std::optional<QStringList> csvValues(const QString &line)
{
    QStringList out;
    qsizetype p = 0;
    for (;;) {
        QString v;
        if (p < line.size() && line[p] == u'"') {
            ++p;
            for (;;) {
                if (p >= line.size()) return std::nullopt;
                if (line[p] == u'"') {
                    if (p + 1 < line.size() && line[p + 1] == u'"') {
                        v += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                v += line[p++];
            }
            if (p < line.size() && line[p] != u',') return std::nullopt;
        } else {
            while (p < line.size() && line[p] != u',')
                v += line[p++];
        }
        out.append(v);
        if (p >= line.size()) return out;
        ++p;
    }
}

// The lines of an export file, each ended by CR LF.
QStringList linesOf(const QByteArray &text)
{
    QStringList lines = QString::fromUtf8(text).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The lines of an ADIF file: a value counts its bytes and may hold a line break, so a record's line ends only
// after its <EOR>; a record that cannot be read that far is one line up to the end.
QStringList adifLinesOf(const QByteArray &text)
{
    QStringList lines;
    qsizetype p = 0;
    for (int header = 0; header < 7 && p < text.size(); ++header) {
        const qsizetype end = text.indexOf("\r\n", p);
        const qsizetype stop = end < 0 ? text.size() : end;
        lines << QString::fromUtf8(text.mid(p, stop - p));
        p = end < 0 ? text.size() : end + 2;
    }
    while (p < text.size()) {
        qsizetype q = p;
        while (q < text.size() && text[q] == '<') {
            const qsizetype close = text.indexOf('>', q);
            if (close < 0) break;
            const QByteArray tag = text.mid(q + 1, close - q - 1);
            q = close + 1;
            if (tag == "EOR") break;
            const qsizetype colon = tag.indexOf(':');
            q += colon > 0 ? qMax(0, tag.mid(colon + 1).toInt()) : 0;
        }
        const qsizetype end = text.indexOf("\r\n", q);
        const qsizetype stop = end < 0 ? text.size() : end;
        lines << QString::fromUtf8(text.mid(p, stop - p));
        p = end < 0 ? text.size() : end + 2;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const FrequencyUnit unit = in.ConsumeBool() ? FrequencyUnit::kHz : FrequencyUnit::MHz;
    AdifOptions options;
    options.unit = unit;
    options.wwff = in.ConsumeBool();
    options.opCall = in.ConsumeBool() ? QString() : "DL1ABC";
    options.wwffRef = in.ConsumeBool() ? "DLFF-0123" : QString();
    options.qslMessage = in.ConsumeBool() ? QString() : QString::fromUtf8("tnx fr qso, 73 \xc3\xa4");
    const std::vector<uint8_t> rest = in.ConsumeRemainingBytes<uint8_t>();
    const QString path = vjfuzz::tempFolder() + "/act.csv";
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char *>(rest.data()), qint64(rest.size())) != qint64(rest.size()))
            std::abort();
    }
    CsvDataset ds(logFields());
    ds.setFileName(path);
    if (ds.open()) return 0;
    const QVector<LogRecord> records = allRecords(ds);
    ds.close();

    const auto recordText = [](const LogRecord &r) { return QStringList(r.f.begin(), r.f.end()).join(u'|'); };

    // ADIF: the header, then one well-formed line per record carrying the record's own values.
    const QStringList adif = adifLinesOf(adifText(records, options));
    FUZZ_CHECK(adif.size() == records.size() + 7 && adif.at(5) == "<EOH>", QString::number(adif.size()));
    for (int i = 0; i < records.size(); ++i) {
        const LogRecord &r = records.at(i);
        QList<QPair<QByteArray, QByteArray>> fields;
        FUZZ_CHECK(parseAdif(adif.at(i + 7), fields), adif.at(i + 7), recordText(r));
        FUZZ_CHECK(adifValue(fields, "QSO_DATE") == r[F_DATE].toUtf8() &&
                       adifValue(fields, "TIME_ON") == r[F_UTC].toUtf8() &&
                       adifValue(fields, "CALL") == r[F_CALL].toUtf8() &&
                       adifValue(fields, "COMMENT") == r[F_REMARKS].toUtf8() &&
                       adifValue(fields, "HIS_REF") == r[F_REFERENCE].toUtf8() &&
                       adifValue(fields, "QSLMSG") == options.qslMessage.toUtf8(),
                   adif.at(i + 7), recordText(r));
        const QString band = bandName(cutBytes(trimCtl(r[F_MHZ]), 50), unit);
        const QByteArray shownBand = adifValue(fields, "BAND");
        FUZZ_CHECK(shownBand != "?" && (shownBand == band.toUtf8() || (band == "?" && shownBand == "\x01missing")),
                   adif.at(i + 7));
    }

    // REG1TEST: the header block, the count, one record of 15 fields each, the end line.
    const QStringList edi = linesOf(ediText({"[REG1TEST;1]", "  TName=Test  ", "remrk=hello"}, records));
    FUZZ_CHECK(edi.size() == records.size() + 5 && edi.at(3) == "[QSORecords;" + QString::number(records.size()) + "]",
               QString::number(edi.size()));
    for (int i = 0; i < records.size(); ++i) {
        const QStringList fields = edi.at(i + 4).split(u';');
        FUZZ_CHECK(fields.size() == 15, edi.at(i + 4), recordText(records.at(i)));
        bool ok = false;
        const int points = fields.at(10).toInt(&ok);
        FUZZ_CHECK(ok && points >= 0 && points <= 20017, edi.at(i + 4));
    }

    // Holzhammer: one row per contact of the band, none of the others.
    const std::array<QByteArray, 3> hhTexts =
        holzhammerTexts(records, "2026", {"Name", "Street", "Town", "DL1ABC", "A01"}, unit);
    for (size_t b = 0; b < hhTexts.size(); ++b) {
        const QString band = HOLZHAMMER_BANDS[b];
        const QStringList hh = linesOf(hhTexts[b]);
        int inBand = 0;
        for (const LogRecord &r : records)
            inBand += bandName(r[F_MHZ], unit) == band;
        FUZZ_CHECK(hh.last() == QString(62, u'-') &&
                       hh.at(hh.size() - 3).startsWith("QSOs : " + QString::number(inBand) + " "),
                   hh.at(hh.size() - 3), QString::number(inBand));
    }

    // WNA: the claimed contacts are at most the listed ones.
    const QStringList wna =
        linesOf(wnaText(records, WnaEntry(), "DL1ABC", QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::UTC), unit));
    const int listed = int(wna.indexOf("ENDQSOLIST") - wna.indexOf("QSOLIST") - 1);
    const WnaScore score = wnaScore(records, "1700", "1900", unit);
    FUZZ_CHECK(score.qsos <= listed && score.multis <= 2 * score.qsos && score.points <= 6 * score.qsos,
               QString::number(score.qsos), QString::number(listed));
    // SOTA CSV: ten values a line, the record's call and remarks among them.
    const QStringList sota = linesOf(sotaText(records, unit));
    FUZZ_CHECK(sota.size() == records.size(), QString::number(sota.size()));
    for (int i = 0; i < records.size(); ++i) {
        const std::optional<QStringList> values = csvValues(sota.at(i));
        FUZZ_CHECK(values && values->size() == 10, sota.at(i), recordText(records.at(i)));
        // A line control in a value would end its line: it is written as a blank.
        FUZZ_CHECK(values->at(0) == "v2" && values->at(7) == controlsAsBlanks(records.at(i)[F_CALL]), sota.at(i));
    }
    return 0;
}
