/*
 * Presents a CsvDataset as a flat Qt table, with one row per record and one column per field.
 * Values are read and set straight through the dataset, so the model keeps no copy of them. Only
 * the header titles are held here; they start as the field names.
 */
#include "csv_table_model.h"

namespace vj {

CsvTableModel::CsvTableModel(CsvDataset *dataset, QObject *parent) : QAbstractTableModel(parent), m_dataset(dataset)
{
    resetColumnTitles();
}

// An empty reset is enough, since the model stores no rows: views ask for rowCount and data again
// from the dataset as it is now.
void CsvTableModel::reload()
{
    beginResetModel();
    endResetModel();
}

// oldCount is the record count before the append; 10 before and 13 after inserts rows 10 to 12.
void CsvTableModel::appended(int oldCount)
{
    const int count = rowCount();
    if (count <= oldCount) return;
    beginInsertRows(QModelIndex(), oldCount, count - 1);
    endInsertRows();
}

void CsvTableModel::setColumnTitle(int column, const QString &title)
{
    if (column < 0 || column >= m_titles.size()) return;
    m_titles[column] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void CsvTableModel::resetColumnTitles()
{
    m_titles.clear();
    for (const CsvField &f : m_dataset->fields())
        m_titles.append(f.name);
    if (!m_titles.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(m_titles.size()) - 1);
}

int CsvTableModel::rowCount(const QModelIndex &parent) const
{
    // No rows while the dataset is closed, and none under any parent, since the table is flat.
    return parent.isValid() || !m_dataset->isActive() ? 0 : m_dataset->recordCount();
}

int CsvTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_dataset->fields().size());
}

QVariant CsvTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return m_dataset->value(index.row(), index.column());
}

bool CsvTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Read-only fields refuse edits here, matching flags, although the dataset's setValue would
    // accept them.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole ||
        m_dataset->isReadOnly(index.column()))
        return false;
    m_dataset->setValue(index.row(), index.column(), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    emit cellEdited(index.row(), index.column());
    return true;
}

Qt::ItemFlags CsvTableModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!m_dataset->isReadOnly(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

QVariant CsvTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace vj
