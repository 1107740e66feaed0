// TForm13: the Partial Check window, listing the thesaurus calls that contain the typed call.
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TForm13 : public QWidget {
    Q_OBJECT
public:
    explicit TForm13(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button1 = nullptr; // "&Close"

    void Button1Click();
};
