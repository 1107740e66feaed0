// The rules behind the log upload, the live text and spot dialogs, the VHF spots window, the version check and
// the thesaurus download: file layouts, the spot line, the kHz text, sizes and progress, the message texts.
#pragma once

#include "http_client.h"
#include "log_record.h"
#include "main_settings.h"
#include "service.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace vj {

// ---- log upload ----

// tmpFolder + the log's file name up to and including its first "." + "upl" ("a.b.csv" gives "a.upl", a name
// without "." gives "upl"). Only the name's last path segment counts, so the file stays inside tmpFolder.
QString uploadFilePath(const QString &tmpFolder, const QString &logFileName);
// One record as the upload file holds it: the first 13 fields bare, each followed by ","; the last six in
// double quotes, joined by ","; nothing inside is escaped, line controls become blanks.
QString uploadLine(const LogRecord &r);
// The account lines, then one line per record.
QStringList uploadFileLines(const QString &user, const QString &password, const QVector<LogRecord> &records);
// Writes the upload file whole, readable by its owner only: it holds the password.
std::optional<QString> writeUploadFile(const QString &path, const QStringList &lines);
// Removes the upload files an unfinished upload left in tmpFolder; they hold the account.
void removeStaleUploadFiles(const QString &tmpFolder);

// "#,##0 Bytes" below 1024, then KB, MB and GB with one decimal, in the locale's separators.
QString formatSize(qint64 size, const QLocale &locale = QLocale());
// position * 100 / total, rounded to the nearest whole number, halves to the even one; 0 for a total of 0.
int progressPercent(qint64 position, qint64 total);

// ---- live text and spots ----

// The memo's lines each after a blank, all joined, then trimmed: "QRV now" / "until 14z" gives
// "QRV now until 14z".
QString liveText(const QStringList &memoLines);

struct SpotValues {
    QString target; // "1" PKR, "2" PKR and SOTA, "3" PKR, SOTA and DX cluster, "4" DX cluster
    QString myCall, dx, reference, khz, mode, info, user, password;
};
// target,mycall,dx,reference,khz,mode,"[mrt] info",user,password; values as they stand, nothing escaped.
QString spotLine(const SpotValues &v);

// A logged frequency as the spot's whole kHz: MHz x 1000 unless the unit is kHz, rounded to the nearest kHz
// (a half up); "." or "," as the decimal point. Nullopt for a text that is no number.
std::optional<QString> spotKhz(const QString &frequency, FrequencyUnit unit);
// Why the spot dialog's kHz text cannot be sent (empty or no whole number); nullopt when it can.
std::optional<QString> spotKhzRefusal(const QString &khz);
// The proposed info of the last contact: reference and locator, trimmed, cut to 50.
QString proposedSpotInfo(const QString &reference, const QString &locator);
// The self-spot info: both cross-reference labels and the locator joined by blanks, every pair of blanks
// made one in one pass from the left, cut to 50.
QString selfSpotInfo(const QString &crossRefs12, const QString &crossRefs34, const QString &locator);
// One item of the spot dialog's mode list from a line of cfg/modes.cfg: cut to 25, trimmed.
QString spotModeItem(const QString &line);
// The first item equal to the mode, letters A-Z compared without case; -1 when none is.
int findSpotMode(const QStringList &items, const QString &mode);

// ---- message texts of failed requests ----

inline const QString CONNECTION_PREFIX = "No connection to PKR Server possible. Details: ";
inline const QString THESAURUS_PREFIX = "No connection to PKR Server possible or File not found Details: ";
inline const QString VHF_PREFIX = "No connection to PKR Server possible: ";
inline const QString FAILURE_PREFIX = "ERROR: ";

// answerPrefix + the text when the server answered unacceptably, "ERROR: " + the text for every other failure.
QString failureText(const HttpError &error, const QString &answerPrefix);
// The same for the VHF spots window, whose failures below HTTP start with a plain sentence when there is one.
QString vhfFailureText(const HttpError &error);

// ---- VHF spots ----

inline const QString VHF_OK_TEXT = "Internet Conntection established";
inline const QString VHF_READING_TEXT = "reading VHF Spots ... ";

// A host of the reserved top-level name "invalid" (the default web host) never resolves: it fails at once,
// without asking the resolver, as any name that cannot be resolved fails.
bool neverResolves(const QString &webHost);
inline constexpr HttpTimeouts VHF_TIMEOUTS{3000, 10000, 0};
ServiceReply fetchVhfSpotsPage(const QString &webHost);
// The same in the background (a timer's fetch): done gets the page once it has arrived, unless context is gone.
void fetchVhfSpotsPageInBackground(const QString &webHost, QObject *context,
                                   const std::function<void(const ServiceReply &)> &done);

// ---- thesaurus download ----

// Why a downloaded body cannot serve as the thesaurus (it is written to a file of its own and opened as one);
// nullopt when it can. A body that must not replace a good thesaurus.
std::optional<QString> thesaurusProblem(const QByteArray &body);

// ---- version check ----

// Where a new version is found, as it is shown: the folder of the version file on the service, its parts joined
// by one slash, without user info.
QString downloadPage(const QString &base);
// "*** you are up to date" when the line equals the own version exactly, else the new-version message.
QString versionMessage(const QString &firstLine, const QString &ownVersion, const QString &page);

} // namespace vj
