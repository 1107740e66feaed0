// TForm14: the VHF/UHF/microwave spots window.
#pragma once

#include <QWidget>

class TForm14 : public QWidget {
    Q_OBJECT
public:
    explicit TForm14(QWidget *parent = nullptr);
};
