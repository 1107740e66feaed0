// Table model of the log grid over a CsvDataset: one column per field, editable cells, no insert or delete.
#pragma once

#include "csv_dataset.h"

#include <QAbstractTableModel>

namespace vj {

class CsvTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CsvTableModel(CsvDataset *dataset, QObject *parent = nullptr);

    // Call after the dataset was opened or closed: the view then shows its records or nothing.
    void reload();
    // Call after records were appended to the dataset (from oldCount on): the view adds their rows and keeps
    // the others.
    void appended(int oldCount);

    // Column titles start as the field names; the styles retitle columns.
    void setColumnTitle(int column, const QString &title);
    void resetColumnTitles();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // A cell's value was changed by the view (after it was stored in the dataset).
    void cellEdited(int row, int column);

private:
    CsvDataset *m_dataset;
    QStringList m_titles;
};

} // namespace vj
