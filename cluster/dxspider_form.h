// TDXSpiderForm: the DX cluster window.
#pragma once

#include <QMainWindow>

class TDXSpiderForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TDXSpiderForm(QWidget *parent = nullptr);
};
