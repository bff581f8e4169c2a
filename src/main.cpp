// The program's entry: opens the sound device and hands it to the one main window, runs the
// event loop until the window is closed, and turns a failure that escapes from the window into
// the crash log Sonabrix.log.
#include "CrashLog.h"
#include "FluidDevice.h"
#include "MainWindow.h"
#include "SignalCloser.h"
#include "SonabrixVersion.h"

#include <QApplication>

#include <future>
#include <memory>

int main(int argc, char* argv[]) {
    // The soundfont takes longer to load than the window to build: both go on at once. The
    // window takes the device when it needs it; shared, as the opener it gets must be copyable.
    auto opening = std::make_shared<std::future<std::unique_ptr<SequencerDevice>>>(
        openFluidSequencerInBackground());
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sonabrix"));
    QApplication::setApplicationVersion(QLatin1String(sonabrixVersion));

    // A session's end or Ctrl+C in a terminal closes the window as the user's close does.
    SignalCloser closer;
    try {
        MainWindow window(mainWindowId,
                          WindowServices::desktop([opening] { return opening->get(); }));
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
