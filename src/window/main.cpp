// The program's entry: builds the one main window, runs the event loop until it is closed, and
// turns a failure that escapes from the window into the crash log Sonabrix.log.
#include "CrashLog.h"
#include "FluidSequencer.h"
#include "MainWindow.h"
#include "SignalCloser.h"
#include "SonabrixVersion.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The soundfont takes longer to load than the window to build: both go on at once.
    auto device = openFluidSequencerInBackground();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sonabrix"));
    QApplication::setApplicationVersion(QLatin1String(sonabrixVersion));

    // A session's end or Ctrl+C in a terminal closes the window as the user's close does.
    SignalCloser closer;
    try {
        MainWindow window(mainWindowId, WindowServices::desktop(std::move(device)));
        closer.setWindow(&window);
        QApplication::exec();
        rethrowForeignFailure();
        if (auto failure = takeKeptFailure()) {
            throw SonabrixException(*failure);
        }
    } catch (const SonabrixException& failure) {
        writeCrashLog(failure);
        return 1;
    }
    // A failure while the window was destroyed is written as if it had escaped.
    if (auto failure = takeKeptFailure()) {
        writeCrashLog(*failure);
        return 1;
    }
    return 0;
}
