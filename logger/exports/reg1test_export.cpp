/*
 * Builds the REG1TEST (EDI) export: it reads and writes the header lines of reg1test.cfg, maps a
 * frequency to its band label, and writes the EDI file itself. applyReg1TestConfig fills
 * Reg1TestFields from the stored lines, and reg1testConfigLines turns the fields and a
 * Reg1TestSummary back into those lines. ediWrite then copies these header lines and appends one
 * semicolon-separated record per log row, followed by an end line. Values are stripped of ";"
 * because the format has no quoting.
 */
#include "reg1test_export.h"

#include "clock.h"
#include "program_version.h"
#include "scoring.h"
#include "text.h"

#include <algorithm>
#include <utility>

namespace vj {

int reg1testNacScore(const Reg1TestSummary &s)
{
    // For example, 12 squares and 3400 km give 12 × 500 + 3400 = 9400.
    return s.squares * 500 + s.points;
}

void applyReg1TestConfig(const QStringList &lines, Reg1TestFields &f)
{
    // Each entry maps a lower-case key to the member it sets. Keys are compared against the
    // lower-cased first six characters of each line.
    const std::pair<const char *, QString Reg1TestFields::*> plain[] = {
        {"tname=", &Reg1TestFields::tname}, {"psect=", &Reg1TestFields::psect}, {"padr1=", &Reg1TestFields::padr1},
        {"padr2=", &Reg1TestFields::padr2}, {"pexch=", &Reg1TestFields::pexch}, {"pclub=", &Reg1TestFields::pclub},
        {"rcall=", &Reg1TestFields::rcall}, {"rname=", &Reg1TestFields::rname}, {"radr1=", &Reg1TestFields::radr1},
        {"radr2=", &Reg1TestFields::radr2}, {"rpoco=", &Reg1TestFields::rpoco}, {"rcity=", &Reg1TestFields::rcity},
        {"rcoun=", &Reg1TestFields::rcoun}, {"stxeq=", &Reg1TestFields::stxeq}, {"spowe=", &Reg1TestFields::spowe},
        {"srxeq=", &Reg1TestFields::srxeq}, {"sante=", &Reg1TestFields::sante}, {"santg=", &Reg1TestFields::santg},
        {"sants=", &Reg1TestFields::sants}, {"rhbbs=", &Reg1TestFields::rhbbs},
    };
    bool remarksSeen = false;
    for (const QString &raw : lines) {
        const QString line = trimCtl(raw);
        // Blank lines and lines starting with "#" are skipped.
        if (line.isEmpty() || line.startsWith('#')) continue;
        // A line shorter than six characters gives a short key that matches nothing.
        const QString key = asciiLower(line.left(6));
        const QString value = trimCtl(line.mid(6));
        // The loop does not stop at a match. Later lines overwrite earlier ones, so the last
        // occurrence of a key wins.
        for (const auto &[name, member] : plain)
            if (key == name) f.*member = value;
        if (key == "remrk=") {
            // exchange returns false only on the first "remrk=" line, which clears the remarks
            // loaded before. Each later "remrk=" line appends to the list.
            if (!std::exchange(remarksSeen, true)) f.remarks.clear();
            f.remarks << value;
        } else if (key == "santh=") {
            // "12;340" gives santg "12" and sants "340". Without ";", the whole value goes to
            // santg and sants is left unchanged.
            const qsizetype semi = value.indexOf(';');
            f.santg = semi < 0 ? value : value.left(semi);
            if (semi >= 0) f.sants = value.mid(semi + 1);
        }
    }
}

QString reg1testBandLabel(const QString &logQrg, FrequencyUnit unit)
{
    bool ok = false;
    int mhz = 0;
    // With kHz, integer division drops the rest: "144300" gives 144. With MHz, the digits before
    // "." are used: "1296.200" gives 1296, which maps to "1,3 GHz". Text that is not a number
    // gives an empty label.
    if (unit == FrequencyUnit::kHz) {
        mhz = toIntOr(logQrg, 0, &ok) / 1000;
    } else {
        const qsizetype point = logQrg.indexOf('.');
        mhz = toIntOr(point < 0 ? logQrg : logQrg.left(point), 0, &ok);
    }
    if (!ok) return {};
    struct Row {
        int from, below;
        const char *label;
    };
    // Each range includes from and excludes below. A frequency outside every range gives an empty
    // label.
    static const Row rows[] = {
        {50, 54, "50 MHz"},          {70, 71, "70 MHz"},          {144, 148, "145 MHz"},       {430, 440, "432 MHz"},
        {1240, 1300, "1,3 GHz"},     {2300, 2450, "2,3 GHz"},     {3300, 3500, "3,4 GHz"},     {5650, 5925, "5,7 GHz"},
        {10000, 10500, "10 GHz"},    {24000, 24250, "24 GHz"},    {47000, 47200, "47 GHz"},    {75500, 81000, "76 GHz"},
        {119980, 120020, "120 GHz"}, {142000, 149000, "144 GHz"}, {241000, 250000, "248 GHz"},
    };
    for (const Row &row : rows)
        if (mhz >= row.from && mhz < row.below) return row.label;
    return {};
}

QStringList reg1testConfigLines(const Reg1TestFields &f, const Reg1TestSummary &s, EdiType ediType,
                                const QString &pgmVersion, const QString &bandLabel, const QDateTime &now)
{
    // NAC changes three lines: the squares multiplier in CWWLs, the square bonus in CWWLB, and the
    // total in CToSc, which becomes squares × 500 + points.
    const bool nac = ediType == EdiType::Nac;
    const QString squares = QString::number(s.squares);
    const QString points = QString::number(s.points);
    QStringList lines = {
        "[VJ Marten (Win) Version " + pgmVersion + "]",
        "Log generated on " + formatDateTime("dd/mm/yyyy,hhnn", now) + "z",
        "Support: vj developers, see README.md",
        "Web: see README.md of vj",
        "[REG1TEST;1]",
        "TName=" + f.tname,
        "TDate=" + f.dateFrom + ";" + f.dateTo,
        "PCall=" + f.pcall,
        "PWWLo=" + f.pwwlo,
        "PExch=" + f.pexch,
        "PAdr1=" + f.padr1,
        "PAdr2=" + f.padr2,
        "PSect=" + f.psect,
        "PBand=" + bandLabel,
        "PClub=" + f.pclub,
        "RCall=" + f.rcall,
        "RName=" + f.rname,
        "RCall=" + f.rcall,
        "RAdr1=" + f.radr1,
        "RAdr2=" + f.radr2,
        "RPoCo=" + f.rpoco,
        "RCity=" + f.rcity,
        "RCoun=" + f.rcoun,
        "RPhon=",
        "RHBBS=" + f.rhbbs,
        "STXEq=" + f.stxeq,
        "SPowe=" + f.spowe,
        "SRXEq=" + f.srxeq,
        "SAnte=" + f.sante,
        "SAntH=" + f.santg + ";" + f.sants,
        "CQSOs=" + QString::number(s.qsos) + ";1",
        "CQSOP=" + points,
        "CWWLs=" + squares + (nac ? ";500;1" : ";0;0"),
        "CWWLB=" + (nac ? QString::number(s.squares * 500) : QString("0")),
        "CExcs=",
        "CExcB=",
        "CDXCs=",
        "CDXCB=",
        "CToSc=" + (nac ? QString::number(reg1testNacScore(s)) : points),
        "CODXC=" + s.odxCall + ";" + s.odxLocator + ";" + QString::number(s.odx),
        "[Remarks]",
    };
    for (const QString &remark : f.remarks)
        lines << "REMRK=" + remark;
    // The list ends with one empty line.
    lines << "";
    return lines;
}

namespace {

// The fields are separated by ";" and cannot quote one: a ";" inside a value is left out. room holds the text
// when one had to be.
QStringView withoutSemicolons(QStringView value, QString &room)
{
    // Values are short: a plain loop beats the vectorised search's set-up.
    if (std::none_of(value.begin(), value.end(), [](QChar c) { return c == u';'; })) return value;
    // The copy lives in room and the returned view points into it, so the caller must use the view
    // before the next call reuses room.
    room = value.toString();
    room.remove(u';');
    return room;
}

// The number cut to 4 characters, and the zeros that go before it.
std::pair<QStringView, int> ediNumberParts(QStringView number, QString &room)
{
    // Four units are at most four characters: such a number is its own cut.
    if (number.size() > 4) {
        room = cutChars(number.toString(), 4);
        number = room;
    }
    // One character gets two zeros and two characters get one: "7" becomes "007", "42" becomes
    // "042". An empty number and one of three or four characters get none.
    return {number, number.size() == 1 || number.size() == 2 ? 3 - int(number.size()) : 0};
}

} // namespace

QString ediNumber(const QString &number)
{
    QString room;
    const auto [n, zeros] = ediNumberParts(number, room);
    return QString(zeros, u'0').append(n);
}

int ediModeCode(QStringView mode)
{
    // Compared as upper case: the same as lower-casing the mode, without a copy of it.
    static const char *const modes[] = {"SSB", "CW", "SSB/CW", "CW/SSB", "AM", "FM", "RTTY", "SSTV", "ATV"};
    // The code is the table index plus one: SSB is 1, CW is 2, ATV is 9. Any other mode gives 0.
    for (int i = 0; i < 9; ++i)
        if (equalsAsciiUpper(mode, modes[i])) return i + 1;
    return 0;
}

void ediWrite(ExportText &out, const QStringList &configLines, const LogRows &rows)
{
    for (const QString &raw : configLines) {
        const QString line = trimCtl(raw);
        // A "remrk=" line loses its key and only its trimmed text is written. Every other line is
        // written trimmed.
        out.line(asciiLower(line.left(6)) == "remrk=" ? trimCtl(line.mid(6)) : line);
    }
    out << "[QSORecords;";
    // The header of the record block states the count of rows.
    out.number(rows.size()) << ']';
    out.endLine();
    LocatorDistances distances;
    // text() and number() may overwrite room on each call. That is why every value is streamed out
    // before the next one is fetched.
    QString room; // a value that had to be changed; each is written before the next is read
    for (int row = 0; row < rows.size(); ++row) {
        const auto text = [&](int field) { return withoutSemicolons(rows.view(row, field), room); };
        const auto number = [&](int field) {
            const auto [n, zeros] = ediNumberParts(text(field), room);
            for (int i = 0; i < zeros; ++i)
                out << '0';
            out << n;
        };
        // mid(2, 6) keeps the last six digits of the date: "20240512" gives "240512".
        out << text(F_DATE).mid(2, 6) << ';';
        out << text(F_UTC) << ';';
        out << text(F_CALL) << ';';
        // The mode is matched from the raw field. Only the numeric code is written, so the ";"
        // removal is not needed here.
        out.number(ediModeCode(rows.view(row, F_MODE))) << ';';
        out << text(F_SEND) << ';';
        number(F_QSO);
        out << ';';
        out << text(F_RCVD) << ';';
        number(F_SERIAL);
        out << ";;";
        const QStringView theirs = rows.view(row, F_LOCATOR);
        out << withoutSemicolons(theirs, room) << ';';
        // Only a pair of valid locators has points.
        out.number(std::max(0, distances.km(rows.view(row, F_MYLOCATOR), theirs))) << ";;;;";
        out.endLine();
    }
    out << "[END; VJ " << VERSION_TEXT << "]";
    out.endLine();
}

QByteArray ediText(const QStringList &configLines, const LogRows &rows)
{
    ExportText out;
    ediWrite(out, configLines, rows);
    return out.take();
}

} // namespace vj
