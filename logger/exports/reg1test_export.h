// The REG1TEST export: the header data kept in cfg/reg1test.cfg and the EDI file.
#pragma once

#include "export_files.h"
#include "main_settings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

namespace vj {

// The EDI flavour of an export: IARU Region 1, or NAC / PKRC with its own total.
enum class EdiType : quint8 { Iaru, Nac };

// The header data of the export dialog, one member per field.
struct Reg1TestFields {
    QString tname, dateFrom, dateTo, pcall, pwwlo, pexch, padr1, padr2, psect, pclub;
    QString rcall, rname, radr1, radr2, rpoco, rcity, rcoun, rhbbs;
    QString stxeq, spowe, srxeq, sante, santg, sants;
    QStringList remarks;
};

// The score figures the header claims.
struct Reg1TestSummary {
    int qsos = 0, points = 0, squares = 0, odx = 0;
    QString odxCall, odxLocator;
};

// NAC / PKRC: squares x 500 + kilometres.
int reg1testNacScore(const Reg1TestSummary &s);

// Applies the lines of reg1test.cfg to the fields: keys of six characters matched in any case, the last
// occurrence winning; the first "remrk=" line replaces the remarks; "santh=" splits at its first ";".
void applyReg1TestConfig(const QStringList &lines, Reg1TestFields &fields);

// The band label ("145 MHz", "1,3 GHz" ...) of the first counted frequency; empty when no band fits.
QString reg1testBandLabel(const QString &logQrg, FrequencyUnit unit);

// The lines of reg1test.cfg as the dialog's "Export" writes them; now is the UTC time of the click.
QStringList reg1testConfigLines(const Reg1TestFields &fields, const Reg1TestSummary &summary, EdiType ediType,
                                const QString &pgmVersion, const QString &bandLabel, const QDateTime &now);

// The sent and received numbers: cut to 4 characters, one or two characters padded with zeros to three.
QString ediNumber(const QString &number);
int ediModeCode(QStringView mode);

// The EDI file: the header block (cfg lines trimmed, "remrk=" taken off), the QSO records and the end line. A
// record's points are the kilometres from its own locator to its worked one; 0 unless both are valid.
void ediWrite(ExportText &out, const QStringList &configLines, const LogRows &rows);
QByteArray ediText(const QStringList &configLines, const LogRows &rows);

} // namespace vj
