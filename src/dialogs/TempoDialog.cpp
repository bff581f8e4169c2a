/*
 * Holds the Set tempo dialog and the helpers it depends on. judgeTempoText classifies the typed
 * text, tempoFieldText formats a stored setting for the three-character field, and
 * makeTempoErrorBox builds the warning. OK runs the judgement: only an accepted value closes the
 * dialog, while a non-number calls the replaceable error presenter.
 */
#include "TempoDialog.h"

#include "DialogParts.h"
#include "DialogResults.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

TempoVerdict judgeTempoText(const QString& text, unsigned& value) {
    // An empty field is judged as "0", which is accepted as automatic tempo.
    const QString digits = text.isEmpty() ? QStringLiteral("0") : text;
    unsigned number = 0;
    for (const QChar c : digits) {
        // Only ASCII digits count: other scripts' digits are not a tempo.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return TempoVerdict::notANumber;
        }
        // Examples: "250" stores 250; "12a" returns notANumber at the 'a' and leaves value as it
        // was.
        number = number * 10 + static_cast<unsigned>(c.unicode() - u'0');
        // Capping keeps number * 10 from overflowing unsigned; once capped, each further digit
        // caps it again, so it stays at 999999.
        if (number > 999999) {
            number = 999999; // longer texts only come from code, never from the field
        }
    }
    value = number;
    return number <= maxTempo ? TempoVerdict::accepted : TempoVerdict::tooFast;
}

QString tempoFieldText(int tempoSetting) {
    const QString text = QString::number(tempoSetting);
    // A setting of 1234 would need four characters and is shown as "0"; -5 fits and is shown as
    // "-5".
    return text.size() <= tempoFieldLimit ? text : QStringLiteral("0");
}

QMessageBox* makeTempoErrorBox() {
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromLatin1(tempoErrorTitle),
                                QString::fromLatin1(tempoErrorText));
    // The Enter button takes the accept role beside a standard Cancel; the default presenter does
    // not read which one closed the box.
    box->addButton(QStringLiteral("&Enter"), QMessageBox::AcceptRole);
    box->addButton(QMessageBox::Cancel);
    return box;
}

TempoDialog::TempoDialog(QWidget* owner, int tempoSetting) : QDialog(owner) {
    setWindowId(this, tempoDialogId, "tempoDialog");
    setWindowTitle(QStringLiteral("Set tempo"));

    QGridLayout* grid = makeClientGrid(this, gridCanvas_);
    const OkCancelButtons buttons = makeOkCancelButtons(gridCanvas_, false);
    okButton_ = buttons.ok;
    cancelButton_ = buttons.cancel;
    tempoField_ = new QLineEdit(gridCanvas_);
    setWindowId(tempoField_, tempoFieldId, "tempoField");
    tempoLabel_ = new QLabel(QStringLiteral("Tempo"), gridCanvas_);
    setWindowId(tempoLabel_, tempoLabelId, "tempoLabel");
    paintPaleGrey(gridCanvas_);

    tempoField_->setText(tempoFieldText(tempoSetting));
    tempoField_->setMaxLength(tempoFieldLimit);
    // Wide enough for the three digits it can hold and the cursor, and no wider: the line edit's
    // own hint leaves room for 17 characters.
    const QFontMetrics metrics(tempoField_->font());
    tempoField_->setFixedWidth(tempoField_->sizeHint().width() -
                               17 * metrics.horizontalAdvance(QLatin1Char('x')) +
                               metrics.horizontalAdvance(QStringLiteral("0000")));
    tempoLabel_->setAlignment(Qt::AlignCenter);

    grid->addWidget(tempoLabel_, 1, 1);
    grid->addWidget(tempoField_, 1, 2);
    grid->addWidget(buttons.deck, 2, 1, 1, 2);
    // A 5-pixel margin on every side takes up any growth of the window.
    grid->setColumnMinimumWidth(0, 5);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(3, 5);
    grid->setColumnStretch(3, 1);
    grid->setRowMinimumHeight(0, 5);
    grid->setRowStretch(0, 1);
    grid->setRowMinimumHeight(3, 5);
    grid->setRowStretch(3, 1);

    setGeometry(centredOnScreen(screenRectFor(owner), minimumSizeHint()));

    showError_ = [] {
        // The unique_ptr deletes the box once exec() returns, whichever button closed it.
        const std::unique_ptr<QMessageBox> box(makeTempoErrorBox());
        box->exec();
    };
    connect(okButton_, &QPushButton::clicked, this, &TempoDialog::okPressed);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { done(dialogCancelled); });
    // Focus starts in the field, so the tempo can be typed at once.
    tempoField_->setFocus();
}

void TempoDialog::setErrorPresenter(ErrorPresenter presenter) {
    showError_ = std::move(presenter);
}

void TempoDialog::okPressed() {
    // judgeTempoText writes tempo_ for any all-digit text, so after a tooFast verdict tempo()
    // returns the rejected number.
    switch (judgeTempoText(tempoField_->text(), tempo_)) {
    case TempoVerdict::accepted:
        done(dialogAccepted);
        break;
    case TempoVerdict::tooFast:
        break; // stays open without a word; the text stays as typed
    case TempoVerdict::notANumber:
        if (showError_) {
            showError_();
        }
        break;
    }
}
