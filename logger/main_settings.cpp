#include "main_settings.h"

#include "text.h"
#include "text_file.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace vj {

namespace {
struct TextKey {
    const char *key;
    QString MainSettings::*field;
    int width;
    bool lower;
};
} // namespace

FrequencyUnit frequencyUnitFromConfig(const QString &value)
{
    return asciiLower(trimCtl(value)) == "khz" ? FrequencyUnit::kHz : FrequencyUnit::MHz;
}

void applyConfigLine(MainSettings &s, const QString &raw)
{
    // The service address and account are kept whole: cut, they send every request to the wrong place.
    constexpr int whole = std::numeric_limits<int>::max();
    static const TextKey textKeys[] = {
        {"pkr=", &MainSettings::serviceUrl, whole, false},
        {"pkruser=", &MainSettings::serviceUser, whole, false},
        {"pkrpswd=", &MainSettings::servicePassword, whole, false},
        {"bands=", &MainSettings::bandFile, 20, true},
        {"editor=", &MainSettings::editor, 100, false},
        {"webhost=", &MainSettings::webHost, 100, false},
    };
    const QString line = trimCtl(raw);
    if (line.isEmpty() || line.startsWith('#') || line.startsWith(';')) return;
    const QString lower = asciiLower(line);
    for (const TextKey &k : textKeys) {
        const QString key = QString::fromLatin1(k.key);
        if (!lower.startsWith(key)) continue;
        QString value = trimCtl(line.mid(key.size()));
        if (k.lower) value = asciiLower(value);
        s.*(k.field) = cutChars(value, k.width);
    }
    // A first run is a value starting with "1"; every other value, an empty one too, ends it.
    if (lower.startsWith("first=")) s.firstRun = trimCtl(line.mid(6)).startsWith('1');
    if (lower.startsWith("style=")) s.startStyle = entryStyleFromConfig(trimCtl(line.mid(6)));
    if (lower.startsWith("freq=")) s.frequencyUnit = frequencyUnitFromConfig(line.mid(5));
    if (lower.startsWith("live=") && trimCtl(lower.mid(5)) == "no") s.liveUpload = false;
    if (lower.startsWith("hhc=1")) s.contestMode = ContestMode::Holzhammer;
    if (lower.startsWith("dupe=") && line.size() > 5) {
        if (line[5] == '1')
            s.duplicateRule = DuplicateRule::SameBand;
        else if (line[5] == '2')
            s.duplicateRule = DuplicateRule::SameBandAndMode;
    }
    // A model or speed that is no number is 0: no rig, or the model's own speed.
    if (lower.startsWith("rig=")) s.rig.model = qMax(0, trimCtl(line.mid(4)).toInt());
    if (lower.startsWith("rig_port=")) s.rig.port = trimCtl(line.mid(9));
    if (lower.startsWith("rig_speed=")) s.rig.speed = qMax(0, trimCtl(line.mid(10)).toInt());
    if (lower.startsWith("log=") && line.size() > 4) {
        if (line[4] == 'y')
            s.journalOn = true;
        else if (line[4] == 'n')
            s.journalOn = false;
    }
}

std::optional<QString> readConfigFile(MainSettings &s, const QString &path)
{
    if (!QFileInfo(path).isFile()) return std::nullopt;
    const TextFileResult r = readTextLines(path);
    for (const QString &line : r.lines)
        applyConfigLine(s, line);
    if (!r.error.isEmpty()) return r.error;
    return std::nullopt;
}

} // namespace vj

namespace vj {

namespace {
bool allDigits(const QString &s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// Adds one to a text of decimal digits ("0999" gives "1000").
QString incremented(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}
} // namespace

QString bandItemFromLine(const QString &line, FrequencyUnit unit)
{
    QString text = cutChars(line, 20);
    if (unit == FrequencyUnit::kHz) {
        text = trimCtl(text);
        const int dot = text.indexOf('.');
        if (dot < 0) {
            text += "000";
        } else {
            // Items are whole kHz: three digits after the point move in front of it, the rest rounds the last
            // one (144.3055 gives 144306), so no item carries a fraction the band table cannot place.
            const QString whole = text.left(dot);
            const QString frac = text.mid(dot + 1);
            const QString rest = frac.size() > 3 ? frac.mid(3) : QString();
            text = whole + frac.left(3).leftJustified(3, '0');
            if (!rest.isEmpty()) {
                if (allDigits(text) && allDigits(rest))
                    text = rest.at(0) >= '5' ? incremented(text) : text;
                else
                    text += "." + rest;
            }
        }
        text = cutChars(text, 20);
    }
    return trimCtl(text);
}

} // namespace vj
