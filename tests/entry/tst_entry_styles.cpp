// The six entry styles as the operator meets them: chosen from the Style menu with a log open (or none), each
// lays out the entry line, the station panel, the log grid's columns and the MHz list as recorded here, control by
// control. Earlier choices leave their marks (a title, the band file), so some rows choose more than one style.
#include "controls.h"
#include "log_record.h"
#include "main_window.h"
#include "main_window_user.h"
#include "message_box.h"
#include "open_windows.h"
#include "vj_windows.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QtTest>

namespace {

// Renders one control as "name shown|hidden x,y wxh", for example "Edit4 shown 204,64 56x23".
// Every expected list in the data rows is written in exactly this form, so any change to the
// wording or spacing here has to be made in every row too.
QString placeOf(const QWidget *w)
{
    // geometry() is relative to the parent widget, so the numbers are places inside the main
    // window, not screen coordinates. They are read for hidden controls too, and the rows pin
    // those places down as well.
    const QRect g = w->geometry();
    // The two-string arg fills %1 and %2 in one call, and each later arg replaces the lowest
    // remaining marker, so x, y, width and height land in %3 to %6 in that order. isHidden reports
    // the widget's own hidden flag, so a control never hidden reads "shown" whether or not the
    // window is on screen yet.
    return QString("%1 %2 %3,%4 %5x%6")
        .arg(w->objectName(), w->isHidden() ? "hidden" : "shown")
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// One line per control the styles touch: shown or hidden, place and size, a caption's text; then the grid's shown
// columns by title, the MHz list, the ticked style and the menus the style may hide.
QStringList layoutLines()
{
    // The lines are built in a fixed order: 12 control lines, 13 label lines, then the grid,
    // bands, ticked and menus lines, 29 in all. Each expected list is compared with this one index
    // by index, so reordering either name list below means reordering every data row.
    QStringList lines;
    const QWidget *win = mainWindow();
    // ComboBox2 is listed here for its place and size and again below for its items.
    for (const char *name : {"Edit12", "Edit4", "StringGrid1", "ComboBox2", "ComboBox1", "Edit7", "Edit8", "Button1",
                             "BitBtn2", "Button2", "Bevel1", "StringGrid2"})
        lines << placeOf(control<QWidget>(win, name));
    // Captions are included because the styles change some of them: Label13 reads "Serial" or
    // "HH-No." and Label6 reads "MHz" or "kHz". The counter and station-panel labels (Label17,
    // Label18, Label12, Label19, Label15, Label20) change with whether a log is open.
    for (const char *name : {"Label13", "Label5", "Label14", "Label6", "Label7", "Label8", "Label9", "Label17",
                             "Label18", "Label12", "Label19", "Label15", "Label20"}) {
        const QLabel *l = control<QLabel>(win, name);
        // Quoting the caption makes an empty one show as "" and keeps leading or trailing spaces
        // comparable.
        lines << placeOf(l) + " \"" + l->text() + "\"";
    }
    // Columns are read through the model by logical index, so moving a header section on screen
    // would not change the order recorded here.
    const QTableView *grid = control<QTableView>(win, "DBGrid1");
    QStringList columns;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) columns << grid->model()->headerData(c, Qt::Horizontal).toString();
    lines << "grid: " + columns.join(", ");
    const QComboBox *mhz = control<QComboBox>(win, "ComboBox2");
    QStringList bands;
    // Items are listed in combo order as the combo holds them. In the kHz row that means 7000
    // rather than the 7 written in the band file.
    for (int i = 0; i < mhz->count(); ++i)
        bands << mhz->itemText(i);
    lines << "bands: " + bands.join(", ");
    QStringList ticked;
    // Only these six style entries are checked, joined in list order. With none ticked the line
    // reads "ticked: " and nothing more; with two ticked both appear. Every row expects exactly
    // one name.
    for (const char *name : {"MenuItem8", "MenuItem9", "MenuItem10", "MenuItem35", "MenuItem41", "MenuItem42"})
        if (control<QAction>(win, name)->isChecked()) ticked << name;
    lines << "ticked: " + ticked.join(", ");
    // menuAction is the entry a QMenu has in the menu bar, so its visibility decides whether the
    // operator can reach that menu at all. The two contest rows expect both menus hidden and
    // MenuItem28 not ticked; every other row expects both shown and ticked.
    lines << QString("menus: StyleMenu %1, LiveMenu %2, MenuItem28 %3")
                 .arg(control<QMenu>(win, "StyleMenu")->menuAction()->isVisible() ? "shown" : "hidden",
                      control<QMenu>(win, "LiveMenu")->menuAction()->isVisible() ? "shown" : "hidden",
                      control<QAction>(win, "MenuItem28")->isChecked() ? "ticked" : "not ticked");
    return lines;
}

} // namespace

// Qt Test object whose private slots are run by QTEST_MAIN. init runs before each data row of
// layoutOfEachStyle.
class EntryStylesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt calls init before every run of a test function, here once per data row, so both test-mode
    // switches are set afresh for each of the 16 rows.
    void init()
    {
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
    }

    // Qt pairs this with layoutOfEachStyle through the _data suffix and runs the test once for
    // each newRow added here.
    void layoutOfEachStyle_data();
    void layoutOfEachStyle();
};

// Sixteen rows. Those with more than one chosen entry record what an earlier style leaves behind,
// such as a column title, a stored place or the VHF band list.
void EntryStylesTest::layoutOfEachStyle_data()
{
    // The lines are passed unchanged to user::Station. They are empty in most rows; only the
    // contest rows and the kHz row set them.
    QTest::addColumn<QStringList>("globalCfg");
    QTest::addColumn<int>("headerStyle"); // 0: no log is opened
    // Object names of Style menu actions, triggered one after another. An empty list leaves the
    // style to whatever opening the log (or not opening it) sets.
    QTest::addColumn<QStringList>("chosen");
    // The 29 lines that layoutLines must produce, in its order.
    QTest::addColumn<QStringList>("expected");
    // HHC mit Locator-Eingabe, then Default. The entry line packs left to right with 8 pixels
    // between controls: Edit4 at 204 with width 56 puts ComboBox2 at 268 (204+56+8), ComboBox1 at
    // 356 (268+80+8), Edit7 at 424 and Edit8 at 640 (424+208+8). The hidden Edit12 goes back to
    // width 44 at 204,64, while StringGrid2 keeps the 725 it had under HHC.
    QTest::newRow("Default") << QStringList{} << 1 << QStringList{"MenuItem42", "MenuItem8"}
                             << QStringList{
                                    "Edit12 hidden 204,64 44x23",
                                    "Edit4 shown 204,64 56x23",
                                    "StringGrid1 hidden 204,14 56x22",
                                    "ComboBox2 shown 268,64 80x23",
                                    "ComboBox1 shown 356,64 60x23",
                                    "Edit7 shown 424,64 208x23",
                                    "Edit8 shown 640,64 80x23",
                                    "Button1 shown 792,64 75x25",
                                    "BitBtn2 shown 132,344 120x25",
                                    "Button2 shown 792,96 75x25",
                                    "Bevel1 shown 784,136 128x200",
                                    "StringGrid2 hidden 725,248 195x88",
                                    "Label13 hidden 204,40 60x16 \"Serial\"",
                                    "Label5 shown 204,40 60x16 \"Locator\"",
                                    "Label14 shown 204,88 120x16 \"\"",
                                    "Label6 shown 268,40 60x16 \"MHz\"",
                                    "Label7 shown 356,40 60x16 \"Mode\"",
                                    "Label8 shown 424,40 60x16 \"Remarks\"",
                                    "Label9 shown 640,40 60x16 \"wkd Ref\"",
                                    "Label17 shown 640,16 90x16 \"QSO: 002\"",
                                    "Label18 hidden 120,88 34x16 \"002\"",
                                    "Label12 shown 795,232 110x16 \"JN58TD\"",
                                    "Label19 shown 795,255 110x16 \"353 km\"",
                                    "Label15 shown 795,280 110x16 \"353 km/qso\"",
                                    "Label20 shown 795,304 110x16 \"500 PKRC\"",
                                    "grid: QSO, Date, UTC, Call, send, rcvd, Locator, MHz, Mode, Remarks, Reference",
                                    "bands: 7, 14, 144",
                                    "ticked: MenuItem8",
                                    "menus: StyleMenu shown, LiveMenu shown, MenuItem28 ticked"};
    // Edit4, Label5 and Label14 are hidden and the line starts with ComboBox2 at 204, so every
    // later control moves 64 to the left (268→204, 356→292, 424→360, 640→576), and Label17 follows
    // Edit8 to 576. The grid drops Locator. Label19, Label15 and Label20 are hidden while Label12
    // stays shown. Edit12 and Label13 remain at 344,8 and 304,8.
    QTest::newRow("w/o Locator") << QStringList{} << 1 << QStringList{"MenuItem9"}
                                 << QStringList{"Edit12 hidden 344,8 44x23",
                                                "Edit4 hidden 204,64 56x23",
                                                "StringGrid1 hidden 204,14 56x22",
                                                "ComboBox2 shown 204,64 80x23",
                                                "ComboBox1 shown 292,64 60x23",
                                                "Edit7 shown 360,64 208x23",
                                                "Edit8 shown 576,64 80x23",
                                                "Button1 shown 792,64 75x25",
                                                "BitBtn2 shown 132,344 120x25",
                                                "Button2 shown 792,96 75x25",
                                                "Bevel1 shown 784,136 128x200",
                                                "StringGrid2 hidden 736,248 195x88",
                                                "Label13 hidden 304,8 60x16 \"Serial\"",
                                                "Label5 hidden 204,40 60x16 \"Locator\"",
                                                "Label14 hidden 204,88 120x16 \"\"",
                                                "Label6 shown 204,40 60x16 \"MHz\"",
                                                "Label7 shown 292,40 60x16 \"Mode\"",
                                                "Label8 shown 360,40 60x16 \"Remarks\"",
                                                "Label9 shown 576,40 60x16 \"wkd Ref\"",
                                                "Label17 shown 576,16 90x16 \"QSO: 002\"",
                                                "Label18 hidden 120,88 34x16 \"002\"",
                                                "Label12 shown 795,232 110x16 \"JN58TD\"",
                                                "Label19 hidden 795,255 110x16 \"353 km\"",
                                                "Label15 hidden 795,280 110x16 \"353 km/qso\"",
                                                "Label20 hidden 795,304 110x16 \"500 PKRC\"",
                                                "grid: QSO, Date, UTC, Call, send, rcvd, MHz, Mode, Remarks, Reference",
                                                "bands: 7, 14, 144",
                                                "ticked: MenuItem9",
                                                "menus: StyleMenu shown, LiveMenu shown, MenuItem28 ticked"};
    // Edit12 comes first at 204 with width 44, so Edit4 sits at 256 (204+44+8). Every control
    // after it moves 52 to the right of the Default places (268→320, 640→692). The band list
    // becomes the bands_vhf.cfg content 144, 432, 1296, the only single-choice row with a log to
    // show it. Label18 is shown and the grid gains "serial" before "Locator".
    QTest::newRow("Locator + Serial No.")
        << QStringList{} << 1 << QStringList{"MenuItem10"}
        << QStringList{"Edit12 shown 204,64 44x23",
                       "Edit4 shown 256,64 56x23",
                       "StringGrid1 hidden 256,14 56x22",
                       "ComboBox2 shown 320,64 80x23",
                       "ComboBox1 shown 408,64 60x23",
                       "Edit7 shown 476,64 208x23",
                       "Edit8 shown 692,64 80x23",
                       "Button1 shown 792,64 75x25",
                       "BitBtn2 shown 132,344 120x25",
                       "Button2 shown 792,96 75x25",
                       "Bevel1 shown 784,136 128x200",
                       "StringGrid2 hidden 736,248 195x88",
                       "Label13 shown 204,40 60x16 \"Serial\"",
                       "Label5 shown 256,40 60x16 \"Locator\"",
                       "Label14 shown 256,88 120x16 \"\"",
                       "Label6 shown 320,40 60x16 \"MHz\"",
                       "Label7 shown 408,40 60x16 \"Mode\"",
                       "Label8 shown 476,40 60x16 \"Remarks\"",
                       "Label9 shown 692,40 60x16 \"wkd Ref\"",
                       "Label17 shown 692,16 90x16 \"QSO: 002\"",
                       "Label18 shown 120,88 34x16 \"002\"",
                       "Label12 shown 795,232 110x16 \"JN58TD\"",
                       "Label19 shown 795,255 110x16 \"353 km\"",
                       "Label15 shown 795,280 110x16 \"353 km/qso\"",
                       "Label20 shown 795,304 110x16 \"500 PKRC\"",
                       "grid: QSO, Date, UTC, Call, send, rcvd, serial, Locator, MHz, Mode, Remarks, Reference",
                       "bands: 144, 432, 1296",
                       "ticked: MenuItem10",
                       "menus: StyleMenu shown, LiveMenu shown, MenuItem28 ticked"};
    // Edit12 at 204 without a locator field puts ComboBox2 at 256 (204+44+8). The grid has
    // "serial" but no "Locator". Label19, Label15 and Label20 are hidden as in w/o Locator, and
    // the bands stay 7, 14, 144.
    QTest::newRow("Serial No.") << QStringList{} << 1 << QStringList{"MenuItem35"}
                                << QStringList{
                                       "Edit12 shown 204,64 44x23",
                                       "Edit4 hidden 204,64 56x23",
                                       "StringGrid1 hidden 204,14 56x22",
                                       "ComboBox2 shown 256,64 80x23",
                                       "ComboBox1 shown 344,64 60x23",
                                       "Edit7 shown 412,64 208x23",
                                       "Edit8 shown 628,64 80x23",
                                       "Button1 shown 792,64 75x25",
                                       "BitBtn2 shown 132,344 120x25",
                                       "Button2 shown 792,96 75x25",
                                       "Bevel1 shown 784,136 128x200",
                                       "StringGrid2 hidden 736,248 195x88",
                                       "Label13 shown 204,40 60x16 \"Serial\"",
                                       "Label5 hidden 204,40 60x16 \"Locator\"",
                                       "Label14 hidden 204,88 120x16 \"\"",
                                       "Label6 shown 256,40 60x16 \"MHz\"",
                                       "Label7 shown 344,40 60x16 \"Mode\"",
                                       "Label8 shown 412,40 60x16 \"Remarks\"",
                                       "Label9 shown 628,40 60x16 \"wkd Ref\"",
                                       "Label17 shown 628,16 90x16 \"QSO: 002\"",
                                       "Label18 shown 120,88 34x16 \"002\"",
                                       "Label12 shown 795,232 110x16 \"JN58TD\"",
                                       "Label19 hidden 795,255 110x16 \"353 km\"",
                                       "Label15 hidden 795,280 110x16 \"353 km/qso\"",
                                       "Label20 hidden 795,304 110x16 \"500 PKRC\"",
                                       "grid: QSO, Date, UTC, Call, send, rcvd, serial, MHz, Mode, Remarks, Reference",
                                       "bands: 7, 14, 144",
                                       "ticked: MenuItem35",
                                       "menus: StyleMenu shown, LiveMenu shown, MenuItem28 ticked"};
    // Edit12 widens to 70, so ComboBox2 sits at 282 (204+70+8). Edit7 narrows to 170, so Edit8
    // sits at 616 (438+170+8). Label13 reads "HH-No." and the grid column reads "HH No.".
    // StringGrid2 is shown at 725, Bevel1 shrinks from height 200 to 100 and Label12 moves up from
    // 232 to 209, while the distance labels stay shown.
    QTest::newRow("HHC ohne Locator-Eingabe")
        << QStringList{} << 1 << QStringList{"MenuItem41"}
        << QStringList{"Edit12 shown 204,64 70x23",
                       "Edit4 hidden 204,64 56x23",
                       "StringGrid1 hidden 204,14 56x22",
                       "ComboBox2 shown 282,64 80x23",
                       "ComboBox1 shown 370,64 60x23",
                       "Edit7 shown 438,64 170x23",
                       "Edit8 shown 616,64 80x23",
                       "Button1 shown 792,64 75x25",
                       "BitBtn2 shown 132,344 120x25",
                       "Button2 shown 792,96 75x25",
                       "Bevel1 shown 784,136 128x100",
                       "StringGrid2 shown 725,248 195x88",
                       "Label13 shown 204,40 60x16 \"HH-No.\"",
                       "Label5 hidden 204,40 60x16 \"Locator\"",
                       "Label14 hidden 204,88 120x16 \"\"",
                       "Label6 shown 282,40 60x16 \"MHz\"",
                       "Label7 shown 370,40 60x16 \"Mode\"",
                       "Label8 shown 438,40 60x16 \"Remarks\"",
                       "Label9 shown 616,40 60x16 \"wkd Ref\"",
                       "Label17 shown 616,16 90x16 \"QSO: 002\"",
                       "Label18 hidden 120,88 34x16 \"002\"",
                       "Label12 shown 795,209 110x16 \"JN58TD\"",
                       "Label19 shown 795,255 110x16 \"353 km\"",
                       "Label15 shown 795,280 110x16 \"353 km/qso\"",
                       "Label20 shown 795,304 110x16 \"500 PKRC\"",
                       "grid: QSO, Date, UTC, Call, send, rcvd, HH No., MHz, Mode, Remarks, Reference",
                       "bands: 7, 14, 144",
                       "ticked: MenuItem41",
                       "menus: StyleMenu shown, LiveMenu shown, MenuItem28 ticked"};
    // Like HHC ohne Locator-Eingabe, but Edit4 is shown at 282 (204+70+8), pushing ComboBox2 to
    // 346 and Edit8 to 680 (502+170+8). StringGrid1 follows Edit4 to x 282 and stays hidden. The
    // grid lists HH No. and no Locator column.
    QTest::newRow("HHC mit Locator-Eingabe")
        << QStringList{} << 1 << QStringList{"MenuItem42"}
        << QStringList{"Edit12 shown 204,64 70x23",
                       "Edit4 shown 282,64 56x23",
                       "StringGrid1 hidden 282,14 56x22",
                       "ComboBox2 shown 346,64 80x23",
                       "ComboBox1 shown 434,64 60x23",
                       "Edit7 shown 502,64 170x23",
                       "Edit8 shown 680,64 80x23",
                       "Button1 shown 792,64 75x25",
                       "BitBtn2 shown 132,344 120x25",
                       "Button2 shown 792,96 75x25",
                       "Bevel1 shown 784,136 128x100",
                       "StringGrid2 shown 725,248 195x88",
                       "Label13 shown 204,40 60x16 \"HH-No.\"",
                       "Label5 shown 282,40 60x16 \"Locator\"",
                       "Label14 shown 282,88 120x16 \"\"",
                       "Label6 shown 346,40 60x16 \"MHz\"",
                       "Label7 shown 434,40 60x16 \"Mode\"",
                       "Label8 shown 502,40 60x16 \"Remarks\"",
                       "Label9 shown 680,40 60x16 \"wkd Ref\"",
                       "Label17 shown 680,16 90x16 \"QSO: 002\"",
                       "Label18 hidden 120,88 34x16 \"002\"",
                       "Label12 shown 795,209 110x16 \"JN58TD\"",
                       "Label19 shown 795,255 110x16 \"353 km\"",
                       "Label15 shown 795,280 110x16 \"353 km/qso\"",
                       "Label20 shown 795,304 110x16 \"500 PKRC\"",
                       "grid: QSO, Date, UTC, Call, send, rcvd, HH No., MHz, Mode, Remarks, Reference",
                       "bands: 7, 14, 144",
                       "ticked: MenuItem42",
                       "menus: StyleMenu shown, LiveMenu shown, MenuItem28 ticked"};
    // No entry is chosen. Opening the log with style 1 in its header ticks MenuItem8 and gives the
    // Default places, except that the hidden Edit12 and Label13 keep 344,8 and 304,8, and
    // StringGrid2 sits at 736 rather than 725.
    QTest::newRow("Default as the log opens")
        << QStringList{} << 1 << QStringList{}
        << QStringList{"Edit12 hidden 344,8 44x23",
                       "Edit4 shown 204,64 56x23",
                       "StringGrid1 hidden 204,14 56x22",
                       "ComboBox2 shown 268,64 80x23",
                       "ComboBox1 shown 356,64 60x23",
                       "Edit7 shown 424,64 208x23",
                       "Edit8 shown 640,64 80x23",
                       "Button1 shown 792,64 75x25",
                       "BitBtn2 shown 132,344 120x25",
                       "Button2 shown 792,96 75x25",
                       "Bevel1 shown 784,136 128x200",
                       "StringGrid2 hidden 736,248 195x88",
                       "Label13 hidden 304,8 60x16 \"Serial\"",
                       "Label5 shown 204,40 60x16 \"Locator\"",
                       "Label14 shown 204,88 120x16 \"\"",
                       "Label6 shown 268,40 60x16 \"MHz\"",
                       "Label7 shown 356,40 60x16 \"Mode\"",
                       "Label8 shown 424,40 60x16 \"Remarks\"",
                       "Label9 shown 640,40 60x16 \"wkd Ref\"",
                       "Label17 shown 640,16 90x16 \"QSO: 002\"",
                       "Label18 hidden 120,88 34x16 \"002\"",
                       "Label12 shown 795,232 110x16 \"JN58TD\"",
                       "Label19 shown 795,255 110x16 \"353 km\"",
                       "Label15 shown 795,280 110x16 \"353 km/qso\"",
                       "Label20 shown 795,304 110x16 \"500 PKRC\"",
                       "grid: QSO, Date, UTC, Call, send, rcvd, Locator, MHz, Mode, Remarks, Reference",
                       "bands: 7, 14, 144",
                       "ticked: MenuItem8",
                       "menus: StyleMenu shown, LiveMenu shown, MenuItem28 ticked"};
    // The Serial No. layout, with marks of the earlier HHC choice. The grid column is still titled
    // "HH No." while Label13 reads "Serial" again, and StringGrid2 is hidden but keeps x 725.
    // Edit12 returns to width 44.
    QTest::newRow("Serial No. after HHC ohne Locator-Eingabe")
        << QStringList{} << 1 << QStringList{"MenuItem41", "MenuItem35"}
        << QStringList{"Edit12 shown 204,64 44x23",
                       "Edit4 hidden 204,64 56x23",
                       "StringGrid1 hidden 204,14 56x22",
                       "ComboBox2 shown 256,64 80x23",
                       "ComboBox1 shown 344,64 60x23",
                       "Edit7 shown 412,64 208x23",
                       "Edit8 shown 628,64 80x23",
                       "Button1 shown 792,64 75x25",
                       "BitBtn2 shown 132,344 120x25",
                       "Button2 shown 792,96 75x25",
                       "Bevel1 shown 784,136 128x200",
                       "StringGrid2 hidden 725,248 195x88",
                       "Label13 shown 204,40 60x16 \"Serial\"",
                       "Label5 hidden 204,40 60x16 \"Locator\"",
                       "Label14 hidden 204,88 120x16 \"\"",
                       "Label6 shown 256,40 60x16 \"MHz\"",
                       "Label7 shown 344,40 60x16 \"Mode\"",
                       "Label8 shown 412,40 60x16 \"Remarks\"",
                       "Label9 shown 628,40 60x16 \"wkd Ref\"",
                       "Label17 shown 628,16 90x16 \"QSO: 002\"",
                       "Label18 shown 120,88 34x16 \"002\"",
                       "Label12 shown 795,232 110x16 \"JN58TD\"",
                       "Label19 hidden 795,255 110x16 \"353 km\"",
                       "Label15 hidden 795,280 110x16 \"353 km/qso\"",
                       "Label20 hidden 795,304 110x16 \"500 PKRC\"",
                       "grid: QSO, Date, UTC, Call, send, rcvd, HH No., MHz, Mode, Remarks, Reference",
                       "bands: 7, 14, 144",
                       "ticked: MenuItem35",
                       "menus: StyleMenu shown, LiveMenu shown, MenuItem28 ticked"};
    // The controls match the Default row, but the bands stay 144, 432, 1296 from the VHF file
    // loaded by the first choice.
    QTest::newRow("Default after Locator + Serial No.")
        << QStringList{} << 1 << QStringList{"MenuItem10", "MenuItem8"}
        << QStringList{"Edit12 hidden 204,64 44x23",
                       "Edit4 shown 204,64 56x23",
                       "StringGrid1 hidden 204,14 56x22",
                       "ComboBox2 shown 268,64 80x23",
                       "ComboBox1 shown 356,64 60x23",
                       "Edit7 shown 424,64 208x23",
                       "Edit8 shown 640,64 80x23",
                       "Button1 shown 792,64 75x25",
                       "BitBtn2 shown 132,344 120x25",
                       "Button2 shown 792,96 75x25",
                       "Bevel1 shown 784,136 128x200",
                       "StringGrid2 hidden 736,248 195x88",
                       "Label13 hidden 204,40 60x16 \"Serial\"",
                       "Label5 shown 204,40 60x16 \"Locator\"",
                       "Label14 shown 204,88 120x16 \"\"",
                       "Label6 shown 268,40 60x16 \"MHz\"",
                       "Label7 shown 356,40 60x16 \"Mode\"",
                       "Label8 shown 424,40 60x16 \"Remarks\"",
                       "Label9 shown 640,40 60x16 \"wkd Ref\"",
                       "Label17 shown 640,16 90x16 \"QSO: 002\"",
                       "Label18 hidden 120,88 34x16 \"002\"",
                       "Label12 shown 795,232 110x16 \"JN58TD\"",
                       "Label19 shown 795,255 110x16 \"353 km\"",
                       "Label15 shown 795,280 110x16 \"353 km/qso\"",
                       "Label20 shown 795,304 110x16 \"500 PKRC\"",
                       "grid: QSO, Date, UTC, Call, send, rcvd, Locator, MHz, Mode, Remarks, Reference",
                       "bands: 144, 432, 1296",
                       "ticked: MenuItem8",
                       "menus: StyleMenu shown, LiveMenu shown, MenuItem28 ticked"};
    // Edit4, StringGrid1, Label5 and Label14 are hidden but keep the x of 256 from Locator +
    // Serial No. Edit12 is hidden at 204,64 and the bands stay on the VHF list.
    QTest::newRow("w/o Locator after Locator + Serial No.")
        << QStringList{} << 1 << QStringList{"MenuItem10", "MenuItem9"}
        << QStringList{"Edit12 hidden 204,64 44x23",
                       "Edit4 hidden 256,64 56x23",
                       "StringGrid1 hidden 256,14 56x22",
                       "ComboBox2 shown 204,64 80x23",
                       "ComboBox1 shown 292,64 60x23",
                       "Edit7 shown 360,64 208x23",
                       "Edit8 shown 576,64 80x23",
                       "Button1 shown 792,64 75x25",
                       "BitBtn2 shown 132,344 120x25",
                       "Button2 shown 792,96 75x25",
                       "Bevel1 shown 784,136 128x200",
                       "StringGrid2 hidden 736,248 195x88",
                       "Label13 hidden 204,40 60x16 \"Serial\"",
                       "Label5 hidden 256,40 60x16 \"Locator\"",
                       "Label14 hidden 256,88 120x16 \"\"",
                       "Label6 shown 204,40 60x16 \"MHz\"",
                       "Label7 shown 292,40 60x16 \"Mode\"",
                       "Label8 shown 360,40 60x16 \"Remarks\"",
                       "Label9 shown 576,40 60x16 \"wkd Ref\"",
                       "Label17 shown 576,16 90x16 \"QSO: 002\"",
                       "Label18 hidden 120,88 34x16 \"002\"",
                       "Label12 shown 795,232 110x16 \"JN58TD\"",
                       "Label19 hidden 795,255 110x16 \"353 km\"",
                       "Label15 hidden 795,280 110x16 \"353 km/qso\"",
                       "Label20 hidden 795,304 110x16 \"500 PKRC\"",
                       "grid: QSO, Date, UTC, Call, send, rcvd, MHz, Mode, Remarks, Reference",
                       "bands: 144, 432, 1296",
                       "ticked: MenuItem9",
                       "menus: StyleMenu shown, LiveMenu shown, MenuItem28 ticked"};
    // Header style 0, so no log is opened, yet the chosen style still lays out the entry line. The
    // grid shows its full column set, from MyCall through MyLocator plus serial and Locator. The
    // counter reads "QSO 001" without a colon, Label18 reads "001" and the four station-panel
    // labels are empty.
    QTest::newRow("Locator + Serial No. without a log")
        << QStringList{} << 0 << QStringList{"MenuItem10"}
        << QStringList{"Edit12 shown 204,64 44x23",
                       "Edit4 shown 256,64 56x23",
                       "StringGrid1 hidden 256,14 56x22",
                       "ComboBox2 shown 320,64 80x23",
                       "ComboBox1 shown 408,64 60x23",
                       "Edit7 shown 476,64 208x23",
                       "Edit8 shown 692,64 80x23",
                       "Button1 shown 792,64 75x25",
                       "BitBtn2 shown 132,344 120x25",
                       "Button2 shown 792,96 75x25",
                       "Bevel1 shown 784,136 128x200",
                       "StringGrid2 hidden 736,248 195x88",
                       "Label13 shown 204,40 60x16 \"Serial\"",
                       "Label5 shown 256,40 60x16 \"Locator\"",
                       "Label14 shown 256,88 120x16 \"\"",
                       "Label6 shown 320,40 60x16 \"MHz\"",
                       "Label7 shown 408,40 60x16 \"Mode\"",
                       "Label8 shown 476,40 60x16 \"Remarks\"",
                       "Label9 shown 692,40 60x16 \"wkd Ref\"",
                       "Label17 shown 692,16 90x16 \"QSO 001\"",
                       "Label18 hidden 120,88 34x16 \"001\"",
                       "Label12 shown 795,232 110x16 \"\"",
                       "Label19 shown 795,255 110x16 \"\"",
                       "Label15 shown 795,280 110x16 \"\"",
                       "Label20 shown 795,304 110x16 \"\"",
                       "grid: QSO, Date, UTC, MyCall, MyReference, CrossRef1, CrossRef2, CrossRef3, CrossRef4, "
                       "MyLocator, Call, send, rcvd, serial, Locator, MHz, Mode, Remarks, Reference",
                       "bands: 144, 432, 1296",
                       "ticked: MenuItem10",
                       "menus: StyleMenu shown, LiveMenu shown, MenuItem28 ticked"};
    // The control places are those of the same style with a log open. The grid shows the same full
    // column list as the other no-log rows, with "serial" rather than "HH No.". The bands are 7,
    // 14, 144.
    QTest::newRow("HHC mit Locator-Eingabe without a log")
        << QStringList{} << 0 << QStringList{"MenuItem42"}
        << QStringList{"Edit12 shown 204,64 70x23",
                       "Edit4 shown 282,64 56x23",
                       "StringGrid1 hidden 282,14 56x22",
                       "ComboBox2 shown 346,64 80x23",
                       "ComboBox1 shown 434,64 60x23",
                       "Edit7 shown 502,64 170x23",
                       "Edit8 shown 680,64 80x23",
                       "Button1 shown 792,64 75x25",
                       "BitBtn2 shown 132,344 120x25",
                       "Button2 shown 792,96 75x25",
                       "Bevel1 shown 784,136 128x100",
                       "StringGrid2 shown 725,248 195x88",
                       "Label13 shown 204,40 60x16 \"HH-No.\"",
                       "Label5 shown 282,40 60x16 \"Locator\"",
                       "Label14 shown 282,88 120x16 \"\"",
                       "Label6 shown 346,40 60x16 \"MHz\"",
                       "Label7 shown 434,40 60x16 \"Mode\"",
                       "Label8 shown 502,40 60x16 \"Remarks\"",
                       "Label9 shown 680,40 60x16 \"wkd Ref\"",
                       "Label17 shown 680,16 90x16 \"QSO 001\"",
                       "Label18 hidden 120,88 34x16 \"001\"",
                       "Label12 shown 795,209 110x16 \"\"",
                       "Label19 shown 795,255 110x16 \"\"",
                       "Label15 shown 795,280 110x16 \"\"",
                       "Label20 shown 795,304 110x16 \"\"",
                       "grid: QSO, Date, UTC, MyCall, MyReference, CrossRef1, CrossRef2, CrossRef3, CrossRef4, "
                       "MyLocator, Call, send, rcvd, serial, Locator, MHz, Mode, Remarks, Reference",
                       "bands: 7, 14, 144",
                       "ticked: MenuItem42",
                       "menus: StyleMenu shown, LiveMenu shown, MenuItem28 ticked"};
    // Default after Serial No. without a log: the controls sit at the Default places with Edit12
    // hidden at 204,64 with width 44. The bands stay 7, 14, 144.
    QTest::newRow("Default after Serial No. without a log")
        << QStringList{} << 0 << QStringList{"MenuItem35", "MenuItem8"}
        << QStringList{"Edit12 hidden 204,64 44x23",
                       "Edit4 shown 204,64 56x23",
                       "StringGrid1 hidden 204,14 56x22",
                       "ComboBox2 shown 268,64 80x23",
                       "ComboBox1 shown 356,64 60x23",
                       "Edit7 shown 424,64 208x23",
                       "Edit8 shown 640,64 80x23",
                       "Button1 shown 792,64 75x25",
                       "BitBtn2 shown 132,344 120x25",
                       "Button2 shown 792,96 75x25",
                       "Bevel1 shown 784,136 128x200",
                       "StringGrid2 hidden 736,248 195x88",
                       "Label13 hidden 204,40 60x16 \"Serial\"",
                       "Label5 shown 204,40 60x16 \"Locator\"",
                       "Label14 shown 204,88 120x16 \"\"",
                       "Label6 shown 268,40 60x16 \"MHz\"",
                       "Label7 shown 356,40 60x16 \"Mode\"",
                       "Label8 shown 424,40 60x16 \"Remarks\"",
                       "Label9 shown 640,40 60x16 \"wkd Ref\"",
                       "Label17 shown 640,16 90x16 \"QSO 001\"",
                       "Label18 hidden 120,88 34x16 \"001\"",
                       "Label12 shown 795,232 110x16 \"\"",
                       "Label19 shown 795,255 110x16 \"\"",
                       "Label15 shown 795,280 110x16 \"\"",
                       "Label20 shown 795,304 110x16 \"\"",
                       "grid: QSO, Date, UTC, MyCall, MyReference, CrossRef1, CrossRef2, CrossRef3, CrossRef4, "
                       "MyLocator, Call, send, rcvd, serial, Locator, MHz, Mode, Remarks, Reference",
                       "bands: 7, 14, 144",
                       "ticked: MenuItem8",
                       "menus: StyleMenu shown, LiveMenu shown, MenuItem28 ticked"};
    // Global hhc=1 and style=H with header style 5, and no entry chosen; opening the log alone
    // ticks MenuItem41. The Style and Live menus are hidden and MenuItem28 is not ticked. Edit8,
    // Label9, BitBtn2 and Button2 are hidden. Edit7 widens to 220, so the hidden Edit8 sits at 666
    // (438+220+8). Label17 moves to 792,16, the Reference column is gone and the distance labels
    // are blank.
    QTest::newRow("contest, HHC ohne Locator-Eingabe")
        << QStringList{"hhc=1", "style=H"} << 5 << QStringList{}
        << QStringList{"Edit12 shown 204,64 70x23",
                       "Edit4 hidden 204,64 56x23",
                       "StringGrid1 hidden 720,14 56x22",
                       "ComboBox2 shown 282,64 80x23",
                       "ComboBox1 shown 370,64 60x23",
                       "Edit7 shown 438,64 220x23",
                       "Edit8 hidden 666,64 80x23",
                       "Button1 shown 792,64 75x25",
                       "BitBtn2 hidden 132,344 120x25",
                       "Button2 hidden 792,96 75x25",
                       "Bevel1 shown 784,136 128x100",
                       "StringGrid2 shown 725,248 195x88",
                       "Label13 shown 204,40 60x16 \"HH-No.\"",
                       "Label5 hidden 204,40 60x16 \"Locator\"",
                       "Label14 hidden 204,88 120x16 \"\"",
                       "Label6 shown 282,40 60x16 \"MHz\"",
                       "Label7 shown 370,40 60x16 \"Mode\"",
                       "Label8 shown 438,40 60x16 \"Remarks\"",
                       "Label9 hidden 666,40 60x16 \"wkd Ref\"",
                       "Label17 shown 792,16 90x16 \"QSO: 002\"",
                       "Label18 hidden 120,88 34x16 \"002\"",
                       "Label12 shown 795,209 110x16 \"JN58TD\"",
                       "Label19 shown 795,255 110x16 \"\"",
                       "Label15 shown 795,280 110x16 \"\"",
                       "Label20 shown 795,304 110x16 \"\"",
                       "grid: QSO, Date, UTC, Call, send, rcvd, HH No., MHz, Mode, Remarks",
                       "bands: 7, 14, 144",
                       "ticked: MenuItem41",
                       "menus: StyleMenu hidden, LiveMenu hidden, MenuItem28 not ticked"};
    // Global style=L with header style 6 ticks MenuItem42. Edit4 is shown at 282, and Edit7 at 502
    // with width 220 puts the hidden Edit8 at 730 (502+220+8). StringGrid1 sits at 282,14 here,
    // while in the other contest row it sits at 720,14.
    QTest::newRow("contest, HHC mit Locator-Eingabe")
        << QStringList{"hhc=1", "style=L"} << 6 << QStringList{}
        << QStringList{"Edit12 shown 204,64 70x23",
                       "Edit4 shown 282,64 56x23",
                       "StringGrid1 hidden 282,14 56x22",
                       "ComboBox2 shown 346,64 80x23",
                       "ComboBox1 shown 434,64 60x23",
                       "Edit7 shown 502,64 220x23",
                       "Edit8 hidden 730,64 80x23",
                       "Button1 shown 792,64 75x25",
                       "BitBtn2 hidden 132,344 120x25",
                       "Button2 hidden 792,96 75x25",
                       "Bevel1 shown 784,136 128x100",
                       "StringGrid2 shown 725,248 195x88",
                       "Label13 shown 204,40 60x16 \"HH-No.\"",
                       "Label5 shown 282,40 60x16 \"Locator\"",
                       "Label14 shown 282,88 120x16 \"\"",
                       "Label6 shown 346,40 60x16 \"MHz\"",
                       "Label7 shown 434,40 60x16 \"Mode\"",
                       "Label8 shown 502,40 60x16 \"Remarks\"",
                       "Label9 hidden 730,40 60x16 \"wkd Ref\"",
                       "Label17 shown 792,16 90x16 \"QSO: 002\"",
                       "Label18 hidden 120,88 34x16 \"002\"",
                       "Label12 shown 795,209 110x16 \"JN58TD\"",
                       "Label19 shown 795,255 110x16 \"\"",
                       "Label15 shown 795,280 110x16 \"\"",
                       "Label20 shown 795,304 110x16 \"\"",
                       "grid: QSO, Date, UTC, Call, send, rcvd, HH No., MHz, Mode, Remarks",
                       "bands: 7, 14, 144",
                       "ticked: MenuItem42",
                       "menus: StyleMenu hidden, LiveMenu hidden, MenuItem28 not ticked"};
    // Global freq=khz with Serial No. chosen. It differs from the Serial No. row only in Label6
    // and the grid column reading "kHz" and in each band being multiplied by 1000 (7→7000,
    // 14→14000, 144→144000).
    QTest::newRow("kHz, Serial No.")
        << QStringList{"freq=khz"} << 1 << QStringList{"MenuItem35"}
        << QStringList{"Edit12 shown 204,64 44x23",
                       "Edit4 hidden 204,64 56x23",
                       "StringGrid1 hidden 204,14 56x22",
                       "ComboBox2 shown 256,64 80x23",
                       "ComboBox1 shown 344,64 60x23",
                       "Edit7 shown 412,64 208x23",
                       "Edit8 shown 628,64 80x23",
                       "Button1 shown 792,64 75x25",
                       "BitBtn2 shown 132,344 120x25",
                       "Button2 shown 792,96 75x25",
                       "Bevel1 shown 784,136 128x200",
                       "StringGrid2 hidden 736,248 195x88",
                       "Label13 shown 204,40 60x16 \"Serial\"",
                       "Label5 hidden 204,40 60x16 \"Locator\"",
                       "Label14 hidden 204,88 120x16 \"\"",
                       "Label6 shown 256,40 60x16 \"kHz\"",
                       "Label7 shown 344,40 60x16 \"Mode\"",
                       "Label8 shown 412,40 60x16 \"Remarks\"",
                       "Label9 shown 628,40 60x16 \"wkd Ref\"",
                       "Label17 shown 628,16 90x16 \"QSO: 002\"",
                       "Label18 shown 120,88 34x16 \"002\"",
                       "Label12 shown 795,232 110x16 \"JN58TD\"",
                       "Label19 hidden 795,255 110x16 \"353 km\"",
                       "Label15 hidden 795,280 110x16 \"353 km/qso\"",
                       "Label20 hidden 795,304 110x16 \"500 PKRC\"",
                       "grid: QSO, Date, UTC, Call, send, rcvd, serial, kHz, Mode, Remarks, Reference",
                       "bands: 7000, 14000, 144000",
                       "ticked: MenuItem35",
                       "menus: StyleMenu shown, LiveMenu shown, MenuItem28 ticked"};
}

// Writes the station files, shows the main window, opens the log for nonzero header styles,
// triggers the chosen entries in order, then compares the recorded layout line by line.
void EntryStylesTest::layoutOfEachStyle()
{
    // QFETCH names and types must match the addColumn calls in layoutOfEachStyle_data, or the
    // fetch fails.
    QFETCH(QStringList, globalCfg);
    QFETCH(int, headerStyle);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, expected);
    // The station is built from the row's global config lines. The files below are written through
    // it by paths relative to it.
    user::Station st(globalCfg);
    // The two band files share only 144, so the bands line shows which one was loaded: 7, 14, 144
    // or 144, 432, 1296.
    st.writeLines("cfg/bands.cfg", {"7", "14", "144"});
    st.writeLines("cfg/bands_vhf.cfg", {"144", "432", "1296"});
    // A schema line plus one record whose first field is 1. With this log open, the counter rows
    // expect "QSO: 002".
    st.writeLines("log/act.csv",
                  {vj::LOG_SCHEMA_LINE, "1,20241231,2359,DL0XX,DA/BB-001,,,,,JN58TD,OE1AAA,59,59,007,JN88EF,144.300,"
                                        "FM,\"\",\"OE/WI-001\""});
    // The header gives the own call, the locator and the style taken from the headerStyle column.
    // The keys are written with spaces before "=", and the rows use 1 for plain logs and 5 or 6
    // for the contest rows.
    st.writeLines("log/act.hdr", {"mycall=DL0XX", "loca  =JN58TD", "style =" + QString::number(headerStyle)});
    // Constructed only after all files are written, and kept until the row ends.
    VjWindows w;
    // A failing QVERIFY returns from the row before any log is opened or style chosen.
    QVERIFY(user::showMain());
    // Rows with 0 skip opening, so their layout comes from the chosen styles alone. act.csv and
    // act.hdr are still written for them.
    if (headerStyle > 0) user::openLog(st.path("log/act.csv"));
    // Actions fire in row order, so a later choice is applied on top of whatever an earlier one
    // left.
    for (const QString &item : chosen)
        control<QAction>(mainWindow(), item.toLatin1().constData())->trigger();
    // One snapshot, taken after every choice has been applied.
    const QStringList shown = layoutLines();
    // The loop runs to the longer list, and value() beyond the end gives an empty string, so a
    // missing or extra line fails at its index. For example, 28 shown lines against 29 expected
    // compare "" with the menus line. The first differing line is reported and ends the row.
    for (qsizetype i = 0; i < qMax(shown.size(), expected.size()); ++i)
        QCOMPARE(shown.value(i), expected.value(i));
    // Reached only when every line matched, since a failing QCOMPARE returns from the function.
    mainWindow()->close();
}

// QTEST_MAIN supplies main, creating the application object the widgets need and running the test
// slots.
QTEST_MAIN(EntryStylesTest)
#include "tst_entry_styles.moc"
