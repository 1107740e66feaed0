// What every fuzz target shares: a check that stops with the failing input, and texts taken from the input.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

// A broken invariant is a crash for libFuzzer, which then keeps the input that caused it.
#define FUZZ_CHECK(cond, ...)                                                                                          \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond);                          \
            vjfuzz::report(__VA_ARGS__);                                                                               \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

namespace vjfuzz {

inline void report() {}
template <typename... Rest> void report(const QString &what, const Rest &...rest)
{
    std::fprintf(stderr, "  %s\n", qPrintable(what));
    report(rest...);
}

inline QByteArray bytes(FuzzedDataProvider &in, size_t max)
{
    const std::string s = in.ConsumeRandomLengthString(max);
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Text from UTF-8 bytes (bad bytes become replacement characters, as in every reader).
inline QString text(FuzzedDataProvider &in, size_t max)
{
    return QString::fromUtf8(bytes(in, max));
}

// One of the given texts, or now and then a text of the input's own.
template <size_t N> QString pick(FuzzedDataProvider &in, const char *const (&choices)[N], size_t max = 40)
{
    const size_t i = in.ConsumeIntegralInRange<size_t>(0, N);
    return i < N ? QString::fromUtf8(choices[i]) : text(in, max);
}

// Letter case changed at random, as a user may write a key.
inline QString anyCase(FuzzedDataProvider &in, QString s)
{
    for (QChar &c : s)
        if (c.isLetter() && c.unicode() < 128 && in.ConsumeBool()) c = c.isUpper() ? c.toLower() : c.toUpper();
    return s;
}

inline QString show(const QByteArray &b)
{
    return QString::fromLatin1(b.toPercentEncoding(" !#$&'()*+,/:;=?@[]<>\"{}|^`~"));
}

// One temporary folder for the life of the target; files in it are rewritten for every input. In memory where
// there is such a folder, so the writes' flush to disk costs nothing.
inline const QString &tempFolder()
{
    static QTemporaryDir dir(QDir("/dev/shm").exists() ? "/dev/shm/vjfuzz-XXXXXX"
                                                       : QDir::tempPath() + "/vjfuzz-XXXXXX");
    static const QString path = dir.path();
    return path;
}

} // namespace vjfuzz
