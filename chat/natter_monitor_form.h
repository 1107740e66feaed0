// TNATTER_monitorForm: the terms watched by the chat window's monitor tabs.
#pragma once

#include <QDialog>

class TNATTER_monitorForm : public QDialog {
    Q_OBJECT
public:
    explicit TNATTER_monitorForm(QWidget *parent = nullptr);
};
