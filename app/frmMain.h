// SPDX-License-Identifier: MIT
// The program's one window: record declarations in, generated load or save code out.
#pragma once

#include <QWidget>
#include <functional>
#include <string_view>

class QAction;
class QLabel;
class QPushButton;
class QRadioButton;
class TMemo;
class TPascalHighlighter;
class TFindingMarks;
class TAnchorLayout;
namespace quorin::form {
struct TOutput;
}

class TMain_Frm : public QWidget {
    Q_OBJECT

public:
    explicit TMain_Frm(QWidget* Parent = nullptr);

private slots:
    void CodeGen_BtnClick();
    // The corrected code: a procedure that compiles as it stands, in place of the generated code.
    void CorrectedCode_ActClick();
    void Copy_BtnClick();
    void Paste_BtnClick();
    void Example_BtnClick();

protected:
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // The window's background is the button face of the application's current palette.
    void UseButtonFace();
    // Runs Work with the wait cursor, reporting what it throws.
    void Generating(const std::function<void()>& Work);
    // Shows what a generating action gives: its text in the output box, its marks and its status,
    // or its refusal in a message box.
    void ShowOutput(const quorin::form::TOutput& Output);
    // The status line's text, in the credit label, which grows with it to the window's width.
    void ShowStatus(std::string_view Status);

    // Each control's object name is its member name.
    TMemo* Source_Memo;
    TMemo* Dest_Memo;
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
    // "Generate Corrected Code": Ctrl+Shift+Return, and the context menus of both text boxes.
    QAction* CorrectedCode_Act;

    // The output box's text as Copy All gives it to the clipboard, kept from Generate Code until
    // the box changes, so that Copy All shares it instead of copying a large text anew.
    QString ShownCode;

    TPascalHighlighter* Source_Colouring;
    TPascalHighlighter* Dest_Colouring;
    TFindingMarks* Marks;
    TAnchorLayout* Layout;
};
