#pragma once

#include "SonabrixException.h"

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;
class SequencerDevice;

// What the window asks of the desktop, replaceable so that tests can drive every path without
// real sound, real message boxes or real file dialogs.
struct WindowServices {
    enum class FileDialogKind { open, saveAs };
    struct FileDialogRequest {
        FileDialogKind kind;
        QString title;
        QString okText;
        QString initialName;
    };

    // Gives the sound device; called once, while the window starts.
    using DeviceOpener = std::function<std::unique_ptr<SequencerDevice>()>;
    DeviceOpener openDevice;
    // Shows an exception in a modal box owned by the window.
    std::function<void(QWidget* owner, const SonabrixException&)> showException;
    // A failed save of the scores, shown as showException does, with Retry and Cancel; while the
    // window closes also Discard, which closes it without them. Cancel, which loses nothing, is
    // the default. Gives the button pressed.
    enum class SaveChoice { retry, cancel, discard };
    std::function<SaveChoice(QWidget* owner, const SonabrixException&, bool closing)>
        askAfterFailedSave;
    // Returns the chosen file's full name, or an empty text when the user cancelled.
    std::function<QString(QWidget* owner, const FileDialogRequest&)> chooseFile;
    // Runs a modal dialog and gives its result.
    std::function<int(QDialog&)> runDialog;
    QString helpFileName = QStringLiteral("SONABRIX.HLP");

    // The real desktop: QMessageBox, QFileDialog and QDialog::exec, with the device that
    // openDevice gives. The window never opens a device of its own: the program's entry opens
    // FluidSynth's and hands it over.
    static WindowServices desktop(DeviceOpener openDevice);
};
