// scripts/run in a copy of the checkout, with cmake and xvfb-run stood in for by small scripts that note their
// calls: the first run configures and shows the build, a rerun with nothing to do says so in a line without
// configuring again, and vj starts under xvfb-run only when there is no display and no QT_QPA_PLATFORM.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A configure notes a message a real one prints on a machine without XKB; a build makes the programs once.
const QByteArray FAKE_CMAKE = R"(#!/bin/sh
echo "cmake $*" >> "$VJ_FAKE_LOG"
if [ "$1" = "--build" ]; then
    if [ -f "$2/station/vj" ]; then echo "ninja: no work to do."; exit 0; fi
    mkdir -p "$2/station"
    for p in vj vjntr vjspdr; do
        printf '#!/bin/sh\necho "%s QT_QPA_PLATFORM=$QT_QPA_PLATFORM" >> "$VJ_FAKE_LOG"\n' "$p" > "$2/station/$p"
        chmod +x "$2/station/$p"
    done
    echo "[3/3] Linking CXX executable vj"
    exit 0
fi
while [ $# -gt 0 ]; do [ "$1" = "-B" ] && build="$2"; shift; done
mkdir -p "$build" && : > "$build/build.ninja"
echo "-- Could NOT find XKB"
)";

const QByteArray FAKE_XVFB_RUN = R"(#!/bin/sh
echo "xvfb-run $*" >> "$VJ_FAKE_LOG"
shift
exec "$@"
)";

struct Checkout {
    QTemporaryDir dir;
    Checkout()
    {
        QDir().mkpath(path("scripts"));
        QDir().mkpath(path("bin"));
        for (const char *script : {"run", "station"})
            QFile::copy(QString(VJ_SOURCE_DIR "/scripts/") + script, path(QString("scripts/") + script));
        write("scripts/deps.sh", "#!/bin/sh\n");
        write("bin/cmake", FAKE_CMAKE);
        write("bin/xvfb-run", FAKE_XVFB_RUN);
    }
    QString path(const QString &relative) const { return dir.filePath(relative); }
    void write(const QString &relative, const QByteArray &bytes) const
    {
        QFile f(path(relative));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QFile::setPermissions(path(relative), QFile::permissions(path(relative)) | QFile::ExeOwner);
    }
    // Runs scripts/run with the given display variables; its output, and the calls the stand-ins noted.
    struct Outcome {
        QString output;
        QStringList calls;
    };
    Outcome run(const QMap<QString, QString> &display) const
    {
        QFile::remove(path("calls"));
        QProcess p;
        p.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VJ_STATION"})
            env.remove(name);
        for (auto it = display.begin(); it != display.end(); ++it)
            env.insert(it.key(), it.value());
        env.insert("PATH", path("bin") + ":" + env.value("PATH"));
        env.insert("VJ_FAKE_LOG", path("calls"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start("bash", {path("scripts/run")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) qWarning() << p.readAll();
        QFile f(path("calls"));
        const QString calls = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        return {QString::fromUtf8(p.readAll()), calls.split('\n', Qt::SkipEmptyParts)};
    }
};

bool anyStartsWith(const QStringList &lines, const QString &start)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(start); });
}

} // namespace

class RunScriptTest : public QObject {
    Q_OBJECT
private slots:
    void rerunIsQuiet()
    {
        Checkout c;
        const Checkout::Outcome first = c.run({{"QT_QPA_PLATFORM", "offscreen"}});
        QVERIFY2(anyStartsWith(first.calls, "cmake -S . -B build-release"), qPrintable(first.calls.join('\n')));
        QVERIFY2(first.output.contains("First build"), qPrintable(first.output));

        const Checkout::Outcome again = c.run({{"QT_QPA_PLATFORM", "offscreen"}});
        QVERIFY2(!anyStartsWith(again.calls, "cmake -S"), qPrintable(again.calls.join('\n')));
        QVERIFY(anyStartsWith(again.calls, "cmake --build build-release"));
        QVERIFY(again.calls.contains("vj QT_QPA_PLATFORM=offscreen"));
        QVERIFY2(!again.output.contains("Could NOT find") && !again.output.contains("ninja:"),
                 qPrintable(again.output));
        QVERIFY2(again.output.contains("vj is up to date in build-release."), qPrintable(again.output));
        QVERIFY2(again.output.split('\n', Qt::SkipEmptyParts).size() <= 3, qPrintable(again.output));
    }

    void displayDecidesHowVjStarts_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("xvfb");
        QTest::newRow("no display") << QString() << QString() << true;
        QTest::newRow("X display") << "DISPLAY"
                                   << ":0" << false;
        QTest::newRow("Wayland") << "WAYLAND_DISPLAY"
                                 << "wayland-0" << false;
        QTest::newRow("platform set, no display") << "QT_QPA_PLATFORM"
                                                  << "offscreen" << false;
    }
    void displayDecidesHowVjStarts()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(bool, xvfb);
        Checkout c;
        QMap<QString, QString> display;
        if (!variable.isEmpty()) display.insert(variable, value);
        const Checkout::Outcome o = c.run(display);
        QCOMPARE(anyStartsWith(o.calls, "xvfb-run"), xvfb);
        QVERIFY2(anyStartsWith(o.calls, "vj "), qPrintable(o.calls.join('\n')));
        QCOMPARE(o.output.contains("No display found: vj runs invisible under xvfb-run"), xvfb);
    }
};

QTEST_GUILESS_MAIN(RunScriptTest)
#include "tst_run_script.moc"
