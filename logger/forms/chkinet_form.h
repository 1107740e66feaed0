// TchkinetForm: the carrier of the reachability test.
#pragma once

#include <QWidget>

class TchkinetForm : public QWidget {
    Q_OBJECT
public:
    explicit TchkinetForm(QWidget *parent = nullptr);
};
