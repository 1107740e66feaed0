// TForm1: the running score of the open log and the band of a frequency.
#include "main_window.h"

#include "band.h"
#include "log_record.h"
#include "scoring.h"

#include <QLabel>
#include <QTableWidget>

void TForm1::Score()
{
    if (DONOTSCORE == 1) return;
    const vj::ScoreResult r = vj::computeScore(vj::allRecords(SdfDataSet2));
    YTOTQSO = r.YTOTQSO;
    YTOTQRB = r.YTOTQRB;
    YODX = r.YODX;
    YODXCALL = r.YODXCALL;
    YODXLOC = r.YODXLOC;
    YLOGWWL = r.YLOGWWL;
    YDATEFROM = r.YDATEFROM;
    YDATETO = r.YDATETO;
    YLOGQRG = r.YLOGQRG;
    if (r.writeLabels) {
        Label19->setText(r.totalText);
        Label15->setText(r.averageText);
        Label20->setText(r.squareText);
    }
    SdfDataSet2.last();
}

void TForm1::ScoreHHC()
{
    if (DONOTSCORE == 1) return;
    const auto rows = vj::computeScoreHHC(vj::allRecords(SdfDataSet2), YCFGFREQ == "khz");
    for (int i = 0; i < 3; ++i) {
        if (!rows[i].counted) continue;
        const int r = i + 1;
        const QString cells[3] = {QString::number(rows[i].qso), QString::number(rows[i].points),
                                  QString::number(qint64(rows[i].qso) * rows[i].points)};
        for (int c = 0; c < 3; ++c) {
            if (!StringGrid2->item(r, c + 1)) StringGrid2->setItem(r, c + 1, new QTableWidgetItem);
            StringGrid2->item(r, c + 1)->setText(cells[c]);
        }
    }
    SdfDataSet2.last();
}

QString TForm1::GetBand(const QString &frequency) const
{
    return vj::GetBand(frequency, YCFGFREQ == "khz");
}
