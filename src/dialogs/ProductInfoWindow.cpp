/*
 * Builds the modal product information box. A canvas filling the frame holds the product line with
 * the version, the credit line and a centred default OK button, and the box sizes itself to that
 * content.
 */
#include "ProductInfoWindow.h"

#include "DialogParts.h"
#include "EmptyTitle.h"
#include "SonabrixVersion.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ProductInfoWindow::ProductInfoWindow(QWidget* owner) : QDialog(owner) {
    setWindowId(this, productInfoWindowId, "productInfoWindow");
    keepTitleBarEmpty(this);

    clientCanvas_ = new QWidget(this);
    setWindowId(clientCanvas_, dialogClientCanvasId, "clientCanvas");
    auto* frameLayout = new QVBoxLayout(this);
    // Zero margins let the client canvas cover the whole dialog, so the canvas's layout alone
    // decides the spacing.
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(clientCanvas_);

    productLine_ = new QLabel(clientCanvas_);
    setWindowId(productLine_, productLineId, "productLine");
    creditLine_ = new QLabel(clientCanvas_);
    setWindowId(creditLine_, creditLineId, "creditLine");
    okButton_ = new QPushButton(clientCanvas_);
    setWindowId(okButton_, productInfoOkId, "okButton");

    creditLine_->setText(QString::fromLatin1(creditLineText));
    creditLine_->setAlignment(Qt::AlignCenter);
    productLine_->setText(QStringLiteral("Sonabrix! version ") + QLatin1String(sonabrixVersion));
    productLine_->setAlignment(Qt::AlignCenter);
    // The credit line sets the width: the product line gets exactly the size it needs.
    productLine_->setMinimumSize(creditLine_->sizeHint());
    okButton_->setText(QStringLiteral("&OK"));
    // As the default button, OK is pressed by Enter as well as by a click.
    okButton_->setDefault(true);

    auto* deck = new QVBoxLayout(clientCanvas_);
    deck->addWidget(productLine_);
    deck->addWidget(creditLine_);
    deck->addWidget(okButton_, 0, Qt::AlignHCenter);

    // Sized to its contents; where it appears is left to Qt.
    resize(minimumSizeHint());
    // done makes exec() return productInfoOkId when OK is clicked.
    connect(okButton_, &QPushButton::clicked, this, [this] { done(productInfoOkId); });
}
