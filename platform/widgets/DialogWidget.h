#pragma once

#include <QDialog>

#include <functional>

// The Qt dialog under a CDialog: Escape and the close box ask the CDialog
// (which may refuse) instead of closing at once.
class CDialogWidget : public QDialog {
public:
    explicit CDialogWidget(QWidget* parent) : QDialog(parent) {}

    void reject() override
    {
        if (onCancel)
            onCancel();
        else
            QDialog::reject();
    }

    std::function<void()> onCancel;
};
