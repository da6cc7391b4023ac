// The program's one window: record declarations in, generated load or save code out.
#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TMain_Frm : public QWidget {
    Q_OBJECT

public:
    explicit TMain_Frm(QWidget* Parent = nullptr);

private slots:
    void CodeGen_BtnClick();
    void Copy_BtnClick();
    void Paste_BtnClick();
    void Example_BtnClick();

private:
    // Each control's object name is its member name.
    QPlainTextEdit* Source_Memo;
    QPlainTextEdit* Dest_Memo;
    QLabel* Label1;
    QLabel* Label2;
    QRadioButton* LoadFromIni_Rbtn;
    QRadioButton* SaveToIni_RBtn;
    QPushButton* CodeGen_Btn;
    // No visual-styles member: Qt draws every control in the platform's style by itself.
    QPushButton* Copy_Btn;
    QPushButton* Paste_Btn;
    QPushButton* Example_Btn;
    QLabel* Credit_Lab;
};
