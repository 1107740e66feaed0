// The cluster's line cutting, spot tags, colours and filters, and its account reader.
#include "cluster_settings.h"
#include "spot_filter.h"

#include <QtTest>

namespace {
// "wca,rda": those switches off, the rest on.
vj::SpotSwitches switchesWithout(const QString &off)
{
    // Every entry of vj::SpotTypes is set explicitly, so the result does not rest on what a
    // default-constructed SpotSwitches holds; a type is off only when its key is in the list.
    vj::SpotSwitches s;
    // SkipEmptyParts lets an empty string turn nothing off: "" gives no keys and every type on,
    // while "wca,rda" gives two keys.
    const QStringList keys = off.split(',', Qt::SkipEmptyParts);
    for (const vj::SpotTypeInfo &t : vj::SpotTypes)
        s.set(t.type, !keys.contains(QLatin1String(t.key)));
    return s;
}

// Marks a row whose line filterLine must drop; tagsColoursAndDrops checks for it before comparing
// text or colour.
const QString Dropped = QStringLiteral("<dropped>");

using IntMap = QMap<int, int>;
} // namespace

// QtTest runs each private slot as a test; a slot with a _data twin runs once per row added there,
// and QFETCH reads that row's columns by name.
class SpotFilterTest : public QObject {
    Q_OBJECT
private slots:
    // Lines shown and whether the login is answered, however the reads cut the stream.
    void wholeLinesAtEverySplit_data()
    {
        // stream is the raw text from the node, off the switched-off keys, shown the expected
        // texts in order across both reads, and login whether the login prompt is answered exactly
        // once.
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QString>("off");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("login");
        // The x05r spot is dropped with pkr off; CRLF then a lone LF yields one blank line, and
        // the closing LF-CR pair adds no extra blank line to the expected output.
        QTest::newRow("a spot switched off stays hidden however it is cut")
            << "DX de A:  14062.0  OE5ZZ  x05r\r\nTo ALL: solar flux up 10%\r\n\nDX de B:  7032.0  DL3QQ  x01r\r\n"
               "DX de C:  7033.0  DL4QQ  x05g\n\r"
            << "pkr" << QStringList{"To ALL: solar flux up 10%", "", "DX de B:  7032.0  DL3QQ  WWFF"} << false;
        // The line starts with a spot, so each marker in it is tagged ("x01r" to "WWFF", "x05r" to
        // "PKR "), while "%%" and the second "DX de" stay inside the same line.
        QTest::newRow("percent from the node is text, not a line end")
            << "100%%\r\nDX de A: 7030.0 x01r%%DX de B: x05r\r\n"
            << "" << QStringList{"100%%", "DX de A: 7030.0 WWFF%%DX de B: PKR "} << false;
        // With wca off the x06d spot ends at the lone CR and is dropped; the spot ended by the
        // lone LF and the final "x" are kept.
        QTest::newRow("lone CR and LF end lines") << "DX de A: x06d\rDX de B: x01d\nx\r\n"
                                                  << "wca" << QStringList{"DX de B: WWFF", "x"} << false;
        // The answer ends the prompt's line, so its echo comes as a line of its own.
        QTest::newRow("login prompt in the tail") << "Welcome\r\nlogin: "
                                                  << "" << QStringList{"Welcome", "login: "} << true;
        // The node's own prompt; the rows below expect a spot glued to it to come out as a line of
        // its own.
        const QString prompt = "DL1ABC de DB0XX 16-Dec-2026 0347Z dxspider >";
        // With wwff off only the spot is hidden; the prompt in front of it is still shown.
        QTest::newRow("spot switched off behind the node's prompt")
            << prompt + "DX de DL2XYZ: 14062.0 DL3QQ x01r DLFF-0101\r\n"
            << "wwff" << QStringList{prompt} << false;
        // The blank stays with the prompt, and the spot line starts at "DX de".
        QTest::newRow("spot behind the prompt and a blank")
            << prompt + " DX de DL2XYZ: 14062.0 DL3QQ x01r DLFF-0101\r\n"
            << "" << QStringList{prompt + " ", "DX de DL2XYZ: 14062.0 DL3QQ WWFF DLFF-0101"} << false;
        QTest::newRow("a short prompt before a spot")
            << "dxspider >DX de DL2XYZ: 7032.0 DL3QQ x05r\r\n"
            << "" << QStringList{"dxspider >", "DX de DL2XYZ: 7032.0 DL3QQ PKR "} << false;
        // This prompt is not split off, so the line does not start with "DX de" and its x05r
        // marker stays untagged.
        QTest::newRow("a prompt of no known form before a spot is part of the line")
            << "[DB0XX]>DX de DL2XYZ: 7032.0 DL3QQ x05r\r\n"
            << "" << QStringList{"[DB0XX]>DX de DL2XYZ: 7032.0 DL3QQ x05r"} << false;
        // Angle brackets and arrows inside a spot, a WWV report and talk text end no line; only
        // the spot's marker is tagged.
        QTest::newRow("> inside a spot, WWV and talk lines cut nothing")
            << "DX de W1AW: 144300.0 K1ABC FN85PR<ES>EM63 x01r\r\nWWV de W0MU <18Z> : SFI=70\r\n"
               "DL1ABC de DL2XYZ: 14.200 -> 14.210\r\n"
            << ""
            << QStringList{"DX de W1AW: 144300.0 K1ABC FN85PR<ES>EM63 WWFF", "WWV de W0MU <18Z> : SFI=70",
                           "DL1ABC de DL2XYZ: 14.200 -> 14.210"}
            << false;
        // The dropped spot's "login" neither shows nor triggers an answer.
        QTest::newRow("login in a hidden spot is no prompt") << "DX de A: x05r login\r\n"
                                                             << "pkr" << QStringList{} << false;
        // The escape sequences and the BEL character are removed from the shown text.
        QTest::newRow("escape sequences kept out") << "\x1b[32mDX de A: x01r\x1b[0m\a\r\n"
                                                   << "" << QStringList{"DX de A: WWFF"} << false;
    }
    // Each cut point from 0 to the stream's size is tried as two reads, one of which may be empty.
    void wholeLinesAtEverySplit()
    {
        QFETCH(QString, stream);
        QFETCH(QString, off);
        QFETCH(QStringList, shown);
        QFETCH(bool, login);
        for (qsizetype at = 0; at <= stream.size(); ++at) {
            // A prompt is answered at its colon; a blank that comes in a read of its own follows the answer.
            if (login && stream.endsWith(": ") && at == stream.size() - 1) continue;
            // A fresh assembler and answered flag per cut keep one cut's leftovers from reaching
            // the next.
            vj::LineAssembler lines(vj::NodePrompts);
            bool answered = false;
            int answers = 0;
            QStringList got;
            for (const QString &piece : {stream.left(at), stream.mid(at)}) {
                const vj::ClusterReceived r = vj::receiveText(lines, answered, piece, switchesWithout(off));
                for (const vj::SpotLine &l : r.shown)
                    got << l.text;
                // answerLogin is summed over both reads, so a prompt answered once per read would
                // count 2 and fail.
                answers += r.answerLogin;
            }
            QCOMPARE(got, shown);
            QCOMPARE(answers, int(login));
        }
    }

    // A node line stays as it came, whatever ">", "->", ">>", ":" or "<...>" it holds and wherever the reads cut
    // it. Only a whole prompt of the node that stood at the end of a read ends there when more text follows
    // (standing: where a read ends -> where the line is cut then; the login prompt is answered, and so ended, at its
    // colon), and a spot behind the node's prompt is a line of its own however it comes.
    void nodeLinesStayWhole_data()
    {
        // line has no line end; lines is the result expected for most cuts, and standing maps a
        // cut position to the offset where the line is split instead.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<IntMap>("standing");
        // Builds a row whose line must come out unchanged as one line, except at the cuts listed
        // in standing.
        const auto one = [](const char *row, const QString &line, IntMap standing = {}) {
            QTest::newRow(row) << line << QStringList{line} << standing;
        };
        // A cut at 6 gives "login:" and " again"; a cut at 7 gives "login: " and "again", because
        // the prompt is answered at its colon.
        one("login prompt with more words", "login: again", {{6, 6}, {7, 7}});
        one("banner arrow", "-> Type HELP for commands");
        one("link report", "Node DB0ABC --> DB0XYZ linked");
        one("sysop talk", "Sysop DL1ABC >> Hello");
        one("node greeting", "DB0ABC > welcome, 73");
        // A prompt-like start that is not the node's whole prompt ends nothing, even when a read
        // ends right after the ">".
        one("a short prompt-like start", "DB0XX>To ALL de DL2XYZ: qrv");
        one("WWV", "WWV de W0MU <18Z> : SFI=70, A=5, K=1, No Storms -> No Storms");
        one("WCY", "WCY de DK0WCY-1 <12> : K=2 expK=2 A=9 R=44 SFI=120 SA=qui GMF=qui Au=no");
        one("announcement", "To ALL de DL2XYZ: qrv 144.300 <cw> -> JO62");
        one("talk", "DL1ABC de DL2XYZ: 14.200 -> 14.210 >> ok");
        one("user list", "Callsigns connected to DB0ABC > DL1ABC DL2XYZ <sysop> DL3AA");
        one("help text", "  sh/dx <n>   -> show the last n spots: sh/dx 10");
        const QString prompt = "DL1ABC de DB0XX 16-Dec-2026 0347Z dxspider >";
        // Only a read ending exactly after the prompt splits the line there; every other cut keeps
        // it whole.
        one("the node's prompt before an announcement", prompt + "To ALL de DL2XYZ: qrv",
            {{int(prompt.size()), int(prompt.size())}});
        // A read ending right after the ">" splits one character later, so the blank stays with
        // the prompt; a read ending after the blank splits at the same place.
        one("the node's prompt and a blank before a greeting", prompt + " welcome back",
            {{int(prompt.size()), int(prompt.size()) + 1}, {int(prompt.size()) + 1, int(prompt.size()) + 1}});
        // The spot is split off at every cut, its "->" is kept and its marker is tagged.
        QTest::newRow("a spot behind the node's prompt")
            << prompt + "DX de DL2XYZ: 14062.0 DL3QQ -> x05r"
            << QStringList{prompt, "DX de DL2XYZ: 14062.0 DL3QQ -> PKR "} << IntMap{};
    }
    void nodeLinesStayWhole()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, lines);
        QFETCH(IntMap, standing);
        const QString stream = line + "\r\n";
        // -1 is the whole line in one read; the last cut falls between CR and LF.
        for (qsizetype at = -1; at <= stream.size() - 1; ++at) {
            vj::LineAssembler assembler(vj::NodePrompts);
            bool answered = false;
            QStringList got;
            // -1: the line in one read.
            const QStringList pieces = at < 0 ? QStringList{stream} : QStringList{stream.left(at), stream.mid(at)};
            for (const QString &piece : pieces)
                for (const vj::SpotLine &l : vj::receiveText(assembler, answered, piece, vj::SpotSwitches()).shown)
                    got << l.text;
            const auto cut = standing.constFind(int(at));
            // At a standing cut the expected result is the line split at the mapped offset instead
            // of the row's lines.
            const QStringList expected = cut == standing.cend() ? lines : QStringList{line.left(*cut), line.mid(*cut)};
            QCOMPARE(got, expected);
        }
    }

    // text is the expected shown line, or Dropped when filterLine must return nothing; color is
    // the expected colour.
    void tagsColoursAndDrops_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("off");
        QTest::addColumn<QString>("text"); // Dropped: not shown
        QTest::addColumn<QColor>("color");
        // A spot with a %1 slot for the marker; the tag replaces the marker with text of the same
        // length, so the later columns keep their places.
        const QString spot = "DX de DL1ABC:     14062.0  DL2XYZ       %1 DLFF-0001 cw      1234Z";
        auto s = [&](const char *m) { return spot.arg(QLatin1String(m)); };
        QTest::newRow("WWFF x01r") << s("x01r") << "" << s("WWFF") << QColor(0x01, 0xA6, 0x4F);
        QTest::newRow("WWFF off") << s("x01r") << "wwff" << Dropped << QColor(Qt::black);
        QTest::newRow("WWFF x01d") << s("x01d") << "" << s("WWFF") << QColor(0x01, 0xA6, 0x4F);
        // A bare x01 becomes "FF_", three characters like the marker it replaces.
        QTest::newRow("WWFF bare") << s("x01") << "" << s("FF_") << QColor(0x01, 0xA6, 0x4F);
        // With rda off the x06d spot is still shown as "WCA "; the next two rows show that wca off
        // drops it whichever way rda is set.
        QTest::newRow("WCA x06d, RDA off") << s("x06d") << "rda" << s("WCA ") << QColor(0x87, 0x51, 0x00);
        QTest::newRow("WCA off, RDA on") << s("x06d") << "wca" << Dropped << QColor(Qt::black);
        QTest::newRow("WCA off, RDA off") << s("x06d") << "wca,rda" << Dropped << QColor(Qt::black);
        QTest::newRow("WCA bare") << s("x06") << "" << s("WCA") << QColor(0x87, 0x51, 0x00);
        QTest::newRow("PKR x05r") << s("x05r") << "" << s("PKR ") << QColor(0x00, 0xAD, 0xF1);
        QTest::newRow("PKR x05g") << s("x05g") << "" << s("PKR ") << QColor(0x00, 0xAD, 0xF1);
        QTest::newRow("PKR bare") << s("x05") << "" << s("PKR") << QColor(0x00, 0xAD, 0xF1);
        QTest::newRow("SOTA x04s") << s("x04s") << "" << s("SOTA") << QColor(0xFD, 0x01, 0x34);
        QTest::newRow("SOTA x04d") << s("x04d") << "" << s("SOTA") << QColor(0xFD, 0x01, 0x34);
        // A bare x04 keeps its text but still gives the line its colour; bare x08 below does the
        // same.
        QTest::newRow("SOTA bare keeps text") << s("x04") << "" << s("x04") << QColor(0xFD, 0x01, 0x34);
        QTest::newRow("AGCW x08r") << s("x08r") << "" << s("AGCW") << QColor(0x00, 0x84, 0x00);
        QTest::newRow("AGCW bare keeps text") << s("x08") << "" << s("x08") << QColor(0x00, 0x84, 0x00);
        QTest::newRow("AGCW off") << s("x08r") << "agcw" << Dropped << QColor(Qt::black);
        QTest::newRow("RDA x07d") << s("x07d") << "" << s("RDA ") << QColor(0x83, 0x00, 0xE1);
        QTest::newRow("RDA bare") << s("x07") << "" << s("RDA") << QColor(0x83, 0x00, 0xE1);
        QTest::newRow("IOTA x02d") << s("x02d") << "" << s("IOTA") << QColor(0x3C, 0x56, 0xFF);
        QTest::newRow("IOTA bare") << s("x02") << "" << s("Isl") << QColor(0x3C, 0x56, 0xFF);
        // With two markers the later one sets the colour.
        QTest::newRow("WWFF and IOTA: last sets blue")
            << s("x01 x02") << "" << s("FF_ Isl") << QColor(0x3C, 0x56, 0xFF);
        // One switched-off type among the markers drops the whole line.
        QTest::newRow("WWFF on, IOTA off") << s("x01 x02") << "iota" << Dropped << QColor(Qt::black);
        QTest::newRow("lighthouse last") << s("x01r x03d") << "" << s("WWFF LH  ") << QColor(0xFF, 0x99, 0x00);
        QTest::newRow("spot without marker") << s("cq") << "" << s("cq") << QColor(Qt::black);
        // A line not starting with "DX de" keeps its markers untagged.
        QTest::newRow("not a spot keeps markers") << "To ALL de DL1ABC: x01r x05r"
                                                  << ""
                                                  << "To ALL de DL1ABC: x01r x05r" << QColor(Qt::black);
        // "dx de" in lower case is not taken as a spot, so it is neither tagged nor dropped with
        // wwff off.
        QTest::newRow("lower-case dx de") << "dx de DL1ABC: x01r"
                                          << "wwff"
                                          << "dx de DL1ABC: x01r" << QColor(Qt::black);
        // The lighthouse marker is tagged and coloured even outside spots, while x01 next to it is
        // left as it is.
        QTest::newRow("lighthouse outside spots") << "To ALL: x03 x01"
                                                  << ""
                                                  << "To ALL: LH  x01" << QColor(0xFF, 0x99, 0x00);
        QTest::newRow("lighthouse x03d") << "To ALL: x03d"
                                         << ""
                                         << "To ALL: LH  " << QColor(0xFF, 0x99, 0x00);
        // This lighthouse line is dropped when iota is switched off.
        QTest::newRow("lighthouse, IOTA off") << "To ALL: x03"
                                              << "iota" << Dropped << QColor(Qt::black);
        // Upper-case markers are neither tagged nor matched by the wwff switch.
        QTest::newRow("markers are case-sensitive") << s("X01R") << "wwff" << s("X01R") << QColor(Qt::black);
        // An empty line survives with iota and wwff off and stays black.
        QTest::newRow("empty line") << ""
                                    << "wwff,iota"
                                    << "" << QColor(Qt::black);
    }
    void tagsColoursAndDrops()
    {
        QFETCH(QString, line);
        QFETCH(QString, off);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        // filterLine's result tests false when the line is dropped and is otherwise read through
        // ->.
        const auto out = vj::filterLine(line, switchesWithout(off));
        if (text == Dropped) {
            QVERIFY(!out);
            return;
        }
        QVERIFY(out);
        QCOMPARE(out->text, text);
        QCOMPARE(out->text.size(), line.size()); // columns stay aligned
        QCOMPARE(out->color, color);
    }

    void chunkKeepsTheLinesAroundADroppedOne()
    {
        // All in one read: B is dropped with wca off, the two bare CRLFs give two blank lines, and
        // the login prompt ends the chunk.
        const QString chunk = "DX de A: x01r\r\nDX de B: x06d\r\n\r\n\r\nDX de C: x05r\r\nlogin: \r\n";
        vj::LineAssembler lines(vj::NodePrompts);
        bool answered = false;
        const vj::ClusterReceived r = vj::receiveText(lines, answered, chunk, switchesWithout("wca"));
        // Blank lines and the login prompt are shown in black.
        const QList<vj::SpotLine> expected = {{"DX de A: WWFF", QColor(0x01, 0xA6, 0x4F)},
                                              {"", Qt::black},
                                              {"", Qt::black},
                                              {"DX de C: PKR ", QColor(0x00, 0xAD, 0xF1)},
                                              {"login: ", Qt::black}};
        QCOMPARE(r.shown, expected);
        // The call both asks for the answer and sets the caller's answered flag.
        QVERIFY(r.answerLogin && answered);
        // answered is still true from the first call, so a second login prompt is not answered
        // again.
        QVERIFY(!vj::receiveText(lines, answered, "login: \r\n", switchesWithout("")).answerLogin); // once
    }

    void switchValues_data()
    {
        // Only "y" and "yes" count as on; the check is case-sensitive, so "Y" is off, and an empty
        // value is off.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("y") << "y" << true;
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("Y") << "Y" << false;
        QTest::newRow("n") << "n" << false;
        QTest::newRow("empty") << "" << false;
    }
    void switchValues()
    {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        QCOMPARE(vj::switchValueIsOn(stored), on);
    }

    void readsTheAccount_data()
    {
        QTest::addColumn<QStringList>("lines");
        // The expected account is compared in the order host, port, call.
        QTest::addColumn<QStringList>("account"); // ip, port, user
        // The account unchanged, for rows whose lines must set nothing.
        const QStringList before{"old.host", "1", "OLD"};
        QTest::newRow("all three") << QStringList{"pkr_ip=node.example", "pkr_port=7300", "pkr_user=DL1ABC"}
                                   << QStringList{"node.example", "7300", "DL1ABC"};
        // The key matches whatever its case, but the value is stored as written.
        QTest::newRow("key in capitals, value keeps case")
            << QStringList{"PKR_USER=dl1abc/p"} << QStringList{"old.host", "1", "dl1abc/p"};
        // A blank before "=" keeps the key from matching, so nothing changes.
        QTest::newRow("blank before = matches nothing") << QStringList{"pkr_user =DL1ABC"} << before;
        // Lines starting with # or ;, also after leading blanks, an empty line and another
        // prefix's key are all ignored.
        QTest::newRow("comments and other lines")
            << QStringList{"#pkr_user=A", "  # pkr_user=B", ";pkr_user=C", "", "ntr_user=D"} << before;
        // Spaces and tabs around a value are trimmed.
        QTest::newRow("values trimmed") << QStringList{"  pkr_user=  DL1ABC \t", "pkr_port=\t7300 "}
                                        << QStringList{"old.host", "7300", "DL1ABC"};
        // Values are cut to fixed widths: a 40-character host to 30, the 6-digit port "730000" to
        // "73000", and the 19-character user to its first 15 characters.
        QTest::newRow("widths") << QStringList{"pkr_ip=" + QString(40, 'h'), "pkr_port=730000",
                                               "pkr_user=DL1ABCDEFGHIJKLMNOP"}
                                << QStringList{QString(30, 'h'), "73000", "DL1ABCDEFGHIJKL"};
        // Lines are applied in order, so a repeated key keeps its last value.
        QTest::newRow("later line wins") << QStringList{"pkr_user=A", "pkr_user=B"}
                                         << QStringList{"old.host", "1", "B"};
        // An empty value clears the field instead of leaving the old one.
        QTest::newRow("empty value empties") << QStringList{"pkr_user="} << QStringList{"old.host", "1", ""};
    }
    void readsTheAccount()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, account);
        // Known starting values make any field the lines do not set visible in the comparison.
        vj::ClusterAccount a{"old.host", "1", "OLD"};
        vj::applyClusterConfig(a, lines);
        QCOMPARE((QStringList{a.host, a.port, a.call}), account);
    }

    void missingFileReadsNothing()
    {
        vj::ClusterAccount a{"old.host", "1", "OLD"};
        // A path in a folder that does not exist; reading it leaves the account as it was.
        vj::readClusterConfig(a, QDir::temp().filePath("vj-no-such-folder/global.cfg"));
        QCOMPARE(a.call, QString("OLD"));
    }
};

// Runs the tests with a non-GUI application object; the .moc include below is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(SpotFilterTest)
#include "tst_spot_filter.moc"
