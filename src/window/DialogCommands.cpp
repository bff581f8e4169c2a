// The commands that open a modal window: its values go to the exercise only when the user pressed
// OK.
#include "MainWindow.h"

#include "DialogResults.h"
#include "InstrumentDialog.h"
#include "NoteRangeDialog.h"
#include "ProductInfoWindow.h"
#include "StatusStrip.h"
#include "StringTable.h"
#include "TempoDialog.h"

#include <memory>

// The status text is set before the dialog runs, whereas runProductInfo sets its text only after
// the window closes.
void MainWindow::runInstrumentDialog() {
    strip_->setStatusText(loadString(selectInstrumentText));
    auto dialog = std::make_unique<InstrumentDialog>(this, settings().instrument);
    // The dialog starts from the current setting. Only an accepted dialog's choice becomes a
    // change; a cancelled one leaves the settings as they were.
    if (services_.runDialog(*dialog) == dialogAccepted) {
        change(Setting::instrument, dialog->instrument());
    }
}

void MainWindow::runNoteRangeDialog() {
    strip_->setStatusText(loadString(setIntervalSizeText));
    auto dialog = std::make_unique<NoteRangeDialog>(this, settings().lowestNote,
                                                    settings().highestNote, settings().maxInterval);
    if (services_.runDialog(*dialog) == dialogAccepted) {
        // The three values are changed one at a time, in this order: lowest note, highest note,
        // largest interval.
        change(Setting::lowestNote, dialog->lowestNote());
        change(Setting::highestNote, dialog->highestNote());
        change(Setting::maxInterval, dialog->largestInterval());
    }
}

void MainWindow::runTempoDialog() {
    auto dialog = std::make_unique<TempoDialog>(this, settings().tempo);
    if (services_.runDialog(*dialog) == dialogAccepted) {
        // The dialog's tempo is cast to the 32-bit type the setting takes.
        change(Setting::tempo, static_cast<std::int32_t>(dialog->tempo()));
    }
}

void MainWindow::runProductInfo() {
    auto window = std::make_unique<ProductInfoWindow>(this);
    services_.runDialog(*window);
    strip_->setStatusText(loadString(productInfoText));
}
