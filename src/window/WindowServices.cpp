/*
 * Builds the desktop's services as lambdas over Qt's modal boxes and dialogs; each one blocks in
 * its own exec until the user answers, and the owner widget, which may be null, gives the box its
 * parent and its title.
 */
#include "WindowServices.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

#include <utility>

WindowServices WindowServices::desktop(DeviceOpener openDevice) {
    WindowServices services;
    services.openDevice = std::move(openDevice);
    services.showException = [](QWidget* owner, const SonabrixException& error) {
        QMessageBox box(owner);
        box.setWindowTitle(owner != nullptr ? owner->windowTitle() : QString());
        box.setIcon(QMessageBox::Critical);
        box.setText(QString::fromStdString(error.what()));
        // Only a recoverable error offers Retry and Cancel; the button pressed is not returned, so
        // showing the box is all this does.
        box.setStandardButtons(error.isRecoverable() ? QMessageBox::Retry | QMessageBox::Cancel
                                                     : QMessageBox::Ok);
        box.exec();
    };
    services.askAfterFailedSave = [](QWidget* owner, const SonabrixException& error, bool closing) {
        QMessageBox box(owner);
        box.setWindowTitle(owner != nullptr ? owner->windowTitle() : QString());
        box.setIcon(QMessageBox::Critical);
        box.setText(QString::fromStdString(error.what()));
        // Discard appears only while the window closes; NoButton adds nothing to the other two.
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel |
                               (closing ? QMessageBox::Discard : QMessageBox::NoButton));
        if (closing) {
            box.setInformativeText(QStringLiteral("Cancel keeps the window open, with this "
                                                  "session's answers. Discard closes it without "
                                                  "them."));
        }
        // Enter loses nothing and repeats nothing: Retry can't pass a file that is refused.
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        // Any result other than Retry or Discard, Cancel included, gives cancel.
        switch (box.exec()) {
        case QMessageBox::Retry:
            return SaveChoice::retry;
        case QMessageBox::Discard:
            return SaveChoice::discard;
        default:
            return SaveChoice::cancel;
        }
    };
    services.chooseFile = [](QWidget* owner, const FileDialogRequest& request) {
        QFileDialog dialog(owner, request.title, request.initialName,
                           QStringLiteral("Score files (*.SCR *.scr);;All files (*)"));
        dialog.setAcceptMode(request.kind == FileDialogKind::open ? QFileDialog::AcceptOpen
                                                                  : QFileDialog::AcceptSave);
        // Open takes a new name too: it becomes the score file, and the first save creates it.
        // A desktop's own open dialog would take only files that exist.
        dialog.setFileMode(QFileDialog::AnyFile);
        if (request.kind == FileDialogKind::open) {
            // Save As keeps the desktop's own dialog, which takes new names in save mode.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
        }
        dialog.setLabelText(QFileDialog::Accept, request.okText);
        // Cancel, or an accept with nothing selected, gives the empty text that means cancelled.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return QString();
        }
        return dialog.selectedFiles().constFirst();
    };
    // Returns exec's own result, QDialog::Accepted or Rejected unless the dialog ends with another
    // code.
    services.runDialog = [](QDialog& dialog) { return dialog.exec(); };
    return services;
}
