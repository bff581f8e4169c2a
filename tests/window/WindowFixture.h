#pragma once

#include "MainWindow.h"
#include "MenuBar.h"
#include "NoteBytes.h"
#include "QStringPrinting.h"
#include "RecordingSequencer.h"
#include "ScoreFile.h"
#include "WorkingDirectory.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A main window in a fresh working directory, with a recording sequencer in place of the
// synthesizer and recorders in place of message boxes, file dialogs and modal runs.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(directory.isValid()); }

    void TearDown() override {
        window.reset(); // it saves into the working directory
    }

    WindowServices services() {
        WindowServices result;
        result.openDevice = [log = log] { return std::make_unique<RecordingSequencer>(log); };
        result.showException = [this](QWidget*, const SonabrixException& error) {
            messages.emplace_back(error.what());
        };
        result.askAfterFailedSave = [this](QWidget* owner, const SonabrixException& error,
                                           bool closing) {
            messages.emplace_back(error.what());
            shownWhenAsked.push_back(owner->isVisible());
            if (onFailedSave) {
                return onFailedSave(closing);
            }
            return closing ? WindowServices::SaveChoice::discard
                           : WindowServices::SaveChoice::cancel;
        };
        result.chooseFile = [this](QWidget*, const WindowServices::FileDialogRequest& request) {
            fileRequests.push_back(request);
            return chosenFile;
        };
        result.runDialog = [this](QDialog& dialog) {
            return dialogAction ? dialogAction(dialog) : 0;
        };
        result.helpFileName = helpFile;
        return result;
    }

    MainWindow& open() {
        window = std::make_unique<MainWindow>(mainWindowId, services());
        return *window;
    }

    // Closes the window as the program's end does: profile and scores are written.
    void close() { window.reset(); }

    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The keys of the last file the sequencer loaded, from its note-on events in order.
    std::vector<int> lastNotesPlayed() const { return notesOfLastSong(log->loadedFiles); }
    int loadCount() const { return static_cast<int>(log->loadedFiles.size()); }

    bool checked(int id) { return window->menu().isItemChecked(id); }

    TemporaryWorkingDirectory directory;
    std::shared_ptr<SequencerLog> log = std::make_shared<SequencerLog>();
    std::vector<std::string> messages;
    // Whether the window was shown at each failed save, and the button pressed after it.
    std::vector<bool> shownWhenAsked;
    std::function<WindowServices::SaveChoice(bool closing)> onFailedSave;
    std::vector<WindowServices::FileDialogRequest> fileRequests;
    QString chosenFile;
    std::function<int(QDialog&)> dialogAction;
    QString helpFile = QStringLiteral(SONABRIX_TEST_HELP_FILE);
    std::unique_ptr<MainWindow> window;
};
