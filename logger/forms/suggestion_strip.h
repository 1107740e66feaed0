// SuggestionStrip: the one-row strip beside the entry line (StringGrid1) that offers the locators of a call or the
// calls of a locator, a cell for each.
#pragma once

#include <QStringList>
#include <QTableWidget>

class SuggestionStrip : public QTableWidget {
public:
    explicit SuggestionStrip(QWidget *parent);

    // A cell for each text, all as wide as the widest needs; shown when show says so, hidden otherwise.
    void fill(const QStringList &cells, bool show);
    // The text of a cell; empty for a cell that holds none.
    QString cellText(int column) const;

private:
    // Wide enough for a whole locator and a long portable call in the strip's font, or the widest cell shown.
    int cellWidthFor(const QStringList &cells) const;
};
